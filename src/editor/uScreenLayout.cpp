#include "editor/uScreenLayout.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include <algorithm>

namespace {

// The reader's look, from reader_style.css.
const QColor textColour(0xee, 0xee, 0xee);     // body
const QColor mutedColour(0xaa, 0xaa, 0xaa);    // h2, dt
const QColor linkColour(0x66, 0xbb, 0xff);     // a
const QColor stageColour(0x22, 0x22, 0x22);    // body, under the pages
const QColor coverColour(0x11, 0x11, 0x11);    // #cover
const QColor pageColour(0x2b, 0x2b, 0x2b);     // .page-like
const QColor labelColour(0x3a, 0x3a, 0x3a);    // .label
const QColor coverButtonColour(40, 40, 40, 230); // .cover-actions buttons: rgba(40, 40, 40, 0.9)
constexpr qreal padding = 16;                  // .page-like
constexpr qreal gap = 12;                      // .page-like, .cover-actions
constexpr qreal contentWidth = TScreenLayout::Width - 2 * padding;
constexpr qreal buttonRadius = 6;

enum class TWrap { Words, Anywhere };

struct TTextStyle {
    int pixels;
    bool bold;
    QColor colour;
    TWrap wrap = TWrap::Words;
    bool underline = false;
};

const TTextStyle bodyText{16, false, textColour};
const TTextStyle titleText{22, true, textColour};       // .page-like h1
const TTextStyle headingText{16, true, mutedColour};    // .page-like h2
const TTextStyle linkText{16, false, linkColour, TWrap::Anywhere, true};
const TTextStyle keyText{16, false, mutedColour};       // .custom dt
const TTextStyle startText{18, false, textColour};      // .cover-actions .label
const TTextStyle menuText{22, false, textColour};       // .icon

QFont readerFont(const TTextStyle &style)
{
    QFont font;
    font.setFamilies({QStringLiteral("Droid Sans"), QStringLiteral("Noto Sans"), QStringLiteral("sans-serif")});
    font.setPixelSize(style.pixels);
    font.setBold(style.bold);
    font.setUnderline(style.underline);
    // Unhinted advances, as the reader's browser measures them: lines break at the same words.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// CSS "line-height: normal": the font's ascent and descent, each rounded.
qreal lineHeight(const QFont &font)
{
    const QFontMetricsF metrics(font);
    return qRound(metrics.ascent()) + qRound(metrics.descent());
}

bool isCssBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r') ||
           c == QLatin1Char('\f');
}

// White space as "white-space: normal" shows it: a run of blanks as one, none at either end.
QString collapsed(const QString &text)
{
    QString shown;
    shown.reserve(text.size());
    bool blank = false;
    for (const QChar c : text) {
        if (isCssBlank(c)) {
            blank = !shown.isEmpty();
            continue;
        }
        if (blank)
            shown.append(QLatin1Char(' '));
        blank = false;
        shown.append(c);
    }
    return shown;
}

struct TText {
    std::shared_ptr<QTextLayout> layout;
    qreal height = 0;
    qreal width = 0; // of the widest line
};

// The text in lines of at most width, each line the reader's line height; lines start at x and are
// aligned in a column of width.
TText layOutText(const QString &text, const TTextStyle &style, qreal width, Qt::Alignment alignment = Qt::AlignLeft,
                 QPointF offset = QPointF())
{
    TText laid;
    const QFont font = readerFont(style);
    laid.layout = std::make_shared<QTextLayout>(collapsed(text), font);
    // The reader's page is left to right; right-to-left runs keep their order inside it.
    QTextOption option(alignment);
    option.setTextDirection(Qt::LeftToRight);
    option.setWrapMode(style.wrap == TWrap::Anywhere ? QTextOption::WrapAnywhere : QTextOption::WordWrap);
    laid.layout->setTextOption(option);
    laid.layout->setCacheEnabled(true);
    const QFontMetricsF metrics(font);
    laid.layout->beginLayout();
    for (QTextLine line = laid.layout->createLine(); line.isValid(); line = laid.layout->createLine()) {
        line.setLineWidth(width);
        // A line holds the highest ascent and the deepest descent of its fonts (a script or emoji
        // from another font can make it higher), each rounded as the reader rounds them.
        const qreal ascent = std::max(qRound(metrics.ascent()), qRound(line.ascent()));
        const qreal descent = std::max(qRound(metrics.descent()), qRound(line.descent()));
        line.setPosition(offset + QPointF(0, laid.height + ascent - line.ascent()));
        laid.height += ascent + descent;
        laid.width = std::max(laid.width, line.naturalTextWidth());
    }
    laid.layout->endLayout();
    if (laid.layout->text().isEmpty())
        laid.height = 0; // an empty paragraph has no line
    return laid;
}

// The text's width on one line: a box as wide as its content is no wider, and a narrower one wraps.
qreal naturalWidth(const QString &text, const TTextStyle &style)
{
    return layOutText(text, style, 1e6).width;
}

// A button's label: lines of at most width, centred in a box of that size.
std::shared_ptr<QTextLayout> centredText(const QString &text, const TTextStyle &style, qreal width, QSizeF box)
{
    const qreal height = layOutText(text, style, width).height;
    return layOutText(text, style, width, Qt::AlignHCenter,
                      QPointF((box.width() - width) / 2, (box.height() - height) / 2))
        .layout;
}

// Blocks one under another as CSS places them: adjacent vertical margins collapse into the larger,
// and an empty block's margins collapse through it. The flow is a formatting context of its own,
// so its first and last margins stay inside it.
class TFlow
{
public:
    explicit TFlow(qreal top) : fY(top) {}
    // The block's top.
    qreal place(qreal height, qreal marginTop, qreal marginBottom)
    {
        if (height <= 0) {
            fPending = std::max({fPending, marginTop, marginBottom});
            return fY + fPending;
        }
        fY += std::max(fPending, marginTop);
        const qreal top = fY;
        fY += height;
        fPending = marginBottom;
        return top;
    }
    qreal end() const { return fY + fPending; }

private:
    qreal fY;
    qreal fPending = 0;
};

// The widest word: the narrowest a column of the text can be.
qreal widestWord(const QString &text, const TTextStyle &style)
{
    const QFontMetricsF metrics(readerFont(style));
    qreal widest = 0;
    for (const QString &word : collapsed(text).split(QLatin1Char(' ')))
        widest = std::max(widest, metrics.horizontalAdvance(word));
    return widest;
}

} // namespace

TScreenLayout::TScreenLayout(TAppScreen screen, const TScreenItems &items) : fScreen(screen)
{
    if (screen == TAppScreen::Cover)
        layOutCover(items);
    else
        layOutInfo(items);
}

void TScreenLayout::layOutCover(const TScreenItems &items)
{
    fBackground = coverColour;
    const QRectF whole(0, 0, Width, Height);
    const auto find = [&items](TScreenPart part) {
        return std::find_if(items.begin(), items.end(), [part](const TScreenItem &item) { return item.part == part; });
    };
    if (find(TScreenPart::FirstPage) != items.end()) {
        // Without a cover the app opens at the first page, on the reader's stage.
        fBackground = stageColour;
        fBoxes.push_back({*find(TScreenPart::FirstPage), whole, textColour, Qt::white, 0, nullptr});
        return;
    }
    fBoxes.push_back({*find(TScreenPart::CoverPicture), whole, textColour, QColor(), 0, nullptr});
    // .cover-actions: a row 24 pixels above the bottom, centred, the start button (18 pixels,
    // padding 0 28) and the 44 x 44 menu button; the row is as high as its highest button.
    constexpr qreal menuSize = 44;
    constexpr qreal startPadding = 28;
    const qreal startTextWidth = Width - menuSize - gap - 2 * startPadding;
    const TScreenItem &start = *find(TScreenPart::StartButton);
    const qreal startWidth = std::min(naturalWidth(start.text, startText), startTextWidth) + 2 * startPadding;
    const qreal rowHeight = std::max(menuSize, layOutText(start.text, startText, startTextWidth).height);
    const qreal rowTop = Height - 24 - rowHeight;
    const qreal left = (Width - startWidth - gap - menuSize) / 2;
    const QSizeF startSize(startWidth, rowHeight);
    fBoxes.push_back({start, QRectF(QPointF(left, rowTop), startSize), textColour, coverButtonColour, buttonRadius,
                      centredText(start.text, startText, startTextWidth, startSize)});
    const TScreenItem &menu = *find(TScreenPart::MenuButton);
    const QSizeF menuBox(menuSize, menuSize);
    fBoxes.push_back({menu, QRectF(QPointF(left + startWidth + gap, rowTop), menuBox), textColour, coverButtonColour,
                      buttonRadius, centredText(menu.text, menuText, menuSize, menuBox)});
}

void TScreenLayout::layOutInfo(const TScreenItems &items)
{
    fBackground = pageColour;
    qreal y = padding;
    TFlow body(0);
    const auto addText = [this](const TScreenItem &item, const TTextStyle &style, QPointF at, qreal width) {
        const TText text = layOutText(item.text, style, width);
        fBoxes.push_back({item, QRectF(at, QSizeF(width, text.height)), style.colour, QColor(), 0, text.layout});
        return text.height;
    };
    // A block of the body with its margins; a link's box is as wide as its text, a block's as the body.
    const auto addBlock = [this, &body](const TScreenItem &item, const TTextStyle &style, qreal marginTop,
                                        qreal marginBottom) {
        const TText text = layOutText(item.text, style, contentWidth);
        const qreal top = body.place(text.height, marginTop, marginBottom);
        const qreal width = item.part == TScreenPart::Link ? text.width : contentWidth;
        fBoxes.push_back({item, QRectF(padding, top, width, text.height), style.colour, QColor(), 0, text.layout});
    };
    for (size_t i = 0; i < items.size(); ++i) {
        const TScreenItem &item = items[i];
        switch (item.part) {
        case TScreenPart::Title:
            // .page-like: a column with padding 16 and gaps of 12 between the title, the body and
            // the return button.
            y += addText(item, titleText, QPointF(padding, y), contentWidth) + gap;
            body = TFlow(y);
            break;
        case TScreenPart::AuthorName:
            addBlock(item, bodyText, 16, 16); // p
            break;
        case TScreenPart::Heading:
            addBlock(item, headingText, 8, 4); // h2
            break;
        case TScreenPart::Link:
            addBlock(item, linkText, 0, 0); // a, a line of its own
            break;
        case TScreenPart::DescriptionLine: {
            // One paragraph (margins 16) of the lines; a line break at the very end adds no line.
            size_t last = i;
            while (last + 1 < items.size() && items[last + 1].part == TScreenPart::DescriptionLine)
                ++last;
            std::vector<TText> lines;
            qreal height = 0;
            for (size_t line = i; line <= last; ++line) {
                lines.push_back(layOutText(items[line].text, bodyText, contentWidth));
                const bool trailing = line == last && line > i;
                if (lines.back().height == 0 && !trailing)
                    lines.back().height = lineHeight(readerFont(bodyText)); // a line of its own, empty
                height += lines.back().height;
            }
            qreal top = body.place(height, 16, 16);
            for (size_t line = i; line <= last; ++line) {
                const TText &text = lines[line - i];
                fBoxes.push_back({items[line], QRectF(padding, top, contentWidth, text.height), textColour, QColor(),
                                  0, text.layout});
                top += text.height;
            }
            i = last;
            break;
        }
        case TScreenPart::CustomKey: {
            // .custom: a grid of two columns, the keys' as wide as they need while the values keep
            // room for their widest word; gaps of 4 between rows and 12 between the columns.
            size_t last = i;
            while (last + 1 < items.size() &&
                   (items[last + 1].part == TScreenPart::CustomKey || items[last + 1].part == TScreenPart::CustomValue))
                ++last;
            qreal keysWidth = 0;
            qreal keysMinimum = 0;
            qreal valuesMinimum = 0;
            for (size_t cell = i; cell <= last; ++cell) {
                const bool key = items[cell].part == TScreenPart::CustomKey;
                const TTextStyle &style = key ? keyText : bodyText;
                (key ? keysMinimum : valuesMinimum) =
                    std::max(key ? keysMinimum : valuesMinimum, widestWord(items[cell].text, style));
                if (key)
                    keysWidth = std::max(keysWidth, naturalWidth(items[cell].text, style));
            }
            const qreal keyColumn = std::max(keysMinimum, std::min(keysWidth, contentWidth - gap - valuesMinimum));
            const qreal valueColumn = std::max<qreal>(0, contentWidth - gap - keyColumn);
            std::vector<TScreenBox> cells;
            qreal height = 0;
            for (size_t cell = i; cell + 1 <= last; cell += 2) {
                const TText key = layOutText(items[cell].text, keyText, keyColumn);
                const TText value = layOutText(items[cell + 1].text, bodyText, valueColumn);
                const qreal rowHeight = std::max(key.height, value.height);
                if (!cells.empty())
                    height += 4;
                cells.push_back({items[cell], QRectF(padding, height, keyColumn, rowHeight), mutedColour, QColor(), 0,
                                 key.layout});
                cells.push_back({items[cell + 1], QRectF(padding + keyColumn + gap, height, valueColumn, rowHeight),
                                 textColour, QColor(), 0, value.layout});
                height += rowHeight;
            }
            const qreal top = body.place(height, 0, 0);
            for (TScreenBox &cell : cells) {
                cell.box.translate(0, top);
                fBoxes.push_back(cell);
            }
            i = last;
            break;
        }
        case TScreenPart::ReturnButton: {
            // .label: at least 40 high, padding 0 14, as wide as its text (align-self: flex-start).
            y = body.end() + gap;
            constexpr qreal sidePadding = 14;
            const qreal textWidth = contentWidth - 2 * sidePadding;
            const QSizeF size(std::min(naturalWidth(item.text, bodyText), textWidth) + 2 * sidePadding,
                              std::max<qreal>(40, layOutText(item.text, bodyText, textWidth).height));
            fBoxes.push_back({item, QRectF(QPointF(padding, y), size), textColour, labelColour, buttonRadius,
                              centredText(item.text, bodyText, textWidth, size)});
            break;
        }
        default:
            break;
        }
    }
}

const TScreenBox *TScreenLayout::boxAt(const QPointF &point) const
{
    for (auto box = fBoxes.rbegin(); box != fBoxes.rend(); ++box)
        if (box->box.contains(point) && box->item.part != TScreenPart::CoverPicture)
            return &*box;
    return nullptr;
}

void TScreenLayout::paintTexts(QPainter &painter) const
{
    for (const TScreenBox &box : fBoxes) {
        if (!box.text)
            continue;
        if (box.background.isValid()) {
            QPainterPath shape;
            shape.addRoundedRect(box.box, box.radius, box.radius);
            painter.fillPath(shape, box.background);
        }
        painter.setPen(box.color);
        box.text->draw(&painter, box.box.topLeft());
    }
}
