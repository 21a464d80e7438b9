#pragma once

#include <QHash>
#include <QPointer>

class ZDrovTab;

/// The tabs that a bar has taken in, by address. It can tell how far the destruction of one has got.
class TabTable
{
public:
    enum State {
        Unknown = 0,
        LiveTab = 1,
        /// The tab's own destructor has run; it is still a widget.
        NoLongerTab = 2,
        Destroyed = 3,
    };

    void insert(QObject *tab) { m_tabs.insert(tab, tab); }
    void remove(const QObject *tab) { m_tabs.remove(tab); }

    State state(const QObject *object) const;
    /// Null unless the state is LiveTab.
    ZDrovTab *liveTab(const QObject *object) const;

private:
    QHash<const QObject *, QPointer<QObject>> m_tabs;
};
