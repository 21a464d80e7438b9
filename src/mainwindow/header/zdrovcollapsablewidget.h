/*
 * Keeps the ids of the collapsed parts in one list and derives widths and visibility from it. The
 * visibility that callers ask for is stored apart from the collapse state, and the widget shows
 * only when it is wanted and some part is still expanded. While
 * ZDrovUtils::tabBarCommercialCollapsable() is off, requests to expand or collapse do nothing and
 * setVisible() goes straight to T.
 */
#pragma once

#include "izdrovcollapsable.h"
#include "util/settings/zdrovutils.h"
#include "zdrovcollapsablestaticprivate.h"

#include <QLayout>
#include <QWidget>

#include <utility>

/// Makes the widget class \a T collapsable. Unless a subclass divides it further, the whole widget is one sub-control,
/// so that collapsing hides it.
template <class T>
class ZDrovCollapsableWidget : public T, public IZDrovCollapsable
{
public:
    static constexpr int WholeWidget = 1;

    template <class... Arguments>
    explicit ZDrovCollapsableWidget(Arguments &&...arguments)
        : T(std::forward<Arguments>(arguments)...)
    {
        // The registry keeps a plain interface pointer, so the destructor has to take the entry
        // out again.
        ZDrovCollapsableStaticPrivate::registerCollapsable(this, this);
    }

    ~ZDrovCollapsableWidget() override { ZDrovCollapsableStaticPrivate::unregisterCollapsable(this); }

    void expand() override
    {
        if (!ZDrovUtils::tabBarCommercialCollapsable())
            return;
        // What expanding would gain is the full width less the expanded width. With one part 80
        // wide that is collapsed, this is 80 - 0 = 80, while collapsableWidth() is 80 - 80 = 0.
        if (expandableWidth() > 0) {
            if (m_collapsed.removeAll(doExpand()) > 0)
                applyCollapseState();
        } else if (m_wantedVisible && !T::isVisible() && m_collapsed.isEmpty()) {
            // Nothing is collapsed here, but a wanted widget is not visible, so its visibility is
            // applied once more.
            applyCollapseState();
        }
    }

    void collapse() override
    {
        if (!ZDrovUtils::tabBarCommercialCollapsable() || collapsableWidth() <= 0)
            return;
        const int id = doCollapse();
        // An id of zero or less collapses nothing, and an id already in the list is not added
        // twice.
        if (id <= 0 || m_collapsed.contains(id))
            return;
        m_collapsed.append(id);
        applyCollapseState();
    }

    int expandedWidth() const override { return widthHint(expandedSubControls()); }
    int collapsedWidth() const override { return widthHint(collapsedSubControls()); }
    int expandableWidth() const override { return widthHint(subControls()) - expandedWidth(); }
    int collapsableWidth() const override { return widthHint(subControls()) - collapsedWidth(); }

    QList<int> subControls() const override { return {WholeWidget}; }
    QList<int> collapsedSubControls() const override { return m_collapsed; }

    QList<int> expandedSubControls() const override
    {
        QList<int> expanded = subControls();
        for (int id : m_collapsed)
            expanded.removeAll(id);
        return expanded;
    }

    bool isCollapsableEnabled() const override { return m_collapsableEnabled; }
    void setCollapsableEnabled(bool enabled) override { m_collapsableEnabled = enabled; }

    QWidget *toWidget() override { return this; }
    const QWidget *toWidget() const override { return this; }
    QSize subControlSizeHint(int id) const override { return id == WholeWidget ? T::sizeHint() : QSize(); }

    /// A widget that is asked to show while it is collapsed stays hidden until it expands.
    void setVisible(bool visible) override
    {
        // m_wantedVisible starts as true, so a first show request gets through only because
        // isVisible() is still false.
        if (!ZDrovUtils::tabBarCommercialCollapsable()) {
            T::setVisible(visible);
        } else if (m_wantedVisible != visible || T::isVisible() != visible) {
            m_wantedVisible = visible;
            updateVisibility();
        }
    }

protected:
    int doExpand() override { return WholeWidget; }
    int doCollapse() override { return WholeWidget; }

private:
    bool hasExpandedSubControls() const { return !expandedSubControls().isEmpty(); }
    void updateVisibility() { T::setVisible(m_wantedVisible && hasExpandedSubControls()); }

    void applyCollapseState()
    {
        updateVisibility();
        T::adjustSize();
        T::updateGeometry();
        // A hidden widget asks no layout of its parent's, and the parent's layout may have a place to give it now.
        if (QWidget *parent = T::parentWidget(); parent && parent->layout())
            parent->layout()->invalidate();
    }

    int widthHint(const QList<int> &ids) const
    {
        int width = 0;
        for (int id : ids)
            width += subControlSizeHint(id).width();
        return width;
    }

    // Ids in the order in which they collapsed, each at most once.
    QList<int> m_collapsed;
    bool m_wantedVisible = true;
    // Handed out through isCollapsableEnabled(); expand() and collapse() act regardless of it.
    bool m_collapsableEnabled = true;
};
