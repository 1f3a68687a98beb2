// Page pictures for the page view: decoded on worker threads, never on the window's, and kept for
// the pages around the one shown, so stepping to a neighbour shows its picture at once.
#pragma once

#include <QDateTime>
#include <QFutureWatcher>
#include <QImage>
#include <QObject>
#include <QStringList>
#include <QThreadPool>

#include <list>
#include <memory>
#include <vector>

class TPagePictureCache : public QObject
{
    Q_OBJECT
public:
    // capacity: how many decoded pictures are kept.
    explicit TPagePictureCache(int capacity = 5, QObject *parent = nullptr);
    // Waits for the decodes that run; the queued ones are dropped.
    ~TPagePictureCache() override;

    // Whether file's picture is decoded and the file unchanged since.
    bool isReady(const QString &file) const;
    // That picture; null when it is not ready, the file holds none or one beyond the picture limits
    // (uPictureLimits), which is never decoded.
    QImage picture(const QString &file) const;
    // Wants file's picture first, then those of ahead in their order, and nothing else any more:
    // queued decodes of pages left behind are dropped.
    void request(const QString &file, const QStringList &ahead = {});

    // The pixel size the file's header states; invalid when it is no picture this program reads.
    static QSize PictureSize(const QString &file);

signals:
    // file's picture was decoded; when it holds none, the picture stays null.
    void pictureReady(const QString &file);

private:
    struct TEntry {
        QString file;
        QDateTime modified;
        qint64 size = -1;
        QImage image;
    };
    struct TDecode {
        QString file;
        std::unique_ptr<QFutureWatcher<TEntry>> watcher;
    };
    const TEntry *entryOf(const QString &file) const;
    bool isDecoding(const QString &file) const;
    void startDecodes();
    void startDecode(const QString &file);
    void decodeFinished(TDecode *decode);

    int fCapacity;
    QThreadPool fPool;
    QStringList fWanted;
    std::list<TEntry> fEntries; // most recently wanted first
    std::vector<std::unique_ptr<TDecode>> fDecodes;
};
