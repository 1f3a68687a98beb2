#include "publish/uKeyTool.h"

#include "model/uGlobal.h"
#include "model/uJob.h"
#include "model/uMessages.h"
#include "model/uSafePaths.h"
#include "publish/uFindJre.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

const QString keyToolJar = QStringLiteral("KeyTool.jar");
const QString exceptionWord = QStringLiteral("Exception");

// A tool's words as a detail of a message, with the passwords it was given blanked out: a message
// box or a log is no place for them.
QString MaskedOutput(QString output, const QStringList &passwords)
{
    for (const QString &password : passwords)
        if (!password.isEmpty())
            output.replace(password, QStringLiteral("******"));
    return output.trimmed();
}

// The environment names the key tool ("-storepass:env NAME") and apksigner ("--ks-pass env:NAME")
// read passwords from: arguments are readable by every user in the process list.
const QString storePasswordName = QStringLiteral("PAGELARK_STOREPASS");
const QString keyPasswordName = QStringLiteral("PAGELARK_KEYPASS");
const QString newPasswordName = QStringLiteral("PAGELARK_NEWPASS");

QStringList passwordOption(const char *option, const QString &name)
{
    return {QLatin1String(option) + QStringLiteral(":env"), name};
}

QProcessEnvironment passwordEnvironment(std::initializer_list<std::pair<QString, QString>> passwords)
{
    QProcessEnvironment environment;
    for (const auto &[name, value] : passwords)
        environment.insert(name, value);
    return environment;
}

TCaptureResult listKeystore(const QString &name, const QString &password, TJobContext *job)
{
    return RunJar(keyToolJar,
                  QStringList{QStringLiteral("-list"), QStringLiteral("-keystore"), name} +
                      passwordOption("-storepass", storePasswordName),
                  job, passwordEnvironment({{storePasswordName, password}}));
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
    const bool existed = ExistsOrLink(KeyPath);
    TCaptureResult result;
    try {
        result = RunJar(
            keyToolJar,
            QStringList{QStringLiteral("-genkey"), QStringLiteral("-v"), QStringLiteral("-keystore"), KeyPath,
                        QStringLiteral("-alias"), KeyName, QStringLiteral("-keyalg"), QStringLiteral("RSA"),
                        QStringLiteral("-keysize"), QStringLiteral("2048"), QStringLiteral("-validity"),
                        QString::number(qint64(Validity) * 365)} +
                passwordOption("-keypass", keyPasswordName) + passwordOption("-storepass", storePasswordName) +
                QStringList{QStringLiteral("-dname"), DistinguishedName()},
            job, passwordEnvironment({{keyPasswordName, KeyPassword}, {storePasswordName, KeyPassword}}));
    } catch (const ECancelled &) {
        // A tool ended halfway may leave a keystore that opens with nothing in it.
        if (!existed)
            QFile::remove(KeyPath);
        throw;
    }
    // A keystore left empty or half written (a full disk) would block the next try as "exists".
    if (result.output.contains(exceptionWord) || result.exitCode != 0 || QFileInfo(KeyPath).size() == 0) {
        if (!existed)
            QFile::remove(KeyPath);
        throw EPagelarkError(FormatMessage(64, MaskedOutput(result.output, {KeyPassword})));
    }
}

bool TKeyTool::GetKeyList(const QString &name, const QString &password, QStringList *keys,
                          TJobContext *job) const
{
    if (!keys)
        return false;
    QString output = listKeystore(name, password, job).output;
    if (output.contains(exceptionWord))
        return false;
    output.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (const QString &line : SplitText(output, QStringLiteral("\n"), QLatin1Char('\\'), QStringLiteral("\""))) {
        const int comma = line.indexOf(QLatin1Char(','));
        if (comma >= 0)
            keys->append(line.left(comma));
    }
    return true;
}

bool TKeyTool::ValidateStorePassword(const QString &name, const QString &password, TJobContext *job) const
{
    return !listKeystore(name, password, job).output.contains(exceptionWord);
}

bool TKeyTool::ValidateKeyPassword(const QString &name, const QString &password, const QString &key,
                                   const QString &keypass, TJobContext *job) const
{
    const TCaptureResult result = RunJar(
        keyToolJar,
        QStringList{QStringLiteral("-keypasswd"), QStringLiteral("-alias"), key} +
            passwordOption("-keypass", keyPasswordName) + passwordOption("-new", newPasswordName) +
            passwordOption("-storepass", storePasswordName) + QStringList{QStringLiteral("-keystore"), name},
        job,
        passwordEnvironment({{keyPasswordName, keypass}, {newPasswordName, keypass}, {storePasswordName, password}}));
    return !result.output.contains(exceptionWord);
}

TJarSigner::TJarSigner() : fToolPath(ToolFolder()) {}

bool TJarSigner::AlignmentSucceeded(int exitCode, const QString &output)
{
    return exitCode == 0 &&
           (output.contains(QStringLiteral("succesful")) || output.contains(QStringLiteral("successful")));
}

QString TJarSigner::SignerFailureText(const QString &output, const QStringList &passwords)
{
    static const QRegularExpression stackFrame(QStringLiteral("^\\s+(at |\\.\\.\\. \\d+ more)"));
    QStringList lines;
    for (const QString &line : output.split(QLatin1Char('\n')))
        if (!stackFrame.match(line).hasMatch())
            lines << line;
    return MaskedOutput(lines.join(QLatin1Char('\n')), passwords);
}

void TJarSigner::alignPackage(const QString &zipalign, const QString &apkFile, const QString &aligned,
                              TJobContext *job) const
{
    // -p puts native libraries on page boundaries, which Android maps from the package in place.
    TRunOptions options;
    options.workingFolder = fToolPath;
    options.job = job;
    const TCaptureResult aligning =
        RunAndCapture(zipalign,
                      {QStringLiteral("-f"), QStringLiteral("-p"), QStringLiteral("-v"), QStringLiteral("4"),
                       apkFile, aligned},
                      options);
    if (!AlignmentSucceeded(aligning.exitCode, aligning.output))
        throw EPagelarkError(FormatMessage(128, apkFile, aligning.output));
}

void TJarSigner::signApkFile(const QString &storeFile, const QString &storePassword, const QString &keyName,
                             const QString &keyPassword, const QString &apkFile, const QString &destApk,
                             TJobContext *job, const std::function<void()> &signingStarts) const
{
    if (!QFileInfo::exists(apkFile))
        throw EPagelarkError(FormatMessage(93, apkFile));

    // Without alignment Android 11 and later refuse the package (its resource table must lie on a
    // 4-byte boundary), and apksigner does not align: both tools are needed.
    const QString zipalign = FindToolProgram(QStringLiteral("zipalign"));
    if (zipalign.isEmpty())
        throw EPagelarkError(FormatMessage(352));
    const QString signer = FindApkSignerJar();
    if (signer.isEmpty())
        throw EPagelarkError(FormatMessage(351));
    // v2 and v3 cover the whole file, so alignment comes first; apksigner keeps it. The aligned
    // copy goes however signing ends.
    const TPartialFile aligned(apkFile + QStringLiteral(".aligned"));
    alignPackage(zipalign, apkFile, aligned.path(), job);
    if (signingStarts)
        signingStarts();
    // Every scheme is asked for by name, as apksigner leaves v1 out by default for packages that
    // start at Android 7; v4 is off because it writes a file of its own beside the package, for
    // incremental installs only.
    const QStringList arguments = {
        QStringLiteral("sign"),
        QStringLiteral("--ks"), storeFile,
        QStringLiteral("--ks-key-alias"), keyName,
        QStringLiteral("--ks-pass"), QStringLiteral("env:") + storePasswordName,
        QStringLiteral("--key-pass"), QStringLiteral("env:") + keyPasswordName,
        QStringLiteral("--v1-signing-enabled"), QStringLiteral("true"),
        QStringLiteral("--v2-signing-enabled"), QStringLiteral("true"),
        QStringLiteral("--v3-signing-enabled"), QStringLiteral("true"),
        QStringLiteral("--v4-signing-enabled"), QStringLiteral("false"),
        QStringLiteral("--out"), destApk,
        aligned.path(),
    };
    TCaptureResult signing;
    try {
        signing = RunJar(signer, arguments, job,
                         passwordEnvironment({{storePasswordName, storePassword}, {keyPasswordName, keyPassword}}));
    } catch (const ECancelled &) {
        QFile::remove(destApk); // begun, never finished
        throw;
    }
    if (signing.exitCode != 0 || !QFileInfo::exists(destApk)) {
        // apksigner empties its output before it reads the package: what is left is no package.
        QFile::remove(destApk);
        throw EPagelarkError(
            FormatMessage(350, SignerFailureText(signing.output, {storePassword, keyPassword})));
    }
    QFile::remove(apkFile);
}
