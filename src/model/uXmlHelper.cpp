/*
 * Implements TXmlHelper over pugixml. Write mode starts with only a UTF-8 declaration, and
 * CreateRoot must come before the ...ToRoot calls. Read mode parses the file at once and throws
 * EPagelarkError when it is missing, unreadable or malformed. Values go into CDATA sections, and
 * the static getters read them back, joining split sections. Saving is done either by Save, which
 * reports failure, or by the destructor. Both pass through SaveToFile, which builds the whole text
 * in memory and replaces the file only once it is fully on disk.
 */
#include "model/uXmlHelper.h"

#include "model/uGlobal.h"
#include "model/uMessages.h"

#include <QDebug>
#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <exception>
#include <string_view>

#include <unistd.h>

namespace {

// QString::toStdString yields UTF-8, the encoding every document here is read and written in.
std::string utf8(const QString &text)
{
    return text.toStdString();
}

QString fromUtf8(const char *text)
{
    return QString::fromUtf8(text);
}

// Collects pugixml's output in memory, so SaveToFile can write it in one call and compare the byte
// count written with the size.
struct ByteArrayWriter : pugi::xml_writer {
    QByteArray bytes;
    void write(const void *data, size_t size) override
    {
        bytes.append(static_cast<const char *>(data), qsizetype(size));
    }
};

// Example: "a]]>b" finds the marker at 1, so the first section holds mid(0, 3) = "a]]" and the
// second holds ">b". getValue joins them back into "a]]>b". An empty value still gets one empty
// section.
void appendCData(TXmlNode node, const QString &value)
{
    // A CDATA section cannot hold "]]>": end the section after "]]" and go on in a new one.
    const QString marker = QStringLiteral("]]>");
    int from = 0;
    int at;
    while ((at = value.indexOf(marker, from)) >= 0) {
        node.append_child(pugi::node_cdata).set_value(utf8(value.mid(from, at + 2 - from)).c_str());
        from = at + 2;
    }
    node.append_child(pugi::node_cdata).set_value(utf8(value.mid(from)).c_str());
}

// Plain text counts as well as CDATA, so a value written without a CDATA section is still read.
bool isText(TXmlNode node)
{
    return node.type() == pugi::node_cdata || node.type() == pugi::node_pcdata;
}

} // namespace

// fUncaughtAtStart records the exceptions already in flight, so the destructor can tell unwinding
// from a normal end even when the object is built inside a catch handler.
TXmlHelper::TXmlHelper(const QString &filePath, TXmlOpenMode mode)
    : fFilePath(filePath), fMode(mode), fUncaughtAtStart(std::uncaught_exceptions())
{
    // In write mode fXmlRoot stays an empty handle until CreateRoot.
    if (mode == xhm_write_file) {
        TXmlNode declaration = fXmlDoc.append_child(pugi::node_declaration);
        declaration.append_attribute("version") = "1.0";
        declaration.append_attribute("encoding") = "utf-8";
        return;
    }
    // Parsed straight from the file (no extra copy); the declaration is kept, so a document read and
    // saved again still says version "1.0" and encoding "utf-8".
    const pugi::xml_parse_result result = fXmlDoc.load_file(QFile::encodeName(filePath).constData(),
                                                            pugi::parse_default | pugi::parse_declaration);
    // Checked from the most specific case down: a missing file, then a read or memory failure,
    // then any other parse error, reported with its byte offset.
    if (result.status == pugi::status_file_not_found)
        throw EPagelarkError(FormatMessage(93, filePath));
    if (result.status == pugi::status_io_error || result.status == pugi::status_out_of_memory)
        throw EPagelarkError(FormatMessage(261, filePath, fromUtf8(result.description())));
    if (!result)
        throw EPagelarkError(FormatMessage(266, filePath, fromUtf8(result.description()), int(result.offset)));
    // The first element of the document; the ...ToRoot and ...OfRoot methods work on it.
    fXmlRoot = fXmlDoc.document_element();
}

// Example: with one exception already in flight at construction, fUncaughtAtStart is 1. A normal
// destruction then still saves, because 1 > 1 fails; only an exception thrown after construction
// skips the save.
TXmlHelper::~TXmlHelper()
{
    if (fMode != xhm_write_file || fFilePath.isEmpty() || std::uncaught_exceptions() > fUncaughtAtStart)
        return;
    // An exception must not leave a destructor, so a failed save is only logged.
    try {
        SaveToFile(fFilePath);
    } catch (const EPagelarkError &error) {
        // A destructor cannot report; callers that must know call Save() first.
        qWarning().noquote() << error.message();
    }
}

void TXmlHelper::Save()
{
    SaveToFile(fFilePath);
    // The destructor checks for an empty path, so clearing it prevents a second write.
    fFilePath.clear(); // saved: the destructor has nothing left to do
}

void TXmlHelper::SaveToFile(const QString &filePath)
{
    ByteArrayWriter writer;
    // format_raw writes no line breaks or indentation between elements.
    fXmlDoc.save(writer, "", pugi::format_raw, pugi::encoding_utf8);
    QSaveFile file(filePath);
    const bool opened = file.open(QIODevice::WriteOnly);
    // Set right after opening, before any byte is written, so the content never sits in a file
    // with wider permissions.
    if (opened && fOwnerOnly)
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // Written, flushed and on the disk before the rename: a full disk or a crash leaves the old file.
    const bool written = opened && file.write(writer.bytes) == writer.bytes.size() && file.flush() &&
                         ::fsync(file.handle()) == 0;
    // A short write, a failed flush or fsync, and a failed rename all end here.
    if (!written || !file.commit()) {
        // Qt's error text comes first. When Qt recorded none, as after a failed fsync, the text
        // for errno is used.
        const QString reason = file.error() != QFileDevice::NoError
                                   ? file.errorString()
                                   : QString::fromLocal8Bit(std::strerror(errno));
        file.cancelWriting();
        throw EPagelarkError(FormatMessage(260, filePath, reason));
    }
}

TXmlNode TXmlHelper::CreateRoot(const QString &rootKey)
{
    // Sets fXmlRoot, which the ...ToRoot methods and ChildCountOfRoot use.
    fXmlRoot = fXmlDoc.append_child(utf8(rootKey).c_str());
    return fXmlRoot;
}

TXmlNode TXmlHelper::AddEmptyNode(TXmlNode node, const QString &nodeKey)
{
    return node.append_child(utf8(nodeKey).c_str());
}

TXmlNode TXmlHelper::AddEmptyNodeToRoot(const QString &nodeKey)
{
    return AddEmptyNode(fXmlRoot, nodeKey);
}

// Keeps exactly the XML 1.0 Char ranges. A surrogate is kept only as a high one directly followed
// by a low one, so a lone surrogate of either kind is dropped. Example: "a", U+0001, "b" becomes
// "ab".
QString XmlCharacters(const QString &text)
{
    const auto allowed = [](char32_t c) {
        return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
               (c >= 0x10000 && c <= 0x10FFFF);
    };
    QString kept;
    kept.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            kept.append(c).append(text.at(++i));
        } else if (!c.isSurrogate() && allowed(c.unicode())) {
            kept.append(c);
        }
    }
    return kept;
}

// Unlike AddValue, the markers are removed rather than split: "a]]>b" becomes "ab".
QString TXmlHelper::CleanCData(const QString &value)
{
    QString cleaned = value;
    cleaned.remove(QStringLiteral("<![CDATA["), Qt::CaseInsensitive);
    cleaned.remove(QStringLiteral("]]>"), Qt::CaseInsensitive);
    return cleaned;
}

TXmlNode TXmlHelper::AddNodeWithValue(TXmlNode node, const QString &nodeKey, const QString &value)
{
    TXmlNode child = AddEmptyNode(node, nodeKey);
    // One section suffices, since CleanCData has removed every "]]>".
    child.append_child(pugi::node_cdata).set_value(utf8(CleanCData(value)).c_str());
    return child;
}

TXmlNode TXmlHelper::AddNodeWithValueToRoot(const QString &nodeKey, const QString &value)
{
    return AddNodeWithValue(fXmlRoot, nodeKey, value);
}

void TXmlHelper::AddValue(TXmlNode node, const QString &value)
{
    appendCData(node, value);
}

// "]]>" is plain ASCII, so splitting at its byte offsets never cuts a UTF-8 sequence; size bounds
// the text, so no terminating zero is needed.
void TXmlHelper::AddValue(TXmlNode node, const char *utf8, size_t size)
{
    // As appendCData: a section ends after "]]" and the next one goes on from ">".
    const std::string_view value(utf8, size);
    size_t from = 0;
    for (size_t at = value.find("]]>"); at != std::string_view::npos; at = value.find("]]>", from)) {
        node.append_child(pugi::node_cdata).set_value(utf8 + from, at + 2 - from);
        from = at + 2;
    }
    node.append_child(pugi::node_cdata).set_value(utf8 + from, size - from);
}

void TXmlHelper::ChangeValue(TXmlNode node, const QString &value)
{
    // Removes every child node, elements included; attributes stay.
    while (TXmlNode child = node.first_child())
        node.remove_child(child);
    appendCData(node, value);
}

void TXmlHelper::AddAttribute(TXmlNode node, const QString &attrKey, const QString &value)
{
    const std::string key = utf8(attrKey);
    // An existing attribute is overwritten rather than added twice, since an element may carry
    // each attribute once.
    pugi::xml_attribute attribute = node.attribute(key.c_str());
    if (!attribute)
        attribute = node.append_attribute(key.c_str());
    attribute.set_value(utf8(value).c_str());
}

void TXmlHelper::AddAttribute(TXmlNode node, const QString &attrKey, int value)
{
    AddAttribute(node, attrKey, QString::number(value));
}

void TXmlHelper::AddAttributeToRoot(const QString &attrKey, const QString &value)
{
    AddAttribute(fXmlRoot, attrKey, value);
}

// A missing node has no first child, so it reads as empty. If the first child is an element, its
// pugixml value is empty too; joining stops at the first node that is not text.
QString TXmlHelper::getValue(TXmlNode node)
{
    TXmlNode first = node.first_child();
    if (!first)
        return QString();
    if (!isText(first))
        return fromUtf8(first.value());
    // Consecutive text sections form one value (a value holding "]]>" is written in two).
    QString value;
    for (TXmlNode part = first; part && isText(part); part = part.next_sibling())
        value += fromUtf8(part.value());
    return value;
}

QString TXmlHelper::getValueOfChild(TXmlNode node, const QString &nodeName)
{
    return getValue(node.child(utf8(nodeName).c_str()));
}

QString TXmlHelper::getValueOfChild(TXmlNode node, const QString &nodeName, int index)
{
    return getValue(getChild(node, nodeName, index));
}

// The default is used only when the attribute is absent; one that is present but empty returns "".
QString TXmlHelper::getAttribute(TXmlNode node, const QString &attrNode, const QString &defaultValue)
{
    const pugi::xml_attribute attribute = node.attribute(utf8(attrNode).c_str());
    return attribute ? fromUtf8(attribute.value()) : defaultValue;
}

// Counts direct children with exactly this name; a null node counts 0.
int TXmlHelper::ChildCount(TXmlNode node, const QString &nodeName)
{
    const std::string name = utf8(nodeName);
    int count = 0;
    for (TXmlNode child = node.child(name.c_str()); child; child = child.next_sibling(name.c_str()))
        ++count;
    return count;
}

int TXmlHelper::ChildCountOfRoot(const QString &nodeName) const
{
    return ChildCount(fXmlRoot, nodeName);
}

// Example: with three "page" children, index 2 returns the third and index 3 a null node, which
// getValue reads as empty.
TXmlNode TXmlHelper::getChild(TXmlNode node, const QString &nodeName, int index)
{
    if (index < 0)
        return TXmlNode();
    const std::string name = utf8(nodeName);
    int i = 0;
    for (TXmlNode child = node.child(name.c_str()); child; child = child.next_sibling(name.c_str()), ++i)
        if (i == index)
            return child;
    return TXmlNode();
}

TXmlNode TXmlHelper::getChildOfRoot(const QString &nodeName, int index) const
{
    return getChild(fXmlRoot, nodeName, index);
}
