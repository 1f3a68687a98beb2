/*
 * Saves and loads the project's XML document: config and cover settings through two tables, then
 * one image element per page with its embedded objects. TDocumentWriter and TDocumentReader walk
 * the same tables and the same attribute order, so a document this program wrote is read without
 * searching. Reading resolves each stored file path against the document's folder or a package
 * folder, answering existence questions from cached folder listings and collecting the files found
 * nowhere. Loading fills a copy of the magazine and moves it over only after the last page, so an
 * exception leaves the caller's magazine as it was.
 */
#include "model/uProjectDocument.h"

#include "model/uAppTexts.h"
#include "model/uDocumentNumbers.h"
#include "model/uGlobal.h"
#include "model/uJob.h"
#include "model/uMessages.h"
#include "model/uObjectPictures.h"
#include "model/uXmlHelper.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <climits>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <dirent.h>
#include <unistd.h>

namespace {

// How a settings value is written and read. Booleans are "True"/"False" in the document, except
// needAudio, which the first writers wrote in lower case and readers of old files expect. What the
// author types for the app (TypedText: its name, the cover texts, the texts of "international") is
// kept whole: a "]]>" in it splits its section instead of being dropped.
enum class TForm { Text, TypedText, Integer, BoolCap, BoolLow, RelocatedPath, International, CustomList };

// One row of a table: the element in the document, the setting it fills, and how the value is
// written and read.
struct TDocValue {
    const char *element;
    const char *setting; // the magazine setting; none for the groups
    TForm form;
    // Only VersionCode uses a fallback other than 0.
    int fallback = 0; // integers: when missing or not a number
};

// Written under config in this order; reading looks each element up by name, so the order matters
// only for output.
const TDocValue configValues[] = {
    {"ApplicationName", "ApplicationName", TForm::TypedText},
    {"VersionCode", "VersionCode", TForm::Integer, 1},
    {"VersionName", "VersionName", TForm::Text},
    {"packageName", "packageName", TForm::Text},
    {"PackagePrefix", "PackagePrefix", TForm::Text},
    {"LoadingIcon", "loadingIcon", TForm::Text},
    {"ApplicationIcon", "applicationIcon", TForm::Text},
    {"ThumbnailIcon", "thumbnailIcon", TForm::Text},
    {"CreateThumbnail", "createThumbnail", TForm::Integer},
    {"magazineType", "magazineType", TForm::Integer},
    {"keyStorePath", "keyStorePath", TForm::Text},
    {"newKeyStorePath", "newKeyStorePath", TForm::Text},
    {"apkPath", "apkPath", TForm::Text},
    {"admobPublishId", "admobPublishId", TForm::Text},
    {"textDirection", "textDirection", TForm::Integer},
};

// The two rows without a setting are groups handled by their form; settingOf must never reach
// them. Note the blog and contact elements are named differently from their settings.
const TDocValue coverValues[] = {
    {"addCover", "addCover", TForm::BoolCap},
    {"showAuthor", "showAuthor", TForm::BoolCap},
    {"showBlog", "showBlog", TForm::BoolCap},
    {"showContact", "showContact", TForm::BoolCap},
    {"coverImage", "coverPath", TForm::RelocatedPath},
    {"lockOrientation", "lockOrientation", TForm::BoolCap},
    {"orientationType", "orientationType", TForm::Integer},
    {"needAudio", "needAudio", TForm::BoolLow},
    {"international", nullptr, TForm::International},
    {"author", "author", TForm::TypedText},
    {"website", "website", TForm::TypedText},
    {"description", "description", TForm::TypedText},
    {"custom", nullptr, TForm::CustomList},
    {"blogurl", "blog_url", TForm::TypedText},
    {"contactemail", "contact_email", TForm::TypedText},
};

const TMagazineSettings::Setting &settingOf(const TDocValue &value)
{
    // The result is dereferenced unchecked: every setting named in the tables must be one
    // TMagazineSettings knows.
    return *TMagazineSettings::FindSetting(QLatin1String(value.setting));
}

bool &boolField(TMagazineSettings &settings, const TDocValue &value)
{
    // std::get throws bad_variant_access unless the setting's field is a bool member, so only bool
    // settings may have a Bool form.
    return settings.*std::get<bool TMagazineSettings::*>(settingOf(value).field);
}

bool boolField(const TMagazineSettings &settings, const TDocValue &value)
{
    return settings.*std::get<bool TMagazineSettings::*>(settingOf(value).field);
}

// Any byte with its top bit set leaves a 0x80 bit in the combined word. "abc" gives true, the
// UTF-8 bytes of "é" give false, and an empty text gives true.
bool isAscii(const char *text, size_t size)
{
    quint64 all = 0;
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        quint64 word;
        // memcpy reads the eight bytes without an aligned word load.
        std::memcpy(&word, text + i, 8);
        all |= word;
    }
    for (; i < size; ++i)
        all |= static_cast<unsigned char>(text[i]);
    return (all & 0x8080808080808080u) == 0;
}

// QString::fromUtf8; Latin-1 conversion, much quicker, gives the same for the ASCII texts that make
// up nearly every document.
QString fromUtf8(const char *text)
{
    // Bytes below 0x80 mean the same in Latin-1 and UTF-8, so both conversions agree on ASCII.
    const size_t size = std::strlen(text);
    return isAscii(text, size) ? QString::fromLatin1(text, qsizetype(size))
                               : QString::fromUtf8(text, qsizetype(size));
}

// Where the file name of a stored path starts: both '\\' (documents written on Windows) and '/'
// separate folders.
const char *fileNameOf(const char *path)
{
    const size_t size = std::strlen(path);
    const char *name = path;
    // The later of the last '/' and the last '\\' wins: "C:\\docs/a\\b.png" gives "b.png". A path
    // without either is all name, and one ending in a separator gives an empty name.
    for (const char separator : {'/', '\\'}) {
        const auto *at = static_cast<const char *>(::memrchr(path, separator, size));
        if (at && at + 1 > name)
            name = at + 1;
    }
    return name;
}

bool isText(TXmlNode node)
{
    return node.type() == pugi::node_cdata || node.type() == pugi::node_pcdata;
}

// The text of an element's value when it is one section, as nearly every value is; none otherwise.
const char *singleSection(TXmlNode node)
{
    const TXmlNode first = node.first_child();
    // An empty element has no text child, and a value split into several sections has a second
    // one; both get null and go through getValue.
    return isText(first) && !isText(first.next_sibling()) ? first.value() : nullptr;
}

// TXmlHelper::getValue, quicker for a value of one section.
QString valueOf(TXmlNode node)
{
    const char *section = singleSection(node);
    return section ? fromUtf8(section) : TXmlHelper::getValue(node);
}

// ---------------------------------------------------------------- files

// The names of a folder's listing in one open-addressed table: no allocation per name, and a look-up
// touches little memory.
class TNameSet
{
public:
    // names: each name ended by a zero.
    void assign(std::string names, size_t count)
    {
        fNames = std::move(names);
        // The capacity is a power of two, at least 16 and at least twice count, so masking with
        // size - 1 replaces a modulo and at least half the slots stay free for probing. With 20
        // names: 16, 32, then 64.
        size_t capacity = 16;
        while (capacity < 2 * count)
            capacity *= 2;
        fSlots.assign(capacity, 0);
        for (size_t at = 0; at < fNames.size();) {
            const std::string_view name(fNames.c_str() + at);
            // Offsets are stored plus one so that 0 can mark a free slot; fNames must stay below
            // four gigabytes to fit.
            fSlots[freeSlot(name)] = quint32(at + 1);
            at += name.size() + 1;
        }
    }

    bool contains(std::string_view name) const
    {
        // A set never assigned has no slots and contains nothing.
        if (fSlots.empty())
            return false;
        // Linear probing stops at the first free slot, and one always exists because at most half
        // are taken.
        for (size_t slot = firstSlot(name);; slot = (slot + 1) & (fSlots.size() - 1)) {
            if (fSlots[slot] == 0)
                return false;
            const size_t at = fSlots[slot] - 1;
            // The zero after the match keeps "a.png" from matching the listed "a.png.bak".
            if (fNames.compare(at, name.size(), name) == 0 && fNames[at + name.size()] == '\0')
                return true;
        }
    }

private:
    size_t firstSlot(std::string_view name) const
    {
        return std::hash<std::string_view>()(name) & (fSlots.size() - 1);
    }

    size_t freeSlot(std::string_view name) const
    {
        size_t slot = firstSlot(name);
        while (fSlots[slot] != 0)
            slot = (slot + 1) & (fSlots.size() - 1);
        return slot;
    }

    std::string fNames;
    std::vector<quint32> fSlots; // a name's offset in fNames + 1; 0 for a free slot
};

// Whether files exist, answered from one listing per folder: a document names thousands of files in
// a few folders, and one listing costs less than a few dozen separate questions. Paths are UTF-8, as
// in the document. Only names listed as plain entries count as found at once; any other name is
// asked directly (the file system may ignore letter case, a link may point nowhere), except in a
// folder that does not exist.
class TFileLookup
{
public:
    bool exists(const char *path)
    {
        const size_t size = std::strlen(path);
        const auto *slash = static_cast<const char *>(::memrchr(path, '/', size));
        // Paths without a folder, ending in '/', or too long are asked directly.
        if (!slash || slash + 1 == path + size || size >= PATH_MAX)
            return ::access(path, F_OK) == 0;
        // The folder key keeps its trailing '/', so "/a/b.png" and "/a/c.png" share the listing of
        // "/a/".
        const TFolder &folder = listing(std::string_view(path, size_t(slash + 1 - path)));
        if (folder.names.contains(std::string_view(slash + 1, size_t(path + size - slash - 1))))
            return true;
        // A name missing from the listing is still asked directly, as the class comment says,
        // unless the folder itself does not exist.
        return !folder.missing && ::access(path, F_OK) == 0;
    }

private:
    struct TFolder {
        TNameSet names;
        bool missing = false;
    };

    const TFolder &listing(std::string_view folderPath)
    {
        // Most questions in a row are about one folder.
        if (fLast && fLast->first == folderPath)
            return fLast->second;
        // fKey is one reused string, so a repeated folder costs no allocation; try_emplace copies
        // it only when the folder is new.
        fKey.assign(folderPath);
        auto [found, added] = fFolders.try_emplace(fKey);
        if (added)
            list(fKey, found->second);
        // fLast stays valid across later insertions because unordered_map nodes never move.
        fLast = &*found;
        return found->second;
    }

    static void list(const std::string &folderPath, TFolder &folder)
    {
        DIR *dir = ::opendir(folderPath.c_str());
        if (!dir) {
            // Only a folder that is absent, or is not a folder, counts as missing; other errors
            // such as denied reading leave its names unlisted, so each is asked directly.
            folder.missing = errno == ENOENT || errno == ENOTDIR;
            return;
        }
        std::string names;
        size_t count = 0;
        // Without search access to the folder its files cannot be reached: they are asked directly.
        if (::access(folderPath.c_str(), X_OK) == 0)
            while (const dirent *entry = ::readdir(dir))
                if (entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN) {
                    names.append(entry->d_name, std::strlen(entry->d_name) + 1);
                    ++count;
                }
        ::closedir(dir);
        // With no search access the set stays empty and every name falls back to access.
        folder.names.assign(std::move(names), count);
    }

    using TFolders = std::unordered_map<std::string, TFolder>; // nodes stay where they are
    TFolders fFolders;
    TFolders::value_type *fLast = nullptr;
    std::string fKey;
};

// ---------------------------------------------------------------- writing

class TDocumentWriter
{
public:
    TDocumentWriter(TXmlHelper &xml, const TMagazineSettings &settings) : fXml(xml), fSettings(settings) {}

    // Each row becomes one child element in table order; the default branch covers Text, Integer,
    // BoolLow and RelocatedPath, whose text comes from the setting's valueText.
    void writeValues(TXmlNode parent, const TDocValue *values, size_t count, const TCustomContent &custom)
    {
        for (size_t i = 0; i < count; ++i) {
            const TDocValue &value = values[i];
            const QString element = QLatin1String(value.element);
            switch (value.form) {
            case TForm::BoolCap:
                fXml.AddNodeWithValue(parent, element,
                                      boolField(fSettings, value) ? QStringLiteral("True") : QStringLiteral("False"));
                break;
            case TForm::TypedText:
                fXml.AddValue(fXml.AddEmptyNode(parent, element), settingOf(value).valueText(fSettings));
                break;
            case TForm::International:
                writeTexts(fXml.AddEmptyNode(parent, element));
                break;
            case TForm::CustomList:
                writeCustom(fXml.AddEmptyNode(parent, element), custom);
                break;
            default: // the settings file's forms: decimal, "true"/"false", text
                fXml.AddNodeWithValue(parent, element, settingOf(value).valueText(fSettings));
            }
        }
    }

    // Page attributes are read back by name, so their order matters less than for objects; the
    // embedded objects follow in the page's own order.
    void writePage(TXmlNode images, const TImageInfo &page)
    {
        TXmlNode image = images.append_child("image");
        setAttribute(image, "imageShow", page.resourceImage());
        image.append_attribute("imageType").set_value(page.resourceType());
        setAttribute(image, "imageSource", page.resourceFile());
        image.append_attribute("imageIndex").set_value(page.resourceIndex());
        setAttribute(image, "imageAudio", page.audioFile());
        addNodeWithValue(image, "searchText", page.searchText());
        TXmlNode embeddeds = image.append_child("embeddeds");
        for (const TEmbeddedInfo &info : page.embeddedInfos())
            writeObject(embeddeds.append_child("embedded"), info);
    }

private:
    // The UTF-8 of text, in a buffer used again for every text: ASCII takes one pass and no
    // allocation. Valid until the next call.
    const std::string &utf8(const QString &text)
    {
        const QChar *source = text.constData();
        fUtf8.resize(size_t(text.size()));
        char16_t all = 0;
        // Each UTF-16 unit is narrowed to one byte while all units are ORed; any unit of 0x80 or
        // more, surrogates included, sends the text through toStdString instead. "Ab" stays two
        // bytes, "é" becomes two bytes.
        for (size_t i = 0; i < fUtf8.size(); ++i) {
            all |= source[i].unicode();
            fUtf8[i] = char(source[i].unicode());
        }
        if (all >= 0x80)
            fUtf8 = text.toStdString();
        return fUtf8;
    }

    void setAttribute(TXmlNode node, const char *name, const QString &value)
    {
        const std::string &text = utf8(value);
        // The string is used at once, because the next utf8 call overwrites it.
        node.append_attribute(name).set_value(text.c_str(), text.size());
    }

    void addValue(TXmlNode node, const QString &value)
    {
        const std::string &text = utf8(value);
        fXml.AddValue(node, text.c_str(), text.size());
    }

    // AddNodeWithValue, direct for a value without '<' and ']': there is nothing to clean in it.
    void addNodeWithValue(TXmlNode parent, const char *name, const QString &value)
    {
        const std::string &text = utf8(value);
        // Checking for ']' also catches "]]>", which would close a CDATA section; such texts take
        // the helper's path.
        if (text.find_first_of("<]") != std::string::npos)
            fXml.AddNodeWithValue(parent, QLatin1String(name), value);
        else
            parent.append_child(name).append_child(pugi::node_cdata).set_value(text.c_str(), text.size());
    }

    static void setDecimal(TXmlNode node, const char *name, double value)
    {
        // DocumentDecimal gives text with its length, in the form ReadDocumentDecimal reads back.
        const TDocumentDecimal decimal = DocumentDecimal(value);
        node.append_attribute(name).set_value(decimal.text, size_t(decimal.length));
    }

    static void setBoolean(TXmlNode node, const char *name, bool value)
    {
        node.append_attribute(name).set_value(value ? "True" : "False");
    }

    // All 28 texts, in the app's order.
    void writeTexts(TXmlNode parent)
    {
        // Each text goes to its own coverElement from the member its field points at, the same
        // table the reader walks.
        for (const TAppText &text : AppTexts())
            fXml.AddValue(fXml.AddEmptyNode(parent, QLatin1String(text.coverElement)), fSettings.*text.field);
    }

    void writeCustom(TXmlNode parent, const TCustomContent &custom)
    {
        // Properties are written in list order; reading clears the list and adds them back in that
        // order.
        for (const TCustomInfo &info : custom.list()) {
            TXmlNode property = parent.append_child("property");
            setAttribute(property, "key", info.key);
            setAttribute(property, "value", info.value);
        }
    }

    void writeObject(TXmlNode node, const TEmbeddedInfo &info)
    {
        // The attributes follow the order readObject asks for them, so TAttributes finds each one
        // as the next without searching.
        node.append_attribute("embeddedType").set_value(int(info.embeddedType()));
        setDecimal(node, "parent_width", info.parent_width());
        setDecimal(node, "parent_height", info.parent_height());
        setDecimal(node, "left", info.left());
        setDecimal(node, "top", info.top());
        setDecimal(node, "width", info.width());
        setDecimal(node, "height", info.height());
        node.append_attribute("transparency").set_value(info.transparency());
        // std::visit picks the writeKind overload of the object's kind; a kind added to the
        // variant needs one here and a readKind below.
        std::visit([this, node](const auto &kind) { writeKind(node, kind); }, info.data());
    }

    void writeKind(TXmlNode node, const TLinkEmbeddedInfo &link)
    {
        node.append_attribute("linkType").set_value(int(link.linkType()));
        addValue(node, link.linkDest());
    }

    void writeKind(TXmlNode node, const TTextEmbeddedInfo &text)
    {
        node.append_attribute("fontType").set_value(text.fontType());
        node.append_attribute("fontSize").set_value(text.fontSize());
        node.append_attribute("fontColor").set_value(text.fontColor());
        setBoolean(node, "bold", text.Bold());
        setBoolean(node, "italic", text.Italic());
        setBoolean(node, "underline", text.Underline());
        setBoolean(node, "fillBackground", text.fillBackground());
        node.append_attribute("backgroundColor").set_value(text.backgroundColor());
        addValue(node, text.text());
    }

    void writeKind(TXmlNode node, const TImageEmbeddedInfo &image)
    {
        setAttribute(node, "imageSource", image.resourceFile());
        // A click type of 255 is stored as -1.
        node.append_attribute("clickType").set_value(image.clickType() == 255 ? -1 : image.clickType());
        addValue(node, image.clickDesc());
    }

    void writeKind(TXmlNode node, const TAudioEmbeddedInfo &audio)
    {
        node.append_attribute("resourceType").set_value(int(audio.resourceType()));
        addValue(node, audio.resourceFile());
    }

    void writeKind(TXmlNode node, const TVideoEmbeddedInfo &video)
    {
        node.append_attribute("resourceType").set_value(int(video.resourceType()));
        setAttribute(node, "previewImage", video.previewImage());
        // Readers of older versions expect a picture here: the player picture stands in for none.
        setAttribute(node, "mergedImage", VideoPicture(video));
        addValue(node, video.resourceFile());
    }

    void writeKind(TXmlNode node, const TGifEmbeddedInfo &gif)
    {
        setAttribute(node, "resourceFile", gif.resourceFile());
        node.append_attribute("interval").set_value(gif.interval());
        TXmlNode frames = node.append_child("frames");
        for (const QString &frame : gif.frames())
            addValue(frames.append_child("frame"), frame);
    }

    TXmlHelper &fXml;
    const TMagazineSettings &fSettings;
    std::string fUtf8;
};

// ---------------------------------------------------------------- reading

// The attributes of one element, looked up in the order the writer wrote them: the next one is
// tried first, so a document written by this program is read without searching.
class TAttributes
{
public:
    // Lookups start at the first attribute, as the writer wrote them.
    explicit TAttributes(TXmlNode node) : fNode(node), fNext(node.first_attribute()) {}

    pugi::xml_attribute operator[](const char *name)
    {
        // A wrong guess falls back to a search by name, and a hit moves fNext past the found
        // attribute, so one out-of-order attribute costs one search. An absent one returns a null
        // attribute whose value is empty and leaves fNext where it was.
        pugi::xml_attribute found =
            fNext && std::strcmp(fNext.name(), name) == 0 ? fNext : fNode.attribute(name);
        if (found)
            fNext = found.next_attribute();
        return found;
    }

private:
    TXmlNode fNode;
    pugi::xml_attribute fNext;
};

class TDocumentReader
{
public:
    // The folder is absolute with a separator at its end, so a file name appended to it is a path.
    TDocumentReader(const QString &path, const QString &packageFolder)
        : fPath(path), fFolder(IncludeBackslash(QFileInfo(path).absolutePath()).toStdString()),
          fPackageFolder(packageFolder)
    {
    }

    const QStringList &missing() const { return fMissing; }

    [[noreturn]] void fail(int message, const QString &first, const QString &second) const
    {
        // The document's path goes into every message in native separators, followed by the two
        // texts.
        throw EPagelarkError(FormatMessage(message, QDir::toNativeSeparators(fPath), first, second));
    }

    TXmlNode required(TXmlNode parent, const char *name) const
    {
        TXmlNode child = parent.child(name);
        // A missing required element throws, naming the element and its parent.
        if (!child)
            fail(267, QLatin1String(name), fromUtf8(parent.name()));
        return child;
    }

    // A stored path, or the file of that name beside the document when nothing is at the stored path;
    // in a package's document always the file of that name in the package's folder. A file found
    // nowhere keeps its stored path (relocated for a package) and is reported.
    QString resolve(const char *stored)
    {
        // An empty stored path stays empty and is never reported.
        if (*stored == '\0')
            return QString();
        return resolved(stored, fromUtf8(stored));
    }
    QString resolve(const QString &stored)
    {
        if (stored.isEmpty())
            return QString();
        // The stored text is turned into UTF-8 for the file checks; the QString is what is
        // returned when it stands.
        return resolved(stored.toUtf8().constData(), stored);
    }
    QString resolveText(const char *text)
    {
        // Non-ASCII text goes through a QString first, so the UTF-8 checked is made from that
        // QString.
        return isAscii(text, std::strlen(text)) ? resolve(text) : resolve(fromUtf8(text));
    }
    QString resolveValue(TXmlNode node)
    {
        const char *section = singleSection(node);
        return section ? resolveText(section) : resolve(TXmlHelper::getValue(node));
    }

    bool toBoolean(const char *text, const char *name) const
    {
        // "True", "TRUE" and "true" all read as true, so both Bool forms read either case.
        if (qstricmp(text, "true") == 0)
            return true;
        if (qstricmp(text, "false") == 0)
            return false;
        bool ok = false;
        // Any other text must be a number, surrounding space allowed: "1" is true, " 0 " false,
        // while "yes" or an empty value throws.
        const double number = QByteArray(text).trimmed().toDouble(&ok);
        if (!ok)
            fail(268, fromUtf8(text), QLatin1String(name));
        return number != 0;
    }

    int requiredInt(TAttributes &attributes, const char *name) const
    {
        return requiredInt(attributes[name], name);
    }

    int requiredInt(pugi::xml_attribute attribute, const char *name) const
    {
        const char *text = attribute.value();
        int value = 0;
        // Text that ReadDocumentInteger rejects throws, naming the attribute.
        if (!ReadDocumentInteger(text, value))
            fail(269, fromUtf8(text), QLatin1String(name));
        return value;
    }

    static int intOr(const char *text, int fallback)
    {
        int value = 0;
        // Unlike requiredInt this never throws; a rejected text gives the fallback.
        return ReadDocumentInteger(text, value) ? value : fallback;
    }

    // An absent attribute gives an empty string.
    static QString text(TXmlNode node, const char *attribute) { return fromUtf8(node.attribute(attribute).value()); }

    void readValues(TXmlNode parent, const TDocValue *values, size_t count, TMagazineSettings &settings,
                    TCustomContent &custom)
    {
        for (size_t i = 0; i < count; ++i) {
            const TDocValue &value = values[i];
            switch (value.form) {
            case TForm::Text:
            case TForm::TypedText:
                // Values are found by element name, so a document may list them in any order.
                settingOf(value).setValueText(settings, valueOf(parent.child(value.element)));
                break;
            case TForm::RelocatedPath:
                settingOf(value).setValueText(settings, resolveValue(parent.child(value.element)));
                break;
            case TForm::Integer:
                settings.*std::get<int TMagazineSettings::*>(settingOf(value).field) =
                    intOr(TXmlHelper::getValue(parent.child(value.element)).toUtf8().constData(), value.fallback);
                break;
            case TForm::BoolCap:
            case TForm::BoolLow:
                boolField(settings, value) =
                    toBoolean(TXmlHelper::getValue(required(parent, value.element)).toUtf8().constData(),
                              value.element);
                break;
            case TForm::International: {
                const TXmlNode texts = required(parent, value.element);
                for (const TAppText &text : AppTexts()) {
                    const TXmlNode node = texts.child(text.coverElement);
                    // A text added in later versions keeps its current value when the document
                    // lacks it; every other text is set from its element, present or not.
                    if (node || !text.laterInDocuments)
                        settings.*text.field = valueOf(node);
                }
                break;
            }
            case TForm::CustomList:
                // The document's properties replace the starting copy's list rather than adding to
                // it.
                custom.Clear();
                for (TXmlNode property : required(parent, value.element).children("property"))
                    custom.Add({text(property, "key"), text(property, "value")});
                break;
            }
        }
    }

    // The page; one whose image is missing stays, its image reported.
    TImageInfo readPage(TXmlNode image)
    {
        // The page image is resolved last, after its sources and objects, so missing files are
        // reported in that order.
        const char *shown = image.attribute("imageShow").value();
        TImageInfo page;
        readPageSource(image, page);
        if (TXmlNode embeddeds = image.child("embeddeds"))
            for (TXmlNode embedded : embeddeds.children("embedded"))
                if (std::optional<TEmbeddedInfo> info = readObject(embedded))
                    page.embeddedInfos().push_back(std::move(*info));
        // Older documents keep the page image's path as the element's value.
        page.set_resourceImage(*shown != '\0' ? resolveText(shown) : resolveValue(image));
        return page;
    }

    // A package's document names only files of its own folder: the icons are relocated there and
    // the exporting computer's keystore and app paths are dropped, so no build reads or writes a
    // file the user did not choose.
    void confineToPackage(TMagazineSettings &settings)
    {
        // Outside a package nothing changes.
        if (fPackageFolder.isEmpty())
            return;
        settings.set_loadingIcon(resolve(settings.loadingIcon()));
        settings.set_applicationIcon(resolve(settings.applicationIcon()));
        settings.set_thumbnailIcon(resolve(settings.thumbnailIcon()));
        // The keystore and app paths are emptied, not relocated.
        settings.set_keyStorePath(QString());
        settings.set_newKeyStorePath(QString());
        settings.set_apkPath(QString());
    }

private:
    QString resolved(const char *stored, const QString &text)
    {
        const char *name = fileNameOf(stored);
        // fBeside is reused: the document's folder followed by the stored file name.
        fBeside.assign(fFolder).append(name);
        if (!fPackageFolder.isEmpty()) {
            const QString relocated = fPackageFolder + fromUtf8(name);
            // In a package the relocated path is always returned; it is reported when the name is
            // empty or nothing of that name lies beside the document.
            if (*name == '\0' || !fFiles.exists(fBeside.c_str()))
                reportMissing(relocated);
            return relocated;
        }
        // The stored path wins when it exists. For a document in /home/x/proj, "C:\\old\\a.png" is
        // not found, so /home/x/proj/a.png is tried; if neither exists the stored text is reported
        // and kept.
        if (fFiles.exists(stored))
            return text;
        if (fFiles.exists(fBeside.c_str()))
            return fromUtf8(fBeside.c_str());
        reportMissing(text);
        return text;
    }

    void reportMissing(const QString &path)
    {
        // Each path is reported once, however many objects name it.
        if (!fMissing.contains(path))
            fMissing.append(path);
    }

    // Older documents lack these attributes: at the first one that is not a number the rest is
    // skipped and the page keeps its defaults.
    void readPageSource(TXmlNode image, TImageInfo &page)
    {
        int number = 0;
        // With no numeric imageType nothing else of the source is read.
        if (!ReadDocumentInteger(image.attribute("imageType").value(), number))
            return;
        page.set_resourceType(number);
        page.set_resourceFile(resolve(image.attribute("imageSource").value()));
        // A document with imageType but no numeric imageIndex keeps its type and file but no audio
        // or search text.
        if (!ReadDocumentInteger(image.attribute("imageIndex").value(), number))
            return;
        page.set_resourceIndex(number);
        page.set_audioFile(resolve(image.attribute("imageAudio").value()));
        page.set_searchText(valueOf(image.child("searchText")));
    }

    // An object's file, or its web address, from the element's value.
    QString localResource(TEmbeddedResourceType kind, TXmlNode node)
    {
        // Only file resources are resolved; any other kind keeps its text, such as a web address,
        // as stored.
        return kind == ert_FromFile ? resolveValue(node) : valueOf(node);
    }

    std::optional<TEmbeddedInfo> readObject(TXmlNode node)
    {
        TAttributes attribute(node);
        // Kinds this program does not know are skipped, so a newer document still opens.
        std::optional<TEmbeddedInfo> info = TEmbeddedInfo::Create(requiredInt(attribute, "embeddedType"));
        if (!info)
            return std::nullopt;
        info->set_parent_width(ReadDocumentDecimal(attribute["parent_width"].value()));
        info->set_parent_height(ReadDocumentDecimal(attribute["parent_height"].value()));
        info->set_left(ReadDocumentDecimal(attribute["left"].value()));
        info->set_top(ReadDocumentDecimal(attribute["top"].value()));
        info->set_width(ReadDocumentDecimal(attribute["width"].value()));
        info->set_height(ReadDocumentDecimal(attribute["height"].value()));
        const pugi::xml_attribute transparency = attribute["transparency"];
        // A missing transparency means 100; one present but not a number throws.
        info->set_transparency(transparency ? requiredInt(transparency, "transparency") : 100);
        // Each kind reads its own attributes through the same TAttributes, continuing from where
        // the shared ones stopped.
        std::visit([&](auto &kind) { readKind(kind, node, attribute); }, info->data());
        return info;
    }

    void readKind(TLinkEmbeddedInfo &link, TXmlNode node, TAttributes &attribute)
    {
        link.set_linkType(TEmbeddedLinkType(requiredInt(attribute, "linkType")));
        link.set_linkDest(valueOf(node));
    }

    void readKind(TTextEmbeddedInfo &text, TXmlNode node, TAttributes &attribute)
    {
        // Font type, size and colours fall back to 0, 12, 0 and 0xFFFFFF, but the four styles must
        // read as booleans or throw.
        text.set_fontType(intOr(attribute["fontType"].value(), 0));
        text.set_fontSize(intOr(attribute["fontSize"].value(), 12));
        text.set_fontColor(intOr(attribute["fontColor"].value(), 0));
        text.set_Bold(toBoolean(attribute["bold"].value(), "bold"));
        text.set_Italic(toBoolean(attribute["italic"].value(), "italic"));
        text.set_Underline(toBoolean(attribute["underline"].value(), "underline"));
        text.set_fillBackground(toBoolean(attribute["fillBackground"].value(), "fillBackground"));
        text.set_backgroundColor(intOr(attribute["backgroundColor"].value(), 0xFFFFFF));
        text.set_text(valueOf(node));
    }

    void readKind(TImageEmbeddedInfo &image, TXmlNode node, TAttributes &attribute)
    {
        image.set_resourceFile(resolve(attribute["imageSource"].value()));
        // Unlike the text attributes, clickType has no default and throws when not a number.
        image.set_clickType(requiredInt(attribute, "clickType"));
        image.set_clickDesc(valueOf(node));
    }

    void readKind(TAudioEmbeddedInfo &audio, TXmlNode node, TAttributes &attribute)
    {
        audio.set_resourceType(TEmbeddedResourceType(requiredInt(attribute, "resourceType")));
        audio.set_resourceFile(localResource(audio.resourceType(), node));
    }

    void readKind(TVideoEmbeddedInfo &video, TXmlNode node, TAttributes &attribute)
    {
        video.set_resourceType(TEmbeddedResourceType(requiredInt(attribute, "resourceType")));
        video.set_previewImage(resolve(attribute["previewImage"].value()));
        // The program's own player picture, wherever that program lay, stands for "no merged
        // picture" in the document.
        const char *merged = attribute["mergedImage"].value();
        // Only the file name is compared, so the player picture matches wherever the writing
        // computer kept the program.
        const bool player = QLatin1String(fileNameOf(merged)) == fPlayerPicture;
        video.set_mergedImage(player ? QString() : resolve(merged));
        video.set_resourceFile(localResource(video.resourceType(), node));
    }

    void readKind(TGifEmbeddedInfo &gif, TXmlNode node, TAttributes &attribute)
    {
        gif.set_resourceFile(resolve(attribute["resourceFile"].value()));
        // The interval is required, and so is the frames element, though it may hold no frame.
        gif.set_interval(requiredInt(attribute, "interval"));
        QStringList frames;
        for (TXmlNode frame : required(node, "frames").children("frame"))
            frames.append(resolveValue(frame));
        gif.set_frames(frames);
    }

    QString fPath;
    std::string fFolder; // UTF-8, ending with '/'
    QString fPackageFolder;
    TFileLookup fFiles;
    std::string fBeside;
    QStringList fMissing;
    // Taken once per reader: the file name of the program's video player picture.
    const QString fPlayerPicture = QFileInfo(VideoPlayerImagePath()).fileName();
};

} // namespace

void SaveProjectDocument(const QString &path, const TMagazine &magazine)
{
    // Nothing reaches the file until Save at the end, after config, cover and every page were
    // added in that order.
    TXmlHelper xml(path, xhm_write_file);
    TDocumentWriter writer(xml, magazine.settings);
    TXmlNode root = xml.CreateRoot(QStringLiteral("project"));
    writer.writeValues(root.append_child("config"), configValues, std::size(configValues), magazine.custom);
    writer.writeValues(root.append_child("cover"), coverValues, std::size(coverValues), magazine.custom);
    TXmlNode images = root.append_child("images");
    for (const TImageInfo &page : magazine.pages)
        writer.writePage(images, page);
    xml.Save();
}

TLoadReport LoadProjectDocument(const QString &path, TMagazine &magazine, const TLoadOptions &options)
{
    // The reader is made before the file is parsed; it holds the folder, the package folder and
    // the missing-file list for the whole load.
    TDocumentReader reader(path, options.packageFolder);
    const TXmlHelper xml(path, xhm_read_file);
    const TXmlNode root = xml.RootNode();
    const TXmlNode config = reader.required(root, "config");
    // config and images are required, cover is optional.
    const TXmlNode images = reader.required(root, "images");

    // Everything is read into copies first and taken over only when the whole document was read.
    TMagazine read;
    // Starting from the current settings, anything the document lacks, including a whole cover,
    // keeps its present value.
    read.settings = magazine.settings;
    read.custom = magazine.custom;
    reader.readValues(config, configValues, std::size(configValues), read.settings, read.custom);
    if (const TXmlNode cover = root.child("cover"))
        reader.readValues(cover, coverValues, std::size(coverValues), read.settings, read.custom);
    // Confining runs after both groups, so it sees the icon paths the document stated.
    reader.confineToPackage(read.settings);

    // The count lets progress show "index of count" and reserves the page list once.
    const int count = TXmlHelper::ChildCount(images, QStringLiteral("image"));
    read.pages.reserve(size_t(count));
    int index = 0;
    for (TXmlNode image : images.children("image")) {
        // Any exception before the move below, from cancellation, a required element or a bad
        // value, leaves magazine as it was.
        CheckCancelled(options.job);
        ++index;
        ReportProgress(options.job, index, count, FormatMessage(105, index, count));
        read.pages.push_back(reader.readPage(image));
    }
    // Only now does the document take effect, all at once.
    magazine = std::move(read);
    return TLoadReport{reader.missing()};
}

bool UpdateDocumentName(const QString &path, const QString &applicationName)
{
    TXmlHelper xml(path, xhm_read_file);
    // Only config's ApplicationName is changed; the rest of the document is written back as it was
    // read.
    const TXmlNode name = xml.RootNode().child("config").child("ApplicationName");
    // A document without that element is left untouched and gives false.
    if (!name)
        return false;
    xml.ChangeValue(name, applicationName);
    xml.SaveToFile(path);
    return true;
}

QString FindProjectDocument(const QString &folder)
{
    const QStringList documents =
        QDir(folder).entryList({QStringLiteral("*.xml")}, QDir::Files | QDir::Hidden, QDir::Name);
    // Of several documents the last by name is taken, hidden files included: "a.xml" and "b.xml"
    // give b.xml.
    return documents.isEmpty() ? QString() : IncludeBackslash(folder) + documents.last();
}

QString MissingFilesText(const TLoadReport &report)
{
    // No missing files give an empty text, not an empty message.
    if (report.missingFiles.isEmpty())
        return QString();
    QStringList lines;
    for (const QString &file : report.missingFiles)
        lines.append(QDir::toNativeSeparators(file));
    return FormatMessage(407, lines.join(QLatin1Char('\n')));
}

// Lists the settings the document holds: every config setting, the cover settings except the two
// groups, and the setting of each app text.
QStringList ProjectDocumentSettings()
{
    QStringList names;
    for (const TDocValue &value : configValues)
        names.append(QLatin1String(value.setting));
    for (const TDocValue &value : coverValues)
        if (value.setting)
            names.append(QLatin1String(value.setting));
    for (const TAppText &text : AppTexts())
        names.append(QLatin1String(text.setting));
    return names;
}
