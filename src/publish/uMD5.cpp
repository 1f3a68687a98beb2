/*
 * Reads a file through Qt's MD5 hash and turns the 16-byte digest into lower-case hex for
 * comparison with stored digests, reporting unreadable files as EPagelarkError.
 */
#include "publish/uMD5.h"

#include "model/uGlobal.h"
#include "model/uMessages.h"

#include <QCryptographicHash>
#include <QFile>

QByteArray FileDigest(const QString &filePath)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        throw EPagelarkError(FormatMessage(261, filePath, file.errorString()));
    QCryptographicHash hash(QCryptographicHash::Md5);
    // Hashing streams straight from the open file, so a read error partway through still reaches
    // the user with the file's own error text.
    if (!hash.addData(&file))
        throw EPagelarkError(FormatMessage(261, filePath, file.errorString()));
    return hash.result();
}

QString DigestToHex(const QByteArray &digest)
{
    // toHex gives lower-case digits, so stored digests must be written in lower case to compare
    // equal.
    return QString::fromLatin1(digest.toHex());
}
