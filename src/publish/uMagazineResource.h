// Template resource sets: the prepared Android app templates under the program folder's
// "Resources/", how to check and copy them, and the numbers the manifest edit needs.
#pragma once

#include <QString>

#include <vector>

struct TClassesInfo {
    int INFO_INDEX = 0;
    QString INFO_MD5;  // lower-case MD5 of the enciphered code file as stored
    QString INFO_FILE; // relative to the template root
};
using TClassesInfoList = std::vector<TClassesInfo>;

// The key every template's code file is enciphered with.
extern const QByteArray TemplateKey;

class TAppResource
{
public:
    explicit TAppResource(const QString &folder);
    virtual ~TAppResource() = default;

    QString getRootPath() const;
    // The template's folder name, as in the program's Resources folder.
    const QString &templateFolder() const { return fBookFolder; }
    // A fresh build-folder name: the template folder and ten digits from 1 to 8.
    QString BookFolder() const;
    bool ValidateClasses(int index) const;
    // Copies the template into destPath (which exists) and deciphers its code file to classes.dex.
    bool CopyResources(const QString &destPath, int index) const;
    static bool DecryptClasses(const QString &sourcePath, const QString &destinationPath);

    int PackageIndex() const { return fPackageIndex; }
    int AppIndex() const { return fAppIndex; }
    int ShowIndex() const { return fShowIndex; }
    int VersionNameIndex() const { return fVersionNameIndex; }
    int VersionCodePosition() const { return fVersionCodePosition; }

protected:
    TClassesInfo findEntry(int index) const;

    QString fResourceRoot;
    QString fBookFolder;
    TClassesInfoList fClasses;
    int fPackageIndex = 0;
    int fAppIndex = 0;
    int fShowIndex = 0;
    int fVersionNameIndex = 0;
    int fVersionCodePosition = 0;
};

// The template without advertising.
class TDadoDeveziveResource : public TAppResource
{
public:
    TDadoDeveziveResource();
};

// The template with an advertising banner.
class TDadoDeveziveAdMobResource : public TAppResource
{
public:
    TDadoDeveziveAdMobResource();
};
