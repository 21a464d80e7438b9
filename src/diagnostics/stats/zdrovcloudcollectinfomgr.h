#pragma once

#include "zdrovexport.h"

#include "diagnostics/stats/zdrovcollectinfohelper.h"

#include <QHash>
#include <QObject>
#include <QStringList>

/// The id of the cloud user, which is kept once there is one.
QString cachedCloudUserId();

/// Statistics on logins, cloud documents, the start page and the PDF file association. Each operation posts nothing
/// without an application or its statistics service.
class ZDROV_EXPORT ZDrovCloudCollectInfoMgr : public QObject
{
    Q_OBJECT

public:
    explicit ZDrovCloudCollectInfoMgr(QObject *parent = nullptr);

    /// Whether the tab bars post their older events too; read once.
    static bool isLegacy2DcInfoCollectEnable();
    /// The statistics' name of where a cloud file was opened; empty for one without a name.
    static QString toDcOpenSrc(const QString &position);

    void setStartOpenTime(qint64 nanoseconds) { m_startOpenTime = nanoseconds; }
    qint64 getStartOpenTime() const { return m_startOpenTime; }

    /// The login of \a userId, as one of today or one carried over from an earlier day.
    void sendLoginReport(const QString &userId, bool today);
    void sendNativeLogin(const QString &source, const QString &buttonName);
    /// At most once a day and user, whether new documents are made in the cloud.
    void sendDocCreateCloudStatusInfo();
    void sendFileAssoInfo();
    void sendCooperationFileOpen(const QString &action);
    void sendCloudFileOpen(const QString &fileId, const QString &position, const QString &fileName,
                           ZDrovCollectInfoHelper::VIRTUAL_TYPE virtualType);
    void sendDownProhibitedFileOpen();
    /// The cloud service could not be reached: its notice was shown, or closed in the way that the first item says.
    void sendLumoCheckFailedCollectInfo(const QStringList &list);
    /// Still reported, unlike the start page's other events below.
    void sendStartPageCollectInfo(const QString &name, const QHash<QString, QString> &fields);
    void sendPdfCollectInfo(const QString &name, QHash<QString, QString> &fields, uint a, uint b);
    void SendPdfGeneralEvent(const QString &name, const QString &key, const QString &value);

    // No longer reported
    void sendPlexaMallInfo() {}
    void sendPlexaWidgetInfo() {}
    void sendStartPageSearchInfo() {}

private:
    static void post(const QString &name, const QHash<QString, QString> &fields);
    static bool shouldSendDocCreateCloudStatus();

    qint64 m_startOpenTime = 0;
};
