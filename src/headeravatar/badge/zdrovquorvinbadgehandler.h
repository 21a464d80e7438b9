#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

#include <memory>

namespace zacctoutsdk {
struct ZPrivilegeInfo;
}

/// Which badge entries the operations platform has switched on.
struct BadgeSwitchConfig
{
    bool titleSwitch = false;
    bool startpageNewPanel = false;
    bool titleNewPanel = false;
    bool titleOldPanel = false;
    bool vipCircle = true;
};

/// One scene of the campaign configuration, as the operations platform sent it.
struct QuorvinSceneConfig
{
    QJsonObject object;
    QJsonValue avatar = QJsonValue(QJsonValue::Undefined);
    QJsonValue iconList = QJsonValue(QJsonValue::Undefined);
    QString mkKey;
};

/// The remote campaign configuration of the header bar's account area, and its show and click reports.
class ZDrovQuorvinBadgeHandler : public QObject
{
    Q_OBJECT

public:
    explicit ZDrovQuorvinBadgeHandler(QObject *parent = nullptr);
    ~ZDrovQuorvinBadgeHandler() override;

    void initConfig();
    bool isInitConfigFinished() const;
    const QJsonObject &getOverallConfig() const;
    const QuorvinSceneConfig &getTitleConfig() const;
    const QuorvinSceneConfig &getStartpageConfig() const;
    const BadgeSwitchConfig &getSwitchConfig() const;
    /// The avatar value of the title configuration.
    const QJsonValue &getAvatarConfig() const;
    /// The icon list of the title configuration.
    const QJsonValue &getBadgeConfig() const;
    const QString &getMkKey(bool title) const;
    void postAvatarCircleShowEvent(const QString &source, const QString &callFrom);
    void postBadgeShowEvent(const QString &source, const QString &callFrom);
    void postBadgeClickEvent(const QString &source, const QString &callFrom);

signals:
    void configUpdated();

private slots:
    void onLoginInfoChanged();
    void onAccountInfoReady();
    void onPrivilegeInfoChangedWithDetail(const QList<zacctoutsdk::ZPrivilegeInfo> &added,
                                          const QList<zacctoutsdk::ZPrivilegeInfo> &changed);

private:
    void initialRequest();
    void requestQuorvin();
    void handleTitleResponse(int code, const QString &message, const QMap<QString, QJsonObject> &scenes);
    void handleStartpageResponse(int code, const QString &message, const QMap<QString, QJsonObject> &scenes);
    void handleSwitchResponse(int code, const QString &message, const QMap<QString, QJsonObject> &scenes);
    static void parseSceneConfig(QuorvinSceneConfig &config, const QJsonObject &scene);
    void parseSwitchConfig(const QJsonObject &scene);
    void clearCachedConfig();
    QMap<QString, QString> report(const QString &type, const QString &source, const QString &callFrom) const;

    struct Private;
    std::unique_ptr<Private> d;
};
