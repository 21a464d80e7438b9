#pragma once

#include "dozovov/core/izaccessiblepress.h"

#include <QPoint>
#include <QWidget>

class QLabel;
class ZLiteButton;

/// The start page's account entry at its top right: "login now" for a guest, who signs in with a click, and the
/// account's picture and name once somebody is signed in, which a click, Enter or Space turn into the account panel.
/// The main window anchors its sign-in notices to it by its object name.
class ZStartPageUserInfo : public QWidget, public IZAccessiblePress
{
    Q_OBJECT

public:
    explicit ZStartPageUserInfo(QWidget *parent);

    /// A screen reader's press: the account panel, as Enter opens it, or for a guest the sign-in, as a click on the
    /// entry's button.
    bool canAccessiblePress() const override;
    void accessiblePress() override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void update();
    void signIn();
    bool isSignedIn() const;
    void showAccountPanel();
    void showAccountPanelByKeys();

    ZLiteButton *const m_login;
    QLabel *const m_picture;
    QLabel *const m_name;
    // The left button went down on the entry, and where the pointer has been since.
    bool m_pressed = false;
    QPoint m_pressedAt;
};
