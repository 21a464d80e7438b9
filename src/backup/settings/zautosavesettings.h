#pragma once

#include <QJsonObject>
#include <QObject>
#include <QVariantMap>

/// The keeper of the global auto-save switch: one choice per user, kept by the configuration service in the account's
/// data set "autosave_global_switch". It loads the choice when an account signs in, stores the user's new choice, and
/// tells the options centre and every running document process what the switch is now.
class ZAutoSaveSettings : public QObject
{
    Q_OBJECT

public:
    /// The user's choice as last loaded or set.
    enum SwitchState : qint32 { Unavailable = 0, On = 1, Off = 2 };

    explicit ZAutoSaveSettings(QObject *parent);

    /// Whether auto-save is on for the account signed in.
    bool getGlobalSwitch() const;
    /// Whether the feature is enabled for this run.
    bool globalSettingsEnabled() const { return m_globalSettingsEnable; }
    SwitchState switchState() const { return m_switchState; }

    void setGlobalSwitchByUser(bool on);
    /// A document process set the switch: the options centre hears of it too.
    void setGlobalSwitchByHalvern(bool on);
    /// A document process of that application asks for the switch.
    void notifyGetGlobalSwitch(const QString &app);

signals:
    /// What the document processes must know has changed.
    void sigGlobalSwitchOptionChanged();
    /// What the options centre shows has changed.
    void sigGlobalSwitchDataChanged();

public slots:
    void onGetOptionsSyncDataFinished(int errorCode, const QJsonObject &data, const QVariantMap &extra);
    void onSyncSwitchOpenFinished(bool ok);
    void onLumoConnected();
    void onCurrentAccountChanged();
    void onVornCfgInited();
    void onAppQuit();
    void onPluginMgrLoadFinished();

private:
    void doInit();
    void doInitAfterCanCheckCompatibility();
    void updateLantrelEnable();
    void initLantrelSwitch();
    void updateOptionsSyncData();
    void initSwitchByServer();
    void handleOptionData(const QJsonObject &data);
    void tryResetSwitchInfo();
    void notifyDataChanged2UI();
    void notifySwitchChanged2AllComponents();
    void notifySwitchChanged2Component(const QString &app);
    void reportGlobalSwitchState(SwitchState state) const;
    /// One log line: the step, the current account and the message.
    void log(const char *step, const QString &message = {}) const;

    SwitchState m_switchState = Unavailable;
    bool m_userHasClicked = false;
    bool m_switchOn = false;
    bool m_hasInited = false;
    bool m_hasInitLantrelEnable = false;
    bool m_globalSettingsEnable = false;
    bool m_lantrelEnable = false;
};
