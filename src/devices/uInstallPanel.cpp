/*
 * Builds the install report dock: a title row of its own with a close button, above a read-only
 * text area. AppendMessage adds a paragraph, scrolls to it and shows the panel, so every message
 * reopens a panel the user closed. messages returns the whole text.
 */
#include "devices/uInstallPanel.h"

#include "ui/uExtendDialogs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>

TInstallPanel::TInstallPanel(QWidget *parent) : QDockWidget(parent)
{
    setObjectName(QStringLiteral("pnlInstallApk"));
    setWindowTitle(QStringLiteral("Install application package"));
    // Fixed under the page area: it is a report, not a tool window to arrange.
    setFeatures(QDockWidget::NoDockWidgetFeatures);

    pnlApkTitle = Named(new QWidget(this), "pnlApkTitle");
    lblApkTitle = Named(new QLabel(windowTitle()), "lblApkTitle");
    btnCloseInstall = Named(new QToolButton, "btnCloseInstall");
    btnCloseInstall->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    btnCloseInstall->setToolTip(QStringLiteral("Close"));
    btnCloseInstall->setAccessibleName(btnCloseInstall->toolTip());
    btnCloseInstall->setAutoRaise(true);
    auto *titleRow = new QHBoxLayout(pnlApkTitle);
    titleRow->setContentsMargins(6, 2, 2, 2);
    titleRow->addWidget(lblApkTitle, 1);
    titleRow->addWidget(btnCloseInstall);
    // Replaces the dock's own title bar, so the only way to close it is btnCloseInstall.
    setTitleBarWidget(pnlApkTitle);
    // Closing only hides the panel; its text stays, and the next message shows it again below the
    // earlier ones.
    connect(btnCloseInstall, &QToolButton::clicked, this, &QWidget::hide);

    mmoInstallMessage = Named(new QPlainTextEdit(this), "mmoInstallMessage");
    mmoInstallMessage->setReadOnly(true);
    // Always visible, so the text width does not shift when the report outgrows the panel.
    mmoInstallMessage->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mmoInstallMessage->setAccessibleName(windowTitle());
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(16);
    mmoInstallMessage->setFont(font);
    mmoInstallMessage->setMinimumHeight(120);
    setWidget(mmoInstallMessage);
    // Hidden until the first message arrives.
    hide();
}

void TInstallPanel::AppendMessage(const QString &text)
{
    mmoInstallMessage->appendPlainText(text);
    // Scrolls to the bottom, so the newest line is in view even after the user scrolled up.
    mmoInstallMessage->verticalScrollBar()->setValue(mmoInstallMessage->verticalScrollBar()->maximum());
    show();
}

QString TInstallPanel::messages() const
{
    return mmoInstallMessage->toPlainText();
}
