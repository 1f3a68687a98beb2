// The build command: a project document into a signed, aligned APK through the program's own
// build driver.
#include "publish/uKeyTool.h"
#include "publish/uPublish.h"
#include "cli/uCliArguments.h"
#include "cli/uCliCommands.h"
#include "cli/uCliMagazine.h"
#include "model/uProjectDocument.h"
#include "model/uMessages.h"

#include <QFileInfo>

namespace
{

QString required(const TCliArguments &arguments, const QString &name)
{
    const QString value = arguments.value(name);
    if (value.isEmpty())
        throw ECliUsage(QStringLiteral("The option --%1 is required.").arg(name));
    return value;
}

// 0 or 1 from the option, or fallback when it is not given.
int binaryOption(const TCliArguments &arguments, const QString &name, int fallback)
{
    if (!arguments.isSet(name))
        return fallback;
    const QString text = arguments.value(name);
    if (text != QLatin1String("0") && text != QLatin1String("1"))
        throw ECliUsage(QStringLiteral("--%1 takes 0 or 1, not \"%2\".").arg(name, text));
    return text.toInt();
}

// An icon the document names but that is gone is left blank, so the template's own picture stays,
// as the wizard offers the template's icon for it.
void dropMissingIcons(TUser &user, QTextStream &err)
{
    static const struct {
        const char *label;
        const QString &(TUser::*get)() const;
        void (TUser::*set)(const QString &);
    } icons[] = {
        {"loading icon", &TUser::loadingIcon, &TUser::set_loadingIcon},
        {"application icon", &TUser::applicationIcon, &TUser::set_applicationIcon},
        {"thumbnail icon", &TUser::thumbnailIcon, &TUser::set_thumbnailIcon},
    };
    for (const auto &icon : icons) {
        const QString path = (user.*icon.get)();
        if (path.trimmed().isEmpty() || QFileInfo::exists(path))
            continue;
        err << "The " << icon.label << ' ' << path << " does not exist; the template's own is used.\n";
        (user.*icon.set)(QString());
    }
}

} // namespace

void CliBuild(const TCliArguments &arguments, TCliOutput &output)
{
    arguments.expectPositional(1, 1);
    const QString destination = QFileInfo(required(arguments, QStringLiteral("out"))).absoluteFilePath();
    const QString keystore = QFileInfo(required(arguments, QStringLiteral("keystore"))).absoluteFilePath();
    const QString storePassword = required(arguments, QStringLiteral("storepass"));
    const bool newKeystore = arguments.isSet(QStringLiteral("new-keystore"));
    if (newKeystore &&
        (arguments.isSet(QStringLiteral("alias")) || arguments.isSet(QStringLiteral("keypass"))))
        throw ECliUsage(
            QStringLiteral("A new keystore's key is named after the keystore and uses its password: "
                           "--alias and --keypass do not go with --new-keystore."));

    TCliMagazine magazine;
    magazine.pages = LoadProjectDocument(QFileInfo(arguments.positional(0)).absoluteFilePath(), magazine.user,
                                         magazine.custom, magazine.pool);
    TUser &user = magazine.user;
    const int bookType = binaryOption(arguments, QStringLiteral("book-type"), user.magazineType());
    // Without advertising there is no publisher id, whatever the document holds.
    const QString publishId =
        bookType == 1 ? arguments.value(QStringLiteral("publish-id"), user.admobPublishId()) : QString();
    if (bookType == 1 && publishId.isEmpty())
        throw EPagelarkError(FormatMessage(78));
    user.set_adPosition(binaryOption(arguments, QStringLiteral("ad-position"), user.adPosition()));
    if (user.PackagePrefix().isEmpty())
        user.set_PackagePrefix(QStringLiteral("com.vendrix.magazine")); // what the wizard proposes
    dropMissingIcons(user, output.err);

    QString alias = arguments.value(QStringLiteral("alias"), FileNameWithoutExt(keystore).toLower());
    const QString keyPassword = arguments.value(QStringLiteral("keypass"), storePassword);
    if (newKeystore) {
        output.out << "Creating the keystore " << keystore << '\n';
        output.out.flush();
        TKeyTool keyTool;
        keyTool.KeyPath = keystore;
        keyTool.KeyPassword = storePassword;
        keyTool.CreatorName = QStringLiteral("Vendrix");
        keyTool.Validity = 25;
        keyTool.CreateKey();
        alias = keyTool.KeyName;
    }

    const std::unique_ptr<TCoverConfig> cover = MakeCoverConfig(user, magazine.custom);
    TPublish publish(magazine.pages, *cover, user);
    QObject::connect(&publish, &TPublish::stepStarted, [&output](int step, int count, const QString &text) {
        output.out << '[' << step + 1 << '/' << count << "] " << text << '\n';
        output.out.flush();
    });
    publish.PublishBook(keystore, storePassword, alias, keyPassword, destination, bookType, publishId);
    output.out << FormatMessage(66, destination) << '\n';
}
