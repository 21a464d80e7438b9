#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>

class DragPicture;
class ZDrovSubPage;
class ZDrovSubTabBarLayout;
class ZDrovTab;
class ZDrovTabAnim;
class ZTabFocusChain;

/// A row of tabs that the user can reorder by dragging, and pull out of the row.
class ZDrovSubTabBarBase : public QWidget
{
    Q_OBJECT

public:
    enum Kind { FixedArea = 1, MainArea = 2 };

    ZDrovSubTabBarBase(QWidget *parent, Kind kind);
    ~ZDrovSubTabBarBase() override;

    Kind kind() const { return m_kind; }

    // Hidden tabs count too, unless the name says otherwise.
    int count() const;
    QList<ZDrovTab *> tabs() const;
    ZDrovTab *tabAt(int index) const;
    int indexOf(QWidget *tab) const;
    ZDrovTab *findTab(const ZDrovSubPage *subPage) const;
    int visibleTabCount() const;
    /// -1 unless \a widget is a visible tab of the strip.
    int visibleIndexOf(QWidget *widget) const;
    /// A target outside the row is its end. False when there is no tab at \a from.
    bool moveTab(int from, int to);

    int availableWidth() const { return width() + extraWidth(); }
    /// The room beside the strip that its tabs may grow into.
    virtual int extraWidth() const { return 0; }
    void updateLayout();
    /// Gives \a tab this much more width than its neighbours would leave it, and takes it from any other; none with
    /// 0. False when nothing changed.
    bool widenTab(ZDrovTab *tab, int extra);

    /// Tears the tab at \a index off into a new main window. False when that is refused.
    virtual bool dragNewMainWindow(QMouseEvent *, int /*index*/) { return false; }

signals:
    void tabDragBegin(const QWidget *tab);
    void slideFinished();
    void countChanged();
    void tabMoveFinished(ZDrovTab *tab);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

    /// Takes the tab out of the row, and ends its drag.
    void takeTab(ZDrovTab *tab);
    /// Where in the pressed tab the pointer holds it.
    QPoint pressOffset() const { return m_pressOffset; }

    ZDrovSubTabBarLayout *const m_layout;

private slots:
    /// The picture has slid back into the tab's place.
    void onMovingTabRollBackFinished();

private:
    void beginTabMove();
    void dragTo(QMouseEvent *event);
    bool isTouchDrag() const;
    bool isPulledOut(const QPoint &globalPos, const QRect &followRect) const;
    void resetDragState();

    const Kind m_kind;
    ZTabFocusChain *const m_focusChain;
    std::unique_ptr<DragPicture> m_floatingImage;
    QPointer<ZDrovTab> m_pressedTab;
    QMetaObject::Connection m_pressedTabWatch;
    QPoint m_pressPos;
    QPoint m_pressOffset;
    /// On the screen; only its sides count.
    QRect m_dragBounds;
    bool m_dragStarted = false;
    ZDrovTabAnim *const m_rollBack;
};
