#pragma once

#include <QObject>

class ZDrovSubPage;
class ZDrovTabBar;

/// Makes the tab of an activated sub page current: at once, or as soon as the sub page is visible.
class PendingActivation
{
public:
    explicit PendingActivation(ZDrovTabBar *bar);
    ~PendingActivation();
    Q_DISABLE_COPY_MOVE(PendingActivation)

    /// Does nothing unless \a subPage is the current one of the bar's window. Ends the wait for any other.
    void onSubPageActivated(ZDrovSubPage *subPage);

private:
    void showTabOf(ZDrovSubPage *subPage);

    ZDrovTabBar *const m_bar;
    const ZDrovSubPage *m_subPage = nullptr;
    QMetaObject::Connection m_wait;
};
