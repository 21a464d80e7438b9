#pragma once

#include <QHash>
#include <QObject>

/// The id of the cloud user, which is kept once there is one.
QString cachedCloudUserId();

/// Statistics on logins, cloud documents and the start page.
class ZDrovCloudCollectInfoMgr : public QObject
{
    Q_OBJECT

public:
    explicit ZDrovCloudCollectInfoMgr(QObject *parent = nullptr);

    /// Whether the tab bars post their older events too.
    static bool isLegacy2DcInfoCollectEnable();

    void sendFileAssoInfo();
    void sendCooperationFileOpen(const QString &action);
    void sendStartPageCollectInfo(const QString &name, const QHash<QString, QString> &fields);

    // No longer reported
    void sendPlexaMallInfo() {}
    void sendPlexaWidgetInfo() {}
    void sendStartPageSearchInfo() {}
};
