/*
 * Paints the page cells of the list and fills in their pictures on worker threads. MakeThumbnail
 * reads a page image bounded to the picture area and shrinks it if needed. TThumbnailLoader runs
 * MakeThumbnail over each group of newly inserted rows with QtConcurrent::mapped on its own pool,
 * and writes each result into that row's DecorationRole through a persistent index.
 * TThumbnailDelegate paints whatever DecorationRole holds at the time, or a grey placeholder while
 * it is null. A model reset cancels the batches in flight and queues every row again.
 */
#include "app/uPageThumbnails.h"

#include "import/uPageList.h"
#include "model/uGlobal.h"
#include "model/uPictureLimits.h"

#include <QApplication>
#include <QPainter>
#include <QtConcurrent>

namespace
{

// sizeHint adds this on each side, so a cell takes 160 by 190 pixels in the view.
constexpr int cellMargin = 5;     // around a cell, room for the shadow and the selection
constexpr int captionHeight = 20; // below the picture
constexpr int pictureMargin = 4;  // between the cell's border and the picture
constexpr int shadowDepth = 4;

} // namespace

QSize ThumbPictureSize()
{
    // With the constants this is 142 by 156: a margin on both sides horizontally, but vertically
    // only above, because the caption starts right below the picture and ends at the cell's bottom
    // edge.
    return {ThumbWidth - 2 * pictureMargin, ThumbHeight - captionHeight - pictureMargin};
}

QImage MakeThumbnail(const QString &file)
{
    const QSize box = ThumbPictureSize();
    QImage picture;
    try {
        // Decoding at the reduced size where the format can (JPEG) is what keeps large pages cheap.
        picture = ReadBoundedPicture(file, box);
    } catch (const EPagelarkError &) {
        return {}; // too large to show: the page keeps an empty thumbnail, as an unreadable one does
    }
    if (picture.isNull())
        return {};
    // Pictures are only shrunk, never enlarged; a smaller one stays at its own size and the
    // delegate centres it. For example, 800 by 600 into 142 by 156 becomes 142 by 106.
    if (picture.width() > box.width() || picture.height() > box.height())
        picture = picture.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // The conversion runs here on the worker thread, not in paint on the GUI thread.
    return picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QSize TThumbnailDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    return {ThumbWidth + 2 * cellMargin, ThumbHeight + 2 * cellMargin};
}

void TThumbnailDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                               const QModelIndex &index) const
{
    painter->save();
    painter->fillRect(option.rect, Qt::white);
    const QRect cell(option.rect.left() + (option.rect.width() - ThumbWidth) / 2,
                     option.rect.top() + cellMargin, ThumbWidth, ThumbHeight);
    // Four offset rectangles, 4 down to 1 pixel, with alpha 18, 36, 54 and 72. They overlap, so
    // the shadow is darkest next to the cell. The white fill that follows covers the part under
    // the cell.
    for (int depth = shadowDepth; depth > 0; --depth)
        painter->fillRect(cell.translated(depth, depth), QColor(0, 0, 0, 18 * (shadowDepth - depth + 1)));
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    painter->fillRect(cell, Qt::white);

    const QRect pictureArea(cell.left() + pictureMargin, cell.top() + pictureMargin,
                            ThumbPictureSize().width(), ThumbPictureSize().height());
    const QImage picture = index.data(Qt::DecorationRole).value<QImage>();
    if (picture.isNull()) {
        // Null means unreadable, too large, or not made yet. The grey block is inset 8 pixels
        // inside the picture area.
        painter->fillRect(pictureArea.adjusted(8, 8, -8, -8), QColor(235, 235, 235));
    } else {
        QRect target(QPoint(), picture.size());
        target.moveCenter(pictureArea.center());
        painter->drawImage(target, picture);
        painter->setPen(QColor(90, 90, 90)); // the inner border, around the picture
        // Adjusting only the top-left corner, with drawRect's one-pixel pen, puts the line just
        // outside the picture on all four sides.
        painter->drawRect(target.adjusted(-1, -1, 0, 0));
    }

    const QRect captionArea(cell.left(), pictureArea.bottom() + 1, cell.width(), captionHeight);
    if (selected)
        painter->fillRect(captionArea.adjusted(1, 0, -1, -1), Qt::red);
    painter->setPen(selected ? Qt::white : Qt::black);
    painter->setFont(option.font);
    const QString caption = option.fontMetrics.elidedText(index.data(Qt::DisplayRole).toString(),
                                                          Qt::ElideMiddle, captionArea.width() - 6);
    painter->drawText(captionArea, Qt::AlignCenter, caption);

    painter->setPen(QPen(Qt::black, 1));
    painter->setBrush(Qt::NoBrush);
    // A one-pixel drawRect paints one pixel past width and height, so shrinking by one keeps the
    // border inside the 150 by 180 cell.
    painter->drawRect(cell.adjusted(0, 0, -1, -1));
    if (selected) {
        painter->setPen(QPen(Qt::red, 3));
        // The 3-pixel pen straddles a line one pixel outside the cell, so it reaches into the
        // 5-pixel cellMargin.
        painter->drawRect(cell.adjusted(-1, -1, 0, 0));
    }
    painter->restore();
}

TThumbnailLoader::TThumbnailLoader(TPageList &pageList, QObject *parent)
    : QObject(parent), fPageList(pageList)
{
    // qMax keeps at least one thread when idealThreadCount reports none.
    fPool.setMaxThreadCount(qMax(1, QThread::idealThreadCount()));
    fPool.setThreadPriority(QThread::LowPriority);
    connect(&fPageList, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex &, int first, int last) { PagesAdded(first, last); });
    // After a reset the old persistent indexes are invalid, so the cancelled batches' results are
    // dropped.
    connect(&fPageList, &QAbstractItemModel::modelReset, this, [this] {
        CancelAll();
        if (fPageList.rowCount() > 0)
            PagesAdded(0, fPageList.rowCount() - 1);
    });
}

TThumbnailLoader::~TThumbnailLoader()
{
    // Cancelling first means only the items already started are waited for.
    CancelAll();
    fPool.waitForDone();
}

// One batch per insertion. The files list is built in step with pages, so result i belongs to
// pages[i].
void TThumbnailLoader::PagesAdded(int first, int last)
{
    auto batch = std::make_unique<TBatch>();
    QStringList files;
    for (int row = first; row <= last; ++row) {
        // Pages brought back by undo still have theirs.
        if (fPageList.hasThumbnail(row))
            continue;
        batch->pages.append(QPersistentModelIndex(fPageList.index(row)));
        files.append(fPageList.imageFile(row));
    }
    if (files.isEmpty())
        return;
    batch->watcher = std::make_unique<QFutureWatcher<QImage>>();
    // The batch is moved into fBatches below, but the heap object keeps its address, so the
    // handlers can hold this raw pointer.
    TBatch *current = batch.get();
    connect(current->watcher.get(), &QFutureWatcherBase::resultReadyAt, this, [this, current](int i) {
        const QPersistentModelIndex &page = current->pages.at(i);
        // A persistent index follows a row that moved and becomes invalid when the row is removed.
        // The result is then dropped.
        if (page.isValid())
            fPageList.setData(page, current->watcher->resultAt(i), Qt::DecorationRole);
    });
    connect(current->watcher.get(), &QFutureWatcherBase::finished, this, [this, current] {
        // Deleted later: the watcher is still emitting.
        auto done = std::find_if(fBatches.begin(), fBatches.end(),
                                 [current](const std::unique_ptr<TBatch> &b) { return b.get() == current; });
        if (done != fBatches.end()) {
            // release() takes the watcher from the unique_ptr, so erasing the batch does not
            // destroy it inside its own signal.
            done->get()->watcher.release()->deleteLater();
            fBatches.erase(done);
        }
    });
    // The future is set only after both connections are made, so no result or finish can be
    // missed.
    current->watcher->setFuture(QtConcurrent::mapped(&fPool, std::move(files), MakeThumbnail));
    fBatches.push_back(std::move(batch));
}

void TThumbnailLoader::CancelAll()
{
    // A cancelled watcher still emits finished, and its handler then removes the batch. Items
    // already running still complete.
    for (const auto &batch : fBatches)
        batch->watcher->cancel();
}
