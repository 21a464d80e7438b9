#pragma once

#include "resourcemanagement/host/zdrovreply.h"

#include <QMap>
#include <QStringList>

#include <memory>

class ZIPCChannel;

namespace apache::thrift::async {
class TAsyncChannel;
}

namespace ardo::zdrov {
class zdrovservicesCobSvIf;
}

/// A file to create, open or recover: the service's FileItem.
struct ZDrovFileItem
{
    /// The document id of the tab that waits for it.
    qint32 id = 0;
    QString file;
    bool bEnableMacros = false;
    QMap<QString, QString> extraParam = {};
};

/// Calls from the shell into one document process, over its connection or, in direct-call mode, as plain calls.
/// idl/zdrovservices.thrift says what the methods mean.
///
///     clientFor(type())->docSave(id);
///     clientFor(type())->moveSubWindowTo(id, wid, true, {this, [this](bool moved) { finishMove(moved); }});
///
/// A method returns whether the call was made. It throws nothing: a failure is logged. Over a connection the reply
/// comes from the event loop, after the signals of all that the process sent before it. In direct-call mode it comes
/// before the method returns.
class ZDrovServicesCobClient
{
public:
    using TextMap = QMap<QString, QString>;
    using FileItems = QList<ZDrovFileItem>;

    /// A client that calls nothing until it is given a direct target.
    ZDrovServicesCobClient();
    explicit ZDrovServicesCobClient(std::shared_ptr<ZIPCChannel> channel);
    ~ZDrovServicesCobClient();

    /// For a component in the shell's own process, which keeps the ownership of \a target.
    void setDirectTarget(ardo::zdrov::zdrovservicesCobSvIf *target);
    /// Forgets the results of earlier direct calls.
    void reset();

    std::shared_ptr<apache::thrift::async::TAsyncChannel> getChannel() const;
    /// Whether the channel is open, for callers that do not want the channel's header.
    bool isGood() const;

    // Start-up, closing and opening
    bool transmitCommandline(const QString &cmdline, const ZDrovReply<> &reply = {});
    bool queryQuit(const ZDrovReply<> &reply = {});
    bool querySuspend(bool suspend, qint64 pid, const ZDrovReply<bool> &reply = {});
    bool queryCloseMainwindow(qint64 wid, bool disconnectOnly, bool bMultiDrovMainwindow, qint32 appType,
                              const QByteArray &traceparent, const ZDrovReply<qint32> &reply = {});
    bool queryCloseSubWindow(qint64 id, bool bClosingMainWindow, bool bSaveChanged, const QByteArray &traceparent,
                             const ZDrovReply<qint32> &reply = {});
    bool containerPageVisibleChanged(qint64 wid, bool bVisible, const ZDrovReply<> &reply = {});
    bool containerPageDpiValueSetup(qint64 wid, double dpiValue, const ZDrovReply<> &reply = {});
    bool activeSubWindow(qint64 id, const ZDrovReply<bool> &reply = {});
    bool newDocument(qint64 mainWindowId, const FileItems &files, const TextMap &loginCache,
                     const QByteArray &traceparent, const ZDrovReply<> &reply = {});
    bool openFiles(qint64 mainWindowId, const FileItems &files, const QByteArray &traceparent,
                   const ZDrovReply<qint32> &reply = {});
    bool recoverDocument(qint64 mainWindowId, const FileItems &files, const QByteArray &traceparent,
                         const ZDrovReply<qint32> &reply = {});
    bool printFiles(const QStringList &files, const ZDrovReply<> &reply = {});
    bool handleExtendedFunc(const QStringList &files, qint64 mainWindowId, const ZDrovReply<> &reply = {});

    // Appearance, windows and cloud files
    bool drovSkinSwtiched(const QString &skinName, const ZDrovReply<> &reply = {});
    bool drovAeroEffectChanged(bool translucentBlur, bool contentTransition, qint32 styledBackgroundType,
                               const ZDrovReply<> &reply = {});
    bool openCloudFile(const TextMap &info, const ZDrovReply<> &reply = {});
    bool queryDocInfo(qint64 id, const ZDrovReply<TextMap> &reply = {});
    bool removeRecentFile(const QString &filePath, const ZDrovReply<> &reply = {});
    bool newMainwindow(qint64 pageId, const ZDrovReply<> &reply = {});
    bool notifyMainWindowReattachment(qint64 wid, const ZDrovReply<> &reply = {});
    bool moveSubWindowTo(qint64 id, qint64 wid, bool syncState, const ZDrovReply<bool> &reply = {});

    // Commands of a document's tab
    bool docEncryption(qint64 id, const ZDrovReply<> &reply = {});
    bool docShareLink(qint64 id, const QString &shareFrom, const ZDrovReply<> &reply = {});
    bool docCloudRefresh(qint64 id, const ZDrovReply<> &reply = {});
    bool docCloudReset(qint64 id, const ZDrovReply<> &reply = {});
    bool docCloudUploadRightNow(qint64 id, const ZDrovReply<> &reply = {});
    bool docUploadToCloud(qint64 id, const ZDrovReply<> &reply = {});
    bool docSave(qint64 id, const ZDrovReply<> &reply = {});
    bool docSaveAs(qint64 id, const ZDrovReply<> &reply = {});
    bool docSaveAs2(qint64 id, const QString &strFilePath, const ZDrovReply<> &reply = {});
    bool docShowProperty(qint64 id, const ZDrovReply<> &reply = {});
    bool docShowCloudFileHistroy(qint64 id, const ZDrovReply<> &reply = {});
    bool ipcCall(const QString &method, const TextMap &argMap, const ZDrovReply<TextMap> &reply = {});

    // Shared settings and recent files
    bool syncBackupSettings(const TextMap &info, const ZDrovReply<> &reply = {});
    bool setBackupKeepCacheDays(qint32 keepCacheDays, const ZDrovReply<> &reply = {});
    bool setUserThemeData(const QString &type, const QString &className, const QString &prop, const QStringList &value,
                          const ZDrovReply<> &reply = {});
    bool syncBackupInfo(const QStringList &files, const ZDrovReply<> &reply = {});
    bool syncRecentLastFolder(const QString &folderPath, const ZDrovReply<> &reply = {});
    bool syncFixedRecentRecord(const QString &recordKey, bool fixed, const ZDrovReply<> &reply = {});
    bool syncRenamedRecentRecord(const QString &recordKey, const QString &newName, const QString &appType,
                                 qint32 recordType, const ZDrovReply<> &reply = {});

    // Templates, pages, plug-ins and pictures
    bool openPlexaTemp(qint64 mainWindowId, const QStringList &files, const QString &password,
                       const ZDrovReply<> &reply = {});
    bool notifyZalWebStartup(const QString &info, qint32 appType, const ZDrovReply<> &reply = {});
    bool drovJsapiPage(qint32 cmd, qint32 id, qint64 wid, const ZDrovReply<> &reply = {});
    bool transmitPluginActionEx(qint64 mainWindowId, const QString &action, const ZDrovReply<> &reply = {});
    bool insertPictureToDocument(qint32 docId, const QString &picturePath, const ZDrovReply<bool> &reply = {});
    bool checkKnockInsertPictureStatus(const ZDrovReply<bool> &reply = {});
    bool knockInsertPictures(const QStringList &picturesPath, const ZDrovReply<qint32> &reply = {});
    bool applyPlexaResource(const QString &funcName, const QString &param, const ZDrovReply<TextMap> &reply = {});
    bool callPlexaV2Extention(const QString &funcName, const QString &param, const ZDrovReply<TextMap> &reply = {});
    bool notifyAppcenterMsg(const TextMap &info, const ZDrovReply<> &reply = {});

    // Queries, saving and statistics
    bool docBackup(qint64 id, const QString &fileName, const ZDrovReply<qint64> &reply = {});
    bool showGuideLoginPromptBar(const QString &jsonParams, const ZDrovReply<> &reply = {});
    bool readyForShow(qint64 mainWindowId, const ZDrovReply<> &reply = {});
    bool queryDisableByIdMso(const QString &idMso, const ZDrovReply<> &reply = {});
    bool notifyLoadOnlineExtFont(const QString &fontPath, const ZDrovReply<> &reply = {});
    bool showDefinition(qint64 id, const ZDrovReply<> &reply = {});
    bool sendTouchBarCommand(qint64 hwnd, const QString &strCmd, const ZDrovReply<> &reply = {});
    bool queryMainWindowHasSubDialogShow(qint64 mainWindowId, const ZDrovReply<bool> &reply = {});
    bool isSubTabbarAloneMode(qint64 id, const ZDrovReply<bool> &reply = {});
    bool setMainWindowOperable(bool b, const ZDrovReply<> &reply = {});
    bool hasPopupMenuShow(bool forceClose, const ZDrovReply<bool> &reply = {});
    bool closeMainWindow(qint64 mainWindowId, const ZDrovReply<bool> &reply = {});
    bool getPageCount(const ZDrovReply<qint32> &reply = {});
    bool setCurrentIndex(qint32 index, const ZDrovReply<> &reply = {});
    bool getCurrentIndex(const ZDrovReply<qint32> &reply = {});
    bool closeApplication(const ZDrovReply<> &reply = {});
    bool export2pdf(qint64 id, const QString &filePath, const ZDrovReply<bool> &reply = {});
    bool saveAs(qint64 id, const QString &filePath, const ZDrovReply<bool> &reply = {});
    bool savePicture(qint64 id, const QString &filePath, const QString &savePath, const ZDrovReply<bool> &reply = {});
    bool drovToEmbedPage(const QString &method, const QString &jsonStr, const TextMap &extraParam,
                         const ZDrovReply<> &reply = {});
    bool syncCoopSwitchCache(bool b, const ZDrovReply<> &reply = {});
    bool startStatistics(qint64 id, const ZDrovReply<> &reply = {});
    bool endStatistics(qint64 id, const ZDrovReply<> &reply = {});
    bool getStatisticsResult(qint64 id, const QString &type, const ZDrovReply<QString> &reply = {});
    bool getDocumentPageCount(qint64 id, const ZDrovReply<qint32> &reply = {});
    bool getTouchbarShowAddFlag(qint64 id, const ZDrovReply<bool> &reply = {});
    bool plexaCallObjectMethod(const QString &objName, const QString &funName, const QString &param,
                               const ZDrovReply<TextMap> &reply = {});
    bool docMethodCall(const QString &method, const TextMap &argMap, const ZDrovReply<TextMap> &reply = {});

    // Activation, commands and messages
    bool notifyAppcenterRunAppByCmdObj(const TextMap &params, const ZDrovReply<> &reply = {});
    bool mainWindowDeActive(qint64 mainWindowId, const ZDrovReply<> &reply = {});
    bool applicationDeActive(qint64 mainWindowId, const ZDrovReply<> &reply = {});
    bool notifyOnlineFileAction(qint64 windowWid, const QString &actionArgs, const ZDrovReply<> &reply = {});
    bool triggerCopilot(const TextMap &params, const ZDrovReply<> &reply = {});
    bool triggerWriteOfficial(const TextMap &params, const ZDrovReply<> &reply = {});
    bool triggerCommand(qint64 id, const QString &cmdId, const ZDrovReply<> &reply = {});
    bool notifyDrovDockMessage(qint64 id, const QString &msg, const ZDrovReply<> &reply = {});
    bool sendGetZdcMessage(qint64 id, const QString &msg, const ZDrovReply<> &reply = {});
    bool notifyEnterModeAfterOpen(const QString &mode, const ZDrovReply<> &reply = {});
    bool notifyAutoSaveSwitchChanged(const TextMap &params, const ZDrovReply<> &reply = {});
    bool tipsSelectRangeExist(qint32 pageType, bool bTips, const ZDrovReply<> &reply = {});
    bool notifyUpdateTouchBarImage(qint32 index, const ZDrovReply<> &reply = {});
    bool notifySetPreviewMode(bool preview, const ZDrovReply<> &reply = {});
    bool notifyDocOutWard(const ZDrovReply<> &reply = {});

private:
    struct Private;
    const std::unique_ptr<Private> d;
};

/// ZDrovProcessHost::getGoodCobClient(), but never empty: without a process, the client's methods return false.
std::shared_ptr<ZDrovServicesCobClient> clientFor(int pageType);
