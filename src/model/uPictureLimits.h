// Bounds on what the program decodes of a picture a document names: a few kilobytes of file can
// state a picture or an animation of gigabytes. Every picture a document names is read through here.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

constexpr qint64 LargestPicturePixels = 80'000'000; // a 10,000 × 8,000 scan still passes
constexpr int MostAnimationFrames = 300;
constexpr qint64 LargestAnimationPixels = 4'000'000; // a frame of 2,000 × 2,000

// The picture decoded no larger than bounds, its aspect kept (formats such as JPEG decode at the
// reduced size directly); an empty bounds keeps its own size. A picture stating more than
// LargestPicturePixels throws EPagelarkError (message 416) before anything is decoded. A null image
// when the file holds no picture. turned: turned as the file's orientation tag says, as a browser
// shows it.
QImage ReadBoundedPicture(const QString &path, const QSize &bounds = QSize(), bool turned = false);

// An animation (GIF) an app would play: more than MostAnimationFrames frames, or frames beyond
// LargestAnimationPixels, throw EPagelarkError (message 417). Frames are counted, not decoded.
void CheckAnimation(const QString &path);
