// What makes one magazine app differ from another: the page and object files copied into the build
// folder's "assets/" under generated names, the icons in "res/drawable/", the documents
// "images.xml" and "cover.xml" the reader app reads at start, and the two exchanges with the PDF
// helper library (links of PDF pages, "search.xml").
//
// Failures throw EPagelarkError with a text of the message table; the build folder keeps whatever
// was written before.
#pragma once

#include "model/uMagazine.h"
#include "publish/uPageParamParser.h"

#include <QString>

class TJobContext;

// A page as the app gets it: a copy whose object files carry their names in the app, with the names
// of its own files there.
struct TBuildPage {
    TImageInfo page;
    QString fileInApk;
    QString audioInApk;
    QString thumbnail;
};
using TBuildPageList = std::vector<TBuildPage>;

// What the app's documents take from the build request besides the magazine.
struct TAppOptions {
    QString publishId; // empty without advertising
    int adPosition = 1;
};

// Copies every page's files and its objects' files into assetsFolder (which exists) and writes
// "images.xml" there; then removes the build folder's "lib/" when no page is shown from a PDF.
// Reports each page written and stops between pages when cancelled.
void WritePages(const TImageInfoList &pages, const TMagazineSettings &settings, const QString &assetsFolder,
                const TAppOptions &options, TJobContext *job = nullptr);
// "images.xml" of pages whose names in the app are already set. pages: the magazine's pages, which
// links between PDF pages refer to.
void WriteImagesXml(const TBuildPageList &buildPages, const TImageInfoList &pages, const TMagazineSettings &settings,
                    const QString &documentPath, const TLinkResponseList &links, const TAppOptions &options);
// "cover.xml", and "cover.png" beside it when the cover is on.
void WriteCoverXml(const TMagazineSettings &settings, const TCustomContent &custom, const QString &documentPath);
// The loading, application and (in thumbnail mode 1) thumbnail icon as PNG into "res/drawable/";
// a blank setting keeps the template's own picture.
void CopyIcons(const TMagazineSettings &settings, const QString &buildFolder);
// Removes the build folder (the parent of assetsFolder)'s "lib/" when no page has resourceType 1:
// the native libraries are only needed to show pages from a PDF.
void RemoveUnusedLibs(const QString &assetsFolder, const TImageInfoList &pages);

// Any picture as PNG; a picture that cannot be decoded or written is copied unchanged. Throws
// message 93 when source does not exist; false when even the copy failed, with the system's error
// code in errorCode.
bool SaveAsPng(const QString &source, const QString &destination, int *errorCode = nullptr);
// Replaces destination with source's content (the same file under a second name where the file
// system allows, else a copy): 0, or the system's error code. Throws message 93 when source does not
// exist.
int CopyResourceFile(const QString &source, const QString &destination);
// A 40 x 50 PNG of the picture (stretched, not cropped); false when it cannot be made.
bool CreateThumbnail(const QString &source, const QString &destination);

// A stored colour (red in the lowest byte) as Android's ARGB, opaque, as a signed 32-bit value.
int ColorToArgb(int color);
// Rounded to 6 decimals and written with "." and exactly 6 decimals; values that would need an
// exponent give 0.000000.
QString FormatCoordinate(double value);
// The 0-based position of the page that shows the 1-based page pdfPage of pdfPath; -1 when the
// magazine does not contain it.
int FindPdfPage(const TImageInfoList &pages, const QString &pdfPath, int pdfPage);
TLinkResponseList LinksOfPage(const TLinkResponseList &links, int pagePosition);

// The links of every page whose resourceFile is a PDF, through the PDF helper library and the
// request/response documents of the build's temporary folder. Never fails for a bad response: that
// gives no links.
TLinkResponseList ParsePdfLinks(const TImageInfoList &pages);
// "search.xml" at searchPath from the pages' search texts and PDF page texts. A failing library
// leaves no "search.xml": the app then offers no search, which it copes with.
void WriteSearchXml(const TImageInfoList &pages, const QString &searchPath);

// The temporary folder the build's folders, exchange documents and patched manifest lie in: the
// user's private one (PrivateTempFolder, <tmp>/Vendrix-<uid>/Pagelark/), created when missing.
QString PublishTempFolder();
