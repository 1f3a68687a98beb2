// PDF to page images: Ghostscript renders every page of a PDF into its cache folder as JPEG files,
// and a complete cache is reused.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class TJobContext;

// The Ghostscript arguments of one rendering process (the program name not included): safe mode,
// batch, crop box, anti-aliasing, interpolation, JPEG quality 80, the password, the resolution and
// the output pattern ("%d" is the page counter). firstPage > 0 limits the process to firstPage..lastPage.
QStringList GhostscriptArguments(const QString &password, int dpi, const QString &outputPattern,
                                 const QString &pdfFile, int firstPage = 0, int lastPage = 0);

// One conversion of one PDF, used by the program's job and by the command line alike.
class TPdfTranslator
{
public:
    // Called on the converting thread while no password opens the PDF: password holds the text typed
    // last (empty at first) and receives the new one. false means the user gave up.
    using TPasswordAsker = std::function<bool(QString &password)>;

    // ghostscriptRoot: the folder above Ghostscript's bin/ (CurrentGhostscriptRoot).
    TPdfTranslator(const QString &pdfFile, int dpi, bool clear, const QString &ghostscriptRoot);

    void setPasswordAsker(TPasswordAsker asker) { FpasswordAsker = std::move(asker); }
    // How many Ghostscript processes share the pages, each over its own range; the number of cores
    // unless set.
    void setProcessCount(int count) { FprocessCount = qMax(1, count); }

    // The page images of the cache folder in page order (PdfPageImage names), rendered unless the
    // cache folder already holds one JPEG per page (or clear is set). Rendering goes into a folder of
    // its own that replaces the cache folder when done. Reports message 87 (page reached, page count)
    // about every 100 ms. Empty without a message when the file name is empty or no such file
    // exists, or the password prompt was given up. Cancelling ends the Ghostscript processes within
    // about 100 ms and returns the complete pages from the first on (item i is page i + 1), or none;
    // fewer than pageCount() then. Throws EPagelarkError with the text to show when the file is no
    // PDF or is damaged, Ghostscript is missing or cannot start, or Ghostscript wrote no page at all.
    QStringList TranslatePages(TJobContext *job = nullptr);
    // The page count of the PDF last translated; 0 before.
    int pageCount() const { return FpageCount; }
    // The message to show after a translation that returned pages (fewer than the PDF has, after a
    // cancel): which pages came; empty when every page came.
    QString CancelledText(int pagesReturned) const;

private:
    bool AskForPassword(QString &password, TJobContext *job);
    // Returns what Ghostscript printed, for the message when no page came out.
    QString Render(const QString &folder, const QString &password, int pageCount, TJobContext *job);

    QString FpdfFile;
    int Fdpi;
    bool Fclear;
    QString FghostscriptRoot;
    TPasswordAsker FpasswordAsker;
    int FprocessCount;
    int FpageCount = 0;
};
