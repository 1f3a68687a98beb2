// Build speed: a magazine of 1600 x 2000 JPEG pages with objects built into an APK by
// pagelark-cli build, against the bare tool chain on the same prepared folder (zip with the assets
// and resources.arsc stored, zipalign -p, apksigner with schemes v1, v2 and v3), in alternating
// rounds, with where the time goes.
// Goal: ours <= 1.25 x the bare chain. Run by bench_publish.sh, which keeps it away from the real
// home and temporary folders; not run by CTest.
//
// Usage: bench_publish WORK_DIR [PAGES] [ROUNDS] [THUMBNAIL_MODE]
#include "publish/uKeyTool.h"
#include "publish/uPublish.h"
#include "model/uCustomContent.h"
#include "model/uGlobal.h"
#include "model/uImageInfo.h"
#include "model/uProjectDocument.h"
#include "model/uMagazine.h"
#include "model/uMessages.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>

#include <algorithm>
#include <cstdio>
#include <map>

namespace
{

const QString password = QStringLiteral("907718");

// Fills the file with pseudo-random bytes seeded from its size, so the content is the same on each
// run and hardly compresses. qFatal ends the whole benchmark if the file cannot be opened.
void writeBytes(const QString &path, qsizetype size)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator noise{quint32(size)};
    for (char &byte : bytes)
        byte = char(noise.bounded(256));
    file.write(bytes);
}

// A page like a scanned magazine page: a photo-like picture (gradients and grain) under text.
void drawPage(const QString &path, int number)
{
    // The page number seeds the noise and picks both gradient hues. For page 12 these are 12*37 %
    // 360 = 84 and 12*53 % 360 = 276.
    QImage page(1600, 2000, QImage::Format_RGB32);
    QRandomGenerator noise{quint32(number)};
    QPainter painter(&page);
    QLinearGradient gradient(0, 0, 1600, 2000);
    gradient.setColorAt(0, QColor::fromHsv(number * 37 % 360, 120, 230));
    gradient.setColorAt(1, QColor::fromHsv(number * 53 % 360, 200, 90));
    painter.fillRect(page.rect(), gradient);
    // Four hundred rectangles, 10..119 pixels a side, at random positions. OR-ing 0xFF000000 into
    // the random colour makes each rectangle fully opaque.
    for (int i = 0; i < 400; ++i)
        painter.fillRect(noise.bounded(1600), noise.bounded(2000), noise.bounded(10, 120),
                         noise.bounded(10, 120), QColor::fromRgb(noise.generate() | 0xFF000000));
    painter.setPen(Qt::white);
    painter.setFont(QFont(QStringLiteral("DejaVu Serif"), 60));
    painter.drawText(QRect(80, 80, 1440, 200), Qt::AlignLeft,
                     QStringLiteral("Spring issue, page %1").arg(number));
    painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 22));
    for (int line = 0; line < 40; ++line)
        painter.drawText(
            80, 400 + line * 38,
            QStringLiteral("Words and pictures side by side, line %1 of page %2.").arg(line + 1).arg(number));
    painter.end();
    // A page that cannot be saved stops the benchmark.
    if (!page.save(path, "JPEG", 85))
        qFatal("cannot write %s", qPrintable(path));
}

// As for each pushed object, the returned pointer is into the page's stored copy and holds until
// the next push_back.
template <class T> T *place(TImageInfo &page, double left, double top)
{
    TEmbeddedInfo object{T()};
    object.set_parent_width(1600);
    object.set_parent_height(2000);
    object.setRect(QRectF(left, top, 300, 200));
    page.embeddedInfos().push_back(object);
    return page.embeddedInfos().back().template as<T>();
}

// The magazine: pages with a link and a text each, a picture on every second, a sound on every
// fifth, a video on every twentieth. Returns the project document's path.
QString makeMagazine(const QString &folder, int pages, int thumbnailMode)
{
    QDir().mkpath(folder);
    const QString picture = folder + QStringLiteral("picture.png");
    // One picture, sound and clip are written once, and every page that carries such an object
    // refers to the same file.
    QImage(300, 200, QImage::Format_RGB32).save(picture);
    writeBytes(folder + QStringLiteral("sound.mp3"), 200 * 1024);
    writeBytes(folder + QStringLiteral("clip.mp4"), 2 * 1024 * 1024);

    TMagazine magazine;
    TMagazineSettings &user = magazine.settings;
    user.set_ApplicationName(QStringLiteral("Bench Magazine"));
    user.set_PackagePrefix(QStringLiteral("com.vendrix.bench"));
    user.set_packageName(QStringLiteral("magazine"));
    user.set_VersionCode(3);
    user.set_VersionName(QStringLiteral("1.0.3"));
    user.set_createThumbnail(thumbnailMode);
    user.set_coverPath(GetProgramFolder() + QStringLiteral("default_cover.png"));
    // Pages are numbered from 1 and padded to three digits, so page 7 is page007.jpg.
    for (int n = 1; n <= pages; ++n) {
        const QString image = folder + QStringLiteral("page%1.jpg").arg(n, 3, 10, QLatin1Char('0'));
        // Pictures left from an earlier run in the same folder are reused, so only the first run
        // pays for drawing them in the "made in" time.
        if (!QFileInfo::exists(image))
            drawPage(image, n);
        TImageInfo &page = magazine.pages.emplace_back();
        page.set_resourceImage(image);
        page.set_resourceFile(image);
        page.set_searchText(QStringLiteral("page %1").arg(n));
        place<TLinkEmbeddedInfo>(page, 100, 1800)
            ->set_linkDest(QStringLiteral("https://example.com/%1").arg(n));
        place<TTextEmbeddedInfo>(page, 100, 100)->set_text(QStringLiteral("Page %1").arg(n));
        // Page 20 gets all five kinds of object, page 10 a link, text, picture and sound, and page
        // 3 only a link and a text.
        if (n % 2 == 0)
            place<TImageEmbeddedInfo>(page, 600, 600)->set_resourceFile(picture);
        if (n % 5 == 0)
            place<TAudioEmbeddedInfo>(page, 900, 900)
                ->set_resourceFile(folder + QStringLiteral("sound.mp3"));
        if (n % 20 == 0)
            place<TVideoEmbeddedInfo>(page, 200, 1200)
                ->set_resourceFile(folder + QStringLiteral("clip.mp4"));
    }
    // The project is saved next to its pictures, and the builder is handed this file.
    const QString document = folder + QStringLiteral("magazine.xml");
    SaveProjectDocument(document, magazine);
    return document;
}

// One line of a child's merged output, stamped with the milliseconds elapsed when it was read.
struct TTimedLine {
    qint64 at; // milliseconds since the start
    QString text;
};

// Runs a program to its end; the lines it prints with the time each arrived. Stops on failure.
QList<TTimedLine> runTimed(const QString &program, const QStringList &arguments, const QString &folder,
                           qint64 *total)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    // Merging stderr into stdout keeps both in one stream, in the order they were written.
    process.setProcessChannelMode(QProcess::MergedChannels);
    QList<TTimedLine> lines;
    // Each read line is stamped with the time it was read, not the time it was printed.
    const auto take = [&](qint64 at) {
        while (process.canReadLine())
            lines.append({at, QString::fromUtf8(process.readLine()).trimmed()});
    };
    QElapsedTimer clock;
    clock.start();
    process.start(program, arguments);
    // Polling with a 10 ms wait keeps each line's stamp within about 10 ms of its arrival, without
    // blocking until the process ends.
    while (process.state() != QProcess::NotRunning) {
        process.waitForReadyRead(10);
        take(clock.elapsed());
    }
    *total = clock.elapsed();
    // After the exit, any remaining whole lines are taken. A last line without a newline is then
    // picked up by readAll and stamped with the total.
    take(*total);
    const QString rest = QString::fromUtf8(process.readAll()).trimmed();
    if (!rest.isEmpty())
        lines.append({*total, rest});
    // A failure to start, a crash or a non-zero exit prints everything the program said, then
    // qFatal ends the whole benchmark.
    if (process.error() == QProcess::FailedToStart || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        for (const TTimedLine &line : lines)
            fprintf(stderr, "%s\n", qPrintable(line.text));
        qFatal("%s failed", qPrintable(CommandLineText(program, arguments)));
    }
    return lines;
}

// Sorts a copy. With an even count it takes the upper of the two middle values, e.g. index 2 of 4.
qint64 median(QList<qint64> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication application(argc, argv); // fonts for the page pictures
    const QStringList arguments = application.arguments();
    // Only the work folder is required.
    if (arguments.size() < 2) {
        fprintf(stderr, "usage: bench_publish WORK_DIR [PAGES] [ROUNDS] [THUMBNAIL_MODE]\n");
        return 2;
    }
    const QString work = IncludeBackslash(QDir(arguments.at(1)).absolutePath());
    // Defaults are 200 pages, 5 counted rounds and thumbnail mode 0.
    const int pages = arguments.value(2, QStringLiteral("200")).toInt();
    const int rounds = arguments.value(3, QStringLiteral("5")).toInt();
    // 0: a thumbnail made from every page (decoding each page picture), 1 and 2: none.
    const int thumbnailMode = arguments.value(4, QStringLiteral("0")).toInt();
    SetProgramFolder(QStringLiteral(PAGELARK_PROGRAM_DIR));
    LoadMessages(Messages, MessageCount - 1, QStringLiteral(PAGELARK_PROGRAM_DIR "Language/English.lng"),
                 QStringLiteral("Strings"));

    QElapsedTimer making;
    making.start();
    const QString document = makeMagazine(work + QStringLiteral("magazine/"), pages, thumbnailMode);
    // Only the page pictures in that folder are JPEG, so this sums the page picture data alone.
    qint64 pageBytes = 0;
    for (const QFileInfo &file :
         QDir(work + QStringLiteral("magazine/")).entryInfoList({QStringLiteral("*.jpg")}))
        pageBytes += file.size();
    printf(
        "Magazine: %d pages of 1600 x 2000 JPEG (%.1f MB) with objects, thumbnail mode %d, made in %.1f s\n",
        pages, pageBytes / 1048576.0, thumbnailMode, making.elapsed() / 1000.0);

    // The keystore is made only when missing; later runs sign with the same key.
    const QString keystore = work + QStringLiteral("bench.key");
    if (!QFileInfo::exists(keystore)) {
        TKeyTool keyTool;
        keyTool.KeyPath = keystore;
        keyTool.KeyPassword = password;
        keyTool.CreatorName = QStringLiteral("Vendrix");
        keyTool.CreateKey();
    }

    // Each round builds ours, then runs the bare chain on the folder our build zipped (our package
    // without its signature), so both meet the same load of the machine; round 0 warms the caches.
    const QString cli = QStringLiteral(PAGELARK_PROGRAM_DIR "pagelark-cli");
    const QString ourApk = work + QStringLiteral("ours.apk");
    const QString prepared = work + QStringLiteral("prepared/");
    const QString bareZip = work + QStringLiteral("bare-unsigned.apk");
    const QString bareAligned = work + QStringLiteral("bare-aligned.apk");
    const QString bareApk = work + QStringLiteral("bare.apk");
    // The password reaches apksigner through this variable, which its "env:BENCH_PASSWORD"
    // arguments name.
    qputenv("BENCH_PASSWORD", password.toUtf8());
    // The first name covers the time from the start of the build to its first step line.
    QStringList stepOrder{QStringLiteral("load the project document")};
    // pagelark-cli prints each step's text on a line of its own as the step starts.
    QStringList stepTexts;
    // An output line that equals one of these texts exactly marks where a step starts; other lines
    // are passed over.
    for (int step = 0; step < TPublish::ps_StepCount; ++step)
        stepTexts << TPublish::StepText(TPublish::TPublishStep(step));
    const QStringList bareOrder{QStringLiteral("zip (assets, resources.arsc stored)"),
                                QStringLiteral("zipalign -p"), QStringLiteral("apksigner (v1, v2, v3)")};
    std::map<QString, QList<qint64>> ourSteps, bareSteps;
    QList<qint64> ourTotals, bareTotals, ratios;
    // The loop runs rounds + 1 times, and round 0 is not recorded. The default of 5 gives six
    // builds, of which five are counted.
    for (int round = 0; round <= rounds; ++round) {
        qint64 ours = 0;
        const QList<TTimedLine> lines =
            runTimed(cli,
                     {QStringLiteral("build"), document, QStringLiteral("--out"), ourApk,
                      QStringLiteral("--keystore"), keystore, QStringLiteral("--storepass"), password},
                     work, &ours);
        // Only round 0 fills the prepared folder, by unzipping our package without META-INF, where
        // its signature files are. Later rounds reuse that folder.
        if (round == 0) {
            QDir(prepared).removeRecursively();
            QDir().mkpath(prepared);
            qint64 ignored = 0;
            runTimed(QStringLiteral("unzip"),
                     {QStringLiteral("-q"), ourApk, QStringLiteral("-x"), QStringLiteral("META-INF/*")},
                     prepared, &ignored);
        }
        // The old archive is removed so that zip makes a new one instead of updating it.
        QFile::remove(bareZip);
        qint64 storedZip = 0, deflatedZip = 0, align = 0, sign = 0;
        // The first call stores assets and resources.arsc uncompressed (-0). The second adds
        // everything else deflated, leaving those out, and both times count together as the zip
        // step.
        runTimed(QStringLiteral("zip"),
                 {QStringLiteral("-q"), QStringLiteral("-0"), QStringLiteral("-r"), bareZip,
                  QStringLiteral("assets"), QStringLiteral("resources.arsc")},
                 prepared, &storedZip);
        runTimed(QStringLiteral("zip"),
                 {QStringLiteral("-q"), QStringLiteral("-r"), bareZip, QStringLiteral("."),
                  QStringLiteral("-x"), QStringLiteral("assets/*"), QStringLiteral("resources.arsc")},
                 prepared, &deflatedZip);
        // -p 4 aligns entries to 4 bytes and page-aligns shared libraries; -f overwrites the
        // output left by the round before.
        runTimed(QStringLiteral("zipalign"),
                 {QStringLiteral("-f"), QStringLiteral("-p"), QStringLiteral("4"), bareZip, bareAligned},
                 work, &align);
        // Signs with schemes v1 to v3 and leaves v4 off, matching the chain described at the top.
        runTimed(QStringLiteral("apksigner"),
                 {QStringLiteral("sign"), QStringLiteral("--ks"), keystore, QStringLiteral("--ks-key-alias"),
                  QStringLiteral("bench"), QStringLiteral("--ks-pass"), QStringLiteral("env:BENCH_PASSWORD"),
                  QStringLiteral("--key-pass"), QStringLiteral("env:BENCH_PASSWORD"),
                  QStringLiteral("--v1-signing-enabled"), QStringLiteral("true"),
                  QStringLiteral("--v2-signing-enabled"), QStringLiteral("true"),
                  QStringLiteral("--v3-signing-enabled"), QStringLiteral("true"),
                  QStringLiteral("--v4-signing-enabled"), QStringLiteral("false"), QStringLiteral("--out"),
                  bareApk, bareAligned},
                 work, &sign);
        // Round 0 has still run the full chain, so disk and process caches are warm for the
        // counted rounds.
        if (round == 0)
            continue;

        // Each step line closes the step before it. With step lines at 300 and 1200 ms and a total
        // of 2000 ms, loading gets 300, the first step 900 and the second 800.
        qint64 previous = 0;
        QString name = stepOrder.first();
        for (const TTimedLine &line : lines) {
            if (!stepTexts.contains(line.text))
                continue;
            ourSteps[name] << line.at - previous;
            previous = line.at;
            name = line.text;
            if (!stepOrder.contains(name))
                stepOrder << name;
        }
        // The last step runs until the build process ends.
        ourSteps[name] << ours - previous;
        bareSteps[bareOrder[0]] << storedZip + deflatedZip;
        bareSteps[bareOrder[1]] << align;
        bareSteps[bareOrder[2]] << sign;
        const qint64 bare = storedZip + deflatedZip + align + sign;
        ourTotals << ours;
        bareTotals << bare;
        // Kept as whole thousandths in a qint64 list, e.g. 12500 ms against 10000 ms is stored as
        // 1250 and printed as 1.25.
        ratios << ours * 1000 / bare;
    }

    // The size is that of the package from the last round.
    printf("Package: %.1f MB; median of %d rounds after one warm-up, in seconds\n\n",
           QFileInfo(ourApk).size() / 1048576.0, rounds);
    printf("%-50s %8s   %-36s %8s\n", "pagelark-cli build", "", "bare tool chain", "");
    // The table has as many rows as the longer list. QStringList::value gives an empty string past
    // the end, which leaves that column blank.
    for (int i = 0; i < std::max(int(stepOrder.size()), int(bareOrder.size())); ++i) {
        const QString ours = stepOrder.value(i);
        const QString bare = bareOrder.value(i);
        printf("  %-48s %8s     %-34s %8s\n", qPrintable(ours),
               ours.isEmpty() ? "" : qPrintable(QString::number(median(ourSteps[ours]) / 1000.0, 'f', 3)),
               qPrintable(bare),
               bare.isEmpty() ? "" : qPrintable(QString::number(median(bareSteps[bare]) / 1000.0, 'f', 3)));
    }
    // Medians of the round totals, in seconds.
    const double ours = median(ourTotals) / 1000.0;
    const double bare = median(bareTotals) / 1000.0;
    printf("%-50s %8.3f   %-36s %8.3f\n", "total", ours, "total", bare);
    // The best round is the fastest one of each chain; the two best rounds may come from different
    // rounds.
    const double bestOurs = *std::min_element(ourTotals.begin(), ourTotals.end()) / 1000.0;
    const double bestBare = *std::min_element(bareTotals.begin(), bareTotals.end()) / 1000.0;
    printf("%-50s %8.3f   %-36s %8.3f\n", "best round", bestOurs, "best round", bestBare);
    // On a machine shared with other work the medians move with its load; the best rounds less so.
    printf("\nratio ours / bare: %.2f of the medians, %.2f of the best rounds, %.2f the median of the "
           "rounds' ratios (goal <= 1.25)\n",
           ours / bare, bestOurs / bestBare, median(ratios) / 1000.0);
    return 0;
}
