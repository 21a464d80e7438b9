#pragma once

#include "zdrovworkarearecords.h"

#include <QObject>
#include <QPointer>
#include <QRect>

class ZDrovCloseHandler;
class ZDrovMainWindow;
class ZDrovMenu;
class ZDrovSubPage;
class ZDrovTab;

/// Forwards the shell's events and questions to the work-area plug-in. Without the plug-in every call does nothing
/// and gives a fixed answer, so that the shell works the same.
class ZDrovWorkAreaManagerProxy : public QObject
{
    Q_OBJECT

public:
    static ZDrovWorkAreaManagerProxy *instance();

    void init();
    void delayInit();
    bool isEnable() const { return m_enabled; }
    /// Whether this process was left out of the work areas, which another shell holds or which a start of its kind
    /// never holds, and so can bring back no window of a crash.
    bool isKeptOut() const { return m_keptOut; }
    bool isInitFinished() const { return m_initFinished; }
    /// Whether it has been decided if the work areas run in this process; not yet while they wait for the plug-ins.
    bool isDecided() const { return m_inited; }
    QVariant loadValue(const QString &key, const QVariant &defaultValue) const;
    void saveKeyValue(const QString &key, const QVariant &value);
    bool checkSettingDataGroupId(const QString &group);

    // Main windows
    ZDrovWorkAreaData getWorkAreaData(ZDrovMainWindow *window);
    bool isDefaultWorkAreaWindow(ZDrovMainWindow *window);
    void notifyMainWindowAdd(ZDrovMainWindow *window);
    void notifyNewDefaultWorkAreaWindow(bool flag);
    void notifyReCreateWorkArea(ZDrovMainWindow *window);
    void notifyUpdateWorkArea(ZDrovMainWindow *window, const QString &text);
    void notifySubPageAboutActive(ZDrovSubPage *subPage);
    ZDrovCloseHandler *createMainWindowCloseHandler(ZDrovMainWindow *window);
    void notifyOnMainWindowAboutQueryClose(ZDrovMainWindow *window);
    void notifyOnMainWindowAboutToClose(ZDrovMainWindow *window);
    void notifyOnMainWindowClose(ZDrovMainWindow *window);

    // Recovery
    bool RecoverMainWindow(ZDrovMainWindow *window);
    bool notifyMainWindowRecover(ZDrovMainWindow *window);
    bool getManualRecoverDone() const { return m_manualRecoverDone; }
    void setManualRecoverDone(bool done) { m_manualRecoverDone = done; }
    bool isAutoRecoverPage();
    void setAutoRecoverWorkArea(bool enable);
    int getAllRecoverFileCount(int *count);
    QStringList getAllRecoverFileList(int kind);
    bool hasCrash() const;
    void notifyOnCrash() {}

    // The plug-in's widgets and menu items
    QObject *popupWorkAreasWidget(ZDrovMainWindow *window, const QRect &anchor);
    void popoffWorkAreasWidget(ZDrovMainWindow *window);
    void addTabMenuPostInfo(ZDrovMenu *menu, ZDrovTab *tab, const QVariantMap &params);
    void addTabMenuWorkAreaAction(ZDrovMenu *menu, ZDrovTab *tab, const QVariantMap &params);

    // Documents. The plug-in answers by invoking \a method on \a receiver.
    bool queryDocumentStatus(const QVariantMap &document, QObject *receiver, const QString &method);
    bool relayDocumentStatus(const QString &action, const QVariantMap &document, QObject *receiver,
                             const QString &method, const QJsonObject &data);

    // Notices of the process
    void notifyCommandLineChanged();
    void notifyCommonCommandLineChanged();
    void notifyProcessStartupGuideLogin();
    void notifySettingsFileOverSize(const QString &fileName, qint64 size);

    // Where the last torn-off window was placed
    void setLastIndividualWinPos(const QPoint &pos, const QRect &workArea);
    bool hasLastIndividualWinPos();
    QPoint lastIndividualWinPos() const { return m_lastIndividualWinPos; }
    QRect lastIndividualWinWorkArea() const { return m_lastIndividualWinWorkArea; }

public slots:
    void term();

signals:
    void initFinished();
    /// It has been decided whether the work areas run in this process, also when that waited for the plug-ins.
    void decided();
    void firstMainwindowShownFinished();
    void sigFileLabelMessageNotice(const QString &message);

private slots:
    void onMainWindowAdded(ZDrovMainWindow *window);
    void onPluginsLoaded();
    void on_app_firstMainwindowShown(ZDrovMainWindow *window);

private:
    explicit ZDrovWorkAreaManagerProxy(QObject *parent);

    bool mayRunInThisProcess(bool sharesWithOtherProcess);
    /// Decides whether the work areas run in this process, and loads them when they do.
    void decide(bool supportTabManagerPanel, bool delayPanelEntry);
    /// The windows shown while the work areas waited for the plug-ins, which were announced to nobody.
    void announceWindowsShownMeanwhile();
    bool loadDll();
    void createManagerImpl();
    /// The plug-in's manager once it has been decided that it may be used; otherwise null.
    QObject *guardedManager();
    ZDrovMainWindow *emptyWorkAreaWindow(ZDrovMainWindow *preferred);

    QPointer<QObject> m_manager;
    bool m_inited = false;
    bool m_enabled = true;
    bool m_keptOut = false;
    bool m_initFinished = false;
    bool m_manualRecoverDone = false;
    QPoint m_lastIndividualWinPos;
    QRect m_lastIndividualWinWorkArea;
    qint64 m_lastIndividualWinPosTime = 0;
};
