// The project document: a magazine's configuration, cover, application texts, custom properties and
// pages with their objects in one XML file. Files are not copied: the document stores their paths,
// and a file missing at its stored path is looked for in the document's own folder.
#pragma once

#include "model/uMagazine.h"

#include <QString>
#include <QStringList>

class TJobContext;

// Writes the whole document. The file is replaced only by a complete document; throws
// EPagelarkError when it cannot be written.
void SaveProjectDocument(const QString &path, const TMagazine &magazine);

struct TLoadOptions {
    // For a document that came in a package: every path it stores names the file of that name in
    // the document's own folder and is relocated into packageFolder, where that folder will be; the
    // keystore and app paths of the exporting computer are dropped. Empty for a document of this
    // computer.
    QString packageFolder;
    // Progress (message 105 per page) and cancelling.
    TJobContext *job = nullptr;
};

struct TLoadReport {
    QStringList missingFiles; // files the document names that exist nowhere, each once
};

// Reads the document into magazine: its settings, custom properties and pages in page order. A file
// missing at its stored path is taken from the document's folder; one found nowhere keeps its stored
// path and is reported (its page or object stays). Without a "cover" element the cover settings,
// texts and custom properties stay as magazine holds them. A document that breaks the format throws
// EPagelarkError and changes nothing: no half-loaded magazine.
TLoadReport LoadProjectDocument(const QString &path, TMagazine &magazine, const TLoadOptions &options = {});

// Writes applicationName into the saved document at path; false (nothing written) when the document
// has no project / config / ApplicationName.
bool UpdateDocumentName(const QString &path, const QString &applicationName);

// The project document of an extracted package: the last "*.xml" file of the folder by name; empty
// when there is none.
QString FindProjectDocument(const QString &folder);

// The missing files of a load as one message (407), or empty when none is missing.
QString MissingFilesText(const TLoadReport &report);

// The names of the settings a project document stores, in document order.
QStringList ProjectDocumentSettings();
