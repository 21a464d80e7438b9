#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QVector>

class QWidget;
class ZDrovMainWindow;
class ZDrovSubPage;
class ZDrovTab;

/// Statistics on how windows and tabs are used during one run.
class ZDrovAppInfoCollectMgr : public QObject
{
    Q_OBJECT

public:
    explicit ZDrovAppInfoCollectMgr(QObject *parent = nullptr);

    /// Called when \a window is activated or deactivated, to time the page type that is in front.
    void updateCurrentPageType(ZDrovMainWindow *window);
    /// Gives a run in which the page type never changed its one interval.
    void closeActiveTiming();
    void sendAppSurviveInfo();
    /// Reports a day's largest numbers of tabs, at the first start of a later day.
    void sendTabCoexistInfo();

    void postFileTagShow(const QString &type);
    void postFileTagTextLinkShow(const QString &type, const QString &tag);
    void postFileTagTextLinkClick(const QString &type, const QString &tag);

protected slots:
    void onSubPageActive(ZDrovSubPage *subPage);
    void onSubPageAdd(ZDrovSubPage *subPage);
    void onMainWindowAdded(ZDrovMainWindow *window);
    void onTabDragBegin(const QWidget *tab);
    void onTabMoveFinished(ZDrovTab *tab);
    void onTabLockChanged(ZDrovTab *tab, bool locked);

private:
    struct ActiveTime
    {
        int type;
        qint64 seconds;
    };

    static constexpr int NoType = -1;
    static constexpr int NoIndex = -1;

    void switchCurrentType(int type);
    void accumulateActiveTime();
    QString activeTimeText() const;
    void updateTabMaxRecords();
    int indexInSendingBar(const QWidget *tab) const;

    /// The type of the page in front; none while another program is.
    int m_currentType = NoType;
    /// In the order in which the types first came to the front.
    QVector<ActiveTime> m_activeTimes;
    int m_maxWindowCount = 0;
    int m_subPageAddCount = 0;
    int m_lockCount = 0;
    int m_moveCount = 0;
    int m_maxTabs = 0;
    int m_maxLockedTabs = 0;
    int m_maxUnlockedTabs = 0;
    /// Where the tab that is being dragged came from.
    int m_dragIndex = NoIndex;
    QElapsedTimer m_lifeTime;
    QElapsedTimer m_interval;
};
