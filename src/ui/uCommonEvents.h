// Key filters of edit fields: each looks at a typed character and sets it to none to refuse it.
#pragma once

#include <QChar>

class QLineEdit;
class QObject;

void SignedNumberKeyFilter(QLineEdit *edit, QChar &key);
void UnsignedNumberKeyFilter(QLineEdit *edit, QChar &key);
void DecimalKeyFilter(QLineEdit *edit, QChar &key);
// The two name filters show why a character was refused.
void FileNameKeyFilter(QLineEdit *edit, QChar &key);
void PathCharKeyFilter(QLineEdit *edit, QChar &key);

using TKeyFilter = void (*)(QLineEdit *, QChar &);
// Runs filter on every character typed into edit; the filter object is owned by edit.
void InstallKeyFilter(QLineEdit *edit, TKeyFilter filter);
