// The pictures that stand for objects: a text object drawn as the app draws it (one renderer for
// the page view and everything else that shows a text object), and a video's preview with a play
// button on it.
#pragma once

#include "model/uEmbeddedInfo.h"

#include <QColor>
#include <QImage>
#include <QString>

class QPainter;

// Colours as objects store them (Windows colour values: red in the lowest byte) and as Qt has them.
QColor ColorFromWindows(int color);
int WindowsColor(const QColor &color);

// The installed family that draws a font type; empty for types without one (default font).
QString TextFontFamily(int fontType);

// Draws the text into rect (page pixels) with the painter's transformation: the font of its type at
// its size in points, its colour and styles, wrapped at the right edge; the background filled when
// set. Opacity is the caller's.
void PaintTextObject(QPainter &painter, const QRectF &rect, const TTextEmbeddedInfo &text);

// The text as a picture of the given size. Without a background the picture is transparent where it
// keeps its transparent colour: white, or 0x20000000 when the font itself is white.
QImage RenderTextPicture(const TTextEmbeddedInfo &text, int width, int height);

// The program's picture that stands for an object of the kind that has no picture of its own yet:
// an image without file, an audio player, a video without preview, a GIF without file. Empty for
// links and texts.
QString PlaceholderPicturePath(TEmbeddedKind kind);
// The picture the editor shows for an object of a picture kind: its own file where it has one that
// exists, else the placeholder. Empty for links and texts.
QString ObjectPicturePath(const TEmbeddedInfo &info);

// The preview with the program's play button in its middle (a square of a third of its height),
// saved as PNG to target; false when the preview is no picture or the file cannot be written. A
// preview beyond the picture limits throws EPagelarkError (uPictureLimits).
bool ComposeVideoPicture(const QString &previewImage, const QString &target);
// Sets the video's preview: a new preview file that exists gets a new merged picture in the
// private temporary folder (so a step undone still finds the picture it had), any other none.
void SetVideoPreview(TVideoEmbeddedInfo &video, const QString &previewImage);
// The picture that stands for a video: its merged picture when that file exists, else the program's
// video player picture.
QString VideoPicture(const TVideoEmbeddedInfo &video);
