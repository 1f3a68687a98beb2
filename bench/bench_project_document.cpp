// Times saving and loading a project document of 1,000 pages with 10 objects each (links, texts,
// images, audio and video; every file present) against pugixml alone on the same file and tree.
// Goal: load <= 3x a bare parse, save <= 3x a bare write. Not run by CTest: run it by hand.
#include "model/uCustomContent.h"
#include "model/uGlobal.h"
#include "model/uImageInfo.h"
#include "model/uProjectDocument.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <pugixml.hpp>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

// 1,000 pages of 10 objects each give the 10,000 objects the summary prints.
constexpr int pageCount = 1000;
// Each measurement runs seven times; the middle one after sorting (index 3) is reported.
constexpr int repeats = 7;

// Writes a one-byte file so that the path exists; content size plays no part in the timing. A
// failed open is passed over silently.
void touch(const QString &path)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write("x");
}

// The object is pushed as a copy. The returned pointer is into that stored copy, so setters called
// through it change the page; it holds only until the next push_back may move the vector's
// storage.
template <class T> T *place(TImageInfo &page, int i)
{
    TEmbeddedInfo object{T()};
    object.set_parent_width(1600);
    object.set_parent_height(2000);
    // Values grow with i and carry fractions, e.g. i = 3 gives left 31.5, top 60.75 and width 303,
    // so decimal numbers go through save and load.
    object.set_left(10.5 * i);
    object.set_top(20.25 * i);
    object.set_width(300 + i);
    object.set_height(120.75);
    page.embeddedInfos().push_back(object);
    return page.embeddedInfos().back().template as<T>();
}

void fillPage(TImageInfo &page, const QString &f, int n)
{
    // The stem for page 7 is FOLDER/p7_, so every page has its own set of seven touched files.
    const QString stem = f + QStringLiteral("p%1_").arg(n);
    for (const char *name : {"page.jpg", "audio.mp3", "photo.png", "click.mp3", "clip.mp4", "preview.png", "merged.png"})
        touch(stem + QLatin1String(name));
    page.set_resourceImage(stem + QStringLiteral("page.jpg"));
    page.set_resourceFile(stem + QStringLiteral("page.jpg"));
    page.set_audioFile(stem + QStringLiteral("audio.mp3"));
    page.set_searchText(QStringLiteral("search words of page %1").arg(n));
    // Two rounds of five kinds give ten objects per page at indices 0..9. Round 1 sets Bold true,
    // so both values of it are written.
    for (int round = 0; round < 2; ++round) {
        const int i = round * 5;
        auto link = place<TLinkEmbeddedInfo>(page, i);
        link->set_linkDest(QStringLiteral("http://example.com/page/%1").arg(n));
        auto text = place<TTextEmbeddedInfo>(page, i + 1);
        text->set_text(QStringLiteral("A text box on page %1 with a few words in it").arg(n));
        text->set_Bold(round == 1);
        auto image = place<TImageEmbeddedInfo>(page, i + 2);
        image->set_resourceFile(stem + QStringLiteral("photo.png"));
        image->set_clickDesc(QStringLiteral("3"));
        auto audio = place<TAudioEmbeddedInfo>(page, i + 3);
        audio->set_resourceFile(stem + QStringLiteral("click.mp3"));
        auto video = place<TVideoEmbeddedInfo>(page, i + 4);
        video->set_resourceFile(stem + QStringLiteral("clip.mp4"));
        video->set_previewImage(stem + QStringLiteral("preview.png"));
        video->set_mergedImage(stem + QStringLiteral("merged.png"));
    }
}

// The median time of repeats runs, in milliseconds.
double median(const std::function<void()> &work)
{
    std::vector<double> times;
    for (int i = 0; i < repeats; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QTemporaryDir temp;
    const QString folder = temp.path() + QLatin1Char('/');
    TMagazine magazine;
    magazine.settings.set_ApplicationName(QStringLiteral("Benchmark"));
    magazine.custom.Add({QStringLiteral("issue"), QStringLiteral("1")});
    magazine.pages.resize(pageCount);
    for (int n = 0; n < pageCount; ++n)
        fillPage(magazine.pages[size_t(n)], folder, n);
    const QString document = folder + QStringLiteral("benchmark.xml");
    const QByteArray documentPath = QFile::encodeName(document);
    const QByteArray barePath = QFile::encodeName(folder + QStringLiteral("bare.xml"));

    // Saving is timed first, so the file exists for the load and the bare parse that follow.
    const double save = median([&] { SaveProjectDocument(document, magazine); });
    const double load = median([&] {
        TMagazine loaded;
        LoadProjectDocument(document, loaded);
        // A short load is reported on stderr but still timed.
        if (loaded.pages.size() != size_t(pageCount))
            std::fprintf(stderr, "pages went missing\n");
    });
    const double parse = median([&] {
        pugi::xml_document parsed;
        parsed.load_file(documentPath.constData());
    });
    // The bare write serializes a tree parsed once from our own saved file, so both writes produce
    // the same content. format_raw writes it without indentation.
    pugi::xml_document tree;
    tree.load_file(documentPath.constData());
    const double write = median([&] { tree.save_file(barePath.constData(), "", pugi::format_raw); });

    std::printf("project document: %d pages, %d objects, %.1f MB\n", pageCount, pageCount * 10,
                double(QFileInfo(document).size()) / 1e6);
    // A ratio of 1 means as fast as pugixml alone.
    std::printf("save  %8.2f ms   bare pugixml write %8.2f ms   ratio %.2f (goal <= 3)\n", save, write, save / write);
    std::printf("load  %8.2f ms   bare pugixml parse %8.2f ms   ratio %.2f (goal <= 3)\n", load, parse, load / parse);
    return 0;
}
