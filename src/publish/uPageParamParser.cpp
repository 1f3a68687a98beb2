/*
 * Writes the link and search request documents for the PDF helper library and reads its link
 * response back. Each request is a "pages" root holding one "page" element per entry, with the PDF
 * file and its page as attributes. Reading turns each response page element into one link, taking
 * its numbers from attributes and its value from the element text. Any value that does not parse
 * throws a local exception that ReadLinkResponse catches, so the caller gets an empty list rather
 * than an error.
 */
#include "publish/uPageParamParser.h"

#include "model/uGlobal.h"
#include "model/uXmlHelper.h"

#include <QFile>
#include <QFileInfo>

namespace {

// A response the library wrote wrongly: it gives no links, so it needs no words of its own.
struct EDamagedResponse {
};

// A missing attribute reads as an empty string, which does not parse, so it throws as well;
// surrounding spaces are trimmed first, so " 3 " gives 3.
int integerAttribute(TXmlNode node, const char *name)
{
    bool ok = false;
    const int value = TXmlHelper::getAttribute(node, QLatin1String(name), QString()).trimmed().toInt(&ok);
    if (!ok)
        throw EDamagedResponse();
    return value;
}

double numberAttribute(TXmlNode node, const char *name)
{
    bool ok = false;
    // QString::toDouble reads the C locale: "." is the separator on every system.
    const double value = TXmlHelper::getAttribute(node, QLatin1String(name), QString()).trimmed().toDouble(&ok);
    if (!ok)
        throw EDamagedResponse();
    return value;
}

} // namespace

void WriteLinkRequest(const TLinkRequestList &list, const QString &path)
{
    // The old document is deleted before the new one is created at the same path.
    QFile::remove(path);
    TXmlHelper xml(path, xhm_write_file);
    xml.CreateRoot(QStringLiteral("pages"));
    for (const TLinkRequest &request : list) {
        TXmlNode page = xml.AddEmptyNodeToRoot(QStringLiteral("page"));
        xml.AddAttribute(page, QStringLiteral("pageIndex"), request.pageIndex);
        xml.AddAttribute(page, QStringLiteral("pdfFile"), request.pdfFile);
        xml.AddAttribute(page, QStringLiteral("pdfIndex"), request.pdfIndex);
    }
    xml.Save();
}

TLinkResponseList ReadLinkResponse(const QString &path)
{
    TLinkResponseList list;
    if (!QFileInfo::exists(path))
        return list;
    try {
        TXmlHelper xml(path, xhm_read_file);
        // Links are read in document order, one per page element.
        const int count = xml.ChildCountOfRoot(QStringLiteral("page"));
        for (int i = 0; i < count; ++i) {
            const TXmlNode page = xml.getChildOfRoot(QStringLiteral("page"), i);
            TLinkResponse link;
            link.pageIndex = integerAttribute(page, "pageIndex");
            link.linkType = integerAttribute(page, "linkType");
            link.left = numberAttribute(page, "left");
            link.top = numberAttribute(page, "top");
            link.width = numberAttribute(page, "width");
            link.height = numberAttribute(page, "height");
            // The element text is kept as a string because it holds either a page number or a web
            // address.
            link.linkValue = TXmlHelper::getValue(page);
            list.push_back(link);
        }
    } catch (const EPagelarkError &) {
        return TLinkResponseList(); // a response that is no document means no links, never a failed build
    } catch (const EDamagedResponse &) {
        // One bad value drops every link read so far, not only the faulty one.
        return TLinkResponseList();
    }
    return list;
}

void WriteSearchRequest(const TSearchRequestList &list, const QString &path)
{
    QFile::remove(path);
    if (list.empty())
        return;
    TXmlHelper xml(path, xhm_write_file);
    xml.CreateRoot(QStringLiteral("pages"));
    for (const TSearchRequest &request : list) {
        TXmlNode page = xml.AddEmptyNodeToRoot(QStringLiteral("page"));
        // The search text goes into the element text, not into an attribute.
        xml.AddValue(page, request.searchText);
        xml.AddAttribute(page, QStringLiteral("pdfFile"), request.pdfFile);
        xml.AddAttribute(page, QStringLiteral("pdfIndex"), request.pdfIndex);
    }
    xml.Save();
}
