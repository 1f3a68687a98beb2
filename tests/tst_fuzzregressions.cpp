// The inputs the fuzz targets keep (their seeds and every crash they found) replayed through the
// same code: each document is refused or reads back the same, each package is refused without a
// trace or unpacks only inside its folder.
#include "fuzz/fuzzentries.h"

#include <QDirIterator>
#include <QtTest>

class TestFuzzRegressions : public QObject
{
    Q_OBJECT
private slots:
    void keptInputs_data();
    void keptInputs();
};

void TestFuzzRegressions::keptInputs_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("file");
    int count = 0;
    for (const char *target : {"fuzz_project_document", "fuzz_package"}) {
        QDirIterator inputs(QStringLiteral(PAGELARK_TEST_DATA "fuzz/") + QLatin1String(target), QDir::Files);
        while (inputs.hasNext()) {
            const QString file = inputs.next();
            QTest::newRow(qPrintable(QLatin1String(target) + QLatin1Char('/') + QFileInfo(file).fileName()))
                << QString::fromLatin1(target) << file;
            ++count;
        }
    }
    QVERIFY2(count > 0, "no kept fuzz inputs found");
}

void TestFuzzRegressions::keptInputs()
{
    QFETCH(QString, target);
    QFETCH(QString, file);
    QFile input(file);
    QVERIFY(input.open(QIODevice::ReadOnly));
    const QByteArray bytes = input.readAll();
    const auto *data = reinterpret_cast<const uint8_t *>(bytes.constData());
    if (target == QLatin1String("fuzz_project_document"))
        QVERIFY(fuzzing::projectDocument(data, size_t(bytes.size())));
    else
        QVERIFY(fuzzing::package(data, size_t(bytes.size())));
}

QTEST_GUILESS_MAIN(TestFuzzRegressions)
#include "tst_fuzzregressions.moc"
