// The PDF helper library: passwords, page counts, link annotations and page text through
// poppler-qt6, exchanged with the program through small XML files (README.md).
#include "PDFLib.h"

#include <poppler-annotation.h>
#include <poppler-link.h>
#include <poppler-qt6.h>

#include <QByteArray>
#include <QFileInfo>
#include <QRectF>
#include <QSet>
#include <QSizeF>
#include <QString>

#include <pugixml.hpp>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace
{

// The conversion worker and the build on the window thread may call in at the same time, and
// poppler sets up its process-wide state when the first document opens; one call at a time.
std::mutex gCallMutex;

void silenceCallback(const QString &, const QVariant &) {}

std::unique_lock<std::mutex> enterLibrary()
{
    std::unique_lock<std::mutex> lock(gCallMutex);
    static bool silenced = false;
    if (!silenced) {
        // Damaged files make poppler print every syntax problem it recovers from; callers only
        // need the results, which already say whether a file could be read.
        Poppler::setDebugErrorFunction(silenceCallback, QVariant());
        silenced = true;
    }
    return lock;
}

using DocumentPtr = std::unique_ptr<Poppler::Document>;

DocumentPtr openDocument(const QString &filePath, const QByteArray &password)
{
    if (filePath.isEmpty() || !QFileInfo(filePath).isFile())
        return nullptr;
    DocumentPtr document = Poppler::Document::load(filePath);
    if (!document)
        return nullptr;
    if (document->isLocked()) {
        // unlock() answers true when the password did NOT open the document. Anything but a
        // successful unlock must stop here: numPages() on a locked document crashes.
        if (password.isEmpty() || document->unlock(password, password) || document->isLocked())
            return nullptr;
    }
    return document;
}

DocumentPtr openDocument(const char *path, const char *password)
{
    if (!path)
        return nullptr;
    return openDocument(QString::fromUtf8(path), password ? QByteArray(password) : QByteArray());
}

// Decimal integer with nothing else around it but blanks; request documents are written by the
// program, so anything else means the document is not what we expect.
std::optional<int> parseInteger(const char *text)
{
    std::string_view view(text ? text : "");
    while (!view.empty() && (view.front() == ' ' || view.front() == '\t'))
        view.remove_prefix(1);
    while (!view.empty() && (view.back() == ' ' || view.back() == '\t'))
        view.remove_suffix(1);
    if (!view.empty() && view.front() == '+')
        view.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(view.data(), view.data() + view.size(), value);
    if (view.empty() || error != std::errc() || end != view.data() + view.size())
        return std::nullopt;
    return value;
}

// Always "." and never an exponent: printf-style formatting follows LC_NUMERIC, and the reader
// would not parse "0,25". Nine decimals are far below a pixel and drop the noise of the page's
// transformation matrix (0.09999999999999998 becomes 0.1).
std::string formatNumber(double value)
{
    const double rounded = std::round(value * 1e9) / 1e9;
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, rounded == 0.0 ? 0.0 : rounded,
                                            std::chars_format::fixed);
    if (error != std::errc())
        return "0";
    return std::string(buffer, end);
}

// Opens each PDF of one request once, however many of its pages are asked for.
class DocumentCache
{
public:
    Poppler::Document *get(const std::string &path)
    {
        auto found = fDocuments.find(path);
        if (found == fDocuments.end())
            found =
                fDocuments.emplace(path, openDocument(QString::fromUtf8(path.c_str()), QByteArray())).first;
        return found->second.get();
    }

private:
    std::map<std::string, DocumentPtr> fDocuments;
};

std::unique_ptr<Poppler::Page> pageOf(Poppler::Document *document, int pdfIndex)
{
    if (!document || pdfIndex < 0 || pdfIndex >= document->numPages())
        return nullptr;
    return document->page(pdfIndex);
}

struct FoundLink {
    QRectF area; // fractions of the page, origin top left
    int type;    // 0 page of the same PDF, 1 web address
    QString value;
};

// The link's target as the reader app can follow it; nothing for any other kind of action
// (scripts, launches, pages of other files, destinations that lead nowhere).
std::optional<std::pair<int, QString>> targetOf(const Poppler::Link *link, int pageCount)
{
    if (!link)
        return std::nullopt;
    if (link->linkType() == Poppler::Link::Goto) {
        const auto *go = static_cast<const Poppler::LinkGoto *>(link);
        if (go->isExternal())
            return std::nullopt;
        const int pageNumber = go->destination().pageNumber(); // 1-based, named ones resolved
        if (pageNumber < 1 || pageNumber > pageCount)
            return std::nullopt;
        return std::make_pair(0, QString::number(pageNumber));
    }
    if (link->linkType() == Poppler::Link::Browse) {
        const QString url = static_cast<const Poppler::LinkBrowse *>(link)->url();
        if (url.trimmed().isEmpty())
            return std::nullopt;
        return std::make_pair(1, url);
    }
    return std::nullopt;
}

std::vector<FoundLink> linksOfPage(Poppler::Document *document, int pdfIndex)
{
    std::vector<FoundLink> links;
    const std::unique_ptr<Poppler::Page> page = pageOf(document, pdfIndex);
    if (!page)
        return links;
    // Annotation boundaries are exact fractions of the crop box in the page's shown rotation,
    // as Ghostscript renders the page with -dUseCropBox; Page::links() would round them to
    // whole points first.
    const QSet<Poppler::Annotation::SubType> linkType{Poppler::Annotation::ALink};
    for (const std::unique_ptr<Poppler::Annotation> &annotation : page->annotations(linkType)) {
        const auto *linkAnnotation = dynamic_cast<const Poppler::LinkAnnotation *>(annotation.get());
        if (!linkAnnotation)
            continue;
        const auto target = targetOf(linkAnnotation->linkDestination(), document->numPages());
        if (!target)
            continue;
        // Only the part on the visible page can be tapped.
        const QRectF area = annotation->boundary().normalized().intersected(QRectF(0, 0, 1, 1));
        if (area.isEmpty())
            continue;
        links.push_back({area, target->first, target->second});
    }
    return links;
}

// PDF text and pasted author text may hold characters XML 1.0 cannot carry (control codes,
// unpaired surrogates, U+FFFE/U+FFFF); one space separates words, whatever the layout was.
QString searchableText(const QString &text)
{
    QString clean;
    clean.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            clean.append(c);
            clean.append(text.at(++i));
        } else if (c.isSurrogate() || c.unicode() == 0xFFFE || c.unicode() == 0xFFFF) {
            continue;
        } else if (c.unicode() < 0x20) {
            clean.append(QLatin1Char(' '));
        } else {
            clean.append(c);
        }
    }
    return clean.simplified();
}

// All text and CDATA children joined: a "]]>" in a value splits it into several CDATA sections.
QString valueOf(const pugi::xml_node &node)
{
    std::string value;
    for (const pugi::xml_node &child : node.children())
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            value += child.value();
    return QString::fromUtf8(value.c_str());
}

std::optional<pugi::xml_document> readRequest(const char *requestPath)
{
    if (!requestPath || !*requestPath)
        return std::nullopt;
    pugi::xml_document request;
    if (!request.load_file(requestPath, pugi::parse_default, pugi::encoding_utf8))
        return std::nullopt;
    if (std::string_view(request.document_element().name()) != "pages")
        return std::nullopt;
    return request;
}

void appendDeclaration(pugi::xml_document &document)
{
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "utf-8";
}

// Writes the whole document or leaves no file: a half-written one must not be taken for a result.
bool saveDocument(const pugi::xml_document &document, const char *path)
{
    if (document.save_file(path, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8))
        return true;
    std::remove(path);
    return false;
}

void appendCData(pugi::xml_node parent, const char *name, const QString &text)
{
    pugi::xml_node element = parent.append_child(name);
    if (!text.isEmpty())
        element.append_child(pugi::node_cdata).set_value(text.toUtf8().constData());
}

} // namespace

extern "C" {

PDFLIB_API bool PDF_CheckPassword(const char *pdfPath, const char *password)
{
    const auto lock = enterLibrary();
    return openDocument(pdfPath, password) != nullptr;
}

PDFLIB_API int32_t PDF_GetPageCount(const char *pdfPath, const char *password)
{
    const auto lock = enterLibrary();
    const DocumentPtr document = openDocument(pdfPath, password);
    return document ? document->numPages() : -1;
}

PDFLIB_API bool PDF_ParsePageLinks(const char *requestPath, const char *responsePath)
{
    if (!responsePath || !*responsePath)
        return false;
    const auto lock = enterLibrary();

    pugi::xml_document response;
    appendDeclaration(response);
    pugi::xml_node root = response.append_child("links");

    if (std::optional<pugi::xml_document> request = readRequest(requestPath)) {
        DocumentCache documents;
        for (const pugi::xml_node &entry : request->document_element().children("page")) {
            // Each entry names its own magazine position, so a bad one is skipped alone.
            const std::optional<int> pageIndex = parseInteger(entry.attribute("pageIndex").value());
            const std::optional<int> pdfIndex = parseInteger(entry.attribute("pdfIndex").value());
            const std::string pdfFile = entry.attribute("pdfFile").value();
            if (!pageIndex || *pageIndex < 0 || !pdfIndex || pdfFile.empty())
                continue;
            for (const FoundLink &link : linksOfPage(documents.get(pdfFile), *pdfIndex)) {
                pugi::xml_node page = root.append_child("page");
                page.append_attribute("pageIndex").set_value(*pageIndex);
                page.append_attribute("linkType").set_value(link.type);
                page.append_attribute("left").set_value(formatNumber(link.area.left()).c_str());
                page.append_attribute("top").set_value(formatNumber(link.area.top()).c_str());
                page.append_attribute("width").set_value(formatNumber(link.area.width()).c_str());
                page.append_attribute("height").set_value(formatNumber(link.area.height()).c_str());
                page.append_child(pugi::node_pcdata).set_value(link.value.toUtf8().constData());
            }
        }
    }
    return saveDocument(response, responsePath);
}

PDFLIB_API bool PDF_ParseSearchText(const char *requestPath, const char *searchPath)
{
    if (!searchPath || !*searchPath)
        return false;
    const auto lock = enterLibrary();

    const std::optional<pugi::xml_document> request = readRequest(requestPath);
    if (!request) {
        std::remove(searchPath);
        return false;
    }

    pugi::xml_document search;
    appendDeclaration(search);
    pugi::xml_node root = search.append_child("search");
    root.append_attribute("version") = "1";

    DocumentCache documents;
    int index = 0;
    for (const pugi::xml_node &entry : request->document_element().children("page")) {
        QString pageText;
        const std::string pdfFile = entry.attribute("pdfFile").value();
        if (!pdfFile.empty()) {
            // Entries carry no position of their own: skipping a bad one would shift every
            // later page onto the wrong text, so the whole request is refused instead.
            const std::optional<int> pdfIndex = parseInteger(entry.attribute("pdfIndex").value());
            if (!pdfIndex) {
                std::remove(searchPath);
                return false;
            }
            if (const std::unique_ptr<Poppler::Page> page = pageOf(documents.get(pdfFile), *pdfIndex)) {
                // The shown page in its own text coordinates (crop box at the origin, rotation
                // applied). A null rectangle would cut away text: poppler then passes the crop
                // box in PDF user space, shifted against the text's coordinates.
                const QSizeF size = page->pageSizeF();
                pageText = searchableText(page->text(QRectF(0, 0, size.width(), size.height())));
            }
        }
        pugi::xml_node page = root.append_child("page");
        page.append_attribute("index").set_value(index++);
        appendCData(page, "keywords", searchableText(valueOf(entry)));
        appendCData(page, "text", pageText);
    }
    return saveDocument(search, searchPath);
}

} // extern "C"
