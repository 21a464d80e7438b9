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

    /// The login of \a userId, as one of today or one carried over from an earlier day.
    void sendLoginReport(const QString &userId, bool today);
    /// At most once a day and user, whether new documents are made in the cloud.
    void sendDocCreateCloudStatusInfo();
    void sendFileAssoInfo();
    void sendCooperationFileOpen(const QString &action);
    void sendStartPageCollectInfo(const QString &name, const QHash<QString, QString> &fields);

    // No longer reported
    void sendPlexaMallInfo() {}
    void sendPlexaWidgetInfo() {}
    void sendStartPageSearchInfo() {}
};
