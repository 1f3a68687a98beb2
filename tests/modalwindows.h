// Acting in a modal window from a test, as a user would once it is up.
#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

// Runs act on the next modal window of kind TWindow once it is the active one.
template <class TWindow> void WhenModal(std::function<void(TWindow *)> act)
{
    QTimer::singleShot(10, [act] {
        if (auto *window = qobject_cast<TWindow *>(QApplication::activeModalWidget()))
            act(window);
        else
            WhenModal<TWindow>(act);
    });
}
