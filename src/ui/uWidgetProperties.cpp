/*
 * Teaches SetPropertyText the properties only widgets have. InstallWidgetPropertyText registers
 * setWidgetProperty as the handler, which covers tab captions, combo and list items, and size and
 * position. It returns false for everything else, so the Qt property lookup still runs. Number
 * text that is not an integer throws EPagelarkError.
 */
#include "ui/uWidgetProperties.h"

#include "model/uGlobal.h"
#include "model/uMessages.h"
#include "ui/uLanguage.h"

#include <QComboBox>
#include <QListWidget>
#include <QStackedWidget>
#include <QTabWidget>
#include <QWidget>

namespace {

int integerValue(const QString &value)
{
    bool ok = false;
    const int number = value.trimmed().toInt(&ok);
    if (!ok)
        throw EPagelarkError(FormatMessage(298, value));
    return number;
}

QTabWidget *tabWidgetOf(QWidget *page)
{
    // A tab page's parent is the tab widget's internal stack, whose parent is the tab widget; any
    // other parentage gives null.
    auto *stack = qobject_cast<QStackedWidget *>(page->parentWidget());
    return stack ? qobject_cast<QTabWidget *>(stack->parentWidget()) : nullptr;
}

bool setWidgetProperty(QObject *component, const QString &propertyName, const QString &value)
{
    auto *widget = qobject_cast<QWidget *>(component);
    if (!widget)
        return false;
    const QString name = propertyName.toLower();
    if (name == QLatin1String("caption")) {
        if (QTabWidget *tabs = tabWidgetOf(widget)) {
            // Here "||" becomes "\n", not the "\r\n" used for plain text properties. A widget that
            // is not a tab page returns false, so its own text or title property is set instead.
            tabs->setTabText(tabs->indexOf(widget), QString(value).replace(QStringLiteral("||"), QStringLiteral("\n")));
            return true;
        }
        return false;
    }
    if (name == QLatin1String("items")) {
        const QStringList items = SplitText(value, QStringLiteral("||"), QLatin1Char('\\'), QStringLiteral("\""));
        if (auto *combo = qobject_cast<QComboBox *>(widget)) {
            const int current = combo->currentIndex();
            combo->clear();
            combo->addItems(items);
            // The old selection is kept by index, clamped to the new count: index 4 with 3 new
            // items becomes 2, and no items gives -1.
            combo->setCurrentIndex(qMin(current, combo->count() - 1));
            return true;
        }
        if (auto *list = qobject_cast<QListWidget *>(widget)) {
            list->clear();
            list->addItems(items);
            return true;
        }
        return false;
    }
    if (name == QLatin1String("width")) {
        // Width, height, left and top each change one value of the geometry and keep the other.
        widget->resize(integerValue(value), widget->height());
        return true;
    }
    if (name == QLatin1String("height")) {
        widget->resize(widget->width(), integerValue(value));
        return true;
    }
    if (name == QLatin1String("left")) {
        widget->move(integerValue(value), widget->y());
        return true;
    }
    if (name == QLatin1String("top")) {
        widget->move(widget->x(), integerValue(value));
        return true;
    }
    return false;
}

} // namespace

void InstallWidgetPropertyText()
{
    SetPropertyTextHandler(setWidgetProperty);
}
