// PDF files for the import tests, written by Ghostscript from PostScript the tests write.
#pragma once

#include <QFile>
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
