// Acting in a modal window from a test, as a user would once it is up.
#pragma once

#include "ui/uFrmInputMemo.h"
#include "ui/uFrmProgress.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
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

// What a user answers in the modal windows that come up, in turn: a file name for a file dialog, the
// text for the text input dialog, a colour ("#rrggbb") for the colour dialog, or the button of a
// message box ("Yes", "No", "OK"); "Cancel" cancels any of them. The texts of the message boxes are
// noted.
class TAnswers : public QObject
{
public:
    QStringList answers;
    QStringList shownTexts;

    void start()
    {
        fTimer.setInterval(10);
        QObject::connect(&fTimer, &QTimer::timeout, this, [this] { answerNext(); });
        fTimer.start();
    }

private:
    void answerNext()
    {
        QWidget *modal = QApplication::activeModalWidget();
        // The progress window comes and goes by itself.
        if (!modal || qobject_cast<TfrmProgress *>(modal))
            return;
        // A window nobody expected is cancelled and noted, so the test fails instead of hanging.
        const bool expected = !answers.isEmpty();
        const QString answer = expected ? answers.takeFirst() : QStringLiteral("Cancel");
        if (!expected)
            shownTexts << QStringLiteral("unexpected window: ") + modal->metaObject()->className();
        const bool cancel = answer == QLatin1String("Cancel");
        if (auto *dialog = qobject_cast<QFileDialog *>(modal)) {
            if (cancel) {
                QMetaObject::invokeMethod(dialog, "reject");
                return;
            }
            dialog->setDirectory(QFileInfo(answer).absolutePath());
            if (auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
                name->setText(QFileInfo(answer).fileName());
            QMetaObject::invokeMethod(dialog, "accept");
        } else if (auto *input = qobject_cast<TfrmInputText *>(modal)) {
            if (!cancel)
                input->findChild<QPlainTextEdit *>()->setPlainText(answer);
            input->findChild<QPushButton *>(QLatin1String(cancel ? "btnCancel" : "btnOK"))->click();
        } else if (auto *colors = qobject_cast<QColorDialog *>(modal)) {
            if (!cancel)
                colors->setCurrentColor(QColor(answer));
            QMetaObject::invokeMethod(colors, cancel ? "reject" : "accept");
        } else if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            if (expected)
                shownTexts << box->text();
            const QMessageBox::StandardButton button = answer == QLatin1String("Yes")  ? QMessageBox::Yes
                                                       : answer == QLatin1String("No") ? QMessageBox::No
                                                       : answer == QLatin1String("OK") ? QMessageBox::Ok
                                                                                       : QMessageBox::Cancel;
            if (QAbstractButton *pressed = box->button(button))
                pressed->click();
            else
                box->reject();
        } else {
            QMetaObject::invokeMethod(modal, "reject");
        }
    }
    QTimer fTimer;
};
