#pragma once

#include "zdrovexport.h"

#include <QFont>
#include <QObject>
#include <QPointer>
#include <QVariantMap>

class ZDrovMainWindow;

/// The shell's side of the skin-centre module, which it loads when that is first needed. Without the module the
/// operations do nothing and the answers are empty.
class ZDROV_EXPORT ZDrovSkinCenterProxy : public QObject
{
    Q_OBJECT

public:
    /// The name under which the module publishes its object.
    static constexpr char InstanceName[] = "__ZSkinCenterInstance__";

    explicit ZDrovSkinCenterProxy(QObject *parent = nullptr);

    // The dialog. The two questions and the reload never load the module.
    void showSkinCenterDlg(ZDrovMainWindow *mainWindow, const QString &source, const QString &page);
    void raiseSkinCenterDlg();
    bool isSkinCenterDlgVisible();
    bool isSkinCenterDlgVisibleTo(ZDrovMainWindow *mainWindow);
    void reloadSkinCenterContent();

    // Skins. Only the module knows what the texts mean.
    bool downloadSkin(const QString &first, const QString &second, const QString &third);
    void silentDownloadSkin();
    void updateCurrentSkin(const QString &first, const QString &second, const QString &third, const QString &fourth,
                           const QString &fifth);
    void revertSetting();
    void setStartpageSkinWidget(QWidget *widget);

    // The application's icon
    /// With \a checkLast, only if the user has chosen another icon than the normal one.
    void checkAppIcon(bool checkLast);
    /// The icon of the application's shortcut.
    static QString getCurrentAppIcon();
    /// The icon that the user chose last.
    static QString getLastAppIcon();
    void notifyApplyAppIconFinished(const QString &appIcon) { emit sigNotifyApplyAppIconFinished(appIcon); }
    void reportAppIconUsed();

    // Tidy mode
    QVariantMap getDrovTidyModeStatus();
    /// The name under which the skin centre knows a TidyModeSetting.
    QString getTidyModeSettingChangeType(int type) const;
    void informTidyModeSettingChange(const QString &name);

public slots:
    void notifyStartpageOfficeNavEntryHideText(bool on);
    void notifyStartpageListCompactLayout(bool on);
    void notifyStartpageCreatorsListHideMemberColor(bool on);
    /// \a type is a SkinCenterCommand.
    void processTidyModeChange(const int &type, const QVariantMap &args = {});

signals:
    void fontChanged(const QFont &font, qreal scale);
    void sigNotifyApplyAppIconFinished(const QString &appIcon);
    void sigStartpageOfficeNavEntryHideText(bool on);
    void sigStartpageListCompactLayout(bool on);
    void sigStartpageCreatorsListHideMemberColor(bool on);

private:
    void ensureSkinCenter();
    /// Calls the module if it is there already.
    template <typename... Arguments>
    void call(const char *method, Arguments &&...arguments);
    /// Loads it first.
    template <typename... Arguments>
    void forward(const char *method, Arguments &&...arguments);

    void on_firstMainwindowShown(ZDrovMainWindow *mainWindow);
    void on_pluginMgrLoaded();
    static bool isNeedReport();
    static QString getUserId();

    QPointer<QObject> m_skinCenter;
    /// The module is looked for only once.
    bool m_loaded = false;
};
