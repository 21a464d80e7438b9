#pragma once

#include "cloud/files/zdrovcloudfileinfo.h"
#include "pages/model/zdrovmulticontrolbool.h"
#include "pages/model/zdrovpage.h"
#include "zdrovexport.h"

#include <QJsonObject>

#include <memory>

class QStackedLayout;
class ZDrovArdoPagePrivate;
class ZDrovArdoSubPage;
class ZDrovClientProcessProxy;
class ZDrovOpenPreviewLoadHelper;
class ZDrovSaveFileSourceInfoCollectMgr;
class ZDrovWindowContainerWidget;

/// How far a document process has come with its start or with opening a document.
enum class ClientProcessKeyStage : int {
    AppInvalid = 0,
    AppLaunch,
    BookBeforeNew,
    BookAfterNew,
    BookBeforeOpen,
    BookAfterOpen,
    BeforeMainWindowAdd,
    AfterMainWindowAdd,
    BeforeXmlPolish,
    AfterXmlPolish,
    BeforeLoadAddin,
    AfterLoadAddin,
    ViewRenderComplete,
    BeforeAddDocument,
    AfterAddDocument,
    BeforeZdeCreateNewProject,
    AfterZdeCreateNewProject,
    BeforeRWImport,
    AfterRWImport,
    OptExecuted
};

/// Empty for a value that is no stage.
QString clientProcessKeyStageName(ClientProcessKeyStage stage);

enum class CrashWidgetType : int { Crash = 0, LaunchFailure = 1 };

/// The page that hosts the window of one document process. Each of the process's documents is a ZDrovArdoSubPage.
/// While there is no window to show, it shows a loading, blank or failure widget instead.
class ZDROV_EXPORT ZDrovArdoPage : public ZDrovPage
{
    Q_OBJECT

public:
    /// What the page shows.
    enum ContainerPageWidgetType : int {
        NothingShown = -2,
        ClientWindow = -1,
        LoadingWidget = 0,
        BlankWidget = 1,
        CrashWidget = 2,
        NotFoundWidget = 3,
        CustomWidget = 4,
        EmbeddedLoadingWidget = 5
    };

    ZDrovArdoPage(QWidget *parent, WidgetType type);
    ~ZDrovArdoPage() override;

    void init(const QVariantMap &params) override;
    /// Asks for a window of the document process, unless the page has one or waits for one.
    void load() override;

    WidgetType type() const override { return m_type; }
    QString getPageTitle() const override;
    void setPageTitle(const QString &title);
    /// The title of a new document.
    QString getDefaultPageTitle() const;
    /// The caption that the document process last reported.
    QString caption() const;
    void setCaption(const QString &caption);
    /// Whether the last request was for a new document.
    bool isNewCreate() const;

    /// Has bit 31 set, so it is never 0.
    static int nextDocumentID();
    static bool isActiveAfterOpenDocument();

    // The hosted process and its window
    ZDrovClientProcessProxy *getClientProcessProxy() const;
    /// 0 while the page hosts no window.
    WId containedWindow() const;
    /// The client, where it is embedded as a widget.
    QWidget *containedWidget() const;
    ZDrovWindowContainerWidget *clientWidget() const;
    /// Whether a window id from a document process names the hosted window. A page that waits for its window hosts
    /// none, not window 0.
    bool isHostedWindow(qint64 wid) const;
    bool isClientCrashed() const;
    void clientMainWindowConnected(qint64 wid, bool visible);
    void clientMainWindowDestroyed(qint64 wid);

    // Requests
    bool newDocument(const QString &file, const QList<QVariant> &args, ProxyStrategy strategy, ZDrovSubPage *relative,
                     const QVariantMap &extra) override;
    bool openFiles(const QStringList &files, const QList<QVariant> &args, ProxyStrategy strategy,
                   ZDrovSubPage *relative, const QVariantMap &extra, bool showFront) override;
    bool recoverFiles(const QVector<ZDrovWorkAreaRecoverItem> &items, ProxyStrategy strategy,
                      ZDrovSubPage *relative) override;
    bool printFiles(const QStringList &files) override;
    bool handleExtendedFunc(const QStringList &request) override;
    bool ExportPdfFile(const QString &file, const QList<QVariant> &args, ProxyStrategy strategy, ZDrovSubPage *relative,
                       const QVariantMap &extra, bool showFront) override;
    bool openPlexaTemp(const QString &file, const QList<QVariant> &args, ProxyStrategy strategy, ZDrovSubPage *relative,
                       const QVariantMap &extra) override;
    void removeRecentFile(const QString &file) override;

    // Cloud documents
    bool openCloudFile(const QMap<QString, QString> &file, ProxyStrategy strategy, ZDrovSubPage *relative,
                       const QVariantMap &extra) override;
    void docReopen(const QMap<QString, QString> &file);
    void updateFileLastRecord(ZDrovArdoSubPage *subPage, bool isCloudFile, bool fromStartPage, bool ignoreRecord);
    void cancelOpenIO(int request);
    void clearPendingCancelIO();

    // Features of the document process
    void notifyZalWebStartup(const QString &parameter, WidgetType type) override;
    void triggerAi(const QVariantMap &params);
    void triggerWriteOfficial(const QVariantMap &params);
    void notifyEnterModeAfterOpen(const QString &mode);
    void notifyAcademicLocateAfterOpen(const QString &location);
    void notifyAppcenterMsg(const QMap<QString, QString> &message);

    // Sub pages
    using ZDrovPage::createSubPage;
    virtual ZDrovArdoSubPage *createSubPage(ZDrovSubPages *list, qint64 id);
    /// Gives a tab to a document window that the process already has.
    void attachDocument(qint64 id, const QString &titleInfo, const QString &path, bool visible, bool oleDocument,
                        const QVariantMap &fileInfo);
    /// Starts moving a document of another main window here. True when the move is not under way yet.
    bool attachSubPage(int position, ZDrovArdoSubPage *source);
    ZDrovOpenPreviewLoadHelper *getOpenPreviewLoadHelper();
    ZDrovSaveFileSourceInfoCollectMgr *getSaveFileSourceInfoCollectMgr();

    // Documents of this page's type in any main window. \a sameName is set, and never cleared, when another document
    // with that file name is open.
    ZDrovArdoSubPage *findSubPage(const QMap<QString, QString> &cloudKeys, bool &sameName) const;
    ZDrovArdoSubPage *findSubPage(const QString &path, bool &sameName) const;
    ZDrovArdoSubPage *findSubPage(int documentId) const;
    ZDrovArdoSubPage *findSubPageInMainWindow(const ZDrovMainWindow *window, const QString &path, bool &sameName) const;
    /// The document tab of any type that shows \a path, in any main window; null when none does.
    static ZDrovArdoSubPage *findShowingSubPage(const QString &path);

    // What is shown
    ContainerPageWidgetType currentPageWidgetType() const;
    /// \a newCrash tells a failure page that the process has only just ended.
    void showWidget(ContainerPageWidgetType type, const QVariantMap &args = {}, bool newCrash = false);
    void setLoading(bool loading) override;
    void stopLoading(int documentId);
    void stopLoadingtips();
    void updateLoadingProcess(int documentId);
    /// False while the page has no loading widget; \a inLumoDlg tells whether the cloud service supplied it.
    bool isUseLoadingWidgetInLumoDlg(bool &inLumoDlg) const;
    bool isLabelRelaying() const;
    /// What the page's own loading widget says of a document that it fetches, as `ZDrovWindowLoadingWidget` does.
    QString fetchStatus(int documentId, bool *failed) const;
    /// The heading of the failure page that the page shows for its process; empty while it shows none.
    QString failureHeading() const;

    // Failures
    virtual void sendStageMessageWhenCrash() {}
    virtual CrashWidgetType getCrashWidgetTypeByStage() const { return CrashWidgetType::Crash; }
    virtual ClientProcessKeyStage getClientProcessKeyStage() const { return ClientProcessKeyStage::AppInvalid; }
    virtual void updateStageMessage(ClientProcessKeyStage) {}
    virtual QString exceptionComponentName() const;
    virtual bool exceptionUsesDocumentRecovery() const { return true; }

    // Activation, focus and input of the client window
    void pageActivated(uint state, long otherWindow, bool flag) override;
    void pageDeactivated(uint state, long otherWindow, bool flag) override;
    void setClientActive(uint state, long otherWindow, bool flag);
    void notifyFocusIn() override;
    WId keyboardWindow() const override;
    bool awaitsKeyboardWindow() const override;
    const QObject *keyboardDocument() const override;
    void notifyHostMove() override;
    void notifyClientFocusNavigate(int direction) override;
    void notifyClientAboutDrovCloseFocusNav() override;
    void notifyClientCloseFocusNavigate() override;
    void requestFullExpose() override;
    void stopFullExpose() override;
    void moveTo(ZDrovMainWindow *target, int index) override;
    void setClientSubWindowActive(qint64 subWid);
    void setClinetSubWindowExtcmd(qint64 subWid, const QString &command);
    void notifyClientSubWindowBreakIO(qint64 subWid);
    /// Votes on whether the client window may take input, without applying the result.
    void markClientShownOprState(bool shown);
    void setClientOperable(bool operable);
    static ZDrovMultiControlBool::ControlType getControlType(const QString &name);

    // Closing
    /// Whether a close should only disconnect the window, because the process stays for a while.
    bool canDelayClose() const;
    bool isAutoCloseWhenEmpty() const;
    /// Asks the client window to close its current document.
    bool sendQueryArdoSubpageClose();

public slots:
    void readyForShow();
    void slot_cooperationStatusOpenLocalFile(int documentId);

signals:
    void containedWindowAdded();
    void containedWindowSetParentCompleted();
    void signalLoadFile(int documentId);
    void signalLoadingFile(int documentId);
    void sigNotifyGetZdcResult(const QJsonObject &result);
    void sigNotifyDocumentModified(const QJsonObject &change);

    // These drive a loading widget that the cloud service supplied.
    void sigAddLoadingPage(int documentId, const QString &fileName, const QString &filePath, const QString &tips,
                           bool isCloudFile, const ZDrovCloudFileInfo &cloudFile, bool isNewCreate, int pageType,
                           const QString &from, bool enterReadingMode, bool skipOnlineModeCheck, bool isOnlineAction,
                           const QVariantMap &urlInfo, bool skipFinalStatusCheck, int fileSyncResult,
                           const QString &fileFullPath, const QVariantMap &extra);
    void sigSwitchLoadingPage(int documentId, bool needInit, bool isNewCreate);
    void sigStopLoading(int documentId);
    void sigStopLoadingTips();
    void sigGetSource(QString &source);
    void sigUpdateLoadingProcess(int documentId);

protected:
    bool event(QEvent *event) override;
    void queryCloseEvent(QEvent *event) override;

    /// For a page that has a loading widget of its own kind.
    virtual QWidget *gainEmbedDrovLoadingWidget(bool /*create*/) { return nullptr; }
    virtual void showEmbedDrovLoadingWidget(QStackedLayout *, ContainerPageWidgetType, const QVariantMap &) {}

private:
    friend class ZDrovArdoPagePrivate;

    const WidgetType m_type;
    const std::unique_ptr<ZDrovArdoPagePrivate> d;
};
