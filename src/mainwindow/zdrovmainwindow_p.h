#pragma once

#include "mainwindow/open/filerequest.h"
#include "zdrovmainwindow.h"

#include <QMap>
#include <QPointer>

#include <optional>
#include <vector>

class IZFakeGaussianBlurSupport;
class QMimeData;
class QStackedLayout;
class ZBatchOptWaitFinshMonitor;
class ZDrovCefPreload;
class ZDrovDeepLinkMgr;
class ZDrovFocusNavigation;
class ZDrovGuestNoticeDlg;
class ZDrovShortTimeBatchExecuteFileHelper;
class ZDrovTab;
class ZDrovTaskbarRegister;
class ZTabFocusHostChain;
class ZUnLoginBubble;
namespace os {
struct WindowMessage;
}

/// The state of ZDrovMainWindow, and the handlers that only it connects to.
class ZDrovMainWindowPrivate : public QObject
{
    Q_OBJECT

public:
    /// A key of ZDrovMainWindow::lastState().
    static constexpr char StateBeforeMinimized[] = "WindowStateBeforeMinimized";

    explicit ZDrovMainWindowPrivate(ZDrovMainWindow *window);
    ~ZDrovMainWindowPrivate() override;

    // These also answer in a process without the shell's application object.
    static bool isShellless();
    static ZDrovStartup *startup();
    static bool isOstrelEdition();

    // Construction
    void initMainWindow(ZDrovMainWindow::HeaderBarType type);
    void createHeaderBar(ZDrovMainWindow::HeaderBarType type);
    void layOut();
    void connectParts();
    void connectProcessHost();
    void connectApplication();
    void connectDesktop();
    void connectAccount();
    void registerCustomUi();

    // Pages
    void on_centralArea_pageAboutToChange(ZDrovPage *from, ZDrovPage *to);
    void on_centralArea_pageChanged(ZDrovPage *page);
    void on_centralArea_pageRemoved(ZDrovPage *page);
    void onCurrentTabAboutToChange(ZDrovTab *from, ZDrovTab *to);
    /// In the window's coordinates.
    QRect centralAreaRect() const;
    bool _currentIsStartPage() const;
    void _setEnableAllProxySubPagePolish(bool enable);
    /// Whether a document page of this window holds that window of a document process.
    bool hostsClientWindow(qint64 wid) const;

    // Geometry
    QRect workArea() const;
    void initLastSavedWindowRectState();
    void placeRestored(QRect target, bool maximize, bool adjustPos);
    QPoint _calculateWindowOffset(const QPoint &pos, bool individual, const QSize &size) const;
    QRect _calculateAvailRestrictedRect(const QRect &rect) const;
    void adjustWindowToMainWindow(QWindow *window) const;

    // Events and activation
    void onActivated(bool local);
    void onKeyboardArrived();
    void onDeactivated();
    void keepKeyboardOffControls();
    void onInputFocusReceived();
    const ZDrovPage *keyboardPage() const;
    void onSystemMoving();
    static void onSystemMoveFinished();
    void onWindowStateChanged(Qt::WindowStates oldState);
    void onKeyReleased(const QKeyEvent *event);
    bool tabReachedPageControl() const;
    void onWindowMessage(const os::WindowMessage &message);
    void pressForClient(QPoint globalPos);
    void nativeExamServerWindowMsgEvent();
    void postCaptionClick(const QString &button);
    void on_processHost_showToFront(qint64 wid);
    void on_processHost_FullscreenChange(bool fullscreen, qint64 wid);
    void on_processHost_setHeaderBarVisible(qint64 wid, bool visible);

    // Closing
    void cancelOpenPreview();
    void beginClosing();
    void startCloseChain();
    void doCloseEvent(QEvent *event);
    void setClosing(bool value);
    void reopen(const char *caller);
    void setCloseSuspendsUpdates(bool suspend);
    void onAppModalChanged(bool modal);
    void onCloseHandlerFinished(bool aborted);
    void on_processHost_applicationDestroyed(int pageType, bool crashed);
    void on_processHost_cancelSubWindowDestroyed(qint64 wid);
    bool _isNeedStopCrashDumperRestartDrovane() const;
    void setMainwindowCloseMode();
    void setStandaloneWindowSubPageCloseMode();
    void setMiniProgramSubPageCloseMode();

    // Transitions and the frame
    void _startContentTransition(const QRect &rect, bool forward);
    void _endContentTransition(const QRect &rect);
    void _ensureContentTransitionListeners();
    void ensureGaussianBlurEffect();
    void onCloseBtnStateChanged();

    // The first show and the start-up pop-ups
    void prepareFirstPaint();
    void beginFirstShow();
    void finishFirstShow();
    void startServicesAfterFirstShow();
    void onShowDlg();
    void onThreadTiming();
    void onStartLumoCheck();
    void onStartLumoCheckWithDetail(bool detail);
    void onStartLumoFailed();
    void _showStartupPopWin();
    void _showStartupPopWinNext();
    void _showFirstStartupBubbleUrl();

    // Opening files. Whatever shows a dialog can outlive the window.
    /// The records of the files that are left to open; nothing when the request was parked or the window has gone.
    /// A parked request is replayed through \a operation, or else as a plain open.
    std::optional<TypedFileItems> _preProcessFiles(const FileRequest &request, const FileOperation &operation = {});
    void parkOpenRequest(DeferredOpenRequest request);
    bool confirmRemotePaths(const QStringList &files);
    /// Hands the ODF files to the start page and returns the others.
    QStringList takeOdfFiles(const QStringList &files);
    void openRecords(const TypedFileItems &items, const OpenPlacement &placement);
    void _openFiles(const TypedFileItems &items, const OpenPlacement &placement);
    void _openFiles(const QStringList &files, ZDrovMainWindow::WidgetType type, const OpenPlacement &placement);
    /// True when \a type stands for a command, or the files need no page for another reason.
    bool openWithoutPage(const QStringList &files, ZDrovMainWindow::WidgetType type);
    void _openFilesIndependentMode(const TypedFileItems &items, const OpenPlacement &placement);
    /// Opens the window's own files, \a own of the \a asked once the other writer has had its own, and hands the others
    /// over.
    void openIndependentGroups(const TypedFileItems &asked, const TypedFileItems &own,
                               QMap<ZDrovStartup::IndependentAppType, TypedFileItems> groups,
                               const OpenPlacement &placement);
    void openOwnGroup(const TypedFileItems &items, const OpenPlacement &placement);
    /// A file that no application takes is refused in a dialog over \a window.
    static QMap<ZDrovStartup::IndependentAppType, TypedFileItems> _classifyFileList(const TypedFileItems &items,
                                                                                    QWidget *window);
    void findOpenSameNameFiles(const QStringList &files, QStringList &sameName, QStringList &others) const;
    static void _showMessageContentDlg(QWidget *window, const QString &fileName);
    int _showRiskWarningDlg();
    /// The window's page of that type, or a new one; null when none can be made.
    ZDrovPage *ensurePage(ZDrovMainWindow::WidgetType type);
    void showMainContainer();
    /// Makes the user-centre page current. Null without that page, or when the user has to log in first.
    ZDrovPage *showUserCenter();

    // New documents, printing and export
    void _newFiles(const QStringList &files, ZDrovMainWindow::WidgetType type, ZDrovPage::ProxyStrategy strategy,
                   const QVariantMap &options);
    void newFilesOfAnyType(const QStringList &files, ZDrovPage::ProxyStrategy strategy, const QVariantMap &options);
    static bool _pageNewDocsNeedControl(const QStringList &arguments);
    void printRecords(const TypedFileItems &items, bool closeWhenDone, bool watchExtendedFunc);
    bool _printFiles(const QStringList &files, ZDrovMainWindow::WidgetType type, ZBatchOptWaitFinshMonitor *monitor);
    void _exportPdfFile(const QString &file, ZDrovMainWindow::WidgetType type, ZDrovPage::ProxyStrategy strategy,
                        const QVariantMap &options);

    // Dropped files
    static bool hasDragOpenFile(const QWidget *widget, const QMimeData *data);
    /// Whether the drop was taken.
    bool dragOpenFile(const QMimeData *data);
    /// Gives each file a standalone window of its own.
    void openFilesOnStandaloneDrag(const QStringList &files, ZDrovMainWindow::WidgetType type,
                                   const QVariantMap &options, ZDrovMainWindow::OpenMode mode, bool sameTypeOnly);

    // Requests of the document processes
    void on_processHost_DragFile(const QStringList &files, qint64 wid, const QString &traceparent);
    void on_processHost_newExportPage(const QString &file, const QVariantMap &options, qint64 wid);
    void on_processHost_openBrowser(const QString &url);

    // Commands for pages
    void runApp(const QString &appId, const QString &entry, const QVariantMap &params);
    void handlePageTabBrowser(const QStringList &arguments);
    void tryShowTargetPosition();
    void closeJsapiPagesOfType(int pageType);
    void loadArdoExamClient();
    void postStandaloneWindowCollectClick(const QString &click);
    void ensureTandriMsgProcessor();
    void ensureDockPanelUtility();

    // Login prompts
    void on_processHost_guideLogin();
    void onHeadShowUserCenter(const QString &source);
    void onShowRoamSyncBubble();
    void onShowPremiumGuidePanel(ZDrovTab *tab);
    /// True when the agreement was asked for and declined; the window is then closing.
    bool _showLoginProtocolDlg();
    void _showGuestNoticeDlgV2(bool show, ZDrovMainWindow::GuestNoticeSource source, bool flag);
    void _showGuestNoticeDlg(bool show, ZDrovMainWindow::GuestNoticeSource source, bool hideFlag, bool showFlag);
    void _showAccoutPanel(bool show, ZDrovMainWindow::GuestNoticeSource source);
    /// The widget that a notice or panel for that source points at, or null.
    QWidget *guestNoticeAnchor(ZDrovMainWindow::GuestNoticeSource source) const;
    void _initGoPremiumNoticeWidget();
    void _showGoPremiumNoticeDlg(bool show, bool flag);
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
    /// Holds the header bar and the pages.
    QWidget *mainContainer = nullptr;
    QStackedLayout *rootStack = nullptr;
    /// The root stack's widget that shows the main container: itself, or the dock area around it.
    QWidget *coreView = nullptr;
    ZDrovShortTimeBatchExecuteFileHelper *batchOpenHelper = nullptr;
    std::unique_ptr<ZDrovTaskbarRegister> taskbarRegister;
    std::unique_ptr<ZDrovPolicySnapshot> policySnapshot;
    std::unique_ptr<IZFakeGaussianBlurSupport> blurSupport;
    // Only an ordinary window has these,
    ZDrovLantrel *lantrel = nullptr;
    ZUnLoginBubble *unLoginBubble = nullptr;
    ZDrovCefPreload *cefPreload = nullptr;
    // and these only exist with the accessibility keyboard.
    ZTabFocusHostChain *focusHostChain = nullptr;
    ZDrovFocusNavigation *focusNavigation = nullptr;

    ZDrovMainWindow::WidgetType windowType = ZDrovPluginWidget::invalidWidgetType;
    Qt::ApplicationState applicationState = Qt::ApplicationActive;
    bool applicationQuitting = false;
    bool autoTest = false;
    int focusLock = 0;
    /// What each pop-up holds of the keyboard while it is up. Each holds for itself: one that lets go leaves what
    /// another holds, and one that goes without letting go lets go as it goes.
    struct KeyHold
    {
        const QObject *holder = nullptr;
        ZDrovMainWindow::PopupKeys keys = ZDrovMainWindow::PopupKeys::Escape;
        QMetaObject::Connection gone;
    };
    std::vector<KeyHold> keyHolds;
    bool holdsKeys(ZDrovMainWindow::PopupKeys keys) const;

    /// The normal geometry; null while there is no record.
    QRect lastSavedRect;
    bool lastSavedMaximized = false;
    bool hasRestoreWindow = false;
    bool isRestoredWindowRect = false;
    bool forceToMaxWnd = false;

    bool fakeHidden = false;
    bool embedding = false;
    /// Negative during a modal state, which releases before it suspends.
    int disableUpdateCount = 0;
    /// In screen coordinates, as a document process has announced it.
    QRect contentTransitionRect;
    /// What the window gives away when it is moved across another one's tab bar.
    QPointer<ZDrovSubPage> dragSubPage;
    /// Set by a drag or merge of a sub page, until the next idle moment.
    bool subPageDragged = false;

    // Defined in one source file, so that the shell and the programs linked to it share one flag.
    static bool s_bFirstMainFristShown;
    QList<DeferredOpenRequest> pendingOpenRequests;
    struct CentreRequest
    {
        QString page;
        QString source;
    };
    std::optional<CentreRequest> showMessageCenterLater;
    std::optional<CentreRequest> showSkinCenterLater;
    QPointer<ZDrovPluginWidget> helpWidget;
    bool cloudErrorPending = false;
    bool guestNoticePending = false;
    ZDrovMainWindow::GuestNoticeSource pendingGuestNoticeSource = ZDrovMainWindow::GuestNoticeSource::StartPage;
    bool threadTimingReached = false;
    QPointer<ZDrovGuestNoticeDlg> guestNotice;
    QPointer<QWidget> goPremiumNotice;
    QPointer<QWidget> loginMenu;
    bool guestNoticeSuppressed = false;

    QList<QPointer<QObject>> closeHandlerObjects;
    QString traceCloseContext;
    bool closing = false;
    bool mainWinClosing = false;
    bool closeSuspendsUpdates = false;

    /// The script-interface pages that a document process opened, by the id that it gave them.
    QMap<int, QPointer<ZDrovPage>> jsapiPages;
    QPointer<ZDrovDeepLinkMgr> deepLinkMgr;

    QVariantMap lastStates;
    bool blockWindowStateChangeNotify = false;
    bool beAttaching = false;
    bool exportingPdf = false;

signals:
    void desktopResized(int screen);
};
