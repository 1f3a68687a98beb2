// One of the app's cover and information screens laid out as the app's reader lays it out
// (templates/common/res/raw/reader_style.css): its fonts, sizes, margins, colours and order, in the
// reader's pixels on a phone screen of 360 x 740. The phone mock-up draws it scaled.
#pragma once

#include "model/uAppScreens.h"

#include <QColor>
#include <QRectF>
#include <QSizeF>

#include <memory>
#include <vector>

class QPainter;
class QTextLayout;

struct TScreenBox {
    TScreenItem item;
    QRectF box;               // the item's box in screen pixels; a text's first line starts at its top
    QColor color;             // of the text
    QColor background;        // invalid: none
    qreal radius = 0;         // of the background's corners
    std::shared_ptr<QTextLayout> text; // laid out relative to the box's top left; none for pictures
};

class TScreenLayout
{
public:
    static constexpr qreal Width = 360;
    static constexpr qreal Height = 740;

    TScreenLayout(TAppScreen screen, const TScreenItems &items);

    TAppScreen screen() const { return fScreen; }
    QColor background() const { return fBackground; }
    const std::vector<TScreenBox> &boxes() const { return fBoxes; }
    // The box at a point of the screen; none when no item is there.
    const TScreenBox *boxAt(const QPointF &point) const;
    // Draws every box but pictures, which the caller draws first.
    void paintTexts(QPainter &painter) const;

private:
    void layOutCover(const TScreenItems &items);
    void layOutInfo(const TScreenItems &items);

    TAppScreen fScreen;
    QColor fBackground;
    std::vector<TScreenBox> fBoxes;
};
