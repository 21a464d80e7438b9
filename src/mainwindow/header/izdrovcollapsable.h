#pragma once

#include <QList>
#include <QSize>

class QWidget;

/// A widget of the header row that gives up room when the tabs need it. It is made of sub-controls, each named by a
/// positive number and either expanded or collapsed.
class IZDrovCollapsable
{
public:
    virtual ~IZDrovCollapsable() = default;

    /// Each call changes one sub-control.
    virtual void expand() = 0;
    virtual void collapse() = 0;

    virtual int expandedWidth() const = 0;
    virtual int collapsedWidth() const = 0;
    /// The width that expanding would take.
    virtual int expandableWidth() const = 0;
    /// The width that collapsing would free.
    virtual int collapsableWidth() const = 0;

    virtual QList<int> subControls() const = 0;
    virtual QList<int> expandedSubControls() const = 0;
    virtual QList<int> collapsedSubControls() const = 0;

    /// Whether the tab bars may collapse and expand the widget.
    virtual bool isCollapsableEnabled() const = 0;
    virtual void setCollapsableEnabled(bool enabled) = 0;

    virtual QWidget *toWidget() = 0;
    virtual const QWidget *toWidget() const = 0;
    virtual QSize subControlSizeHint(int id) const = 0;

protected:
    /// The sub-control to change next, or 0 for none.
    virtual int doExpand() = 0;
    virtual int doCollapse() = 0;
};
