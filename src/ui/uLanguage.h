// The interface language files that translate windows without a rebuild.
#pragma once

#include "model/uMessages.h"

#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>

// The interface file of a window: the program folder + "Language/" + the window's unit name + ".lng".
QString LanguageFileOf(const QObject *window);

// Applies an interface file (UTF-16LE lines "component.Property=value") to a window and its children.
// An integer property given a value that is no number throws EPagelarkError; earlier lines stay applied.
void ApplyLanguage(QObject *window, const QString &fileName = QString());

// Sets a property named as the window description names it (Caption, Hint, Items, Lines, Width...)
// from text. Unknown properties and kinds other than integer, text and lists are left alone.
void SetPropertyText(QObject *component, const QString &propertyName, const QString &value);

// The window library teaches SetPropertyText what only widgets have (tab captions, list items, sizes):
// a handler returns true when it took the assignment.
using TPropertyTextHandler = std::function<bool(QObject *, const QString &, const QString &)>;
void SetPropertyTextHandler(TPropertyTextHandler handler);

// The two ways the language files split their text, shared by the loader and its tests.
struct TLanguageLine {
    QString name;
    QString value;
};
// False for a line that gives no "name=value".
bool ParseLanguageLine(const QString &line, TLanguageLine &parsed);
