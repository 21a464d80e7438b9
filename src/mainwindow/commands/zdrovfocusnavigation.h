#pragma once

#include <QObject>

/// In the accessibility keyboard mode, moves the focus through the header bar of its parent, a main window, and into
/// and out of the current page.
class ZDrovFocusNavigation : public QObject
{
    Q_OBJECT

public:
    explicit ZDrovFocusNavigation(QWidget *parent);

    bool isFocusNavigateEnabled() const;
    void setFocusNavigateEnabled(bool enabled);
    /// Whether a hosted document window is navigating by itself.
    bool focusNavigateState() const;
    bool setFocusNavigateState(bool navigating);
    void closeFocusNavigate();
    void focusCurrentTab();
    void focusHeaderBarEdge(bool first);
};
