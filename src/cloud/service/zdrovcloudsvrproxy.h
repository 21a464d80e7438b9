#pragma once

#include "zdrovexport.h"

#include "dozovov/account/zcloudsvrproxy.h"

#include <QMap>

class ZDrovMainWindow;
class ZDrovTab;

/// The shell's proxy of the cloud-service process: its own named calls and reactions on top of the channel, and the
/// way to the dialogs of the cloud module.
class ZDrovCloudSvrProxy : public ZCloudSvrProxy
{
    Q_OBJECT

public:
    enum class AdType { None = 0, Share = 2 };

    explicit ZDrovCloudSvrProxy(QObject *parent = nullptr);

    /// Asks the service to start its diagnosis tool; false when it does not.
    ZDROV_EXPORT bool startDiagnosis(int mode, const QString &scene, int &result, const QString &title);

    // The cloud-service process
    void initDrovLumoIpc();
    void startLumoProcess(const QString &arguments, bool force);
    /// The generic call into the process. The reply is not awaited.
    void lumoIpcCall(const QString &method, const QMap<QString, QString> &arguments);
    void showLumoErrNotice(QWidget *parent, bool failed);
    void showLumoErrNoticeWithSource(QWidget *parent, bool failed, const QString &source);

    // Login and membership
    void login(AdType type, const QString &source, const QString &detail);
    void logout(const QString &source);
    void addForceLoginShowToastTask();
    void showForceLoginModalWindow(const QString &source, bool flag);
    void updateVipLoginGuideActiveDeviceInfo();
    /// \a beforeShow, which may be null, runs just before the guide shows.
    void showNewGuide(void (*)());

    // Workspaces. Status requests are held back while a block exists.
    void addRequestWorkspaceStatusBlock();
    void releaseRequestWorkspaceStatusBlock();

    // What the user does in the main windows
    void respondToPageOrDocSwitched(ZDrovMainWindow *window, const QString &fromApp, const QString &toApp);
    void respondToStartPageTobeSwitchedOut(ZDrovMainWindow *window);
    void openVirtualCloudDisk(const QString &userId, const QString &fileId, const QString &cloudPath,
                              const QString &entryTag, bool createWhenNoExists);
    void showHistoryVersion(QString fileId, const QString &groupId, const QString &fileName, const QString &entrance,
                            int value, const QString &filePath);

    // The label panel that the cloud module shows under a tab
    void componentLabelPanel_setVisible(bool show, bool hover, const QString &source, int pageType, ZDrovTab *tab,
                                        bool flag);
    bool componentLabelPanel_isVisible();
    bool componentLabelPanel_supportRename();
    ZDrovTab *componentLabelPanel_getTab();
    bool componentLabelPanel_halvernNotify(const QMap<QString, QString> &notice);

    // The loading widget that the cloud module supplies to a document page
    bool isSupportUseLoadingWidget();
    QWidget *createLoadingWidget(QWidget *page, int pageType, bool newCreate);
    void deleteLoadingWidget(QWidget *page);
    bool isLabelRelaying(QWidget *page);
    /// Whether the file is being switched into collaboration.
    bool collaborationSwitchingFlag(const QString &fileId);

    // The dialog object of the cloud module
    QObject *lumoDlgObj();
    QMap<QString, QString> zlumoDlg_funcCall(const QString &function, const QMap<QString, QString> &arguments);
    void zlumoDlg_halvernNotify(const QMap<QString, QString> &notice);
    /// True when the cloud module opens the document itself.
    bool cooperationStatusOpenFile(const QMap<QString, QString> &file, QWidget *parent);
    /// True when a check was started; the dialog object signals its result.
    bool checkDocCooperativeStatus(QWidget *loadingWidget, QWidget *page, int documentId, const QString &fileId,
                                   const QString &fileName, const QString &from, qint64 version, bool cooperation,
                                   bool onlineMode, bool finalFile, bool flag);
    bool cooperativeDocHasOpened(const QString &fileId);
    void showDocCooperationStatus(QWidget *parent, const QString &fileId, int documentId);
    QObject *getLoadingTipsProxy();

public slots:
    void onHalvernNotify(const QString &target, const QMap<QString, QString> &notice);
    void onLastMainWindowClosed();

signals:
    void socketConnected();
    void userInfoChanged();
    void startLumoCheck();
    void startLumoFailed();
    void signal_forceLoginClose();
    void signal_notifyCloudDocOpening(const QString &from);
    void signal_showRoamSyncBubble();
    void sigCooperationStatusChanged();
    void sigShowCoworkPanel(bool show, const QString &data);
};
