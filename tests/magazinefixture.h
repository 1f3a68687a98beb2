// A magazine with every object kind and real files, made by the tests of documents and packages.
#pragma once

#include "model/uMagazine.h"
#include "model/uProjectDocument.h"
#include "modelfixtures.h"

#include <QtTest>

namespace fixtures {

// Appends an image page; the reference holds until the next page is added.
inline TImageInfo &addPage(TMagazine &magazine, const QString &image)
{
    // The image and the file of the page name the same picture.
    TImageInfo page;
    page.set_resourceImage(image);
    page.set_resourceFile(image);
    magazine.pages.push_back(page);
    // The returned reference is to the copy stored in the magazine, not to the local page, so
    // changes made through it land in the magazine.
    return magazine.pages.back();
}

// An object just placed on a page: its common values and those of its kind. The references hold
// until the next object is placed on that page.
template <class T> struct TPlaced {
    // object and kind point into the same stored TEmbeddedInfo; kind is its part of type T.
    TEmbeddedInfo &object;
    T &kind;
    // The arrow reaches the kind's own setters (link->set_linkType), while common values such as
    // transparency go through object.
    T *operator->() { return &kind; }
};

// An object placed on a page drawn at 1600 x 2000 pixels.
template <class T> TPlaced<T> addObject(TImageInfo &page, double left, double top, double width, double height)
{
    // Built from a T value, so the object's kind is T.
    TEmbeddedInfo info{T()};
    // Left, top, width and height are given against this page size of 1600 x 2000.
    info.set_parent_width(1600);
    info.set_parent_height(2000);
    info.set_left(left);
    info.set_top(top);
    info.set_width(width);
    info.set_height(height);
    page.embeddedInfos().push_back(info);
    // as<T>() is taken on the copy stored on the page, because the local info is gone once the
    // function returns.
    TEmbeddedInfo &placed = page.embeddedInfos().back();
    return {placed, *placed.as<T>()};
}

template <class T> TPlaced<T> addObject(TImageInfo &page, double left)
{
    // Each object differs only in left; all share top 20.5 and a size of 300.25 x 120.
    return addObject<T>(page, left, 20.5, 300.25, 120);
}

// Files under folder (pages, a PDF, audio, pictures, a video and a GIF); two pages: an image page
// with one object of every kind and a PDF page.
inline void fillMagazine(TMagazine &magazine, const QString &folder)
{
    const QString f = IncludeBackslash(folder);
    writePicture(f + QStringLiteral("page1.png"), 160, 200, Qt::white);
    writePicture(f + QStringLiteral("book_3.jpg"), 160, 200, Qt::yellow);
    // The PDF, audio and video files hold only a few marker bytes, not real content; the pictures
    // and the GIF are real images.
    WriteTestFile(f + QStringLiteral("book.pdf"), "%PDF-1.4 not really");
    WriteTestFile(f + QStringLiteral("page.mp3"), "ID3 page audio");
    WriteTestFile(f + QStringLiteral("click.mp3"), "ID3 object audio");
    writePicture(f + QStringLiteral("photo.png"), 20, 20, Qt::cyan);
    WriteTestFile(f + QStringLiteral("clip.mp4"), "not really a video");
    writePicture(f + QStringLiteral("preview.png"), 90, 60, Qt::blue);
    writePicture(f + QStringLiteral("cover.png"), 30, 40, Qt::magenta);
    WriteTestFile(f + QStringLiteral("spin.gif"), animatedGif({Qt::red, Qt::green}));

    TMagazineSettings &user = magazine.settings;
    // Starts from the settings of a new magazine and overrides some of them; the name holds &, <
    // and >, which XML must escape.
    user = TMagazineSettings().NewMagazine();
    user.set_ApplicationName(QStringLiteral("Sea & <Sky>"));
    user.set_VersionCode(7);
    user.set_magazineType(1);
    user.set_textDirection(1);
    user.set_coverPath(f + QStringLiteral("cover.png"));
    user.set_showBlog(true);
    user.set_needAudio(true);
    user.set_orientationType(1);
    user.set_in_Start(QStringLiteral("Los"));
    user.set_in_NeedTitle(QStringLiteral("Titel?"));
    user.set_in_FlipSound(QStringLiteral("Bl\u00E4ttern"));
    user.set_description(QStringLiteral("line one<br>line two"));
    magazine.custom.Add({QStringLiteral("issue"), QStringLiteral("12")});
    // A custom key with quotes and angle brackets and an empty value.
    magazine.custom.Add({QStringLiteral("a \"quoted\" <key>"), QString()});

    TImageInfo &page = addPage(magazine, f + QStringLiteral("page1.png"));
    page.set_audioFile(f + QStringLiteral("page.mp3"));
    page.set_searchText(QStringLiteral("harbour lights"));
    // One object per kind, with lefts 10, 11.25, 12 up to 16.
    auto link = addObject<TLinkEmbeddedInfo>(page, 10);
    link->set_linkType(elk_page);
    link->set_linkDest(QStringLiteral("2"));
    auto text = addObject<TTextEmbeddedInfo>(page, 11.25);
    // The text holds "]]>" twice, which a CDATA section cannot hold as it is, besides markup, an
    // ampersand and a newline.
    text->set_text(QStringLiteral("Say ]]> twice ]]>, <b>bold</b> & more\nnext line"));
    text->set_fontType(2);
    text->set_fontSize(18);
    text->set_fontColor(0x0000FF);
    text->set_Bold(true);
    text->set_Underline(true);
    text->set_fillBackground(true);
    text->set_backgroundColor(0x00FF00);
    // Transparency is a common value, so it is set on object, not on the kind.
    text.object.set_transparency(40);
    auto image = addObject<TImageEmbeddedInfo>(page, 12);
    image->set_resourceFile(f + QStringLiteral("photo.png"));
    image->set_clickType(1);
    image->set_clickDesc(QStringLiteral("http://example.com/photo"));
    auto audio = addObject<TAudioEmbeddedInfo>(page, 13);
    audio->set_resourceFile(f + QStringLiteral("click.mp3"));
    // The second audio object plays from the web: its resource is a URL, which path mapping leaves
    // alone because it does not start with '/'.
    auto webAudio = addObject<TAudioEmbeddedInfo>(page, 14);
    webAudio->set_resourceType(ert_FromWeb);
    webAudio->set_resourceFile(QStringLiteral("http://example.com/stream.mp3"));
    auto video = addObject<TVideoEmbeddedInfo>(page, 15);
    video->set_resourceFile(f + QStringLiteral("clip.mp4"));
    video->set_previewImage(f + QStringLiteral("preview.png"));
    auto gif = addObject<TGifEmbeddedInfo>(page, 16);
    gif->set_interval(80);
    gif->set_resourceFile(f + QStringLiteral("spin.gif"));

    // The second page is page 3 of book.pdf, with book_3.jpg as its picture.
    TImageInfo &pdfPage = addPage(magazine, f + QStringLiteral("book_3.jpg"));
    pdfPage.set_resourceType(TImageInfo::rt_PdfPage);
    pdfPage.set_resourceFile(f + QStringLiteral("book.pdf"));
    pdfPage.set_resourceIndex(3);
    auto pdfLink = addObject<TLinkEmbeddedInfo>(pdfPage, 1);
    // The link type is left at its default here.
    pdfLink->set_linkDest(QStringLiteral("http://example.com"));
}

// Every stored value of the pages and their objects, paths mapped by mapPath (so magazines whose
// files moved compare equal).
inline QVariantList describePages(const TImageInfoList &pages,
                                  const std::function<QString(const QString &)> &mapPath = {})
{
    // Only strings starting with '/' count as paths, yet every item of a string list is mapped;
    // without mapPath the values come back unchanged.
    auto mapped = [&mapPath](QVariantMap values) {
        if (mapPath)
            for (auto it = values.begin(); it != values.end(); ++it) {
                if (it->typeId() == QMetaType::QString && it->toString().startsWith(QLatin1Char('/')))
                    *it = mapPath(it->toString());
                else if (it->typeId() == QMetaType::QStringList) {
                    QStringList list = it->toStringList();
                    for (QString &item : list)
                        item = mapPath(item);
                    *it = list;
                }
            }
        return values;
    };
    QVariantList description;
    for (const TImageInfo &page : pages) {
        QVariantMap values = mapped(storedProperties(TImageInfo::staticMetaObject, &page));
        QVariantList objects;
        for (const TEmbeddedInfo &info : page.embeddedInfos()) {
            QVariantMap object = mapped(storedProperties(TEmbeddedInfo::staticMetaObject, &info));
            // The kind's stored properties join the common ones in one map; on a shared name the
            // kind's value replaces the common one.
            object.insert(mapped(storedProperties(info.kindMetaObject(), info.kindGadget())));
            // The kind number is added, so two objects of different kinds with the same values
            // still compare unequal.
            object.insert(QStringLiteral("embeddedType"), int(info.embeddedType()));
            objects.append(object);
        }
        values.insert(QStringLiteral("embeddedInfos"), objects);
        description.append(values);
    }
    return description;
}

inline QVariantMap describeSettings(const TMagazineSettings &settings)
{
    QVariantMap values;
    // Each setting is compared by its text form, as the project document writes it.
    for (const QString &name : ProjectDocumentSettings())
        values.insert(name, TMagazineSettings::FindSetting(name)->valueText(settings));
    return values;
}

} // namespace fixtures
