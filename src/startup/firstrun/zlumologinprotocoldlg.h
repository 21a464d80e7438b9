#pragma once

#include "dozovov/widgets/zliteuidelayinit.h"

#include <QDialog>

/// The framed holder of the agreement text.
class ZLumoLoginProtocolFrame : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *event) override;
};

/// Asks, over the first main window, for acceptance of the licence agreement and the privacy policy.
class ZLumoLoginProtocolDlg : public ZLiteUiDelayInit<QDialog>
{
    Q_OBJECT

public:
    /// The answers to a prompt that asks whether the user really disagrees.
    enum ReminderAnswer { StillDisagree = 0, ReadAgain = 1, ReminderClosed = 3 };

    explicit ZLumoLoginProtocolDlg(QWidget *parent = nullptr);

    /// Names the dialog in the statistics; call it before the dialog shows.
    void setPrivacyStatName();

public slots:
    void onPrivateLinkClicked();
    void onServiceLinkClicked();
    void onOKButtonClicked();
    void onCancelButtonClicked();
    void onCancelDlgFinished(int answer);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void initUi() override;

private:
    QWidget *createTextFrame();
    QLayout *createLinkRow();
    QLayout *createButtonRow();

    QString m_pageName;
};
