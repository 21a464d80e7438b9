#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QStringList>

class ZDrovMainWindow;
class ZDrovSubPage;

/// Statistics on one main window, which is its parent: its life time, its tabs, and tabs moved in or out.
class ZDrovMainWindowInfoCollectMgr : public QObject
{
    Q_OBJECT

public:
    enum class MoveTrigger { Drag = 0, Menu = 1 };
    enum class MoveKind { Merge = 0, Split = 1 };

    explicit ZDrovMainWindowInfoCollectMgr(QObject *parent = nullptr);

    /// Notes the tabs for sendWindowSurviveInfo(), by which time they are closed.
    void collectTabList();
    void sendWindowSurviveInfo();
    void postTabMoveInfo(ZDrovMainWindow *from, ZDrovMainWindow *to, ZDrovSubPage *subPage, MoveTrigger trigger,
                         MoveKind kind);

private:
    QElapsedTimer m_lifeTime;
    QStringList m_tabList;
};
