// How the page list shows its pages: the thumbnail cells (150 by 180 pixels, picture above the
// caption, black borders, soft shadow, red when selected) and the pictures, which are made on worker
// threads while the list is already shown, so adding hundreds of pages keeps the window responsive.
#pragma once

#include <QFutureWatcher>
#include <QImage>
#include <QList>
#include <QPersistentModelIndex>
#include <QStyledItemDelegate>
#include <QThreadPool>

#include <memory>
#include <vector>

class TPageList;

// The size of a thumbnail cell and of the picture area inside it, above the caption.
constexpr int ThumbWidth = 150;
constexpr int ThumbHeight = 180;
QSize ThumbPictureSize();

// The picture of an image file scaled to fit ThumbPictureSize; a null image when it cannot be read.
QImage MakeThumbnail(const QString &file);

class TThumbnailDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

// Makes the thumbnails of every page the list gains, on a pool of its own threads (as many as the
// machine has cores, at low priority), and hands each to its page when it is done. A page that moved
// meanwhile still gets its own picture; one removed gets none.
class TThumbnailLoader : public QObject
{
    Q_OBJECT
public:
    explicit TThumbnailLoader(TPageList &pageList, QObject *parent = nullptr);
    // Cancels what is not started and waits for the pictures being made.
    ~TThumbnailLoader() override;

private:
    struct TBatch {
        QList<QPersistentModelIndex> pages;
        std::unique_ptr<QFutureWatcher<QImage>> watcher;
    };
    void PagesAdded(int first, int last);
    void CancelAll();

    TPageList &fPageList;
    QThreadPool fPool;
    std::vector<std::unique_ptr<TBatch>> fBatches;
};
