#pragma once

#include "dozovov/window/zlitemainwindow.h"
#include "mainwindow/header/zdrovheaderbarbase.h"
#include "pages/model/zdrovpage.h"
#include "startup/core/zdrovstartup.h"
#include "zdrovexport.h"

#include <QPointer>
#include <QVariant>

#include <memory>

class ZDrovArdoPage;
class ZDrovCentralArea;
class ZDrovDockPanelUtility;
class ZDrovLantrel;
class ZDrovMainWindowInfoCollectMgr;
class ZDrovMainWindowPrivate;
class ZDrovPolicySnapshot;
class ZDrovShortcuts;
class ZDrovSubPage;
class ZDrovTabBar;

/// A top-level window of the shell: a header bar above a stack of pages. It deletes itself once it has closed.
/// ZDrovApplication makes and registers the windows.
class ZDROV_EXPORT ZDrovMainWindow : public ZLiteMainWindow
{
    Q_OBJECT

public:
    using WidgetType = ZDrovPluginWidget::WidgetType;
    using ProxyStrategy = ZDrovPage::ProxyStrategy;
    using OpenMode = ZDrovStartup::OpenMode;
    using HeaderBarType = ZDrovHeaderBarBase::HeaderBarType;

    /// What made the notice for signed-out users appear; it decides where the notice points.
    enum class GuestNoticeSource { StartPage = 0, HeaderAvatar = 1, OpenFile = 2, LoginClosed = 3 };
    Q_ENUM(GuestNoticeSource)
    enum CompatibleWindowKind { CompatibleDialog = 0, CompatibleFrame = 1 };

    /// An ordinary window.
    explicit ZDrovMainWindow(QWidget *parent = nullptr);
    /// A window without the account and preloading helpers, as a standalone document needs it.
    ZDrovMainWindow(QWidget *parent, HeaderBarType headerBarType);
    ~ZDrovMainWindow() override;

    // The parts of the window
    ZDrovCentralArea *centralArea() const;
    ZDrovHeaderBarBase *headerBar() const;
    HeaderBarType headerbarType() const;
    /// Null in a standalone window.
    ZDrovTabBar *tabBar() const;
    ZDrovShortcuts *shortcuts() const;
    ZDrovDockPanelUtility *getDockPanelUtility() const;
    ZDrovMainWindowInfoCollectMgr *getInfoCollectMgr() const;
    ZDrovLantrel *getDrovLantrel() const;
    ZDrovPolicySnapshot *getPolicySnapshot();
    static bool isStandaloneHeaderbarShow();
    /// Records under which window class other programs expect \a object, given the application that this process
    /// serves.
    static void setCompatibleWindowClassName(QObject *object, CompatibleWindowKind kind);
    void setDrovMainWindowType(const QString &name);
    /// Whether the window shows its header bar and pages, and not a widget that covers them.
    bool isCurrentCoreView() const;
    void openPreviewControlEnableWidget(bool enable);

    // Pages and focus
    /// Shows the page of \a type, adding one when the window has none or the type is no singleton.
    void setCurrentPage(WidgetType type);
    void focusInCurrentPage();
    /// What a pop-up of the window takes of the keyboard while it is up.
    enum class PopupKeys {
        /// Escape, wherever the keyboard is in the window; the typing goes where it went.
        Escape,
        /// Every key, also those that the current page's document would get, which has the keyboard again once the
        /// pop-up lets it go.
        All,
    };
    /// Each pop-up, or helper of one, holds for itself, one hold at a time: a second call changes what it holds.
    void holdKeysFor(const QObject *holder, PopupKeys keys);
    /// Lets go of what \a holder holds, and only that; a holder that is destroyed lets go by itself.
    void releaseKeysOf(const QObject *holder);
    bool lockFocusInCurrentPage() const;
    /// Calls come in pairs.
    void setLockFocusInCurrentPage(bool lock);
    bool isFocusNavigateEnable() const;
    void enableFocusNavigation(bool enable);

    // Geometry
    void restoreWindowRect(bool isRestoreFromReg, bool adjustPos);
    void restoreWindowRectFromLastWindow();
    void saveWindowRect(bool persist);
    bool hasRestoreWindow() const;
    bool isRestoredWindowRect() const;
    QRect getNewWindowGeometry(const QPoint &pos, const QSize &size, bool keepPos);
    QRect adjustWindowGeometry(const QRect &workArea, const QRect &saved, bool storedMaximized);
    bool forceToMaxWnd() const;
    void setForceToMaxWnd(bool force);
    QVariant lastState(const QString &key) const;
    void setLastState(const QString &key, const QVariant &value);
    /// Lets the layout decide the minimum size again.
    void clearExplicitMinSizeFlag(Qt::Orientations orientations);

    // Activation
    /// Runs the window's activation handling at once, without asking the window manager.
    void localActivate();
    bool isTopHint() const;
    void setToTopHint(bool top);
    /// A fake-hidden window is shown, but fully transparent.
    bool isFakeHidden() const;
    void setFakeHide(bool hide);
    void updateWindowTitle();
    void changeFloatingCtrlsOperableState(bool operable);

    // Closing
    /// Whether the close chain is running.
    bool isClosing() const;
    bool isClosingWindow() const;
    /// Whether a close was asked for and has not been cancelled.
    bool isMainWinClosing() const;
    /// The exported trace context of the window's present close.
    QString traceCloseContext() const;
    /// Gives \a object a close handler of its own in the window's close chain.
    void addCloseHandlerObject(QObject *object);
    QList<QPointer<QObject>> getCloseHandlerObjectList() const;

    // Modes, repainting and transitions
    /// An embedded window lives in another program, without frame and caption buttons.
    bool isEmbedding() const;
    void setEmbedding(bool embedding);
    void setPreviewMode(bool preview);
    bool isBlockWindowStateChangeNotifyArdo() const;
    void setBlockWindowStateChangeNotifyArdo(bool block);
    /// Suspends repainting until as many releases have come.
    void addDisableUpdate();
    void releaseDisableUpdate();
    /// A close that waits long for an answer lets the window paint again, as a dialog that asks during it does: a
    /// window that stood still meanwhile would look hung.
    void paintWhileCloseWaits();
    void startGlobalContentTransition(const QRect &globalRect, bool forward);
    void endGlobalContentTransition(const QRect &globalRect);
    void presetWindowEffects();

    // The first show
    /// Whether any main window of the process has finished its first show.
    static bool isFirstMainFristShown();
    void checkOnLineLanguagePlugin();

    // Opening files
    /// Finds the application for each file. \a subPage, which may be null, is the one that the new tabs relate to.
    void notifyOpenFiles(const QStringList &files, ProxyStrategy strategy, ZDrovSubPage *subPage,
                         const QVariantMap &options, bool showFront, OpenMode mode);
    /// Opens files whose page type is known.
    void notifyOpenFiles(const QStringList &files, WidgetType type, ProxyStrategy strategy, const QVariantMap &options,
                         bool showFront);
    /// For requests that may come in quick succession: the later ones open in the background.
    void notifyOpenFilesMergeShortTime(const QStringList &files, const QVariantMap &options, bool showFront,
                                       OpenMode mode);
    void shortTimeNotifyOpenFiles(ZDrovMainWindow *target, const QStringList &files, const QVariantMap &options,
                                  bool showFront, OpenMode mode);
    void OpenOdfFiles(const QStringList &files);
    bool hasOpenedFile(const QString &path) const;
    void findOpenStateFiles(const QStringList &files, QStringList &opened, QStringList &unopened) const;
    static ZDrovStartup::IndependentAppType pluginWidgetType2IndependentAppType(WidgetType type);
    WidgetType getDrovMainPageType() const;
    /// Whether opening \a files in this window needs another document process.
    bool isRunProcess(const QStringList &files, WidgetType type) const;
    void notifyOpenCloudFile(const QVariantMap &request, WidgetType type);
    void openFilesByUrl(const QStringList &urls, WidgetType type, ProxyStrategy strategy, ZDrovSubPage *subPage,
                        const QVariantMap &options, bool showFront);

    // New documents
    /// An entry of \a files is a template, a name or an empty text.
    void notifyNewFiles(const QStringList &files, WidgetType type, ProxyStrategy strategy, const QVariantMap &options,
                        bool official);
    void notifyShortCutNewTabTrigger(const QVariantMap &options);
    /// Asks which kind of document to create; invalidWidgetType when the user cancels.
    WidgetType showLiteNewDocSelector();
    void notifyOpenPlexaTemp(const QString &templateId, const QVariantList &arguments, WidgetType type,
                             ProxyStrategy strategy, ZDrovSubPage *subPage, const QVariantMap &options);

    // Printing and export to PDF
    void notifyPrintFiles(const QStringList &files, bool closeWhenDone);
    void notifyPrintFiles(const QStringList &files, WidgetType type, bool closeWhenDone);
    void notifyExportPdfFile(const QString &file, WidgetType type, ProxyStrategy strategy, const QVariantMap &options);
    /// \a from names the application that asked for the export.
    void exportPdfFinished(const QString &from);
    void feedbackExportPdf(const QString &id);
    void retryExportPdf(const QString &id);
    void saveFileToCloudExportPdf(const QString &id);
    void shareFileExportPdf(const QString &id);
    void setExportDocId(const QString &from, const QString &file, int docId);
    bool getIsExportPdfFile() const;
    void setIsExportPdfFile(bool exporting);

    // Document pages, and the client's own window in shell-less mode
    ZDrovArdoPage *findArdoPage() const;
    QList<QPointer<ZDrovArdoPage>> findAllArdoPages() const;
    void ensureClientPage(const QString &appName);
    QWidget *getClientMainWindow() const;
    void setClientMainWindow(QWidget *window);
    QWidget *queryClientMainWindow() const;

    // Moving sub-pages between windows
    /// A window with that kind of header bar, or a new one beside this; it is shown.
    ZDrovMainWindow *findOrCreateMainWindow(HeaderBarType type, bool forceNew);
    ZDrovSubPage *dragSubPage() const;
    void setDragSubPage(ZDrovSubPage *subPage);
    bool canMergeIntoOtherWindow() const;
    bool tryMergeIntoOtherMainWindow(const QPoint &globalPos, ZDrovSubPage *subPage, bool checkSelf,
                                     QRect *rect = nullptr);
    /// Moves \a subPage here from \a source; an \a index of -1 appends it.
    bool tryMoveIntoSubPage(ZDrovMainWindow *source, ZDrovSubPage *subPage, int index);
    bool isBeAttaching() const;
    void setBeAttaching(bool attaching);

    // Deep links into the dock panels
    void handleCoworkDockPanel(const QByteArray &json);
    void handleOmbrelDockPanel(const QByteArray &json);
    void openCoworkTabBrowser(const QString &data);

    // Commands for pages
    void notifyJsapiPage(int command, int id, const QString &text, WidgetType appType);
    void OnJsapiPageCreated(ZDrovPage *page, WId window);
    void CloseJsapiPage(ZDrovPage *page);
    void DrovJsapiBrowser(int event, int id, WidgetType type, WId window);
    void DealWithDeepLink(const QString &link);
    void notifyZalWebStartup(WidgetType type, const QString &url);
    void notifyPluginPageCommand(const QString &command, WidgetType type);
    void notifyHandleExtendedFunc(const QStringList &commands, OpenMode mode);
    void notifyOpenTabMgrPanel(const QString &source);
    Q_INVOKABLE QVariantMap getDrovExtentionInfo() const;
    void relativeWorkAreaDataChanged();

    // Login prompts
    bool openFileGuideLogin(qint64 openStartTime, const QString &component);
    void openFileShowAccoutPanel(GuestNoticeSource source);
    void showGuestNoticeDlg(GuestNoticeSource source);
    void delayShowGuestNoticeDlg(GuestNoticeSource source);
    void resetUnloginBubbleResetShownSet();

    // Features that this product does not carry, kept for the modules that ask
    int getDrovMainWindowType() const { return 0; }
    bool isMasterWorkSpaceNeedAnim() const { return false; }
    void preLoadApplication() {}

public slots:
    void showToFront(bool forceShow = true, bool forceGetFocus = true, bool enforceTopInAppActive = false);
    void onMinBtnClicked();
    void onRestoreMaxBtnClicked();
    void onTopBtnClicked();
    void onUkuiTabletModeChanged();
    void onApplicationStateChanged(Qt::ApplicationState) {}
    void onDestopSizeChanged(int screen);
    void adjustAllWindowsToMainWindow();
    void onCloseBtnClicked();
    void onDelayClose();
    /// The close monitor's report on \a target.
    void onMonitorFinshed(const QObject *target, bool ok);
    void onMainWinFirstShown() override;
    void onSplashFinished();
    void onUpdateFeatureNoticeOver(const QString &name, const QVariant &result);
    /// Opens the files that were held back until a window had been shown.
    void handleDelaySelectDlg();
    void cancelExportPdf(const QString &id);
    void onMergeBtnClicked();
    /// Returns to the pages from a widget that covers them.
    void onBackToMainwin();
    void showStartupUrl();

    // Centres, help and the start page. The "Later" forms wait until the window can show them.
    void ShowMessageCenter(const QString &page, const QString &source);
    void ShowMessageCenterLater(const QString &page, const QString &source);
    void onShowMessageCenterLater();
    void ShowSkinCenter(const QString &page, const QString &source);
    void ShowSkinCenterLater(const QString &page, const QString &source);
    void onShowSkinCenterLater();
    void ShowAccountSecurity(const QString &page);
    void ShowHelpWidget();
    QWidget *helpWidget();
    void requestHelpInfo(const QString &requesterName);
    void ShowHomepageTab(const QString &argument);
    void showStartPageTab(const QString &url);
    void showRoamSyncBubble(const QString &fileId, const QString &fileName);

    // Login prompts
    void showLoginMenu(const QPoint &pos, const QString &detailSource);
    void hideLoginMenu();
    void forceHideLoginMenu();
    void onShowGuestNotice(bool show, bool hideFlag, bool showFlag);
    void onShowGoPremiumNotice(bool show, bool flag);
    void onLoginTipDlgShow(bool shown);
    void onLoginStatusChanged();

signals:
    // Closing
    void aboutQueryClose();
    void aboutToClose();
    void closeHandlerFinished(bool aborted);

    // The window's state
    void mainWindowSplashFinished();
    void sigShowStartupPopWinFinish(ZDrovMainWindow *window);
    void mainWindowMoving(ZDrovMainWindow *window);
    void mainWindowActiveChanged(bool active);
    void sigWindowDeactivate();
    /// The window is going: each pop-up that holds its keys lets go of them now, and holds nothing of it afterwards.
    void keyHoldsEnding();
    void mainWindowStateChanged(Qt::WindowStates oldState, Qt::WindowStates newState);
    void mainWindowFontChanged();
    void mainWindowPaintFinish();
    void drovMainWindowExpose();
    void fakeHideChanged(bool hidden);
    void resizeToMinimumSize(bool minimum);
    void sigMainWindowCAAnimFinished();
    void workAreaDataChanged();

    // Its content
    void contentAboutToUpdate(const QRect &rect, bool forward);
    void contentUpdated(const QRect &rect);
    void stackedWidgetChanged(QWidget *current);
    void sigPageChange();
    void sigWillActiveOtherTab();
    void sigShortCutNewTabTrigger();
    void sigShowHomepage(const QString &argument);
    void sigShowArdoDrivePage();
    void sigGuestNoticeHide();
    void exportPdfFinished();
    void inkDrawStateChange();

    // For the modules that keep menus of the window
    void sigUpdateMenu();
    void sigUpdateWindowMenu();
    void sigRefreshFileList();
    void sigUpdateDockIcon();
    void sigUpdateDockIconMenu();
    void sigUpdateDockRecentFileMenu(const QList<QVariantMap> &files);
    void sigUpdateDockStarFileMenu(const QList<QVariantMap> &files);
    void notifyDockRecentFileMenuClicked(const QVariantMap &file);
    void notifyDockStarFileMenuClicked(const QVariantMap &file);
    void notifyDockFileOpen();
    void notifyDockProcessOnOpen();

protected:
    bool event(QEvent *event) override;
    bool nativeEvent(const QByteArray &eventType, void *message, long *result) override;
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    WId keyboardRecipient() const override;
    bool awaitsKeyboardRecipient() const override;
    const void *keyboardOwner() const override;

private slots:
    // Online language packs (zdrovmainwindow_languagepacks.cpp).
    void onOnlineLangPackDownloadFinished(const QString &language);
    void onOnlineLangPackDownloadFailed(const QString &language);

private:
    bool invokeZlangManagerSilentDownload(const QString &locale, bool showNotice);
    void showOnlineLangPackNotice(bool success, const QString &text);
    static QString resolveApplicationLanguageLocale();

    friend class ZDrovMainWindowPrivate;
    const std::unique_ptr<ZDrovMainWindowPrivate> d;
};
