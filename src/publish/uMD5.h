// MD5 digests of files, as the template code files are checked with.
#pragma once

#include <QByteArray>
#include <QString>

// MD5 of the whole file, 16 bytes. Throws EPagelarkError when the file cannot be read.
QByteArray FileDigest(const QString &filePath);
// 32 lower-case hexadecimal digits, high nibble first.
QString DigestToHex(const QByteArray &digest);
