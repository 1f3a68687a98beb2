// Pages: one record per page image with its source, audio, search text and objects.
#pragma once

#include "model/uEmbeddedInfo.h"

#include <QString>

#include <vector>

class TImageInfo
{
    Q_GADGET
    Q_PROPERTY(int resourceType MEMBER FresourceType)
    Q_PROPERTY(QString resourceFile MEMBER FresourceFile)
    Q_PROPERTY(int resourceIndex MEMBER FresourceIndex)
    Q_PROPERTY(QString audioFile MEMBER FaudioFile)
    Q_PROPERTY(QString resourceImage MEMBER FresourceImage)
    Q_PROPERTY(QString searchText MEMBER FsearchText)
public:
    // Page kinds: an image page, or a page of a PDF that goes into the package whole.
    enum { rt_Image = 0, rt_PdfPage = 1 };

    // A page with a new id.
    TImageInfo();

    // Unique among the pages of the program's run; copies keep it.
    int id() const { return Fid; }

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
    const QString &searchText() const { return FsearchText; }
    void set_searchText(const QString &v) { FsearchText = v; }

private:
    int Fid;
    int FresourceType = rt_Image;
    QString FresourceImage;
    QString FresourceFile;
    int FresourceIndex = 0;
    QString FaudioFile;
    TEmbeddedInfos FembeddedInfos;
    QString FsearchText;
};

// Pages in page order.
using TImageInfoList = std::vector<TImageInfo>;

// The position of the page with that id; -1 when there is none.
int IndexOfPage(const TImageInfoList &pages, int id);
