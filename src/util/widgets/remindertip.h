#pragma once

#include <QObject>
#include <QPointer>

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
class ZReminderTip : public QObject
{
    Q_OBJECT

public:
    /// Once for each tip, before its first show; the helper is the tip's child.
    static void offer(QWidget *tip);
    /// For a tip that shows and may have changed its texts, as a panel that turns its page: a screen reader hears it
    /// anew, named by the texts that it shows now, when they differ from those that it was named by.
    static void retell(QWidget *tip);
    /// Takes the keys into a tip that shows beside a control of \a window; whether one took them.
    static bool enterShown(const QWidget *window);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit ZReminderTip(QWidget *tip);

    QWidget *tip() const;
    /// What the keys can press in the tip: its buttons and links, in the order in which they stand.
    QList<QWidget *> controls() const;
    QWidget *ownerWindow() const;
    bool belongsTo(const QWidget *window) const;
    bool enter();
    void leave();
    void dismiss();
    void moveTo(int index);
    /// Keeps the ring on the control that has the keys as the tip changes, or moves the keys on when it has gone.
    void followCurrent();
    bool handleKey(const QKeyEvent *event);
    /// Whether the tip has a new name.
    bool nameAfterTexts();
    void tellShown();

    QPointer<QWidget> m_ring;
    QPointer<ZDrovMainWindow> m_window;
    QPointer<QWidget> m_current;
    bool m_entered = false;
    bool m_namedByTexts = false;
};
