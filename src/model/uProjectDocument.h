// The project document: a magazine's configuration, cover, application texts, custom properties and
// pages with their objects in one XML file. Files are not copied: the document stores their paths,
// and a file missing at its stored path is looked for in the document's own folder.
#pragma once

#include "model/uImageInfoPool.h"

#include <QString>
#include <QStringList>

#include <functional>

class TCustomContent;
class TUser;

// Writes the whole document (objects marked deleted are left out). The file is replaced only by a
// complete document; throws EPagelarkError when it cannot be written.
void SaveProjectDocument(const QString &path, const TUser &user, const TCustomContent &custom,
                         const TImageInfoList &pages);

struct TLoadOptions {
    // For an imported package: a file that lies beside the document is taken from there even where
    // the stored path still exists, so the imported magazine uses its own copies.
    bool preferDocumentFolder = false;
    // Called before each page is read (index from 0, number of pages), for a window's progress text.
    std::function<void(int index, int count)> progress;
};

// Reads the document into the settings, the custom properties and the page registry (cleared first)
// and returns the pages in page order; pages whose image is found nowhere are left out. Without a
// "cover" element the cover settings, texts and custom properties stay as they are. A document that
// breaks the format throws EPagelarkError and changes nothing: no half-loaded magazine.
TImageInfoList LoadProjectDocument(const QString &path, TUser &user, TCustomContent &custom, TImageInfoPool &pool,
                                   const TLoadOptions &options = {});

// Writes applicationName into the saved document at path; false (nothing written) when the document
// has no project / config / ApplicationName.
bool UpdateDocumentName(const QString &path, const QString &applicationName);

// The project document of an extracted package: the last "*.xml" file of the folder by name; empty
// when there is none.
QString FindProjectDocument(const QString &folder);

// The names of the settings a project document stores, in document order.
QStringList ProjectDocumentSettings();
