#pragma once

#include <QPoint>
#include <QPointer>
#include <QSize>

class ZDrovArdoSubPage;
class ZDrovMainWindow;
class ZDrovSubPage;
class ZDrovTabBar;

/// The steps that take a dragged tab into a new main window, which then follows the pointer. A tab bar runs them in
/// the order in which they stand here, with its own in between.
class TearOff
{
public:
    /// False while the documents are in a state that keeps every tab in its bar.
    static bool isAllowedNow();
    static bool isAllowedFor(const ZDrovSubPage *subPage);

    /// \a hotSpot is where the tab was grabbed, from its top-left corner.
    TearOff(ZDrovMainWindow *source, ZDrovSubPage *subPage, const QPoint &hotSpot);

    /// The new window, not shown yet. The other steps need one.
    ZDrovMainWindow *createWindow();
    void activateNeighbourIn(ZDrovTabBar *bar);
    void moveSubPage();
    /// The normal size of \a model less its dock, whose width the new window is to prefer.
    QSize sizeFrom(const ZDrovMainWindow *model) const;
    /// Shows the window at nominalPosition() and activates the moved content.
    void showMainWindow(const QSize &size);
    /// Moves the window and hands it to the window manager, which keeps it under the pointer until the release.
    void followPointerFrom(const QPoint &windowPosition);
    void report() const;

    /// Where the tab would have to be, and where the window goes when the tab's place in it is not known.
    QPoint tabPosition() const { return m_pointer - m_hotSpot; }
    QPoint nominalPosition() const;

private:
    void activateMovedSubPage();

    const QPointer<ZDrovMainWindow> m_source;
    const QPointer<ZDrovSubPage> m_subPage;
    const QPoint m_hotSpot;
    const QPoint m_pointer;
    QPointer<ZDrovMainWindow> m_window;
};

/// The sub page of \a window that shows the same document as \a subPage, if that is a document. A document that moves
/// without its page has one in each window until its process has answered.
ZDrovArdoSubPage *findArdoSubPage(ZDrovSubPage *subPage, const ZDrovMainWindow *window);
