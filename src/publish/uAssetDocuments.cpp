#include "publish/uAssetDocuments.h"

#include "import/uPDFLibrary.h"
#include "model/uAppTexts.h"
#include "model/uGlobal.h"
#include "model/uJob.h"
#include "model/uMessages.h"
#include "model/uObjectPictures.h"
#include "model/uPictureLimits.h"
#include "model/uSafePaths.h"
#include "model/uXmlHelper.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentMap>

#include <cerrno>
#include <cmath>
#include <numeric>

#include <unistd.h>

namespace
{

// The extension with its dot, in the letter case of the file name; empty without one.
QString extensionOf(const QString &path)
{
    const QString name = StoredFileName(path);
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot);
}

bool isPdfPath(const QString &path)
{
    return extensionOf(path).toLower() == QLatin1String(".pdf");
}

QString capitalised(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

QString lowerCase(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

int lastErrorOr(int fallback)
{
    return errno != 0 ? errno : fallback;
}

// Puts source at destination, replacing it: as a second name of the same file where the file system
// allows (a magazine's pages are large, and a copy of their bytes costs time and space), else as a
// copy. The build only reads the files it places and removes them by name, and writes its own files
// under fresh names, so nothing is ever written through such a name into the original.
// Returns 0 or the system's error code.
int placeFile(const QString &source, const QString &destination)
{
    if (QFileInfo::exists(destination))
        QFile::remove(destination);
    if (::link(QFile::encodeName(source).constData(), QFile::encodeName(destination).constData()) == 0)
        return 0;
    QFile in(source);
    QFile out(destination);
    errno = 0;
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
        return lastErrorOr(EIO);
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 read = in.read(buffer.data(), buffer.size());
        if (read < 0)
            return lastErrorOr(EIO);
        if (read == 0)
            break;
        if (out.write(buffer.constData(), read) != read)
            return lastErrorOr(EIO);
    }
    return out.flush() ? 0 : lastErrorOr(EIO);
}

// The object files the app gets: what each role's file is named after and the message that reports
// a failed copy. The video's merged picture and GIF frames are the editor's own.
const struct {
    TObjectFileRole role;
    const char *prefix;
    int message;
} assetFiles[] = {
    {TObjectFileRole::Picture, "embedded_image", 94}, {TObjectFileRole::Audio, "embedded_audio", 125},
    {TObjectFileRole::Video, "embedded_video", 136},  {TObjectFileRole::Preview, "embedded_preview", 94},
    {TObjectFileRole::Gif, "embedded_gif", 139},
};

// Copies the files of a page copy's objects under names made of the page and the object's position.
void copyObjectFiles(TImageInfo &copy, int pagePosition, const QString &assets, const QString &defaultImage)
{
    TEmbeddedInfos &objects = copy.embeddedInfos();
    for (size_t o = 0; o < objects.size(); ++o) {
        TEmbeddedInfo &object = objects[o];
        std::vector<TObjectFile> files = ObjectFiles(object);
        if (auto image = object.as<TImageEmbeddedInfo>(); image && image->resourceFile().isEmpty())
            files.push_back({TObjectFileRole::Picture, defaultImage});
        for (const TObjectFile &file : files) {
            const auto slot = std::find_if(std::begin(assetFiles), std::end(assetFiles),
                                           [&file](const auto &asset) { return asset.role == file.role; });
            if (slot == std::end(assetFiles) || !QFileInfo::exists(file.path))
                continue; // a missing object file is no error: the object keeps its text
            if (file.role == TObjectFileRole::Gif)
                CheckAnimation(file.path);
            const QString name =
                QStringLiteral("%1%2_%3").arg(QLatin1String(slot->prefix)).arg(pagePosition).arg(o + 1) +
                extensionOf(file.path);
            const int error = placeFile(file.path, assets + name);
            if (error != 0)
                throw EPagelarkError(FormatMessage(slot->message, file.path, assets + name, error));
            SetObjectFile(object, file, name);
        }
    }
}

// The page's own file under its generated name; PDFs shown whole are copied once for all their
// pages. pdfNames maps the PDFs copied so far to their names.
QString copyPageFile(const TImageInfo &page, int pagePosition, const QString &assets,
                     QHash<QString, QString> &pdfNames)
{
    if (page.resourceType() == TImageInfo::rt_Image) {
        const QString name = QStringLiteral("image%1").arg(pagePosition) + extensionOf(page.resourceImage());
        const int error = CopyResourceFile(page.resourceImage(), assets + name);
        if (error != 0)
            throw EPagelarkError(FormatMessage(94, page.resourceImage(), assets + name, error));
        return name;
    }
    // Compared exactly: on this file system two names that differ in letter case are two files.
    const auto known = pdfNames.constFind(page.resourceFile());
    if (known != pdfNames.cend())
        return known.value();
    const QString name =
        QStringLiteral("pdffile%1").arg(pdfNames.size() + 1) + extensionOf(page.resourceFile());
    const int error = CopyResourceFile(page.resourceFile(), assets + name);
    if (error != 0)
        throw EPagelarkError(FormatMessage(119, page.resourceFile(), assets + name, error));
    pdfNames.insert(page.resourceFile(), name);
    return name;
}

QString pageAudio(const TImageInfo &page, int pagePosition, const QString &assets)
{
    if (page.audioFile().isEmpty() || !QFileInfo::exists(page.audioFile()))
        return QString();
    const QString name = QStringLiteral("audio%1").arg(pagePosition) + extensionOf(page.audioFile());
    const int error = placeFile(page.audioFile(), assets + name);
    if (error != 0)
        throw EPagelarkError(FormatMessage(125, page.audioFile(), assets + name, error));
    return name;
}

QString pageThumbnail(const TImageInfo &page, int pagePosition, int thumbnailMode, const QString &assets)
{
    if (thumbnailMode != 0)
        return QString();
    const QString name = QStringLiteral("thumbnail%1.png").arg(pagePosition);
    return CreateThumbnail(page.resourceImage(), assets + name) ? name : QString();
}

// Thumbnails take most of the time of writing the pages (each page picture is decoded in full), so
// worker threads make them while the calling thread copies the files. The threads are this object's
// own: a build that itself runs on a thread of the global pool cannot starve them. However the pages
// end, the workers are stopped and awaited before the arguments they use go.
class TThumbnailJobs
{
public:
    TThumbnailJobs(const TImageInfoList &pages, int thumbnailMode, const QString &assets) : fPositions(pages.size())
    {
        std::iota(fPositions.begin(), fPositions.end(), 1);
        fNames = QtConcurrent::mapped(&fThreads, fPositions, [&pages, thumbnailMode, assets](int position) {
            return pageThumbnail(pages[size_t(position - 1)], position, thumbnailMode, assets);
        });
    }
    ~TThumbnailJobs()
    {
        fNames.cancel();
        fNames.waitForFinished();
    }
    TThumbnailJobs(const TThumbnailJobs &) = delete;
    TThumbnailJobs &operator=(const TThumbnailJobs &) = delete;

    // Waits for the thumbnail of the page at position (from 1).
    QString name(int position) const { return fNames.resultAt(position - 1); }

private:
    QThreadPool fThreads;
    std::vector<int> fPositions;
    QFuture<QString> fNames;
};

void writePdfLink(TXmlHelper &xml, TXmlNode embeddeds, const TLinkResponse &link, const TImageInfo &page,
                  const TImageInfoList &pages)
{
    TXmlNode node = xml.AddEmptyNode(embeddeds, QStringLiteral("embedded"));
    xml.AddAttribute(node, QStringLiteral("embeddedType"), int(ek_Link));
    xml.AddAttribute(node, QStringLiteral("left"), FormatCoordinate(link.left));
    xml.AddAttribute(node, QStringLiteral("top"), FormatCoordinate(link.top));
    xml.AddAttribute(node, QStringLiteral("width"), FormatCoordinate(link.width));
    xml.AddAttribute(node, QStringLiteral("height"), FormatCoordinate(link.height));
    xml.AddAttribute(node, QStringLiteral("transparency"), 100);
    xml.AddAttribute(node, QStringLiteral("linkType"), link.linkType);
    QString value = link.linkValue;
    if (link.linkType == elk_page && isPdfPath(page.resourceFile())) {
        // The library writes page numbers; anything else leads nowhere in the app.
        bool ok = false;
        const int pdfPage = link.linkValue.trimmed().toInt(&ok);
        value = QString::number(ok ? FindPdfPage(pages, page.resourceFile(), pdfPage) : -1);
    }
    xml.AddValue(node, value);
}

void writeKind(TXmlHelper &xml, TXmlNode node, const TLinkEmbeddedInfo &link)
{
    xml.AddAttribute(node, QStringLiteral("linkType"), int(link.linkType()));
    xml.AddValue(node, XmlCharacters(link.linkDest()));
}

void writeKind(TXmlHelper &xml, TXmlNode node, const TTextEmbeddedInfo &text)
{
    xml.AddAttribute(node, QStringLiteral("fontType"), text.fontType());
    xml.AddAttribute(node, QStringLiteral("fontSize"), FormatDecimal(3, 2, text.fontSize()));
    xml.AddAttribute(node, QStringLiteral("fontColor"), ColorToArgb(text.fontColor()));
    xml.AddAttribute(node, QStringLiteral("bold"), capitalised(text.Bold()));
    xml.AddAttribute(node, QStringLiteral("italic"), capitalised(text.Italic()));
    xml.AddAttribute(node, QStringLiteral("underline"), capitalised(text.Underline()));
    xml.AddAttribute(node, QStringLiteral("fillBackground"), capitalised(text.fillBackground()));
    xml.AddAttribute(node, QStringLiteral("backgroundColor"), ColorToArgb(text.backgroundColor()));
    // A character no XML document may hold would make the app's reader refuse every page.
    xml.AddValue(node, XmlCharacters(text.text()));
}

void writeKind(TXmlHelper &xml, TXmlNode node, const TImageEmbeddedInfo &image)
{
    xml.AddAttribute(node, QStringLiteral("imageSource"), image.resourceFile());
    xml.AddAttribute(node, QStringLiteral("clickType"), image.clickType());
    xml.AddValue(node, XmlCharacters(image.clickDesc()));
}

void writeKind(TXmlHelper &xml, TXmlNode node, const TAudioEmbeddedInfo &audio)
{
    xml.AddAttribute(node, QStringLiteral("resourceType"), int(audio.resourceType()));
    xml.AddValue(node, audio.resourceFile());
}

void writeKind(TXmlHelper &xml, TXmlNode node, const TVideoEmbeddedInfo &video)
{
    xml.AddAttribute(node, QStringLiteral("resourceType"), int(video.resourceType()));
    xml.AddAttribute(node, QStringLiteral("previewImage"), video.previewImage());
    xml.AddValue(node, video.resourceFile());
}

void writeKind(TXmlHelper &xml, TXmlNode node, const TGifEmbeddedInfo &gif)
{
    xml.AddValue(node, gif.resourceFile());
}

void writeObject(TXmlHelper &xml, TXmlNode embeddeds, const TEmbeddedInfo &object)
{
    TXmlNode node = xml.AddEmptyNode(embeddeds, QStringLiteral("embedded"));
    xml.AddAttribute(node, QStringLiteral("embeddedType"), int(object.embeddedType()));
    xml.AddAttribute(node, QStringLiteral("left"), FormatCoordinate(object.left() / object.parent_width()));
    xml.AddAttribute(node, QStringLiteral("top"), FormatCoordinate(object.top() / object.parent_height()));
    xml.AddAttribute(node, QStringLiteral("width"), FormatCoordinate(object.width() / object.parent_width()));
    xml.AddAttribute(node, QStringLiteral("height"),
                     FormatCoordinate(object.height() / object.parent_height()));
    xml.AddAttribute(node, QStringLiteral("transparency"), object.transparency());
    std::visit([&xml, node](const auto &kind) { writeKind(xml, node, kind); }, object.data());
}

// The icons the user may choose, where each goes and the message that reports a failed conversion.
const struct {
    const QString &(TMagazineSettings::*setting)() const;
    const char *target;
    int message;
    bool onlyWithThumbnailIcon; // thumbnail mode 1: one picture stands for every page
} icons[] = {
    {&TMagazineSettings::loadingIcon, "res/drawable/load.png", 121, false},
    {&TMagazineSettings::applicationIcon, "res/drawable/icon.png", 120, false},
    {&TMagazineSettings::thumbnailIcon, "res/drawable/thumbnail.png", 122, true},
};

} // namespace

QString PublishTempFolder()
{
    return PrivateTempFolder();
}

void WritePages(const TImageInfoList &pages, const TMagazineSettings &settings, const QString &assetsFolder,
                const TAppOptions &options, TJobContext *job)
{
    const QString assets = IncludeBackslash(assetsFolder);
    const QString defaultImage = PlaceholderPicturePath(ek_Image);
    const TLinkResponseList links = ParsePdfLinks(pages);

    TBuildPageList buildPages;
    buildPages.reserve(pages.size());
    QHash<QString, QString> pdfNames;
    const TThumbnailJobs thumbnails(pages, settings.createThumbnail(), assets);
    const int count = int(pages.size());
    for (int p = 1; p <= count; ++p) {
        CheckCancelled(job);
        const TImageInfo &page = pages[size_t(p - 1)];
        TBuildPage copy{page, copyPageFile(page, p, assets, pdfNames), pageAudio(page, p, assets), QString()};
        copyObjectFiles(copy.page, p, assets, defaultImage);
        copy.thumbnail = thumbnails.name(p);
        buildPages.push_back(std::move(copy));
        ReportProgress(job, p, count, FormatMessage(313, p, count));
    }
    WriteImagesXml(buildPages, pages, settings, assets + QStringLiteral("images.xml"), links, options);
    RemoveUnusedLibs(assets, pages);
}

void WriteImagesXml(const TBuildPageList &buildPages, const TImageInfoList &pages, const TMagazineSettings &settings,
                    const QString &documentPath, const TLinkResponseList &links, const TAppOptions &options)
{
    TXmlHelper xml(documentPath, xhm_write_file);
    TXmlNode root = xml.CreateRoot(QStringLiteral("images"));
    xml.AddAttribute(root, QStringLiteral("publishId"), options.publishId);
    xml.AddAttribute(root, QStringLiteral("ApplicationName"), settings.ApplicationName());
    xml.AddAttribute(root, QStringLiteral("adPosition"), options.adPosition);
    xml.AddAttribute(root, QStringLiteral("showThumbnail"), lowerCase(settings.createThumbnail() < 2));
    xml.AddAttribute(root, QStringLiteral("textDirection"), settings.textDirection());
    for (size_t i = 0; i < buildPages.size(); ++i) {
        const TBuildPage &build = buildPages[i];
        TXmlNode image = xml.AddEmptyNodeToRoot(QStringLiteral("image"));
        xml.AddAttribute(image, QStringLiteral("imageType"), build.page.resourceType());
        xml.AddAttribute(image, QStringLiteral("imageIndex"), build.page.resourceIndex());
        xml.AddAttribute(image, QStringLiteral("imageSource"), build.fileInApk);
        xml.AddAttribute(image, QStringLiteral("thumbnailSource"), build.thumbnail);
        xml.AddAttribute(image, QStringLiteral("imageAudio"), build.audioInApk);
        TXmlNode embeddeds = xml.AddEmptyNode(image, QStringLiteral("embeddeds"));
        for (const TLinkResponse &link : LinksOfPage(links, int(i)))
            writePdfLink(xml, embeddeds, link, build.page, pages);
        for (const TEmbeddedInfo &object : build.page.embeddedInfos())
            writeObject(xml, embeddeds, object);
    }
    xml.Save();
}

void WriteCoverXml(const TMagazineSettings &settings, const TCustomContent &custom, const QString &documentPath)
{
    const QString coverImage = QFileInfo(documentPath).absolutePath() + QStringLiteral("/cover.png");
    if (settings.addCover()) {
        int error = 0;
        const QString picture = settings.CoverPicture();
        if (!SaveAsPng(picture, coverImage, &error))
            throw EPagelarkError(FormatMessage(132, picture, coverImage, error));
    }
    TXmlHelper xml(documentPath, xhm_write_file);
    xml.CreateRoot(QStringLiteral("configs"));
    xml.AddNodeWithValueToRoot(QStringLiteral("addCover"), lowerCase(settings.addCover()));
    xml.AddNodeWithValueToRoot(QStringLiteral("showAuthor"), lowerCase(settings.showAuthor()));
    xml.AddNodeWithValueToRoot(QStringLiteral("showBlog"), lowerCase(settings.showBlog()));
    xml.AddNodeWithValueToRoot(QStringLiteral("showContact"), lowerCase(settings.showContact()));
    xml.AddNodeWithValueToRoot(QStringLiteral("coverImage"), QStringLiteral("cover.png"));
    xml.AddNodeWithValueToRoot(QStringLiteral("lockOrientation"), lowerCase(settings.lockOrientation()));
    xml.AddNodeWithValueToRoot(QStringLiteral("orientationType"), QString::number(settings.orientationType()));
    xml.AddNodeWithValueToRoot(QStringLiteral("needAudio"), lowerCase(settings.needAudio()));
    // What the author typed reaches the app whole: a "]]>" splits its section, and characters an XML
    // document cannot hold, which would make the app's reader refuse the whole document, are left out.
    const auto addText = [&xml](TXmlNode parent, const QString &name, const QString &text) {
        xml.AddValue(xml.AddEmptyNode(parent, name), XmlCharacters(text));
    };
    TXmlNode international = xml.AddEmptyNodeToRoot(QStringLiteral("international"));
    for (const TAppText &text : AppTexts())
        addText(international, QLatin1String(text.coverElement), settings.*text.field);
    const TXmlNode root = xml.RootNode();
    addText(root, QStringLiteral("author"), settings.author());
    addText(root, QStringLiteral("website"), settings.website());
    addText(root, QStringLiteral("description"), settings.description());
    TXmlNode customNode = xml.AddEmptyNodeToRoot(QStringLiteral("custom"));
    for (const TCustomInfo &property : custom.list()) {
        TXmlNode node = xml.AddEmptyNode(customNode, QStringLiteral("property"));
        xml.AddAttribute(node, QStringLiteral("key"), XmlCharacters(property.key));
        xml.AddAttribute(node, QStringLiteral("value"), XmlCharacters(property.value));
    }
    addText(root, QStringLiteral("blogurl"), settings.blog_url());
    addText(root, QStringLiteral("contactemail"), settings.contact_email());
    xml.Save();
}

void CopyIcons(const TMagazineSettings &settings, const QString &buildFolder)
{
    for (const auto &icon : icons) {
        const QString path = (settings.*icon.setting)();
        if (path.trimmed().isEmpty() || (icon.onlyWithThumbnailIcon && settings.createThumbnail() != 1))
            continue;
        const QString target = IncludeBackslash(buildFolder) + QLatin1String(icon.target);
        int error = 0;
        if (!SaveAsPng(path, target, &error))
            throw EPagelarkError(FormatMessage(icon.message, path, target, error));
    }
}

void RemoveUnusedLibs(const QString &assetsFolder, const TImageInfoList &pages)
{
    for (const TImageInfo &page : pages)
        if (page.resourceType() == TImageInfo::rt_PdfPage)
            return;
    const QString libs = QFileInfo(ExcludeBackslash(assetsFolder)).absolutePath() + QStringLiteral("/lib/");
    if (QFileInfo(libs).isDir())
        DeleteFolder(libs);
}

bool SaveAsPng(const QString &source, const QString &destination, int *errorCode)
{
    if (!QFileInfo::exists(source))
        throw EPagelarkError(FormatMessage(93, source));
    // Compared exactly: on this file system two names that differ in letter case are two files.
    if (QFileInfo(source).absoluteFilePath() == QFileInfo(destination).absoluteFilePath())
        return true;
    const QImage picture = ReadBoundedPicture(source);
    QFile::remove(destination); // a fresh file: the old name may be a second name of another file
    if (!picture.isNull() && QImageWriter(destination, "png").write(picture))
        return true;
    const int error = placeFile(source, destination);
    if (errorCode)
        *errorCode = error;
    return error == 0;
}

int CopyResourceFile(const QString &source, const QString &destination)
{
    if (!QFileInfo::exists(source))
        throw EPagelarkError(FormatMessage(93, source));
    return placeFile(source, destination);
}

bool CreateThumbnail(const QString &source, const QString &destination)
{
    if (!QFileInfo::exists(source))
        return false;
    QImageReader reader(source);
    // Decoded at the small size where the format allows it (JPEG scales while decoding).
    reader.setScaledSize(QSize(40, 50));
    const QImage thumbnail = reader.read();
    if (thumbnail.isNull())
        return false;
    QImageWriter writer(destination, "png");
    writer.setQuality(0); // Qt's PNG writer takes the zlib level from the quality: 0 gives level 9
    return writer.write(thumbnail);
}

int ColorToArgb(int color)
{
    const quint32 red = quint32(color) & 0xFF;
    const quint32 green = (quint32(color) >> 8) & 0xFF;
    const quint32 blue = (quint32(color) >> 16) & 0xFF;
    return int(0xFF000000u | red << 16 | green << 8 | blue);
}

QString FormatCoordinate(double value)
{
    return FormatDecimal(1, 6, std::round(value * 1e6) / 1e6);
}

int FindPdfPage(const TImageInfoList &pages, const QString &pdfPath, int pdfPage)
{
    for (size_t i = 0; i < pages.size(); ++i)
        if (pages[i].resourceFile() == pdfPath && pages[i].resourceIndex() + 1 == pdfPage)
            return int(i);
    return -1;
}

TLinkResponseList LinksOfPage(const TLinkResponseList &links, int pagePosition)
{
    TLinkResponseList found;
    for (const TLinkResponse &link : links)
        if (link.pageIndex == pagePosition)
            found.push_back(link);
    return found;
}

TLinkResponseList ParsePdfLinks(const TImageInfoList &pages)
{
    TLinkRequestList requests;
    for (size_t i = 0; i < pages.size(); ++i)
        if (isPdfPath(pages[i].resourceFile()))
            requests.push_back({int(i), pages[i].resourceFile(), pages[i].resourceIndex()});
    const QString folder = PublishTempFolder();
    const QString request = folder + QStringLiteral("request.xml");
    const QString response = folder + QStringLiteral("response.xml");
    WriteLinkRequest(requests, request);
    // The last build's response must never be read as this one's.
    QFile::remove(response);
    PdfParsePageLinks(request, response);
    return ReadLinkResponse(response);
}

void WriteSearchXml(const TImageInfoList &pages, const QString &searchPath)
{
    TSearchRequestList requests;
    for (const TImageInfo &page : pages) {
        const bool pdf = isPdfPath(page.resourceFile());
        requests.push_back(
            {page.searchText(), pdf ? page.resourceFile() : QString(), pdf ? page.resourceIndex() : 0});
    }
    const QString request = PublishTempFolder() + QStringLiteral("request.xml");
    WriteSearchRequest(requests, request);
    if (!PdfParseSearchText(request, searchPath) && QFileInfo::exists(searchPath))
        QFile::remove(searchPath);
}
