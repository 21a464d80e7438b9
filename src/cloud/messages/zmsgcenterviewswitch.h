#pragma once

#include <QJsonObject>
#include <QObject>
#include <QString>

/// Two switches of the message centre's entry in the main frame, from the signed-in user's view configuration: whether
/// the entry icon shows, and whether its red point may.
class ZMsgCenterViewSwitch : public QObject
{
    Q_OBJECT

public:
    ZMsgCenterViewSwitch(QObject *parent, const QString &entryKey, const QString &entryPointKey);

    bool isEntryEnable() const { return m_entryEnable; }
    bool isEntryPointEnable() const { return m_entryPointEnable; }

    void readUserMsgViewConfig();
    /// Reads the configuration again while an account is signed in.
    void reloadUserMsgViewConfig();
    void onMsgCenterSrvConnected();
    /// A configuration that the service pushed.
    void onMsgViewConfigChanged(const QJsonObject &config);
    void setEntryEnable(bool enable);
    void setEntryPointEnable(bool enable);

signals:
    void msgEntryEnableChanged(bool enable);
    void msgEntryPointEnableChanged(bool enable);

private:
    QString configKey(const QString &entryKey) const;
    void log(const char *method, const QString &message) const;

    bool m_entryEnable = true;
    bool m_entryPointEnable = true;
    const QString m_entryKey;
    const QString m_entryPointKey;
};
