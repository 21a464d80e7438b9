/*
 * Declares a header bar widget whose sizeHint() passes the current visibility of the user name on
 * to sizeHint(bool), so the size of either state can be asked for without switching to it.
 */
#pragma once

#include "mainwindow/header/zdrovcollapsablewidget.h"

/// The account entry of the header bar.
class ZDrovHeaderAvatar : public ZDrovCollapsableWidget<QWidget>
{
    Q_OBJECT

public:
    explicit ZDrovHeaderAvatar(QWidget *parent = nullptr);

    bool isLogin() const;
    bool isUserNameVisible() const;
    void setUserNameVisible(bool visible);

    QSize sizeHint() const override { return sizeHint(isUserNameVisible()); }
    QSize sizeHint(bool withText) const;

public slots:
    void onBadgeVisibilityChanged(bool visible);

signals:
    // With two overloads, a connect by member pointer must pick one with qOverload.
    void clicked(const QString &source);
    void clicked(const QPoint &pos, const QString &source);
    void sigHideLoginMenu();
    void userNameVisible(bool visible);
    void showGuestNotice(bool show, bool hideFlag, bool showFlag);
    void enterHeaderavatarShowAccountPanel();
};
