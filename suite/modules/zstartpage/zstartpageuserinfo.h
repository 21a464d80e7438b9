#pragma once

#include <QWidget>

class QLabel;
class ZLiteButton;

/// The start page's account entry at its top right: "login now" for a guest, who signs in with a click, and the
/// account's picture and name once somebody is signed in. The main window anchors its sign-in notices to it by its
/// object name.
class ZStartPageUserInfo : public QWidget
{
    Q_OBJECT

public:
    explicit ZStartPageUserInfo(QWidget *parent);

private:
    void update();
    void signIn();

    ZLiteButton *const m_login;
    QLabel *const m_picture;
    QLabel *const m_name;
};
