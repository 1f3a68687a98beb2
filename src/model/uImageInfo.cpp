/*
 * Gives each page record a fresh id from a process-wide atomic counter and finds pages by that id.
 */
#include "model/uImageInfo.h"

#include <atomic>

namespace {

int newPageId()
{
    static std::atomic<int> last{0};
    return ++last;
}

} // namespace

TImageInfo::TImageInfo() : Fid(newPageId()) {}

int IndexOfPage(const TImageInfoList &pages, int id)
{
    for (size_t i = 0; i < pages.size(); ++i)
        if (pages[i].id() == id)
            return int(i);
    return -1;
}
