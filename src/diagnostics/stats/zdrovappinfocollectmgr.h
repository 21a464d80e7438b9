#pragma once

#include <QObject>

class ZDrovMainWindow;

/// Statistics on how windows and tabs are used during one run.
class ZDrovAppInfoCollectMgr : public QObject
{
    Q_OBJECT

public:
    explicit ZDrovAppInfoCollectMgr(QObject *parent = nullptr);

    /// Called when \a window is activated or deactivated, to time the page type that is in front.
    void updateCurrentPageType(ZDrovMainWindow *window);
    void closeActiveTiming();
    void sendAppSurviveInfo();
    void sendTabCoexistInfo();

    void postFileTagShow(const QString &type);
    void postFileTagTextLinkShow(const QString &type, const QString &tag);
    void postFileTagTextLinkClick(const QString &type, const QString &tag);
};
