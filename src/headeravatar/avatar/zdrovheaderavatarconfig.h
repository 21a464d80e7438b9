#pragma once

#include <QJsonObject>
#include <QObject>

/// How the operations team wants the logged-out account entry to look: a plain avatar with a login text or a
/// rectangle login button, its text and a login page. The remote configuration is stored once per object and read
/// back from the stored copy.
class ZDrovHeaderAvatarConfig : public QObject
{
    Q_OBJECT

public:
    enum EntranceStyle { PlainStyle = 0, RectangleButtonStyle = 1 };

    explicit ZDrovHeaderAvatarConfig(QObject *parent = nullptr);

    static QString usedModuleId();
    static int entranceStyle();
    static QString loginButtonText(int maximum);
    static QString loginUrl();

protected slots:
    void onLoginStyleVornChanged(qint64 projectId, qint64 moduleId);

private:
    static QJsonObject readLantrelItemObject(qint64 projectId, qint64 moduleId, qint64 *usedModuleId);
    static QJsonObject storedMainFrameEntry();
};
