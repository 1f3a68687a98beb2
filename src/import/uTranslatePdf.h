// PDF to page images: Ghostscript renders every page of a PDF into its cache folder as JPEG files,
// a complete cache is reused, and the worker thread TTranslateThread runs this for a window.
#pragma once

#include <QString>
#include <QStringList>
#include <QThread>

#include <atomic>
#include <functional>

// The Ghostscript arguments of one rendering process (the program name not included): safe mode,
// batch, crop box, anti-aliasing, interpolation, JPEG quality 80, the password, the resolution and
// the output pattern ("%d" is the page counter). firstPage > 0 limits the process to firstPage..lastPage.
QStringList GhostscriptArguments(const QString &password, int dpi, const QString &outputPattern,
                                 const QString &pdfFile, int firstPage = 0, int lastPage = 0);

// One conversion of one PDF. Used by the conversion window (through TTranslateThread) and by the
// command line; TranslatePages blocks, so a window runs it on a worker thread.
class TPdfTranslator
{
public:
    // Called on the converting thread while no password opens the PDF: password holds the text typed
    // last (empty at first) and receives the new one. false means the user gave up.
    using TPasswordAsker = std::function<bool(QString &password)>;
    // Called on the converting thread once the page count is known and then about every 100 ms:
    // current is the number of page images in the cache folder so far, count the PDF's pages.
    using TProgressReport = std::function<void(int current, int count)>;

    // ghostscriptRoot: the folder above Ghostscript's bin/ (CurrentGhostscriptRoot).
    TPdfTranslator(const QString &pdfFile, int dpi, bool clear, const QString &ghostscriptRoot);

    void setPasswordAsker(TPasswordAsker asker) { FpasswordAsker = std::move(asker); }
    void setProgressReport(TProgressReport report) { FprogressReport = std::move(report); }
    // How many Ghostscript processes share the pages, each over its own range; the number of cores
    // unless set.
    void setProcessCount(int count) { FprocessCount = qMax(1, count); }

    // The page images of the cache folder in page order (PdfPageImage names), rendered unless the
    // cache folder already holds one JPEG per page. Empty without a message when the file name is
    // empty or no such file exists, or the password prompt was given up; after Cancel, the pages
    // finished so far. Throws EPagelarkError with the text to show when the file is no PDF or is
    // damaged, Ghostscript is missing or cannot start, or Ghostscript wrote no page at all.
    QStringList TranslatePages();

    // From any thread: ends the Ghostscript processes of this conversion (no others) within about
    // 100 ms; TranslatePages then returns the complete pages written so far.
    void Cancel() { Fcancelled = true; }
    bool Cancelled() const { return Fcancelled; }

private:
    bool AskForPassword(QString &password);
    // Returns what Ghostscript printed, for the message when no page came out.
    QString Render(const QString &folder, const QString &password, int pageCount);
    void ReportProgress(int current, int count) const;

    QString FpdfFile;
    int Fdpi;
    bool Fclear;
    QString FghostscriptRoot;
    TPasswordAsker FpasswordAsker;
    TProgressReport FprogressReport;
    int FprocessCount;
    std::atomic<bool> Fcancelled{false};
};

// The worker of the conversion window: runs TranslatePages once started and fills imageList.
class TTranslateThread : public QThread
{
    Q_OBJECT
public:
    // imageList belongs to the caller and must outlive the thread; read it once Finished().
    TTranslateThread(const QString &pdfFile, int dpi, bool clear, const QString &ghostscriptRoot,
                     QStringList &imageList, QObject *parent = nullptr);
    // Cancels and waits for the end.
    ~TTranslateThread() override;

    // Set the password asker (and anything else) before start().
    TPdfTranslator &translator() { return Ftranslator; }
    // Set last, whatever the outcome.
    bool Finished() const { return FbFinish; }
    // The text of the failure that ended the work; empty when none. Read once Finished().
    const QString &errorText() const { return FerrorText; }
    void Cancel() { Ftranslator.Cancel(); }

signals:
    // Emitted on the worker thread; a window receives it queued on its own.
    void progress(int current, int count);

protected:
    void run() override;

private:
    TPdfTranslator Ftranslator;
    QStringList &FimageList;
    QString FerrorText;
    std::atomic<bool> FbFinish{false};
};
