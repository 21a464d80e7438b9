#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

/// Keeps a notice, a window that shows beside another without the user asking for it (a tip, a pane, a bubble, a
/// toast) and so without activating (Qt::WA_ShowWithoutActivating, as it stands at each show; not a pop-up), from
/// taking the keys from the window that the user types in. The window manager is told that the notice takes no keys and
/// is offered none, so that neither a click in it nor the window manager's own choice activates it. One that activates
/// it all the same has the activation given back, with the server's time, to the window that the notice stands beside;
/// that window meanwhile hears nothing of the moment that it lacked the activation, so that nothing that goes with its
/// deactivation goes.
class ZLiteNoticeWindow : public QObject
{
    Q_OBJECT

public:
    /// The window that a notice stands beside, null while it stands beside none.
    using Owner = std::function<QWidget *()>;

    /// Once for each notice, before it shows; the helper is the notice's child. The notice stands beside
    /// \a owner's window, or else its parent's, or else the window that was active as it showed.
    static void keep(QWidget *notice, const Owner &owner = {});
    /// Whether \a window is a notice that this keeps from the keys.
    static bool isKept(const QWidget *window);

    ~ZLiteNoticeWindow() override;

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit ZLiteNoticeWindow(QWidget *notice, const Owner &owner);

    QWidget *notice() const;
    /// Whether it shows as a notice at the moment, as a window may change its flags.
    bool isNoticeNow() const;
    QWidget *ownerWindow() const;
    /// Set before the notice is mapped, which follows its show event.
    void refuseKeys();
    void giveActivationBack();
    /// The window that lent the activation has it again, or has lost it to another window.
    void endLending(bool returned);
    /// Whether the lender's activation event, which every window's events pass by while it lends, is kept from it.
    bool keepsFromLender(const QObject *watched, const QEvent *event);

    Owner m_owner;
    QPointer<QWidget> m_shownBeside;
    /// The window whose activation the notice holds until it has it back.
    QPointer<QWidget> m_lender;
    bool m_returned = false;
    QObject *m_lenderFilter = nullptr;
};
