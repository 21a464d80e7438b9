#pragma once

#include <QObject>

/// The shell's side of the options centre.
class ZDrovOptionCenterProxy : public QObject
{
    Q_OBJECT

public:
    explicit ZDrovOptionCenterProxy(QObject *parent = nullptr);

    bool openOptionPage(QWidget *parent, const QString &page, const QStringList &arguments);
    bool optionTabCloseByDblClick() const;
    bool defaultTabCloseByDblClick() const { return false; }

    void notifyGetAutoSaveGlobalSwitch(const QString &appName);
    void setAutoSaveGlobalSwitchByHalvern(bool enable);

signals:
    void backupDirChange(const QString &folder);
    void backupModeChange(int mode, int interval);
    void backupKeepCacheDaysChange(int days);
};
