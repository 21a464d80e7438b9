#pragma once

#include "mainwindow/zdrovmainwindow.h"
#include "restoring.h"
#include "tabrecords.h"
#include "workareastore.h"

#include <QMenu>
#include <QPointer>
#include <QTimer>

class ZDrovCloseHandler;
class ZDrovMenu;
class ZDrovSubPage;
class ZDrovTab;

/// Records the tabs of every main window, and opens them again after a crash. There is one work area, to which all
/// windows belong. The shell calls everything here by name.
class WorkAreaManager : public QObject
{
    Q_OBJECT

public:
    explicit WorkAreaManager(QObject *parent);

    // Windows
    Q_INVOKABLE void notifyMainWindowAdd(ZDrovMainWindow *window);
    Q_INVOKABLE void notifyOnMainWindowAboutToClose(ZDrovMainWindow *window);
    Q_INVOKABLE void notifyOnMainWindowClose(ZDrovMainWindow *window) { notifyOnMainWindowAboutToClose(window); }
    Q_INVOKABLE void notifyReCreateWorkArea(ZDrovMainWindow *window) { follow(window); }
    Q_INVOKABLE void notifyUpdateWorkArea(ZDrovMainWindow *window, const QString &) { saveWindow(window); }
    Q_INVOKABLE void notifySubPageAboutActive(ZDrovSubPage *subPage) { saveTab(subPage); }
    Q_INVOKABLE ZDrovWorkAreaData getWorkAreaData(ZDrovMainWindow *window) const;
    Q_INVOKABLE bool isDefaultWorkAreaWindow(ZDrovMainWindow *window) const { return isFollowed(window); }
    Q_INVOKABLE ZDrovCloseHandler *createMainWindowCloseHandler(ZDrovMainWindow *window);
    /// A launch without files has been handed over.
    Q_INVOKABLE void notifyNewDefaultWorkAreaWindow(bool);

    // Recovery
    Q_INVOKABLE bool notifyMainWindowRecover(ZDrovMainWindow *window);
    /// What would come back after a crash now.
    Q_INVOKABLE QStringList getAllRecoverFileList(int) const;
    Q_INVOKABLE int getAllRecoverFileCount(int *count) const;

    // The list of tabs
    Q_INVOKABLE QObject *notifyPopup(ZDrovMainWindow *window, const QRect &anchor);
    Q_INVOKABLE void notifyPopoff(ZDrovMainWindow *window);

    // These concern named work areas, their return after an orderly exit and the user's other devices, none of which
    // this module has.
    Q_INVOKABLE bool isAutoRecoverDefaultWorkArea() const { return false; }
    Q_INVOKABLE void setAutoRecoverDefaultWorkArea(bool) {}
    Q_INVOKABLE void notifyOnMainWindowAboutQueryClose(ZDrovMainWindow *) {}
    Q_INVOKABLE void addTabMenuPostInfo(ZDrovMenu *, ZDrovTab *, const QVariantMap &) {}
    Q_INVOKABLE void addTabMenuWorkAreaAction(ZDrovMenu *, ZDrovTab *, const QVariantMap &) {}
    Q_INVOKABLE bool checkSettingDataGroupId(const QString &) const { return true; }
    Q_INVOKABLE bool queryDocumentStatus(const QVariantMap &, QObject *, const QString &) { return false; }
    Q_INVOKABLE bool relayDocumentStatus(const QString &, const QVariantMap &, QObject *, const QString &,
                                         const QJsonObject &)
    {
        return false;
    }
    Q_INVOKABLE void notifyCommandLineChanged() {}
    Q_INVOKABLE void noitfyCommonCommandLineChanged() {}
    Q_INVOKABLE void notifyProcessStartupGuideLogin() {}
    Q_INVOKABLE void notifySettingsFileOverSize(const QString &, const qint64 &) {}

signals:
    void sigFileLabelMessageNotice(const QString &message);

private:
    bool isFollowed(ZDrovMainWindow *window) const { return window && m_windows.contains(window); }
    void follow(ZDrovMainWindow *window);
    void followSubPage(ZDrovSubPage *subPage);
    QVector<WindowRecord> records() const;
    /// Brings back the cloud documents of a crash that the first pass left, those of the account that the service has
    /// signed in once it has said so: into the windows that their records' other tabs came back in, else into \a first
    /// or new ones, the backups that no record names into \a window.
    void restoreCloudCopiesLater(const QVector<WindowRecord> &leftovers, QPointer<ZDrovMainWindow> first,
                                 QVector<RestoredWindow> windows, QPointer<ZDrovMainWindow> window);
    void scheduleSave() { m_saveTimer.start(); }
    // What changed, for the next save.
    void saveTab(const ZDrovSubPage *subPage);
    void saveSendingTab();
    void saveWindow(const ZDrovMainWindow *window);
    void saveAll();

    WorkAreaStore m_store;
    TabRecords m_tabs;
    QTimer m_saveTimer;
    /// Oldest first.
    QList<QPointer<ZDrovMainWindow>> m_windows;
    QPointer<QMenu> m_tabList;
    bool m_started = false;
};
