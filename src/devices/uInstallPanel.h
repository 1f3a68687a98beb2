// The install panel at the bottom of the main window: what each install is doing and what adb
// answered. It opens by itself when an install starts and stays until it is closed.
#pragma once

#include <QDockWidget>

class QLabel;
class QPlainTextEdit;
class QToolButton;

class TInstallPanel : public QDockWidget
{
    Q_OBJECT
public:
    explicit TInstallPanel(QWidget *parent = nullptr);

    // Adds a paragraph to the messages and shows the panel.
    void AppendMessage(const QString &text);
    QString messages() const;

    QWidget *pnlApkTitle;
    QLabel *lblApkTitle;
    QToolButton *btnCloseInstall;
    QPlainTextEdit *mmoInstallMessage;
};
