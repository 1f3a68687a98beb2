// Pages: one record per page image with its source, audio, search text and objects, and the
// registry that owns the records of the main window's pages.
#pragma once

#include "model/uEmbeddedInfo.h"

#include <QString>

#include <memory>
#include <vector>

class TImageInfo
{
    Q_GADGET
    Q_PROPERTY(int resourceType READ resourceType WRITE set_resourceType)
    Q_PROPERTY(QString resourceFile READ resourceFile WRITE set_resourceFile)
    Q_PROPERTY(int resourceIndex READ resourceIndex WRITE set_resourceIndex)
    Q_PROPERTY(QString audioFile READ audioFile WRITE set_audioFile)
    Q_PROPERTY(QString resourceImage READ resourceImage WRITE set_resourceImage)
    Q_PROPERTY(QString thumbnailPath READ thumbnailPath WRITE set_thumbnailPath STORED false)
    Q_PROPERTY(QString fileInApk READ fileInApk WRITE set_fileInApk STORED false)
    Q_PROPERTY(QString audioInApk READ audioInApk WRITE set_audioInApk STORED false)
    Q_PROPERTY(QString searchText READ searchText WRITE set_searchText)
public:
    // Page kinds: an image page, or a page of a PDF that goes into the package whole.
    enum { rt_Image = 0, rt_PdfPage = 1 };

    TImageInfo() = default;
    TImageInfo(const TImageInfo &) = delete;
    TImageInfo &operator=(const TImageInfo &) = delete;

    int resourceType() const { return FresourceType; }
    void set_resourceType(int v) { FresourceType = v; }
    // The image file itself, or the PDF the page came from.
    const QString &resourceFile() const { return FresourceFile; }
    void set_resourceFile(const QString &v) { FresourceFile = v; }
    // The page's position in its PDF, from 0; 0 for image pages.
    int resourceIndex() const { return FresourceIndex; }
    void set_resourceIndex(int v) { FresourceIndex = v; }
    const QString &audioFile() const { return FaudioFile; }
    void set_audioFile(const QString &v) { FaudioFile = v; }
    TEmbeddedInfos &embeddedInfos() { return FembeddedInfos; }
    const TEmbeddedInfos &embeddedInfos() const { return FembeddedInfos; }
    // The page image shown in the editor and used by the build.
    const QString &resourceImage() const { return FresourceImage; }
    void set_resourceImage(const QString &v) { FresourceImage = v; }
    // Set by the build on its copies.
    const QString &thumbnailPath() const { return FthumbnailPath; }
    void set_thumbnailPath(const QString &v) { FthumbnailPath = v; }
    const QString &fileInApk() const { return FfileInApk; }
    void set_fileInApk(const QString &v) { FfileInApk = v; }
    const QString &audioInApk() const { return FaudioInApk; }
    void set_audioInApk(const QString &v) { FaudioInApk = v; }
    const QString &searchText() const { return FsearchText; }
    void set_searchText(const QString &v) { FsearchText = v; }

    // Takes the source, its kind and index and the search text, and appends copies of the other
    // page's objects after this page's own; the page image, audio and build names stay.
    void Copy(const TImageInfo &imageInfo);

private:
    int FresourceType = rt_Image;
    QString FresourceImage;
    QString FresourceFile;
    int FresourceIndex = 0;
    QString FaudioFile;
    TEmbeddedInfos FembeddedInfos;
    QString FthumbnailPath;
    QString FfileInApk;
    QString FaudioInApk;
    QString FsearchText;
};

// Pages in page order, not owned: what the page list hands to the document writer and the build.
using TImageInfoList = std::vector<TImageInfo *>;

// Owns page records in the order they were added (not page order); records of pages removed from
// the page list stay until the next Clear.
class TImageInfoPool
{
public:
    TImageInfoPool() = default;
    TImageInfoPool(const TImageInfoPool &) = delete;
    TImageInfoPool &operator=(const TImageInfoPool &) = delete;
    // Taking another registry's records releases the records held before.
    TImageInfoPool(TImageInfoPool &&) = default;
    TImageInfoPool &operator=(TImageInfoPool &&) = default;

    // Takes the record over; returns it.
    TImageInfo *put(std::unique_ptr<TImageInfo> imageInfo);
    void Clear() { FimageInfos.clear(); }
    int Count() const { return int(FimageInfos.size()); }
    // The records held, shared: the caller must not release them.
    TImageInfoList list() const;

private:
    std::vector<std::unique_ptr<TImageInfo>> FimageInfos;
};

// The main window's registry, created on first use.
TImageInfoPool &GlobalImageInfoPool();
// Releases the main window's registry with every record (when the window goes).
void FreeGlobalImageInfoPool();
