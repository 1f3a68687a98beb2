// Helper of bench_pdf_conversion.sh:
//   bench_pdf_conversion photos FOLDER COUNT WIDTH HEIGHT  draws COUNT photo-like JPEGs photo1.jpg...
//   bench_pdf_conversion convert PDF DPI                   converts PDF as the program does (cache
//                                                          cleared first) and prints the page count
#include "import/uGhostscript.h"
#include "import/uTranslatePdf.h"
#include "model/uGlobal.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRadialGradient>
#include <QRandomGenerator>

#include <cstdio>

namespace
{

// Soft coloured blobs with grain: as costly to decode and render as a photograph.
void DrawPhoto(const QString &path, int width, int height, quint32 seed)
{
    // Seeding from the caller's number makes each picture repeatable, so the same seed draws the
    // same hue, blobs and grain on every run and timings compare like with like.
    QRandomGenerator random(seed);
    QImage image(width, height, QImage::Format_RGB32);
    // The background is one random hue at saturation 120 and value 160; the blobs are painted over
    // it.
    image.fill(QColor::fromHsv(int(random.bounded(360)), 120, 160));
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    // Forty radial gradients fade from a colour at alpha 200 in the centre to transparent at the
    // rim. A radius runs from 50 to 50 + width/2 - 1 pixels, e.g. 50 to 1049 for a width of 2000.
    for (int blob = 0; blob < 40; ++blob) {
        const QPointF centre(random.bounded(width), random.bounded(height));
        const qreal radius = 50 + random.bounded(width / 2);
        QRadialGradient gradient(centre, radius);
        gradient.setColorAt(0, QColor::fromHsv(int(random.bounded(360)), 60 + int(random.bounded(190)),
                                               80 + int(random.bounded(175)), 200));
        gradient.setColorAt(1, Qt::transparent);
        painter.setBrush(gradient);
        painter.drawEllipse(centre, radius, radius);
    }
    painter.end();
    // Grain is added only after the painter has ended. Each pixel gets one offset in -20..20 on
    // all three channels, clamped to 0..255, so a channel at 250 with grain +15 ends at 255.
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int grain = int(random.bounded(41)) - 20;
            const QRgb pixel = line[x];
            line[x] = qRgb(qBound(0, qRed(pixel) + grain, 255), qBound(0, qGreen(pixel) + grain, 255),
                           qBound(0, qBlue(pixel) + grain, 255));
        }
    }
    // Saved as JPEG at quality 85.
    image.save(path, "JPEG", 85);
}

int Photos(const QStringList &arguments)
{
    // The list comes from QCoreApplication::arguments(): index 1 is the mode, then folder, count,
    // width and height. main calls this only with exactly six entries.
    const QString folder = IncludeBackslash(arguments.at(2));
    const int count = arguments.at(3).toInt();
    // Files are numbered from 1, photo1.jpg to photoCOUNT.jpg, and photo n is drawn with seed n.
    for (int n = 1; n <= count; ++n)
        DrawPhoto(folder + QStringLiteral("photo%1.jpg").arg(n), arguments.at(4).toInt(),
                  arguments.at(5).toInt(), quint32(n));
    return 0;
}

int Convert(const QStringList &arguments)
{
    SetProgramFolder(QStringLiteral(PAGELARK_PROGRAM_DIR));
    TPdfTranslator translator(arguments.at(2), arguments.at(3).toInt(), true, SearchGhostscriptPath());
    try {
        // Only the number of translated pages is printed; an EPagelarkError from the translation
        // becomes a line on stderr and exit code 1.
        std::printf("%d pages\n", int(translator.TranslatePages().size()));
    } catch (const EPagelarkError &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    // Any other mode, or a wrong argument count for a mode, falls through to the usage line and
    // exit code 2.
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (mode == QLatin1String("photos") && argc == 6) {
        // Painting text-free pictures needs no display.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // The platform variable is set before this object is built, which is when Qt reads it.
        QGuiApplication app(argc, argv);
        return Photos(app.arguments());
    }
    if (mode == QLatin1String("convert") && argc == 4) {
        // Conversion paints nothing, so a QCoreApplication is enough.
        QCoreApplication app(argc, argv);
        return Convert(app.arguments());
    }
    std::fprintf(stderr, "usage: %s photos FOLDER COUNT WIDTH HEIGHT | convert PDF DPI\n", argv[0]);
    return 2;
}
