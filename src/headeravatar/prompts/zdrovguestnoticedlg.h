#pragma once

#include "dozovov/widgets/windowshape.h"

#include <QElapsedTimer>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <array>

class QColor;
class QPainter;
class ZDrovGuestNoticeContent;
class ZDrovPage;
class ZLiteButton;
class ZLiteLabel;

/// The popup that tells a user without an account what working as a guest means and invites them to sign in.
///
/// A main window keeps one, shows it after a delay pointing at its header avatar or at the start page's user
/// information, and hides it on page changes, on login and while a window of the suite that it would cover is open.
class ZDrovGuestNoticeDlg : public QWidget
{
    Q_OBJECT

public:
    /// Where a request came from; the values of ZDrovMainWindow::GuestNoticeSource.
    enum Source { StartPage = 0, HeaderAvatar = 1, OpenFile = 2, LoginClosed = 3 };

    explicit ZDrovGuestNoticeDlg(QWidget *anchor);

    void scheduleShow(int source, QWidget *anchor, bool popupMode);
    void scheduleHide(bool immediate);

    int source() const { return m_source; }
    QWidget *anchor() const { return m_anchor; }
    /// The millisecond delays of a request, as they are now.
    static int showDelay();

public slots:
    void onDelayShow();
    void onDelayHide();
    void onClose();
    void onLogin();
    void onLoginStatusChanged();
    void onSkinChanged();
    void on_centralArea_pageChanged(ZDrovPage *page);
    void onLoginForOverSea();

signals:
    void guestNoticeHide();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void buildNormalLayout();
    void buildCustomLayout();
    QWidget *makeCloseButton(int size);
    void popupAtAnchor();
    /// Places the notice beside its anchor, which it follows from there.
    void followAnchor();
    /// Moves the notice to where its top-left corner goes beside the anchor, \a beside, or as near as keeps its body
    /// whole on the anchor's screen: above the anchor where there is no room below, and along the edge, with the corner
    /// still pointing at the anchor.
    void placeBeside(QPoint beside);
    /// Hides a shown notice that a window of the suite's would conflict with; true when it did.
    bool conflictHide();
    void hideByRequest(bool immediate, bool pageChanged);
    QRect bodyRect() const;
    /// Where the pointing corner stands, above the body.
    QRect cornerRect() const;
    // The body with its border and the corner above it, as the notice shows them.
    void paintBody(QPainter *painter, const QColor &border, const QColor &background) const;
    /// The drop shadow, where a compositor can blend it; elsewhere the window is cut to the body and its corner.
    void applyShadow(int blur, const QColor &color, int offset);
    void updateShape();
    QString reportName() const;
    void reportClick(const QString &click) const;
    bool keepsOpenOnRequest() const { return m_source == OpenFile || m_source == LoginClosed; }

    QPointer<QWidget> m_anchor;
    ZLiteLabel *m_titleLabel = nullptr;
    ZLiteLabel *m_subtitleLabel = nullptr;
    ZLiteLabel *m_recommendLabel = nullptr;
    std::array<ZDrovGuestNoticeContent *, 5> m_rows{};
    ZLiteButton *m_loginButton = nullptr;
    QPoint m_followOffset;
    // How far the notice stands from where it would beside the anchor, to stay on the screen.
    QPoint m_screenShift;
    // The notice opens above its anchor, the corner below the body.
    bool m_above = false;
    // Where on the screen the corner stands, to point at the anchor from a notice moved along the edge.
    bool m_cornerAimed = false;
    int m_cornerAim = 0;
    zlite::PointerPlate m_pointerPlate;
    int m_source = StartPage;
    QPixmap m_cornerPixmap;
    QTimer m_showTimer;
    QTimer m_hideTimer;
    QElapsedTimer m_shownAt;
    QString m_confirmId;
    bool m_leaveKeepsOpen = true;
    bool m_popupMode = false;
    Qt::WindowFlags m_savedWindowFlags;
};

/// Whether a window that the guest notice must not cover is open: the suite's check of file associations, or the
/// account module's login window.
bool guestNoticeConflictWindowShown();
