// Keystores and keys through the key tool jar, and signing and aligning a package.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class TJobContext;

class TKeyTool
{
public:
    // Creates the working folder's "Keys/" when missing.
    TKeyTool();

    // Creates KeyPath, and its folder when missing, with one RSA key whose alias is the file's base
    // name in lower case and whose password is the store password. Throws EPagelarkError with the
    // tool's output on failure. The key tool takes a while to start: cancelling job ends it.
    void CreateKey(TJobContext *job = nullptr);
    // Appends the aliases of the keystore; false when the password does not open it (nothing that
    // looks like an alias is added then). Without a list to fill nothing is run.
    bool GetKeyList(const QString &name, const QString &password, QStringList *keys,
                    TJobContext *job = nullptr) const;
    bool ValidateStorePassword(const QString &name, const QString &password, TJobContext *job = nullptr) const;
    bool ValidateKeyPassword(const QString &name, const QString &password, const QString &key,
                             const QString &keypass, TJobContext *job = nullptr) const;

    // The distinguished name as the key tool jar takes it: "CN = a OU = b O = c L = d ST = e C = f ".
    QString DistinguishedName() const;
    QString KeyRootPath() const { return fKeyRootPath; }

    QString KeyPath, Organizational, OrganizationalUnit, CityOrLocality, StateOrProvince, CreatorName,
        KeyPassword, CountryCode, KeyName;
    int Validity = 25;

private:
    QString fKeyRootPath;
};

class TJarSigner
{
public:
    TJarSigner();
    // Aligns apkFile with zipalign, signs the result with APK Signature Schemes v1, v2 and v3
    // through apksigner into destApk (replacing it) and deletes apkFile and the aligned copy.
    // signingStarts, when given, is called between the two, for progress. Throws EPagelarkError
    // with the text to show on any failure, ECancelled when job was cancelled, and then destApk is
    // gone (apksigner may have begun it); passwords never reach a command line or that text.
    void signApkFile(const QString &storeFile, const QString &storePassword, const QString &keyName,
                     const QString &keyPassword, const QString &apkFile, const QString &destApk,
                     TJobContext *job = nullptr, const std::function<void()> &signingStarts = nullptr) const;
    // zipalign reports success in its last line; older builds spell it "succesful".
    static bool AlignmentSucceeded(int exitCode, const QString &output);
    // apksigner's output as a user reads it: each non-empty password masked, Java's stack frames
    // left out.
    static QString SignerFailureText(const QString &output, const QStringList &passwords);

private:
    // apkFile aligned into aligned, the package to sign.
    void alignPackage(const QString &zipalign, const QString &apkFile, const QString &aligned,
                      TJobContext *job) const;

    QString fToolPath;
};
