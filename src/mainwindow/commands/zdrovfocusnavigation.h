#pragma once

#include "zdrovexport.h"

#include <QObject>

class QKeyEvent;
class ZDrovMainWindow;
class ZDrovPage;
class ZTabFocusChain;

/// In the accessibility keyboard mode, moves the focus through the header bar of its parent, a main window, and into
/// and out of the current page.
class ZDROV_EXPORT ZDrovFocusNavigation : public QObject
{
    Q_OBJECT

public:
    explicit ZDrovFocusNavigation(QWidget *parent);

    bool isFocusNavigateEnabled() const { return m_enabled; }
    void setFocusNavigateEnabled(bool enabled);
    /// Whether a hosted document window is navigating by itself.
    bool focusNavigateState() const { return m_documentNavigating; }
    bool setFocusNavigateState(bool navigating);
    void closeFocusNavigate();
    void focusCurrentTab();
    /// Whether the control that has the keys is one of the header bar's, as a tab or a caption button.
    bool headerHasFocus() const;
    void focusHeaderBarEdge(bool first);
    /// The first or the last Tab stop among a page's own controls, in the order of the focus chain; one that gives its
    /// focus to another is that other.
    static QWidget *pageEdgeControl(const QWidget *page, bool first);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    /// Null while the accessibility keyboard mode is off, which turns every operation off.
    ZDrovMainWindow *mainWindow() const;
    ZDrovPage *currentPage() const;
    ZTabFocusChain *headerChain() const;
    QWidget *focusWidgetInWindow() const;

    void focusByKeyboard(QWidget *widget, Qt::FocusReason reason);
    void returnToPage();
    void handleMousePress();
    bool handleKeyPress(QObject *watched, const QKeyEvent *event);
    void activateFocusWidget(QObject *watched, int key);
    bool navigateFocus(bool forward);
    void navigateIntoCurrentPage(int kind);
    void simulateClick(QWidget *widget);

    bool m_enabled = false;
    bool m_documentNavigating = false;
    bool m_simulatingClick = false;
    /// Whether it was this object that turned the window's focus frames on.
    bool m_ownsFocusFrames = false;
};
