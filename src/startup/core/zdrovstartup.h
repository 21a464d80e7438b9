#pragma once

#include <QHash>
#include <QObject>
#include <QStringList>
#include <QVariant>

#include <memory>

class ZDrovSplashScreen;
class ZDrovStartupPrivate;

/// How the process was started, and the channel over which later launches hand it their commands.
/// A page type is a ZDrovPluginWidget::WidgetType.
class ZDrovStartup : public QObject
{
    Q_OBJECT

public:
    /// The application that a request asks for. Presentation and spreadsheet are numbered the other way round in
    /// IndependentAppType.
    enum class OpenMode { None = 0, Writer, Presentation, Spreadsheet, Pdf, Ofd, FlowChart, MindMap };
    Q_ENUM(OpenMode)
    /// The single application that the process serves in independent mode.
    enum class IndependentAppType { None = 0, Writer, Spreadsheet, Presentation, Pdf, Ofd, FlowChart, MindMap };
    Q_ENUM(IndependentAppType)
    /// The bits of getAppMode(); an ordinary start has none.
    enum AppModeFlag { AutomationMode = 1, EmbeddingMode = 2, ProfilingMode = 8, PreviewMode = 16 };
    /// Any other value marks an instance that the launcher started ahead of need.
    enum PrestartType : int { NotPrestarted = 0 };

    explicit ZDrovStartup(QObject *parent = nullptr);
    ~ZDrovStartup() override;

    // Application types
    static QString independentAppTypeToString(IndependentAppType type);
    static IndependentAppType string2AppType(const QString &name);
    static OpenMode independentAppType2OpenMode(IndependentAppType type);
    static int independentAppType2WidgetType(IndependentAppType type);
    static QString independentAppType2WindowTitle(IndependentAppType type);
    QString independentAppTypeDescriptionInfo() const;

    // The kind of start
    /// False when this launch has handed its command over and is to end.
    bool canNewInstance() const;
    /// Tells the user when the running instance could not be handed this launch's request, which was too long for the
    /// channel; true when that was so.
    bool reportRefusedHandOver() const;
    bool isNeedNewInstance() const;
    bool isLaunchedAsNewInstance() const;
    int getAppMode() const;
    bool isEmbedingMode() const;
    bool isPreviewMode() const;
    bool isIndependentMode() const;
    IndependentAppType getIndependentAppType() const;
    QString getAssociateAppName() const;
    OpenMode hostOpenMode() const;
    PrestartType prestartType() const;
    bool isPrestartInUse() const;
    bool isOfficialStart() const;
    bool isDrovQuickstart() const;
    bool isJsAutomation() const;
    bool isPrintMode() const;
    bool isChartMode() const;
    bool isWebShapeMode() const;
    /// Started to convert a document for another process.
    bool isSilentMode() const;
    /// Started with its window hidden.
    bool isSlienceMode() const;
    bool isCloudUDiskStartUp() const;
    bool isPostInstallAutostart() const;
    static bool isFirstInstall();

    // What the start is to show
    bool hasSurFace() const;
    bool isNeedSplash() const;
    bool isEnableStartPage() const;
    bool shouldInitStartPage() const;
    bool shouldNewFile() const;
    bool isNeedOpenFile() const;
    /// The file commands that are still to run: a mode letter, then a path or link.
    const QStringList &getFileList() const;
    bool isSupportShowMainWindowToFront() const;
    bool isEnforceTopInAppActive() const;
    bool needShowMinimized() const;
    void resetNeedShowMinimized();
    bool isSupportShowLoginDialog() const;
    bool isNeedOpenMsgCenter() const;
    QString getOpenMsgCenterPage() const;
    QString getOpenMsgCenterSource() const;
    bool isNeedOpenSkinCenter() const;
    QString getOpenSkinCenterPage() const;
    QString getOpenSkinCenterSource() const;
    QString getForcedSkinName() const;
    bool needStorePaletteName() const;
    QString getSwitchToLogin() const;
    QString getTargetPosition() const;

    // Values that the start carries for other areas
    QString getAiIntentionType() const;
    QString getAiOutlinePath() const;
    QString getAiThemePath() const;
    QString getChartOlePipeName() const;
    QString getCvtOfdPipeName() const;
    QString getSlydOutlinePipeName() const;
    QString getDoc2PptPipeName() const;
    QStringList getComponentSwitchTabInfo() const;
    void setComponentSwtichTab(const QStringList &info);
    QString getPluginActionInfoEx() const;
    void setPluginActionInfoEx(const QString &info);
    QString getSoftbusAction() const;
    void setSoftbusAction(const QString &action);
    void setDrovDockMsg(const QString &message);
    QString launchChannel() const;
    void setLaunchChannel(const QString &channel);
    QString launchFilePath() const;
    void setLaunchFilePath(const QString &path);
    QString launchSource() const;
    void setLaunchSource(const QString &source);
    QString smartDispatchFinal() const;
    void setSmartDispatchFinal(const QString &value);
    QString smartDispatchRealFormat() const;
    void setSmartDispatchRealFormat(const QString &format);
    QString smartDispatchTargetWt() const;
    void setSmartDispatchTargetWt(const QString &pageType);
    /// Moves the smart-dispatch values of the command line into \a options; true when there were any.
    bool consumeSmartDispatchFlags(QVariantMap &options);

    // The end of initialisation
    bool getProcessInitComplete() const;
    void setProcessInitComplete();
    /// Carries out what the command line asked for.
    void notifyInitCompleted();
    void processDockMsgStartup();
    void processSoftbusStartup();
    /// \a commandLine of a document process, with the switches that the shell adds.
    QString appendSupportInfoCmdLine(const QString &commandLine, int pageType) const;
    /// Shows the login window of the first start after installation; true when the account service took the request.
    bool showLoginDialog(ZDrovSplashScreen *splash);

    // Commands of later launches
    void startCheckMsgTimer();
    void stopCheckMsgTimer();
    void stopMonitorMemory();
    void checkSharedMemroy();
    void detachShareMemery();
    /// Tells later launches that this instance does not answer for now. Calls come in pairs.
    void jsapiNotRespond(bool stalled);

    // Statistics
    void sendStartInfo(const QHash<QString, QString> &info);
    void sendOpenFileSourceInfoReport();
    static void startupSourceInfoReport(bool hasProcess, const QString &source);

    // Starts that this product does not have
    bool isArdojs() const { return false; }
    bool isInOhosSandBox() const { return false; }
    bool isOhosLaunchWithFile() const { return false; }
    bool isOhosSilentMode() const { return false; }
    bool execZalCmdUrl(const QString &) { return false; }
    QString getPreLoadCmponent() const { return {}; }

signals:
    void drovRunApp(const QString &appId, const QString &source, const QString &arguments);

protected:
    bool event(QEvent *event) override;
    /// Any timer that is started on this object polls the command channel.
    void timerEvent(QTimerEvent *event) override;

private:
    /// Whether the kind of start has a start page, whatever it is to open.
    bool startPageSuitsTheStart() const;

    friend class ZDrovStartupPrivate;
    const std::unique_ptr<ZDrovStartupPrivate> d;
};
