// Fixtures of the build tests: a magazine made of files the test draws, hand-written PDFs with
// links, an environment that keeps the build away from the real home and temporary folders, and
// readers for XML documents and zip archives.
#pragma once

#include "testfiles.h"
#include "pdffixtures.h"
#include "model/uGlobal.h"
#include "model/uMagazine.h"
#include "magazinefixture.h"
#include "modelfixtures.h"
#include "model/uMessages.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

#include <pugixml.hpp>
#include <zip.h>

#include <memory>

namespace fixtures
{

// Points HOME, the XDG folders and TMPDIR into root, so the build's temporary folder, the working
// folder and anything the tools write stay inside the test's own folder; loads the message table
// and uses the build tree's program folder (templates, jars, libPDFLib.so).
inline void isolateEnvironment(const QString &root)
{
    for (const char *name : {"home", "tmp", "config", "data", "cache"})
        QDir().mkpath(root + QLatin1Char('/') + QLatin1String(name));
    qputenv("HOME", QFile::encodeName(root + QStringLiteral("/home")));
    qputenv("TMPDIR", QFile::encodeName(root + QStringLiteral("/tmp")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(root + QStringLiteral("/config")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(root + QStringLiteral("/data")));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(root + QStringLiteral("/cache")));
    // Qt wants a runtime folder of the user's own; without one it warns on standard error.
    QDir().mkpath(root + QStringLiteral("/runtime"));
    QFile::setPermissions(root + QStringLiteral("/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(root + QStringLiteral("/runtime")));
    QStandardPaths::setTestModeEnabled(true);
    SetProgramFolder(QStringLiteral(PAGELARK_PROGRAM_DIR));
    LoadMessages(Messages, MessageCount - 1, QStringLiteral(PAGELARK_PROGRAM_DIR "Language/English.lng"),
                 QStringLiteral("Strings"));
}

// Runs a tool of the machine (apksigner, zipalign, aapt, keytool) on what a test made.
inline TCaptureResult runTool(const QString &program, const QStringList &arguments)
{
    TRunOptions options;
    options.workingFolder = QDir::tempPath();
    return RunAndCapture(program, arguments, options);
}

// ---- PDFs

// Eight pages of 600 x 800 points, each saying "Page N". Page 7 carries three links: to page 8
// (left 0.1, top 0.1, width 0.3, height 0.1), to page 2 (0.5, 0.75, 0.4, 0.15) and to a web address
// (0, 0.875, 1, 0.125).
inline QByteArray linkedPdf()
{
    QList<QByteArray> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R 4 0 R 5 0 R 6 0 R 7 0 R 8 0 R 9 0 R 10 0 R] /Count 8 >>"};
    // Pages are objects 3 to 10, their contents 11 to 18; the font is 19, the links 20 to 22.
    for (int page = 1; page <= 8; ++page)
        objects
            << "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 600 800] /Resources << /Font << /F1 19 0 R >> >> "
               "/Contents " +
                   QByteArray::number(10 + page) + " 0 R" +
                   (page == 7 ? " /Annots [20 0 R 21 0 R 22 0 R]" : "") + " >>";
    for (int page = 1; page <= 8; ++page)
        objects << pdfStream("BT /F1 24 Tf 72 600 Td (Page " + QByteArray::number(page) + ") Tj ET");
    objects << "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>";
    const QByteArray link = "<< /Type /Annot /Subtype /Link /Border [0 0 0] ";
    objects << link + "/Rect [60 640 240 720] /Dest [10 0 R /Fit] >>"
            << link + "/Rect [300 80 540 200] /Dest [4 0 R /Fit] >>"
            << link + "/Rect [0 0 600 100] /A << /S /URI /URI (https://example.com/more) >> >>";
    return assemblePdf(objects);
}

// One page without links.
inline QByteArray plainPdf()
{
    return assemblePdf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 600 800] >>"});
}

// ---- magazines

// A page of a PDF: rendered to image, with resourceType 0 (the picture goes into the package) or 1
// (the whole PDF does).
inline TImageInfo &addPdfPage(TMagazine &magazine, const QString &pdf, int pdfIndex, const QString &image,
                              int resourceType)
{
    TImageInfo &page = addPage(magazine, image);
    page.set_resourceFile(pdf);
    page.set_resourceIndex(pdfIndex);
    page.set_resourceType(resourceType);
    return page;
}

// ---- documents and archives

// The document one line per element, indented by depth: the name, the attributes in document order,
// then the text, CDATA sections as [text] and plain text as 'text'. Empty when it does not parse.
inline QStringList describeXml(const QString &path)
{
    pugi::xml_document document;
    if (!document.load_file(QFile::encodeName(path).constData()))
        return {};
    QStringList lines;
    struct Walker : pugi::xml_tree_walker {
        QStringList *lines;
        bool for_each(pugi::xml_node &node) override
        {
            if (node.type() == pugi::node_cdata)
                lines->last() += QStringLiteral(" [%1]").arg(QString::fromUtf8(node.value()));
            else if (node.type() == pugi::node_pcdata)
                lines->last() += QStringLiteral(" '%1'").arg(QString::fromUtf8(node.value()));
            if (node.type() != pugi::node_element)
                return true;
            QString line = QString(2 * depth(), QLatin1Char(' ')) + QString::fromUtf8(node.name());
            for (const pugi::xml_attribute &attribute : node.attributes())
                line += QStringLiteral(" %1=\"%2\"")
                            .arg(QString::fromUtf8(attribute.name()), QString::fromUtf8(attribute.value()));
            lines->append(line);
            return true;
        }
    } walker;
    walker.lines = &lines;
    document.traverse(walker);
    return lines;
}

struct TZipEntry {
    QString name;
    bool stored = false; // false: deflated
};

// The entries of an archive in archive order; empty when it cannot be opened.
inline QList<TZipEntry> zipEntries(const QString &path)
{
    QList<TZipEntry> entries;
    int error = 0;
    zip_t *zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!zip)
        return entries;
    const zip_int64_t count = zip_get_num_entries(zip, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_stat_index(zip, zip_uint64_t(i), 0, &stat);
        entries.append({QString::fromUtf8(stat.name), stat.comp_method == ZIP_CM_STORE});
    }
    zip_discard(zip);
    return entries;
}

inline QByteArray zipEntryBytes(const QString &path, const QString &name)
{
    int error = 0;
    zip_t *zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!zip)
        return QByteArray();
    QByteArray bytes;
    zip_stat_t stat;
    if (zip_stat(zip, name.toUtf8().constData(), 0, &stat) == 0) {
        if (zip_file_t *file = zip_fopen(zip, name.toUtf8().constData(), 0)) {
            bytes.resize(qsizetype(stat.size));
            if (zip_fread(file, bytes.data(), stat.size) != zip_int64_t(stat.size))
                bytes.clear();
            zip_fclose(file);
        }
    }
    zip_discard(zip);
    return bytes;
}

// The files below folder, relative and sorted.
inline QStringList filesBelow(const QString &folder)
{
    QStringList files;
    const QDir root(folder);
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << root.relativeFilePath(it.next());
    files.sort();
    return files;
}

} // namespace fixtures
