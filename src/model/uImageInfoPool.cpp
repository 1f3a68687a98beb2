/*
 * Keeps the main window's page records in a lazily created registry that owns them through
 * unique_ptr and hands out raw pointers in insertion order.
 */
#include "model/uImageInfoPool.h"

namespace {

std::unique_ptr<TImageInfoPool> &globalPool()
{
    static std::unique_ptr<TImageInfoPool> pool;
    return pool;
}

} // namespace

void TImageInfo::Copy(const TImageInfo &imageInfo)
{
    FresourceType = imageInfo.FresourceType;
    FresourceFile = imageInfo.FresourceFile;
    FresourceIndex = imageInfo.FresourceIndex;
    FsearchText = imageInfo.FsearchText;
    FembeddedInfos.Copy(imageInfo.FembeddedInfos);
}

TImageInfo *TImageInfoPool::put(std::unique_ptr<TImageInfo> imageInfo)
{
    FimageInfos.push_back(std::move(imageInfo));
    // The vector holds pointers, so growing it never moves a record; the returned pointer stays
    // valid until Clear or the pool's end.
    return FimageInfos.back().get();
}

TImageInfoList TImageInfoPool::list() const
{
    TImageInfoList records;
    records.reserve(FimageInfos.size());
    for (const auto &record : FimageInfos)
        records.push_back(record.get());
    return records;
}

TImageInfoPool &GlobalImageInfoPool()
{
    if (!globalPool())
        globalPool() = std::make_unique<TImageInfoPool>();
    return *globalPool();
}

void FreeGlobalImageInfoPool()
{
    globalPool().reset();
}
