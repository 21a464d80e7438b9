#pragma once

#include <QObject>
#include <QVariantMap>

class ZDrovMainWindow;

/// The shell's side of the skin-centre module.
class ZDrovSkinCenterProxy : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    void showSkinCenterDlg(ZDrovMainWindow *mainWindow, const QString &page, const QString &source);
    void raiseSkinCenterDlg();
    void checkAppIcon(bool checkLast);
    /// The name of the application icon that the user chose last.
    QString getLastAppIcon();
    bool isSkinCenterDlgVisible();

    /// Empty when the skin centre is not available.
    QVariantMap getDrovTidyModeStatus();
    /// The name under which the skin centre knows a TidyModeSetting.
    QString getTidyModeSettingChangeType(int type) const;
    void informTidyModeSettingChange(const QString &name);
    void notifyStartpageOfficeNavEntryHideText(bool on);
    void notifyStartpageListCompactLayout(bool on);

signals:
    void sigNotifyApplyAppIconFinished(const QString &appIcon);
};
