// Page objects: links, text boxes, images, audio and video players and animated GIFs placed on a
// page. Each is a plain value: its rectangle in page pixels, its opacity, a stable id and the data
// of its kind. Nothing here draws, plays or writes files.
//
// The kinds' fields are Qt properties, so the command line's JSON and the tests reach every field by
// its name.
#pragma once

#include <QMetaObject>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <variant>
#include <vector>

// Type codes, stored beside each object in every document.
enum TEmbeddedKind : int { ek_Link = 0, ek_Text = 1, ek_Image = 2, ek_Audio = 3, ek_Video = 4, ek_Gif = 5 };
constexpr int EmbeddedKindCount = 6;

enum TEmbeddedLinkType : int { elk_page = 0, elk_web = 1 };
enum TEmbeddedResourceType : int { ert_FromFile = 0, ert_FromWeb = 1 };

class TLinkEmbeddedInfo
{
    Q_GADGET
    Q_PROPERTY(int linkType MEMBER FlinkType)
    Q_PROPERTY(QString linkDest MEMBER FlinkDest)
public:
    static constexpr TEmbeddedKind Kind = ek_Link;
    TEmbeddedLinkType linkType() const { return TEmbeddedLinkType(FlinkType); }
    void set_linkType(TEmbeddedLinkType v) { FlinkType = v; }
    // The page number as decimal text for elk_page, the address for elk_web.
    const QString &linkDest() const { return FlinkDest; }
    void set_linkDest(const QString &v) { FlinkDest = v; }

private:
    int FlinkType = elk_web;
    QString FlinkDest;
};

class TTextEmbeddedInfo
{
    Q_GADGET
    Q_PROPERTY(QString text MEMBER Ftext)
    Q_PROPERTY(int fontType MEMBER FfontType)
    Q_PROPERTY(QString fontFile MEMBER FfontFile)
    Q_PROPERTY(int fontSize MEMBER FfontSize)
    Q_PROPERTY(int fontColor MEMBER FfontColor)
    Q_PROPERTY(bool fillBackground MEMBER FfillBackground)
    Q_PROPERTY(int backgroundColor MEMBER FbackgroundColor)
    Q_PROPERTY(bool Bold MEMBER FBold)
    Q_PROPERTY(bool Italic MEMBER FItalic)
    Q_PROPERTY(bool Underline MEMBER FUnderline)
public:
    static constexpr TEmbeddedKind Kind = ek_Text;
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

class TImageEmbeddedInfo
{
    Q_GADGET
    Q_PROPERTY(QString resourceFile MEMBER FresourceFile)
    Q_PROPERTY(int clickType READ clickType WRITE set_clickType)
    Q_PROPERTY(QString clickDesc MEMBER FclickDesc)
public:
    static constexpr TEmbeddedKind Kind = ek_Image;
    // Always a local picture file.
    const QString &resourceFile() const { return FresourceFile; }
    void set_resourceFile(const QString &v) { FresourceFile = v; }
    // 255 no action on a tap, 0 go to a page, 1 open a web address (one byte, as stored).
    int clickType() const { return FclickType; }
    void set_clickType(int v) { FclickType = quint8(v); }
    const QString &clickDesc() const { return FclickDesc; }
    void set_clickDesc(const QString &v) { FclickDesc = v; }

private:
    QString FresourceFile;
    int FclickType = 255;
    QString FclickDesc;
};

class TAudioEmbeddedInfo
{
    Q_GADGET
    Q_PROPERTY(int resourceType MEMBER FresourceType)
    Q_PROPERTY(QString resourceFile MEMBER FresourceFile)
public:
    static constexpr TEmbeddedKind Kind = ek_Audio;
    TEmbeddedResourceType resourceType() const { return TEmbeddedResourceType(FresourceType); }
    void set_resourceType(TEmbeddedResourceType v) { FresourceType = v; }
    // A local audio file, or an address when from the web.
    const QString &resourceFile() const { return FresourceFile; }
    void set_resourceFile(const QString &v) { FresourceFile = v; }

private:
    int FresourceType = ert_FromFile;
    QString FresourceFile;
};

class TVideoEmbeddedInfo
{
    Q_GADGET
    Q_PROPERTY(int resourceType MEMBER FresourceType)
    Q_PROPERTY(QString resourceFile MEMBER FresourceFile)
    Q_PROPERTY(QString previewImage MEMBER FpreviewImage)
    Q_PROPERTY(QString mergedImage MEMBER FmergedImage)
public:
    static constexpr TEmbeddedKind Kind = ek_Video;
    TEmbeddedResourceType resourceType() const { return TEmbeddedResourceType(FresourceType); }
    void set_resourceType(TEmbeddedResourceType v) { FresourceType = v; }
    const QString &resourceFile() const { return FresourceFile; }
    void set_resourceFile(const QString &v) { FresourceFile = v; }
    // The picture shown before the video plays.
    const QString &previewImage() const { return FpreviewImage; }
    void set_previewImage(const QString &v) { FpreviewImage = v; }
    // The preview with a play button on it, as composed by the editor; empty when none is.
    const QString &mergedImage() const { return FmergedImage; }
    void set_mergedImage(const QString &v) { FmergedImage = v; }

private:
    int FresourceType = ert_FromFile;
    QString FresourceFile;
    QString FpreviewImage;
    QString FmergedImage;
};

class TGifEmbeddedInfo
{
    Q_GADGET
    Q_PROPERTY(QString resourceFile MEMBER FresourceFile)
    Q_PROPERTY(int interval MEMBER Finterval)
    Q_PROPERTY(QStringList frames MEMBER Fframes)
public:
    static constexpr TEmbeddedKind Kind = ek_Gif;
    const QString &resourceFile() const { return FresourceFile; }
    void set_resourceFile(const QString &v) { FresourceFile = v; }
    // Milliseconds per frame.
    int interval() const { return Finterval; }
    void set_interval(int v) { Finterval = v; }
    // Frame pictures that documents of older versions name; kept and exported as they are.
    const QStringList &frames() const { return Fframes; }
    void set_frames(const QStringList &v) { Fframes = v; }

private:
    QString FresourceFile;
    int Finterval = 100;
    QStringList Fframes;
};

// The data of an object's kind; the alternative's index is the type code.
using TEmbeddedData = std::variant<TLinkEmbeddedInfo, TTextEmbeddedInfo, TImageEmbeddedInfo, TAudioEmbeddedInfo,
                                   TVideoEmbeddedInfo, TGifEmbeddedInfo>;

class TEmbeddedInfo
{
    Q_GADGET
    Q_PROPERTY(double left MEMBER Fleft)
    Q_PROPERTY(double top MEMBER Ftop)
    Q_PROPERTY(double width MEMBER Fwidth)
    Q_PROPERTY(double height MEMBER Fheight)
    Q_PROPERTY(double parent_width MEMBER Fparent_width)
    Q_PROPERTY(double parent_height MEMBER Fparent_height)
    Q_PROPERTY(int transparency MEMBER Ftransparency)
public:
    // An object of the kind with a new id.
    explicit TEmbeddedInfo(TEmbeddedData data);
    // A new object of the kind that the type code names (its defaults); none for an unknown code.
    static std::optional<TEmbeddedInfo> Create(int embeddedType);

    // Unique among the objects of the program's run; copies keep it, so an edited copy replaces
    // its original.
    int id() const { return Fid; }
    TEmbeddedKind embeddedType() const { return TEmbeddedKind(Fdata.index()); }
    const TEmbeddedData &data() const { return Fdata; }
    TEmbeddedData &data() { return Fdata; }
    template <class T> T *as() { return std::get_if<T>(&Fdata); }
    template <class T> const T *as() const { return std::get_if<T>(&Fdata); }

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
    QRectF rect() const { return {Fleft, Ftop, Fwidth, Fheight}; }
    void setRect(const QRectF &r);
    // Opacity in percent, 0 to 100.
    int transparency() const { return Ftransparency; }
    void set_transparency(int v) { Ftransparency = v; }

    // The kind's properties and the gadget that holds them.
    const QMetaObject &kindMetaObject() const;
    const void *kindGadget() const;
    void *kindGadget();

    // Every stored value equal (the id not compared).
    bool sameValues(const TEmbeddedInfo &other) const;

private:
    int Fid;
    double Fleft = 0;
    double Ftop = 0;
    double Fwidth = 0;
    double Fheight = 0;
    double Fparent_width = 0;
    double Fparent_height = 0;
    int Ftransparency = 100;
    TEmbeddedData Fdata;
};

// The objects of one page, in drawing order.
using TEmbeddedInfos = std::vector<TEmbeddedInfo>;

// The position of the object with that id; -1 when the page holds none.
int IndexOfEmbedded(const TEmbeddedInfos &infos, int id);

// The local files an object names, in the order a package lists them: what is copied into a package
// or an app, moved along with a magazine and checked on import. A role says what the file is to the
// object.
enum class TObjectFileRole { Picture, Audio, Video, Preview, Merged, Gif, Frame };
struct TObjectFile {
    TObjectFileRole role;
    QString path;
    int frame = -1; // Frame: its position among the frames
};
std::vector<TObjectFile> ObjectFiles(const TEmbeddedInfo &info);
// Puts path where ObjectFiles found the file.
void SetObjectFile(TEmbeddedInfo &info, const TObjectFile &file, const QString &path);

// Whether two gadgets of one kind hold the same values in every property.
bool SameGadgetValues(const QMetaObject &metaObject, const void *a, const void *b);
