#pragma once

#include <QList>
#include <QObject>
#include <QStringList>

class QWidget;
class ZDrovOptionCenterProxyPrivate;
namespace zmultilang {
struct LanguageInfo;
}

/// The shell's one front door to the options centre: it opens the centre, answers its questions about the options
/// that the shell keeps (closing a tab by double click, the recent-file list, the template-store tab, the
/// individual-window mode, the language) and fronts the backup centre, the global auto-save switch, the sandbox and
/// the caches. One per process, made by the application on first use.
class ZDrovOptionCenterProxy : public QObject
{
    Q_OBJECT

public:
    explicit ZDrovOptionCenterProxy(QObject *parent = nullptr);
    ~ZDrovOptionCenterProxy() override;

    /// The web options centre, or the native options page of the parent's window, at a page. False only when the
    /// native page cannot be added.
    bool openOptionPage(QWidget *parent, const QString &page, const QStringList &arguments);
    void openBackupCenter();

    /// Synchronised with the account while one is signed in and the options follow it.
    bool optionTabCloseByDblClick() const;
    /// What the option is where no copy of it holds a value.
    static bool defaultTabCloseByDblClick() { return false; }
    void setOptionTabCloseByDblClick(bool enable);
    void setOptionsSyncData();

    bool optionHideRecentFilelist() const;
    void setOptionHideRecentFilelist(bool hide);

    bool isSupportPlexaTab() const;
    bool isPlexaTabShow() const;
    void setPlexaTabShow(bool show);

    bool isDocumentIndividualWinModeSupported() const;
    bool isDocumentIndividualWinEnabled() const;

    bool isSupportLanguageSetting() const;
    const zmultilang::LanguageInfo &getLanguageInfo(const QString &language) const;
    const QList<zmultilang::LanguageInfo> &getLanguageInfos() const;
    bool setLanguage(const QString &language);
    void restartApplication();

    /// The global auto-save switch.
    bool autoSaveGlobalSettingEnable() const;
    bool autoSaveGlobalSwitch() const;
    void setAutoSaveGlobalSwitch(bool enable);
    /// A document process set the switch.
    void setAutoSaveGlobalSwitchByHalvern(bool enable);
    /// A document process of that application asks for the switch.
    void notifyGetAutoSaveGlobalSwitch(const QString &appName);

    /// The sandbox (zdrovoptioncenterproxy_sandbox.cpp).
    bool isShowSandBoxEntry() const;
    bool optionSandBoxState() const;
    void setOptionSandBoxState(bool on);
    void initSandBoxEntryFromZLantrel();

    /// The caches. The temporary ones answer later through sigTemporaryCacheResult with the request's id.
    QString getOtherCacheSize() const;
    QString clearOtherCache();
    QString temporaryCacheSizeReqId() const;
    QString clearTemporaryCacheReqId();
    bool isAutoCleanCloudCacheEnable() const;
    void setAutoCleanCloudCacheEnable(bool enable);

public slots:
    /// Asks before the individual-window mode changes; true when the user agreed.
    bool showIndividualWinModeConfirmDialog(QWidget *parent, bool enable);

signals:
    /// The options centre announces these; the shell never does.
    void backupModeChange(int mode, int interval);
    void backupDirChange(const QString &folder);
    void backupKeepCacheDaysChange(int days);

    void tabCloseByDblClickOptionChange(bool enable);
    void sandBoxEntryVisibleChange(bool visible);
    void sig_setLanguageCancel();
    void sig_autoSaveGlobalSwitchDataChanged();
    void documentIndividualWinModeChanged(bool enable);
    void sigTemporaryCacheResult(const QString &requestId, const QString &result);

private:
    ZDrovOptionCenterProxyPrivate *const d;
};
