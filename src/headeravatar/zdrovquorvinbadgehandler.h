#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QObject>

/// Which badge entries the operations platform has switched on.
struct BadgeSwitchConfig
{
    bool titleSwitch = false;
    bool startpageNewPanel = false;
    bool titleNewPanel = false;
    bool titleOldPanel = false;
    bool vipCircle = true;
};

/// The configuration of one scene of the operations platform.
struct QuorvinSceneConfig
{
    QJsonObject object;
    QJsonValue avatar;
    QJsonValue iconList;
    QString mkKey;
};

/// The remote configuration of the member badge in the header bar.
class ZDrovQuorvinBadgeHandler : public QObject
{
    Q_OBJECT

public:
    explicit ZDrovQuorvinBadgeHandler(QObject *parent = nullptr);

    void initConfig();
    bool isInitConfigFinished() const;
    const BadgeSwitchConfig &getSwitchConfig() const;
    /// The avatar value of the title configuration.
    const QJsonValue &getAvatarConfig() const;
    /// The icon list of the title configuration.
    const QJsonValue &getBadgeConfig() const;
    const QuorvinSceneConfig &getStartpageConfig() const;
    void postAvatarCircleShowEvent(const QString &source, const QString &callFrom);

signals:
    void configUpdated();
};
