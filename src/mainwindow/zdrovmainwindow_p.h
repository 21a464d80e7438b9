#pragma once

#include "zdrovmainwindow.h"

class ZDrovTab;

/// The state of ZDrovMainWindow, and the handlers that only it connects to.
class ZDrovMainWindowPrivate : public QObject
{
    Q_OBJECT

public:
    explicit ZDrovMainWindowPrivate(ZDrovMainWindow *window)
        : q(window)
    {
    }

    // Requests of the document processes
    void on_processHost_DragFile(const QStringList &files, qint64 wid, const QString &traceparent);
    void on_processHost_newExportPage(const QString &file, const QVariantMap &options, qint64 wid);
    void on_processHost_openBrowser(const QString &url);

    // Commands for pages
    void tryShowTargetPosition();
    void loadArdoExamClient();
    void postStandaloneWindowCollectClick(const QString &click);
    void ensureTandriMsgProcessor();

    // Login prompts
    void on_processHost_guideLogin();
    void onHeadShowUserCenter(const QString &source);
    void onShowRoamSyncBubble();
    void onShowPremiumGuidePanel(ZDrovTab *tab);
    /// True when the agreement was asked for and declined; the window is then closing.
    bool _showLoginProtocolDlg();
    void _showGuestNoticeDlgV2(bool show, ZDrovMainWindow::GuestNoticeSource source, bool flag);
    void _showForceLoginWin(bool fromOpenFile);
    bool _tryShowGoPremiumNotice(bool allowed);
    bool _showUserPaneOstrel(const QVariant &context);

    ZDrovMainWindow *const q;

    ZDrovCentralArea *centralArea = nullptr;
    ZDrovHeaderBarBase *headerBar = nullptr;
    ZDrovShortcuts *shortcuts = nullptr;
    ZDrovDockPanelUtility *dockPanelUtility = nullptr;
    ZDrovMainWindowInfoCollectMgr *infoCollectMgr = nullptr;
    QPointer<QWidget> clientMainWindow;

    QList<QPointer<QObject>> closeHandlerObjects;
    QString traceCloseContext;
    bool closing = false;
    bool mainWinClosing = false;

    QVariantMap lastStates;
    bool blockWindowStateChangeNotify = false;
    bool beAttaching = false;
    bool exportingPdf = false;
};
