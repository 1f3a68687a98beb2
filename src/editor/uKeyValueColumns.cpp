/*
 * Keeps a two-column tree view's columns at 40 % and 60 % of its viewport by watching the
 * viewport's resize events. The helper is a child of the list, so it lasts as long as the list.
 */
#include "editor/uKeyValueColumns.h"

#include <QEvent>
#include <QTreeView>

namespace {

class TKeyValueColumns : public QObject
{
public:
    explicit TKeyValueColumns(QTreeView *list) : QObject(list), fList(list) { list->viewport()->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize)
            KeyValueListResize();
        return QObject::eventFilter(watched, event);
    }

private:
    // Integer division can leave a pixel over: a width of 301 gives 120 and 180.
    void KeyValueListResize()
    {
        const int width = fList->viewport()->width();
        fList->setColumnWidth(0, width * 40 / 100);
        fList->setColumnWidth(1, width * 60 / 100);
    }

    QTreeView *fList;
};

} // namespace

void KeepKeyValueColumns(QTreeView *list)
{
    new TKeyValueColumns(list);
}
