// Page objects: links, text boxes, images, audio and video players and animated GIFs placed on a
// page, and the per-page list that keeps each object's position equal to its handle in the page view.
//
// The published properties are Qt properties, so the project document's readers, the command line's
// JSON and the tests reach every field by its name; STORED false marks the run-time ones.
#pragma once

#include <QByteArray>
#include <QMetaObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QTimer;

// Type codes, stored beside each object and in every document.
enum TEmbeddedKind : int { ek_Link = 0, ek_Text = 1, ek_Image = 2, ek_Audio = 3, ek_Video = 4, ek_Gif = 5 };

class TEmbeddedInfo
{
    Q_GADGET
    Q_PROPERTY(double left READ left WRITE set_left)
    Q_PROPERTY(double top READ top WRITE set_top)
    Q_PROPERTY(double width READ width WRITE set_width)
    Q_PROPERTY(double height READ height WRITE set_height)
    Q_PROPERTY(double parent_width READ parent_width WRITE set_parent_width)
    Q_PROPERTY(double parent_height READ parent_height WRITE set_parent_height)
    Q_PROPERTY(bool isDelete READ isDelete WRITE set_isDelete)
    Q_PROPERTY(int transparency READ transparency WRITE set_transparency)
    Q_PROPERTY(int objectId READ objectId WRITE set_objectId STORED false)
public:
    enum TEmbeddedLinkType { elk_page = 0, elk_web = 1 };
    Q_ENUM(TEmbeddedLinkType)
    enum TEmbeddedResourceType { ert_FromFile = 0, ert_FromWeb = 1 };
    Q_ENUM(TEmbeddedResourceType)

    TEmbeddedInfo() = default;
    TEmbeddedInfo(const TEmbeddedInfo &) = delete;
    TEmbeddedInfo &operator=(const TEmbeddedInfo &) = delete;
    virtual ~TEmbeddedInfo() = default;

    virtual TEmbeddedKind embeddedType() const = 0;
    // The most derived class's properties (a gadget has no virtual metaObject of its own).
    virtual const QMetaObject &gadgetMetaObject() const = 0;
    // Takes over the other object's values; objectId stays.
    virtual void Copy(const TEmbeddedInfo &info);

    double left() const { return Fleft; }
    void set_left(double v) { Fleft = v; }
    double top() const { return Ftop; }
    void set_top(double v) { Ftop = v; }
    double width() const { return Fwidth; }
    void set_width(double v) { Fwidth = v; }
    double height() const { return Fheight; }
    void set_height(double v) { Fheight = v; }
    double parent_width() const { return Fparent_width; }
    void set_parent_width(double v) { Fparent_width = v; }
    double parent_height() const { return Fparent_height; }
    void set_parent_height(double v) { Fparent_height = v; }
    bool isDelete() const { return FisDelete; }
    void set_isDelete(bool v) { FisDelete = v; }
    int transparency() const { return Ftransparency; }
    void set_transparency(int v) { Ftransparency = v; }
    int objectId() const { return FobjectId; }
    void set_objectId(int v) { FobjectId = v; }

private:
    double Fleft = 0;
    double Ftop = 0;
    double Fwidth = 0;
    double Fheight = 0;
    double Fparent_width = 0;
    double Fparent_height = 0;
    bool FisDelete = false;
    int Ftransparency = 100;
    int FobjectId = 0;
};

using TEmbeddedLinkType = TEmbeddedInfo::TEmbeddedLinkType;
using TEmbeddedResourceType = TEmbeddedInfo::TEmbeddedResourceType;
constexpr TEmbeddedLinkType elk_page = TEmbeddedInfo::elk_page;
constexpr TEmbeddedLinkType elk_web = TEmbeddedInfo::elk_web;
constexpr TEmbeddedResourceType ert_FromFile = TEmbeddedInfo::ert_FromFile;
constexpr TEmbeddedResourceType ert_FromWeb = TEmbeddedInfo::ert_FromWeb;

// What every object class declares alike (moc needs Q_GADGET written out in each class).
#define PAGELARK_EMBEDDED_CLASS(kind)                                                                        \
public:                                                                                                    \
    static constexpr TEmbeddedKind Kind = kind;                                                            \
    TEmbeddedKind embeddedType() const override { return kind; }                                           \
    const QMetaObject &gadgetMetaObject() const override { return staticMetaObject; }                      \
    void Copy(const TEmbeddedInfo &info) override;                                                         \
                                                                                                           \
private:

class TLinkEmbeddedInfo : public TEmbeddedInfo
{
    Q_GADGET
    PAGELARK_EMBEDDED_CLASS(ek_Link)
    Q_PROPERTY(TEmbeddedInfo::TEmbeddedLinkType linkType READ linkType WRITE set_linkType)
    Q_PROPERTY(QString linkDest READ linkDest WRITE set_linkDest)
public:
    TEmbeddedLinkType linkType() const { return FlinkType; }
    void set_linkType(TEmbeddedLinkType v) { FlinkType = v; }
    // The page number as decimal text for elk_page, the address for elk_web.
    const QString &linkDest() const { return FlinkDest; }
    void set_linkDest(const QString &v) { FlinkDest = v; }

private:
    TEmbeddedLinkType FlinkType = elk_web;
    QString FlinkDest;
};

class TTextEmbeddedInfo : public TEmbeddedInfo
{
    Q_GADGET
    PAGELARK_EMBEDDED_CLASS(ek_Text)
    Q_PROPERTY(QString text READ text WRITE set_text)
    Q_PROPERTY(int fontType READ fontType WRITE set_fontType)
    Q_PROPERTY(QString fontFile READ fontFile WRITE set_fontFile)
    Q_PROPERTY(int fontSize READ fontSize WRITE set_fontSize)
    Q_PROPERTY(int fontColor READ fontColor WRITE set_fontColor)
    Q_PROPERTY(bool fillBackground READ fillBackground WRITE set_fillBackground)
    Q_PROPERTY(int backgroundColor READ backgroundColor WRITE set_backgroundColor)
    Q_PROPERTY(bool Bold READ Bold WRITE set_Bold)
    Q_PROPERTY(bool Italic READ Italic WRITE set_Italic)
    Q_PROPERTY(bool Underline READ Underline WRITE set_Underline)
public:
    // The text starts as the message table's placeholder text.
    TTextEmbeddedInfo();

    const QString &text() const { return Ftext; }
    void set_text(const QString &v) { Ftext = v; }
    // 0 serif, 1 sans, 2 mono ("Droid Serif", "Droid Sans", "Droid Sans Mono" on the device).
    int fontType() const { return FfontType; }
    void set_fontType(int v) { FfontType = v; }
    const QString &fontFile() const { return FfontFile; }
    void set_fontFile(const QString &v) { FfontFile = v; }
    int fontSize() const { return FfontSize; }
    void set_fontSize(int v) { FfontSize = v; }
    // Colours are Windows colour values: red in the lowest byte.
    int fontColor() const { return FfontColor; }
    void set_fontColor(int v) { FfontColor = v; }
    bool fillBackground() const { return FfillBackground; }
    void set_fillBackground(bool v) { FfillBackground = v; }
    int backgroundColor() const { return FbackgroundColor; }
    void set_backgroundColor(int v) { FbackgroundColor = v; }
    bool Bold() const { return FBold; }
    void set_Bold(bool v) { FBold = v; }
    bool Italic() const { return FItalic; }
    void set_Italic(bool v) { FItalic = v; }
    bool Underline() const { return FUnderline; }
    void set_Underline(bool v) { FUnderline = v; }

    // The text as a PNG picture of the given size, wrapped at the right edge. Without a background
    // the picture is transparent where it keeps its transparent colour: white, or 0x20000000 when
    // the font itself is white.
    QByteArray drawText(int width, int height) const;
    // The installed family that draws a font type; empty for types without one (default font).
    static QString fontFamily(int fontType);

private:
    QString Ftext;
    int FfontType = 0;
    QString FfontFile;
    bool FfillBackground = false;
    int FfontSize = 12;
    bool FItalic = false;
    int FbackgroundColor = 0xFFFFFF;
    int FfontColor = 0;
    bool FBold = false;
    bool FUnderline = false;
};

class TImageEmbeddedInfo : public TEmbeddedInfo
{
    Q_GADGET
    PAGELARK_EMBEDDED_CLASS(ek_Image)
    Q_PROPERTY(TEmbeddedInfo::TEmbeddedResourceType resourceType READ resourceType WRITE set_resourceType)
    Q_PROPERTY(QString resourceFile READ resourceFile WRITE set_resourceFile)
    Q_PROPERTY(int clickType READ clickType WRITE set_clickType)
    Q_PROPERTY(QString clickDesc READ clickDesc WRITE set_clickDesc)
public:
    TEmbeddedResourceType resourceType() const { return FresourceType; }
    void set_resourceType(TEmbeddedResourceType v) { FresourceType = v; }
    const QString &resourceFile() const { return FresourceFile; }
    void set_resourceFile(const QString &v) { FresourceFile = v; }
    // 255 no action on a tap, 0 go to a page, 1 open a web address (one byte, as stored).
    int clickType() const { return FclickType; }
    void set_clickType(int v) { FclickType = quint8(v); }
    const QString &clickDesc() const { return FclickDesc; }
    void set_clickDesc(const QString &v) { FclickDesc = v; }

private:
    TEmbeddedResourceType FresourceType = ert_FromFile;
    QString FresourceFile;
    quint8 FclickType = 255;
    QString FclickDesc;
};

class TAudioEmbeddedInfo : public TEmbeddedInfo
{
    Q_GADGET
    PAGELARK_EMBEDDED_CLASS(ek_Audio)
    Q_PROPERTY(TEmbeddedInfo::TEmbeddedResourceType resourceType READ resourceType WRITE set_resourceType)
    Q_PROPERTY(QString resourceFile READ resourceFile WRITE set_resourceFile)
public:
    TEmbeddedResourceType resourceType() const { return FresourceType; }
    void set_resourceType(TEmbeddedResourceType v) { FresourceType = v; }
    // A local audio file, or an address when from the web.
    const QString &resourceFile() const { return FresourceFile; }
    void set_resourceFile(const QString &v) { FresourceFile = v; }

private:
    TEmbeddedResourceType FresourceType = ert_FromFile;
    QString FresourceFile;
};

class TVideoEmbeddedInfo : public TEmbeddedInfo
{
    Q_GADGET
    PAGELARK_EMBEDDED_CLASS(ek_Video)
    Q_PROPERTY(TEmbeddedInfo::TEmbeddedResourceType resourceType READ resourceType WRITE set_resourceType)
    Q_PROPERTY(QString resourceFile READ resourceFile WRITE set_resourceFile)
    Q_PROPERTY(QString previewImage READ previewImage WRITE set_previewImage)
    Q_PROPERTY(QString mergedImage READ storedMergedImage WRITE setMergedImage)
public:
    TEmbeddedResourceType resourceType() const { return FresourceType; }
    void set_resourceType(TEmbeddedResourceType v) { FresourceType = v; }
    const QString &resourceFile() const { return FresourceFile; }
    void set_resourceFile(const QString &v) { FresourceFile = v; }
    const QString &previewImage() const { return FpreviewImage; }
    // A new preview that exists composes the merged picture again.
    void set_previewImage(const QString &v);

    // The picture that stands for the video: the merged picture, composed again from the preview
    // when its file is gone, or the program's video player picture.
    QString mergedImage();
    void setMergedImage(const QString &v) { FmergedImage = v; }
    const QString &storedMergedImage() const { return FmergedImage; }
    // Takes both pictures as a document stored them, composing nothing now: mergedImage() composes
    // when the merged file is missing.
    void RestorePictures(const QString &previewImage, const QString &mergedImage);

private:
    // The preview with the play button in its middle, saved as PNG to FmergedImage (a new file in
    // the temporary folder when none is named yet).
    void composeMergedImage();

    TEmbeddedResourceType FresourceType = ert_FromFile;
    QString FresourceFile;
    QString FpreviewImage;
    QString FmergedImage;
};

class TGifEmbeddedInfo : public TEmbeddedInfo
{
    Q_GADGET
    PAGELARK_EMBEDDED_CLASS(ek_Gif)
    Q_PROPERTY(QString resourceFile READ resourceFile WRITE set_resourceFile)
    Q_PROPERTY(int interval READ interval WRITE set_interval)
    Q_PROPERTY(QStringList frames READ frames)
public:
    using TOnFrameChanged = std::function<void(int objectId, const QString &frameFile)>;

    TGifEmbeddedInfo();
    ~TGifEmbeddedInfo() override;

    const QString &resourceFile() const { return FresourceFile; }
    // An existing GIF has its frames extracted into the temporary folder and starts playing;
    // anything else stops the timer.
    void set_resourceFile(const QString &v);
    int interval() const { return Finterval; }
    void set_interval(int v);
    void set_OnFrameChanged(TOnFrameChanged handler) { FOnFrameChanged = std::move(handler); }
    // As a project document stored it: the stored frames when every one of them exists, otherwise
    // frames extracted afresh from the GIF. Nothing plays until the page is shown. True when frames
    // were extracted (files in the temporary folder were removed and written).
    bool RestoreFrames(const QString &resourceFile, const QStringList &frames);

    void addFrame(const QString &frameFile) { Fframes.append(frameFile); }
    void clearFrame() { Fframes.clear(); }
    int frameCount() const { return int(Fframes.size()); }
    QString getFrame(int index) const { return Fframes.value(index); }
    const QStringList &frames() const { return Fframes; }
    // The frame shown now; empty without frames.
    QString getFrameBitmap() const;

    void startTimer();
    void stopTimer();
    bool isPlaying() const { return Ftimer != nullptr; }

private:
    void extractFrames();
    void nextFrame();

    QString FresourceFile;
    std::unique_ptr<QTimer> Ftimer;
    int FframeIndex = 0;
    QStringList Fframes;
    int Finterval = 100;
    TOnFrameChanged FOnFrameChanged;
};

#undef PAGELARK_EMBEDDED_CLASS

// The object as class T (a class above) when it is one, else none: a look at the type code, far
// cheaper than dynamic_cast where thousands of objects are written, read or released.
template <class T> T *embeddedCast(TEmbeddedInfo *info)
{
    return info && info->embeddedType() == T::Kind ? static_cast<T *>(info) : nullptr;
}

// A new object of the class that the type code names; none for an unknown code.
std::unique_ptr<TEmbeddedInfo> CreateEmbeddedInfo(int embeddedType);

// The objects of one page. Position i is the page view's handle i while the page is shown, so an
// object that is not the last is deleted by marking it; marked objects are never shown, saved or built.
class TEmbeddedInfos
{
public:
    TEmbeddedInfos() = default;
    TEmbeddedInfos(const TEmbeddedInfos &) = delete;
    TEmbeddedInfos &operator=(const TEmbeddedInfos &) = delete;

    // Appends the object; returns its position.
    int Add(std::unique_ptr<TEmbeddedInfo> info);
    // The number of positions, marked objects included.
    int Count() const { return int(Finfos.size()); }
    TEmbeddedInfo *getEmbeddedInfo(int hobj) const;
    // The type code at that position, -1 when out of range.
    int getEmbeddedType(int index) const;
    // The last position is removed; any other is marked isDelete.
    void Delete(int index);
    bool Exists(int index) const;
    void Replace(int index, std::unique_ptr<TEmbeddedInfo> info);
    void Clear();
    // Appends a copy of every object of infoList after the objects already here.
    void Copy(const TEmbeddedInfos &infoList);
    void startGifs();
    void stopGifs();

private:
    std::vector<std::unique_ptr<TEmbeddedInfo>> Finfos;
};
