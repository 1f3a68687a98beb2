/*
 * Decodes page pictures on its own thread pool and keeps the decoded ones in a list ordered from
 * most to least recently wanted. request sets the wanted list (the shown file first, then the ones
 * ahead), moves their entries to the front and starts decodes. Each finished decode replaces the
 * file's entry at the front, trims the list to the capacity, emits pictureReady and starts the
 * next decodes. An entry counts only while the file's modification time and size still match, so a
 * file changed on disk is decoded again.
 */
#include "editor/uPagePictures.h"

#include "model/uGlobal.h"
#include "model/uPictureLimits.h"

#include <QFileInfo>
#include <QImageReader>
#include <QtConcurrent>

#include <algorithm>

namespace {

// The page shown always gets a decode at once; pages ahead only while fewer than this run.
constexpr int aheadDecodes = 2;

// A file's version: a cached entry counts only while both values still match the file.
struct TFileStamp {
    QDateTime modified;
    qint64 size;
};

// A missing file gets size -1, so its entry stops matching once the file appears.
TFileStamp stampOf(const QString &file)
{
    const QFileInfo info(file);
    return {info.lastModified(), info.exists() ? info.size() : -1};
}

} // namespace

// A capacity below 1 is raised to 1; the pool has one thread more than aheadDecodes, so the shown
// page's decode need not wait behind the decodes ahead.
TPagePictureCache::TPagePictureCache(int capacity, QObject *parent) : QObject(parent), fCapacity(qMax(capacity, 1))
{
    fPool.setMaxThreadCount(aheadDecodes + 1);
}

// Dropping the decodes first destroys their watchers, so no finished signal reaches
// decodeFinished; queued work is cleared and running work is waited for.
TPagePictureCache::~TPagePictureCache()
{
    fDecodes.clear();
    fPool.clear();
    fPool.waitForDone();
}

QSize TPagePictureCache::PictureSize(const QString &file)
{
    QImageReader reader(file);
    return reader.size();
}

// Null both when the file has no entry and when its entry's stamp no longer matches the file; the
// stamp is read from disk on each call.
const TPagePictureCache::TEntry *TPagePictureCache::entryOf(const QString &file) const
{
    const auto found =
        std::find_if(fEntries.begin(), fEntries.end(), [&file](const TEntry &entry) { return entry.file == file; });
    if (found == fEntries.end())
        return nullptr;
    const TFileStamp stamp = stampOf(file);
    return found->modified == stamp.modified && found->size == stamp.size ? &*found : nullptr;
}

bool TPagePictureCache::isReady(const QString &file) const
{
    return entryOf(file) != nullptr;
}

QImage TPagePictureCache::picture(const QString &file) const
{
    const TEntry *entry = entryOf(file);
    return entry ? entry->image : QImage();
}

bool TPagePictureCache::isDecoding(const QString &file) const
{
    return std::any_of(fDecodes.begin(), fDecodes.end(),
                       [&file](const std::unique_ptr<TDecode> &decode) { return decode->file == file; });
}

// Empty names and duplicates are dropped, each name keeping its first place. Walking from the last
// wanted to the first and moving each to the front leaves the file itself foremost: for file A
// with B and C ahead, the list begins A, B, C.
void TPagePictureCache::request(const QString &file, const QStringList &ahead)
{
    fWanted.clear();
    for (const QString &wanted : QStringList{file} + ahead)
        if (!wanted.isEmpty() && !fWanted.contains(wanted))
            fWanted.append(wanted);
    // What is wanted now is what is kept longest.
    for (auto wanted = fWanted.crbegin(); wanted != fWanted.crend(); ++wanted) {
        const auto found = std::find_if(fEntries.begin(), fEntries.end(),
                                        [&wanted](const TEntry &entry) { return entry.file == *wanted; });
        if (found != fEntries.end())
            fEntries.splice(fEntries.begin(), fEntries, found);
    }
    startDecodes();
}

// Files ready or decoding are passed over. After the first file, nothing more starts once
// aheadDecodes decodes run, and the loop stops there. Example: with two decodes running, a new
// shown page still starts, while the next page ahead waits.
void TPagePictureCache::startDecodes()
{
    for (int i = 0; i < fWanted.size(); ++i) {
        const QString &file = fWanted.at(i);
        if (isReady(file) || isDecoding(file))
            continue;
        if (i > 0 && int(fDecodes.size()) >= aheadDecodes)
            return;
        startDecode(file);
    }
}

// The worker takes only the file name and builds the entry itself; decodeFinished runs on this
// object's thread. The stamp is taken before the read, so a file changed during the read
// mismatches later and is read again.
void TPagePictureCache::startDecode(const QString &file)
{
    auto decode = std::make_unique<TDecode>();
    decode->file = file;
    decode->watcher = std::make_unique<QFutureWatcher<TEntry>>();
    TDecode *started = decode.get();
    connect(started->watcher.get(), &QFutureWatcher<TEntry>::finished, this,
            [this, started] { decodeFinished(started); });
    started->watcher->setFuture(QtConcurrent::run(&fPool, [file] {
        TEntry entry;
        entry.file = file;
        const TFileStamp stamp = stampOf(file);
        entry.modified = stamp.modified;
        entry.size = stamp.size;
        QImage image;
        try {
            image = ReadBoundedPicture(file);
        } catch (const EPagelarkError &) {
            // Beyond the picture limits: the page shows blank, as one that holds no picture does.
        }
        // Converted here, so the window never converts while it paints.
        if (!image.isNull())
            image = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                                 : QImage::Format_RGB32);
        entry.image = std::move(image);
        return entry;
    }));
    fDecodes.push_back(std::move(decode));
}

// The new entry goes first and any older entry of the same file is removed. While over capacity,
// the entry nearest the back whose file is not wanted goes, or the last entry when every file is
// wanted. Example: capacity 2, entries A (new), B, C with B wanted: C goes.
void TPagePictureCache::decodeFinished(TDecode *decode)
{
    const auto running = std::find_if(fDecodes.begin(), fDecodes.end(),
                                      [decode](const std::unique_ptr<TDecode> &d) { return d.get() == decode; });
    TEntry entry = decode->watcher->result();
    const QString file = decode->file;
    fDecodes.erase(running);

    fEntries.remove_if([&file](const TEntry &old) { return old.file == file; });
    fEntries.push_front(std::move(entry));
    while (int(fEntries.size()) > fCapacity) {
        // The oldest picture nobody wants goes first.
        auto victim = std::find_if(fEntries.rbegin(), fEntries.rend(),
                                   [this](const TEntry &old) { return !fWanted.contains(old.file); });
        // victim.base() points one past the entry found, so std::prev gives that entry itself.
        fEntries.erase(victim == fEntries.rend() ? std::prev(fEntries.end()) : std::prev(victim.base()));
    }
    emit pictureReady(file);
    // A finished decode frees a place, so further wanted pages may start.
    startDecodes();
}
