#pragma once

#include <QPointer>
#include <QTimer>
#include <QVector>
#include <QWidget>

#include <functional>

/// Keeps a pop-up where it places itself beside an anchor, at the size that it takes for its content: a move or a
/// resize that the window system makes while it shows is put back, and a pop-up that the window system keeps elsewhere
/// while its anchor stays gives up. A busy window system reports places and sizes that the pop-up asked for after it
/// has moved on; such a report is answered by asking for the last place and size again, which is no put-back the first
/// time: a window system that answers with it again keeps the pop-up there.
class ZPopupPlacement
{
public:
    /// How often the pop-up goes back beside an anchor that stays where it is before it gives up, rather than take
    /// turns with a window manager that keeps it elsewhere.
    static constexpr int MaxReplacements = 8;

    /// Whether `anchor` shows inside a window on screen, so that there is a place beside it.
    static bool hasPlace(const QWidget *anchor);

    /// Places `popup` by `updatePosition`, noting where.
    void place(QWidget *popup, const std::function<void()> &updatePosition);
    /// After `event`, a move or a resize of `popup`: puts it back where `updatePosition` places it, at the size that
    /// it last took of itself, and says false when it should go, its anchor having no place or the window system
    /// keeping it elsewhere or at another size.
    bool hold(QWidget *popup, const QEvent *event, bool anchorHasPlace, const std::function<void()> &updatePosition);
    /// Counts the put-backs anew, as the pop-up shows or its anchor moves.
    void restartCount() { m_replacements = 0; }
    /// Once the pop-up has hidden, what it asked for before is no longer reported: a place where it stood then, which
    /// the window manager may give it again as it maps it, is put back like any other.
    void forgetRequests() { m_requested.clear(); }

private:
    /// How often the pop-up was put back since the count last began.
    int m_replacements = 0;
    bool m_placing = false;
    /// Where the pop-up last placed itself; a pop-up found elsewhere was moved by the window system.
    QPoint m_placedAt;
    /// The places and sizes it took of itself, the last at the end; the window system has yet to report some.
    QVector<QRect> m_requested;

    void noteRequest(const QRect &geometry);
    /// Whether `geometry` is that of a request before the last, which the window system reports late; it is then
    /// answered, with those before it, and a second report of it is the window system's own doing.
    bool takeEarlierReport(const QRect &geometry);
    /// Gives back to `popup` the size that it last asked for, if it has another; says whether it had.
    bool takeRequestedSize(QWidget *popup);
};

/// A pop-up that shows a while after it is asked to and hides a moment after it is told to, unless the pointer is on
/// it then or the keys are in it. While shown, it hides as soon as the application loses the activation.
class ZDelayShowWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int DefaultShowDelayMs = 1000;
    static constexpr int DefaultHideDelayMs = 100;
    explicit ZDelayShowWidget(QWidget *parent = nullptr);

    /// Where a pop-up of `size` goes whose place is `below` an anchor that covers `anchor` on the screen, `margin`
    /// being its shadow's, which lies around its box: there while the screen that holds the anchor holds it whole;
    /// where that screen's bottom would cut it, above the anchor with its box `gap` from it, if there is room; and
    /// moved sideways into the screen where a side of it would be cut. A window manager would otherwise keep it on
    /// the screen by a place of its own, which may lie over the anchor, or leave it cut.
    static QPoint placeOnScreen(const QRect &anchor, QPoint below, QSize size, int margin, int gap);

    /// A second call restarts the wait; a pending hide is dropped.
    virtual void delayShow();
    /// Drops a pending show.
    virtual void delayHide();
    virtual void nondelayShow();
    virtual void doShow();
    virtual void doHide();

    bool eventFilter(QObject *watched, QEvent *event) override;

    bool isShowPending() const { return m_showTimer.isActive(); }
    bool isHidePending() const { return m_hideTimer.isActive(); }

protected:
    virtual bool isCursorOver() = 0;
    virtual void initUi() = 0;
    /// False when there is nothing to show.
    virtual bool updateContent() = 0;
    virtual void updatePosition() = 0;

    /// Watches the application while the pop-up shows.
    void watchApplication();
    /// The widget the pop-up shows beside. The pop-up follows it when it or its window moves, and hides when it
    /// hides, changes its parent or goes, and when its window hides, is minimised or loses the activation to a window
    /// other than the pop-up; these also drop a pending show, a change of parent aside.
    void watchAnchor(QWidget *anchor);
    /// Whether the anchor shows inside a window on screen, so that there is a place beside it.
    bool anchorHasPlace() const;
    /// Places the pop-up at its anchor and shows it; without a place for it, it stays hidden.
    void showAtAnchor();
    /// Drops a pending show or hide and hides.
    void dismiss();

    /// However the pop-up comes to show, its window bringing it back with itself included, it stands beside its
    /// anchor, or goes again while the anchor has no place.
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    /// The window system may move the pop-up as it maps it, above all when a change of its content resizes it then;
    /// while shown, it goes back beside its anchor, or hides when the window system keeps it elsewhere.
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

protected slots:
    void onDelayShow();
    void onDelayHide();

private:
    QTimer m_showTimer;
    QTimer m_hideTimer;
    int m_showDelay = DefaultShowDelayMs;
    int m_hideDelay = DefaultHideDelayMs;
    QPointer<QWidget> m_anchor;
    QPointer<QWidget> m_anchorWindow;
    QMetaObject::Connection m_anchorGone;
    ZPopupPlacement m_placement;

    bool filterAnchorEvent(QObject *watched, QEvent *event);
    /// Places the pop-up at its anchor, noting where.
    void place();
    void holdPlace(const QEvent *event);
};
