#include "publish/uKeyTool.h"

#include "publish/uFindJre.h"
#include "model/uGlobal.h"
#include "model/uJob.h"
#include "model/uMessages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

namespace {

const QString keyToolJar = QStringLiteral("KeyTool.jar");
const QString exceptionWord = QStringLiteral("Exception");

// A tool's words as a detail of a message, with the passwords it was given blanked out: a message
// box or a log is no place for them.
QString MaskedOutput(QString output, std::initializer_list<QString> passwords)
{
    for (const QString &password : passwords)
        if (!password.isEmpty())
            output.replace(password, QStringLiteral("******"));
    return output.trimmed();
}

TCaptureResult listKeystore(const QString &name, const QString &password, TJobContext *job)
{
    return RunJar(keyToolJar,
                  {QStringLiteral("-list"), QStringLiteral("-keystore"), name, QStringLiteral("-storepass"), password},
                  job);
}

} // namespace

TKeyTool::TKeyTool() : fKeyRootPath(GetWorkingFolder() + QStringLiteral("Keys/"))
{
    QDir().mkpath(fKeyRootPath);
}

QString TKeyTool::DistinguishedName() const
{
    return QStringLiteral("CN = %1 OU = %2 O = %3 L = %4 ST = %5 C = %6 ")
        .arg(CreatorName, OrganizationalUnit, Organizational, CityOrLocality, StateOrProvince, CountryCode);
}

void TKeyTool::CreateKey(TJobContext *job)
{
    KeyName = FileNameWithoutExt(KeyPath).toLower();
    // The key tool writes the file but makes no folder; a folder it cannot make shows in its output.
    QDir().mkpath(QFileInfo(KeyPath).absolutePath());
    const bool existed = QFileInfo::exists(KeyPath);
    TCaptureResult result;
    try {
        result = RunJar(keyToolJar,
                        {QStringLiteral("-genkey"), QStringLiteral("-v"), QStringLiteral("-keystore"), KeyPath,
                         QStringLiteral("-alias"), KeyName, QStringLiteral("-keyalg"), QStringLiteral("RSA"),
                         QStringLiteral("-keysize"), QStringLiteral("2048"), QStringLiteral("-validity"),
                         QString::number(qint64(Validity) * 365), QStringLiteral("-keypass"), KeyPassword,
                         QStringLiteral("-storepass"), KeyPassword, QStringLiteral("-dname"), DistinguishedName()},
                        job);
    } catch (const ECancelled &) {
        // A tool ended halfway may leave a keystore that opens with nothing in it.
        if (!existed)
            QFile::remove(KeyPath);
        throw;
    }
    if (result.output.contains(exceptionWord))
        throw EPagelarkError(FormatMessage(64, MaskedOutput(result.output, {KeyPassword})));
}

void TKeyTool::GetKeyList(const QString &name, const QString &password, QStringList *keys, TJobContext *job) const
{
    if (!keys)
        return;
    QString output = listKeystore(name, password, job).output;
    output.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (const QString &line : SplitText(output, QStringLiteral("\n"), QLatin1Char('\\'), QStringLiteral("\""))) {
        const int comma = line.indexOf(QLatin1Char(','));
        if (comma >= 0)
            keys->append(line.left(comma));
    }
}

bool TKeyTool::ValidateStorePassword(const QString &name, const QString &password, TJobContext *job) const
{
    return !listKeystore(name, password, job).output.contains(exceptionWord);
}

bool TKeyTool::ValidateKeyPassword(const QString &name, const QString &password, const QString &key,
                                   const QString &keypass, TJobContext *job) const
{
    const TCaptureResult result =
        RunJar(keyToolJar, {QStringLiteral("-keypasswd"), QStringLiteral("-alias"), key, QStringLiteral("-keypass"),
                            keypass, QStringLiteral("-new"), keypass, QStringLiteral("-storepass"), password,
                            QStringLiteral("-keystore"), name},
               job);
    return !result.output.contains(exceptionWord);
}

TJarSigner::TJarSigner() : fToolPath(ToolFolder()) {}

bool TJarSigner::AlignmentSucceeded(int exitCode, const QString &output)
{
    return exitCode == 0 &&
           (output.contains(QStringLiteral("succesful")) || output.contains(QStringLiteral("successful")));
}

void TJarSigner::signApkFile(const QString &storeFile, const QString &storePassword, const QString &keyName,
                             const QString &keyPassword, const QString &apkFile, const QString &destApk,
                             TJobContext *job) const
{
    if (!QFileInfo::exists(apkFile))
        throw EPagelarkError(FormatMessage(93, apkFile));

    const TCaptureResult signing =
        RunJar(QStringLiteral("JarSigner.jar"),
               {QStringLiteral("-verbose"), QStringLiteral("-keystore"), storeFile, QStringLiteral("-storepass"),
                storePassword, QStringLiteral("-keypass"), keyPassword, apkFile, keyName},
               job);
    if (signing.output.contains(exceptionWord) || signing.output.contains(QStringLiteral("jarsigner")))
        throw EPagelarkError(FormatMessage(288, MaskedOutput(signing.output, {storePassword, keyPassword})));

    const QString zipalign = FindToolProgram(QStringLiteral("zipalign"));
    if (!zipalign.isEmpty()) {
        TRunOptions options;
        options.workingFolder = fToolPath;
        options.job = job;
        const TCaptureResult aligning = RunAndCapture(
            zipalign, {QStringLiteral("-f"), QStringLiteral("-v"), QStringLiteral("4"), apkFile, destApk}, options);
        if (!AlignmentSucceeded(aligning.exitCode, aligning.output))
            throw EPagelarkError(FormatMessage(128, apkFile, aligning.output));
    } else {
        if (QFileInfo::exists(destApk))
            QFile::remove(destApk);
        errno = 0;
        if (!QFile::copy(apkFile, destApk))
            throw EPagelarkError(FormatMessage(127, apkFile, destApk, errno));
    }
    QFile::remove(apkFile);
}
