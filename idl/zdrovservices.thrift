// The service between the shell and its document processes. Both ends serve it and call it over one connection.
//
// Method names travel on the wire, so their spelling cannot be corrected. Text is UTF-8. Throughout:
//   wid, windowWid, mainWindowId, hwnd   a top-level window of the document process
//   id                                   a document window, numbered by the document process
//   docId                                a document's tab, numbered by the shell
//   appName                              the document application that calls
//   traceparent                          the caller's exported trace context

namespace cpp ardo.zdrov

// A file to create, open or recover.
struct FileItem {
    // The document id of the tab that waits for it.
    1: i32 id
    2: string file
    3: bool bEnableMacros
    4: map<string, string> extraParam
}

service zdrovservices {
    // ---- Shell to document process: start-up, closing and opening

    // Puts a process that was started in advance to work.
    void transmitCommandline(1: string cmdline)
    void queryQuit()
    // True confirms that the process may be suspended.
    bool querySuspend(1: bool suspend, 2: i64 pid)
    // With disconnectOnly, the window only lets go of its page.
    i32 queryCloseMainwindow(1: i64 wid, 2: bool disconnectOnly, 3: bool bMultiDrovMainwindow, 4: i32 appType,
                             5: string traceparent)
    i32 queryCloseSubWindow(1: i64 id, 2: bool bClosingMainWindow, 3: bool bSaveChanged, 4: string traceparent)
    void containerPageVisibleChanged(1: i64 wid, 2: bool bVisible)
    // The display scale of the page that hosts the window.
    void containerPageDpiValueSetup(1: i64 wid, 2: double dpiValue)
    // Activates a document window.
    bool activeSubWindow(1: i64 id)
    void newDocument(1: i64 mainWindowId, 2: list<FileItem> files, 3: map<string, string> loginCache,
                     4: string traceparent)
    i32 openFiles(1: i64 mainWindowId, 2: list<FileItem> files, 3: string traceparent)
    i32 recoverDocument(1: i64 mainWindowId, 2: list<FileItem> files, 3: string traceparent)
    void printFiles(1: list<string> files)
    // Further requests of a document page, such as PDF export and sharing.
    void handleExtendedFunc(1: list<string> files, 2: i64 mainWindowId)

    // ---- Shell to document process: appearance, windows and cloud files

    void drovSkinSwtiched(1: string skinName)
    // The shell's current window effects.
    void drovAeroEffectChanged(1: bool translucentBlur, 2: bool contentTransition, 3: i32 styledBackgroundType)
    void openCloudFile(1: map<string, string> info)
    map<string, string> queryDocInfo(1: i64 id)
    void removeRecentFile(1: string filePath)
    // Asks for a top-level window for a page; it arrives with mainWindowAdded.
    void newMainwindow(1: i64 pageId)
    void notifyMainWindowReattachment(1: i64 wid)
    // Moves a document window into another top-level window of the same process.
    bool moveSubWindowTo(1: i64 id, 2: i64 wid, 3: bool syncState)

    // ---- Shell to document process: commands of a document's tab

    void docEncryption(1: i64 id)
    // shareFrom names where sharing was started.
    void docShareLink(1: i64 id, 2: string shareFrom)
    void docCloudRefresh(1: i64 id)
    void docCloudReset(1: i64 id)
    void docCloudUploadRightNow(1: i64 id)
    void docUploadToCloud(1: i64 id)
    void docSave(1: i64 id)
    void docSaveAs(1: i64 id)
    // Saves under the given path, where docSaveAs lets the user choose one.
    void docSaveAs2(1: i64 id, 2: string strFilePath)
    void docShowProperty(1: i64 id)
    void docShowCloudFileHistroy(1: i64 id)
    // A call by name, used by the shell's cloud-office features.
    map<string, string> ipcCall(1: string method, 2: map<string, string> argMap)

    // ---- Shell to document process: shared settings and recent files

    void syncBackupSettings(1: map<string, string> info)
    void setBackupKeepCacheDays(1: i32 keepCacheDays)
    // One property of one class of the user theme.
    void setUserThemeData(1: string type, 2: string className, 3: string prop, 4: list<string> value)
    void syncBackupInfo(1: list<string> files)
    void syncRecentLastFolder(1: string folderPath)
    // A recent file was pinned or unpinned.
    void syncFixedRecentRecord(1: string recordKey, 2: bool fixed)
    void syncRenamedRecentRecord(1: string recordKey, 2: string newName, 3: string appType, 4: i32 recordType)

    // ---- Shell to document process: templates, pages, plug-ins and pictures

    // Opens files of the template store.
    void openPlexaTemp(1: i64 mainWindowId, 2: list<string> files, 3: string password)
    // Passes on a start-up request that came through the web protocol.
    void notifyZalWebStartup(1: string info, 2: i32 appType)
    // A command about the script-interface page with that id.
    void drovJsapiPage(1: i32 cmd, 2: i32 id, 3: i64 wid)
    void transmitPluginActionEx(1: i64 mainWindowId, 2: string action)
    bool insertPictureToDocument(1: i32 docId, 2: string picturePath)
    bool checkKnockInsertPictureStatus()
    i32 knockInsertPictures(1: list<string> picturesPath)
    // Applies a resource of the template store.
    map<string, string> applyPlexaResource(1: string funcName, 2: string param)
    // Calls an extension function of the template store.
    map<string, string> callPlexaV2Extention(1: string funcName, 2: string param)
    void notifyAppcenterMsg(1: map<string, string> info)

    // ---- Shell to document process: queries, saving and statistics

    // Writes a copy of the document to fileName.
    i64 docBackup(1: i64 id, 2: string fileName)
    void showGuideLoginPromptBar(1: string jsonParams)
    // The hosted window may now be shown.
    void readyForShow(1: i64 mainWindowId)
    // A disabled command is reported with notifyIdMsoIsDisable.
    void queryDisableByIdMso(1: string idMso)
    void notifyLoadOnlineExtFont(1: string fontPath)
    void showDefinition(1: i64 id)
    void sendTouchBarCommand(1: i64 hwnd, 2: string strCmd)
    bool queryMainWindowHasSubDialogShow(1: i64 mainWindowId)
    bool isSubTabbarAloneMode(1: i64 id)
    void setMainWindowOperable(1: bool b)
    bool hasPopupMenuShow(1: bool forceClose)
    bool closeMainWindow(1: i64 mainWindowId)
    i32 getPageCount()
    void setCurrentIndex(1: i32 index)
    i32 getCurrentIndex()
    void closeApplication()
    bool export2pdf(1: i64 id, 2: string filePath)
    bool saveAs(1: i64 id, 2: string filePath)
    bool savePicture(1: i64 id, 2: string filePath, 3: string savePath)
    // A request to a page embedded in the process; embedPageToDrov is the way back.
    void drovToEmbedPage(1: string method, 2: string jsonStr, 3: map<string, string> extraParam)
    // The cached state of the collaboration switch.
    void syncCoopSwitchCache(1: bool b)
    void startStatistics(1: i64 id)
    void endStatistics(1: i64 id)
    string getStatisticsResult(1: i64 id, 2: string type)
    i32 getDocumentPageCount(1: i64 id)
    bool getTouchbarShowAddFlag(1: i64 id)
    // Calls a method of an object of the template store.
    map<string, string> plexaCallObjectMethod(1: string objName, 2: string funName, 3: string param)
    // Calls a method of the document by name.
    map<string, string> docMethodCall(1: string method, 2: map<string, string> argMap)

    // ---- Shell to document process: activation, commands and messages

    // Runs the app of a menu item; the keys include "appId", "action" and "appCmdObj".
    void notifyAppcenterRunAppByCmdObj(1: map<string, string> params)
    void mainWindowDeActive(1: i64 mainWindowId)
    void applicationDeActive(1: i64 mainWindowId)
    void notifyOnlineFileAction(1: i64 windowWid, 2: string actionArgs)
    // Starts the AI assistant.
    void triggerCopilot(1: map<string, string> params)
    // Starts the writing of an official document.
    void triggerWriteOfficial(1: map<string, string> params)
    void triggerCommand(1: i64 id, 2: string cmdId)
    void notifyDrovDockMessage(1: i64 id, 2: string msg)
    // A message of the document centre; the result comes with notifyGetZdcResult.
    void sendGetZdcMessage(1: i64 id, 2: string msg)
    void notifyEnterModeAfterOpen(1: string mode)
    // The new state is under the key "state".
    void notifyAutoSaveSwitchChanged(1: map<string, string> params)

    // ---- Document process to shell: the connection and the application

    void clientConnected()
    void clientError(1: bool error)
    // The application enters or leaves a modal state for the window widTarget.
    void setModal(1: string appName, 2: bool modal, 3: bool activate, 4: i64 widTarget)
    void applicationConnected(1: string appName, 2: string traceparent)
    void applicationDestroyed(1: string appName, 2: bool bCrash, 3: string traceparent)
    // Forwards a shortcut that was pressed while the document had the focus.
    void shortcutsActivated(1: string key)

    // ---- Document process to shell: top-level windows

    void mainWindowAdded(1: string appName, 2: i64 pageId, 3: i64 wid, 4: bool visible, 5: string traceparent)
    void mainWindowRemoved(1: i64 wid)
    void mainWindowDestroyed(1: string appName, 2: i64 wid)
    void mainWindowActivated(1: i64 wid, 2: bool bActiveNoSubPages)
    // bSync asks for the change at once, which only a shell in the same process can do.
    void mainWindowVisible(1: i64 wid, 2: bool visible, 3: bool bSync)
    void mainWindowSetGeometry(1: i64 wid, 2: i32 x, 3: i32 y, 4: i32 width, 5: i32 height)
    void mainWindowMinimumSizeChanged(1: i64 wid, 2: i32 width, 3: i32 height)
    void mainWindowIOProgress(1: i64 wid, 2: bool isOpen, 3: i32 percent)
    // Changes the state of the shell window that hosts wid.
    void changeDrovMainWindowWindowState(1: i64 wid, 2: i32 state)
    void changeDrovInnerWindowPosition(1: i64 wid, 2: i32 x, 3: i32 y)
    // A child window of the application appeared; bSelectRngDlg marks a range-selection dialog.
    void rodiAppChildAdded(1: string appName, 2: i64 childWindowWid, 3: bool bSelectRngDlg)
    void rodiAppChildRemoved(1: string appName, 2: i64 childWindowWid)

    // ---- Document process to shell: document windows

    void subWindowAdded(1: i64 windowWid, 2: i64 id, 3: string winTitle, 4: string fullPath, 5: bool visible,
                        6: bool bOleDoc, 7: bool chartDataSource)
    void subWindowRemoved(1: i64 windowWid, 2: i64 id)
    void subWindowDestroyed(1: string appName, 2: i64 id, 3: string traceparent)
    void subWindowTitleChanged(1: i64 windowWid, 2: i64 id, 3: string winTitle)
    void subWindowStateIconChanged(1: i64 windowWid, 2: i64 id, 3: string icon)
    void subWindowActivated(1: i64 windowWid, 2: i64 id)
    void subWindowVisible(1: i64 windowWid, 2: i64 id, 3: bool visible)
    void requestChangeTabReAttachEnable(1: i64 windowWid, 2: i64 id, 3: string fullPath)
    // cloudVersion: for a copy of a cloud file, the version of that file that the saved changes began from, or the
    // newer one that the user chose to replace; 0 where not known, and from a process that does not tell it.
    void subWindowDocAfterSave(1: i64 windowWid, 2: i64 id, 3: string fullPath, 4: i64 cloudVersion)
    void subWindowDocPathChanged(1: i64 windowWid, 2: i64 id, 3: string fullPath)

    // ---- Document process to shell: document, cloud and backup state

    void helpInfoRequested(1: string requesterName)
    void cloudFielStateChanged(1: string fileName, 2: map<string, string> info)
    void backupFileStateChanged(1: string fileName, 2: map<string, string> info)
    // A notice of the Halvern add-on for the cloud component that fileName names.
    void halvernNotify(1: string fileName, 2: map<string, string> info)
    // Resets the cloud state of the document's tab.
    void reloadCloudFile(1: i64 windowWid, 2: i64 id)
    void reloadDocument(1: i64 windowWid, 2: i64 id, 3: i32 docId, 4: string fullPath, 5: bool bEnableMacros)
    // Downloads and opens the cloud file that extInfo describes.
    void notifyDrovOpenCloudFile(1: i64 windowWid, 2: map<string, string> extInfo)
    // The same for a file of another cloud provider.
    void notifyDrovOpen3rdCloudFile(1: i64 windowWid, 2: map<string, string> extInfo)
    void notifyDrovChangeFloatingCtrlsState(1: i64 wid, 2: bool operableState)
    void notifyDrovSingleDocument(1: i64 wid, 2: bool isSingleDocument)
    void notifyUpdateLocalRecentFile(1: string appName, 2: string filePath)
    // A document window that was closing stays after all.
    void cancelSubWindowDestroyed(1: i64 windowWid, 2: i64 id)
    void notFoundDocWhenRecover(1: i64 windowWid, 2: i32 docId)
    // Names the file from which the document can be recovered.
    void updateBackupRecoverId(1: i64 windowWid, 2: i64 id, 3: string fileId, 4: bool isBackupFile)
    void sendCommand(1: i64 hwnd, 2: string strCmd)
    // While any reason blocks it, a page stays open without documents.
    void blockPagesEmptyAutoClose(1: i64 windowWid, 2: string reason, 3: bool bBlock)
    void popupTabTip(1: i64 id)
    // Files that were dragged from the window, for the shell to open.
    void sendDragFiles(1: list<string> listStr, 2: i64 wid, 3: string traceparent)
    void openBackupCenter(1: string pageType, 2: map<string, string> extInfo)
    void docInfoChanged(1: i64 windowWid, 2: i64 id, 3: map<string, string> docInfo)
    void backupSettingChanged(1: string appName, 2: map<string, string> settingInfo)

    // ---- Document process to shell: what only the shell does

    void drovMessageBox(1: i64 wid, 2: string strInfo, 3: i32 mode)
    void drovNewFiles(1: i64 wid, 2: list<string> files, 3: string appName)
    void drovPrintFiles(1: i64 wid, 2: list<string> files, 3: string appName)
    // The values of extParams are Base64.
    void drovOpenFiles(1: i64 wid, 2: list<string> files, 3: map<string, string> extParams, 4: string appName,
                       5: string traceparent)
    // Opens the paths as documents of the named application.
    void drovTestFiles(1: i64 wid, 2: list<string> files, 3: string appName)
    // The entries of files are commands that open cloud files.
    void drovPluginFiles(1: i64 wid, 2: list<string> files, 3: string appName)
    void notifyCaptionChanged(1: i64 wid, 2: string strCaption)
    // A start-up request that reached the process through the web protocol.
    void drovZalWebStartup(1: i64 wid, 2: string info, 3: string appName)
    void showOpenFileDialog(1: i64 wid)
    void showSaveAsDialog(1: i64 wid, 2: i64 id)

    // ---- Document process to shell: modes of the application

    void setAppDevMode()
    void notifyThumbnailsCacheChanged(1: bool caching)
    void setAppEditting(1: string appName, 2: bool bEditting)
    void setIsAIPreview(1: string appName, 2: bool bIsAiPreview)
    void setAICopilotState(1: string appName, 2: i32 state, 3: bool bCanSwitchDocument)
    void setIsOpenPreview(1: string appName, 2: bool bOpenPreview)
    // The AI assistant starts or stops running.
    void setIsOmbrelRunning(1: string appName, 2: bool bIsOmbrelRunning)
    void setIsCoworkRunning(1: string appName, 2: bool bIsCoworkRunning)
    // Shell to document process: a user action was refused because of an AI preview or copilot state.
    void tipsSelectRangeExist(1: i32 pageType, 2: bool bTips)

    // ---- Document process to shell: pages, tabs and actions

    // A command for the script-interface page with that id.
    void notifyJsapiPage(1: i64 wid, 2: i32 cmd, 3: i32 id, 4: string url)
    void popupNewToCloudTip(1: i64 id)
    void newDefaultTab()
    // action: 1 stop watching for commands of later launches, 2 open the tab manager, 3 an add-in begins to load, 4 it
    // has loaded, 5 all add-ins have loaded, 6 the document-compare state changed.
    void notifyDrovAction(1: string appName, 2: i32 action, 3: i32 value, 4: string data)
    // The backup state of a security-controlled document.
    void notifySecdocBackupState(1: string fileName, 2: map<string, string> info)
    void activateSubWindowByDocumentFullName(1: string documentFullName)
    void notifyNotAutoCloseWhenEmpty(1: i64 windowWid, 2: bool bNotAutoCloseWhenEmpty)
    void newExportPage(1: string fileName, 2: map<string, string> extParams, 3: i64 windowWid)
    void setHeaderBarVisible(1: i64 windowWid, 2: bool visible)
    void mainWindowShowToFront(1: i64 windowWid)
    // arguments is Base64 of UTF-8 text.
    void drovRunApp(1: string appId, 2: string src, 3: string arguments)
    // The process is alive and busy with the named operation; times are in milliseconds.
    void notifyHeartbeat(1: string mainType, 2: string subType, 3: i32 action, 4: i64 nextHeartBeatMsc, 5: i64 curMsc,
                         6: map<string, string> extInfo)
    void subWindowInfoChanged(1: i64 wid, 2: i64 id, 3: i64 newId, 4: string winTitle, 5: string fullPath)
    void subWindowInOfficialViewChanged(1: i64 windowWid, 2: i64 id, 3: i32 nDocViewType)
    void subWindowInOfficialModeViewChanged(1: i64 windowWid, 2: i64 id, 3: i32 nDocViewType)
    // The shell never answers this call.
    void notifyGeneralRecommendActionMsg(1: string actionMsg)

    // ---- Document process to shell: co-operative editing

    void notifyCoopInitialized(1: i32 wid, 2: i32 docId, 3: string fileId, 4: bool bStatus)
    void notifySubWindowRemovable(1: i32 wid, 2: i32 docId, 3: bool bRemovable)
    void notifyCoopFatalError(1: i32 wid, 2: i32 docId)
    void notifyCoopCancelOpenFile(1: i32 docId)
    void notifyCoopUpdateLoadingProcess(1: i32 docId)
    void notifyDocCoopEnabled(1: i32 docId, 2: bool bEnabled)
    void notifyDocCoopStatusChanged(1: i32 docId, 2: bool bInCoop)
    void notifyDocTurboEnabled(1: i32 docId, 2: bool bEnabled)

    // ---- Document process to shell: login, tab looks and embedded pages

    // The shell never answers this call.
    void drovGuideLogin()
    // color is 0x00BBGGRR.
    void notifyDrovTabColor(1: i64 windowWid, 2: i64 id, 3: i32 color)
    void notifyDrovTabFontBold(1: i64 windowWid, 2: i64 id, 3: bool bold)
    void notifyIdMsoIsDisable(1: string idMso)
    void sigSubTabbarAloneModeChange(1: bool isAloneMode)
    void sigFullscreenChange(1: bool isFullscreen, 2: i64 windowWid)
    // Asks the shell to open the address.
    void notifyOpenCompany(1: string strUrl)
    void notifyGuideLoginFinished(1: string action, 2: string reason)
    void embedPageToDrov(1: string method, 2: string jsonStr, 3: map<string, string> extraParam)
    void sigPdfAnnotationTypeChange(1: i32 nFlag)
    // Shell to document process.
    void notifyUpdateTouchBarImage(1: i32 index)
    string getPluginActionInfoEx()
    // Shell to document process.
    void notifySetPreviewMode(1: bool preview)
    // The type of the current page of the shell window that hosts wid, or -1.
    i32 getCurrentDrovPageType(1: i64 wid)

    // ---- Document process to shell: messages, tracking and auto-save

    // msg is a JSON object with "moduleId", "cmd", "jsonParam" and "source".
    void sendDrovDockMessage(1: i64 hwnd, 2: string msg)
    void sendLoadingMessage(1: i32 docId, 2: i32 percent, 3: string txt)
    // The document centre's result, as a JSON object.
    void notifyGetZdcResult(1: i64 hwnd, 2: string msg)
    void notifyDocumentModified(1: i64 hwnd, 2: string msg)
    // The application has reached a stage of starting or of loading a document.
    void sendDrovStageMessage(1: string appName, 2: i32 stageType)
    // At least six strings: the first names the operation and the third is an unsigned number.
    void sendDrovOperationTrackingInfo(1: list<string> operationInfo, 2: bool bOperationBegin)
    // Shell to document process: a security-controlled document has opened.
    void notifyDocOutWard()
    // Asks for the global auto-save switch.
    void notifyGetAutoSaveSwitch(1: string appName)
    // One stage of the record of where an opened file came from; infoMap is a JSON object.
    void notifyDrovHandleFileOpenningInfo(1: string appName, 2: i32 handleMode, 3: i32 key, 4: string infoMap)
    // The same for a saved file.
    void notifyDrovHandleFileSavingInfo(1: string appName, 2: i32 handleMode, 3: string infoMap)
    void setAutoSaveGlobalSwitch(1: bool enable)
}
