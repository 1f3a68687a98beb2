// Finding Ghostscript: its root folder (the folder above bin/) by an automatic search or as set by hand.
#pragma once

#include <QString>

class TUser;

// The root of the "gs" on PATH when it lies in a bin/ folder, else the newest version folder under
// /opt/gs and then /usr/local/gs; empty when none. Never fails. Nothing caches it: callers search anew.
QString SearchGhostscriptPath();

// The newest root in parent + "gs/": entries named "gs<version>" (any letter case, returned in lower
// case); the version is the rest of the name from its third character as a decimal number, and only
// a version strictly greater than the best so far (starting at 0) is kept. Empty when none.
QString SearchGhostscriptFolder(const QString &parent);

// The console program's name when root + "/bin/" holds it ("gs"; the Windows names on Windows), else empty.
QString GhostscriptConsoleName(const QString &root);

// The console program to start: root + "/bin/" + its name; empty when root holds none.
QString GhostscriptProgram(const QString &root);

// The root in effect, without trailing '/': gsPath when gsPathType is 1, otherwise a fresh search.
QString CurrentGhostscriptRoot(const TUser &user);
