#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QKeyEvent;
class QWidget;
class ZDrovMainWindow;

/// Makes a reminder tip, a small window that the shell shows beside a control by itself or for a resting pointer and
/// that takes no keys of its own, one that a screen reader hears and the keys reach. A screen reader hears the tip as
/// it shows: a notification named by its texts. With the keyboard aid, the next-region key (F6), in the tip's window
/// or in the document that the window shows, takes the keys into a tip that shows and has buttons or links, to the
/// first of them; Tab and the arrow keys go round them, Enter or Space presses one, and Escape dismisses the tip and
/// gives the keys back to where they were. The window stays active meanwhile, so that nothing that goes with its
/// deactivation goes.
///
/// A tip that stands beside a control, as a tab's pane stands under its tab, follows that control in the order of Tab:
/// with the keyboard aid, Tab on it, or on a control inside it, takes the keys into the tip that shows; Tab after the
/// tip's last button goes on to what follows the control, Shift+Tab before its first back to the control, and Escape
/// there gives the keys back to the control as it would have taken Escape itself.
///
/// A tip that shows without activating never takes the activation from the window that it stands beside, as
/// ZLiteNoticeWindow keeps it.
class ZReminderTip : public QObject
{
    Q_OBJECT

public:
    /// The control that a tip stands beside, null while it stands beside none.
    using Anchor = std::function<QWidget *()>;

    /// Once for each tip, before its first show; the helper is the tip's child. A tip that stands beside a control
    /// names it by \a anchor, whose window is then the tip's. A tip whose words the control's own description tells,
    /// as a tab's pane tells of its tab, is \a toldByAnchor: it is not heard as it shows while the control has the
    /// keys, the screen reader having just heard them there.
    static void offer(QWidget *tip, const Anchor &anchor = {}, bool toldByAnchor = false);
    /// Whether Tab on the control that \a tip stands beside takes the keys into it, as it does unless told otherwise. A
    /// pop-up that came by itself is no stop of Tab: the keys go on to what follows the control.
    static void setReachedByTab(QWidget *tip, bool reached);
    /// For a tip that shows and may have changed its texts, as a panel that turns its page: a screen reader hears it
    /// anew, named by the texts that it shows now, when they differ from those that it was named by.
    static void retell(QWidget *tip);
    /// Takes the keys into a tip that shows beside a control of \a window; whether one took them.
    static bool enterShown(const QWidget *window);
    /// Takes the keys into \a tip, which shows, from \a control, which opened it from the keys: Tab and Shift+Tab go
    /// round the tip's buttons and links, and the keys go back to the control at Escape or as the tip goes. Whether
    /// they went in.
    static bool takeKeysFrom(QWidget *tip, QWidget *control);
    /// Whether the keys are in \a tip, which then stays until they leave it, whatever its timers say.
    static bool hasKeys(const QWidget *tip);
    /// Whether Tab took the keys from \a control into a tip beside it: the control keeps the toolkit's focus meanwhile,
    /// but only the tip's button that has the keys shows a ring.
    static bool hasKeysFrom(const QWidget *control);

    bool eventFilter(QObject *watched, QEvent *event) override;

    /// The property that the tip's control holds true while the keys are on it.
    static constexpr char KeysProperty[] = "reminderTipKeys";

private:
    explicit ZReminderTip(QWidget *tip);

    QWidget *tip() const;
    /// What the keys can press in the tip: its buttons and links, in the order in which they stand.
    QList<QWidget *> controls() const;
    QWidget *ownerWindow() const;
    bool belongsTo(const QWidget *window) const;
    /// Whether \a receiver, which gets a key, is the control that the tip stands beside, or inside it, and has the
    /// keys.
    bool isAtAnchor(const QWidget *receiver) const;
    bool enter();
    /// As Tab does from \a opener.
    bool enterFrom(QWidget *opener);
    void leave();
    void dismiss();
    /// Gives the keys back to the control that Tab took them from, which a screen reader hears again, and hands it
    /// \a key, if any, as its own.
    void returnToOpener(const QKeyEvent *key);
    void moveTo(int index);
    /// Keeps the ring on the control that has the keys as the tip changes, or moves the keys on when it has gone.
    void followCurrent();
    bool handleKey(const QKeyEvent *event);
    /// Whether the tip has a new name.
    bool nameAfterTexts();
    void tellShown();
    /// Whether the screen reader has heard what the tip says as the keys reached its control.
    bool isToldAtAnchor() const;

    Anchor m_anchor;
    bool m_toldByAnchor = false;
    bool m_reachedByTab = true;
    QPointer<QWidget> m_ring;
    QPointer<ZDrovMainWindow> m_window;
    QPointer<QWidget> m_current;
    /// The control that Tab took the keys from, or that opened the tip from the keys; null when the region key took
    /// them.
    QPointer<QWidget> m_opener;
    /// The tip was opened from the keys at m_opener: Tab goes round the tip's own controls.
    bool m_openedFromKeys = false;
    bool m_entered = false;
    bool m_namedByTexts = false;
    /// A key handed to the opener passes the helper by.
    bool m_handingOn = false;
};
