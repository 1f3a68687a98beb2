// PDF files for the tests: written by Ghostscript from PostScript the tests write, or assembled
// object by object where a test needs exact annotations.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A PDF of pageCount pages of 200 by 300 points, each with its number and a colour of its own;
// protected by userPassword when one is given. False when Ghostscript failed.
inline bool WriteTestPdf(const QString &path, int pageCount, const QString &userPassword = QString())
{
    QTemporaryDir scratch;
    const QString program = scratch.filePath(QStringLiteral("pages.ps"));
    QFile ps(program);
    if (!ps.open(QIODevice::WriteOnly))
        return false;
    ps.write(QStringLiteral("%!PS\n"
                            "<< /PageSize [200 300] >> setpagedevice\n"
                            "/Helvetica findfont 24 scalefont setfont\n"
                            "1 1 %1 { /n exch def\n"
                            "  n 7 mod 7 div 0.5 0.8 setrgbcolor 10 10 180 280 rectfill\n"
                            "  0 setgray 40 150 moveto (Page ) show n 10 string cvs show\n"
                            "  showpage } for\n")
                 .arg(pageCount)
                 .toLatin1());
    ps.close();
    QStringList arguments{QStringLiteral("-q"), QStringLiteral("-dSAFER"), QStringLiteral("-dBATCH"),
                          QStringLiteral("-dNOPAUSE"), QStringLiteral("-sDEVICE=pdfwrite")};
    if (!userPassword.isEmpty())
        arguments << QStringLiteral("-sOwnerPassword=owner secret")
                  << QStringLiteral("-sUserPassword=") + userPassword << QStringLiteral("-dEncryptionR=3")
                  << QStringLiteral("-dKeyLength=128");
    // Ghostscript reads '%' in an output name as a format.
    arguments << QStringLiteral("-o") << QString(path).replace(QLatin1Char('%'), QStringLiteral("%%"))
              << program;
    return QProcess::execute(QStringLiteral("gs"), arguments) == 0 && QFile::exists(path);
}

inline QByteArray pdfStream(const QByteArray &content)
{
    return "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content + "\nendstream";
}

// Objects are numbered from 1 in list order; the cross-reference table holds their byte offsets.
inline QByteArray assemblePdf(const QList<QByteArray> &objects)
{
    QByteArray pdf = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    QList<qsizetype> offsets;
    for (qsizetype i = 0; i < objects.size(); ++i) {
        offsets.append(pdf.size());
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects.at(i) + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}
