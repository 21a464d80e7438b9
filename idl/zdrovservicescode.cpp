#include "idl/zdrovservicescode.h"

#include "dozovov/ipc/zipcchannel.h"
#include "idl/zdrovservices.h"
#include "remotesender.h"

#include <utility>

namespace {

using namespace ardo::zdrov;
using Generated = zdrovservicesCobClient;

/// Sends the calls that document processes serve. The calls that only the shell serves are never sent to a peer, and
/// the generated do-nothing handler stands for them.
class Remote final : public IZDrovServicesRemote, public zdrovservicesCobSvNull
{
public:
    using Done = std::function<void()>;
    template <typename Result>
    using Answer = std::function<void(const Result &)>;
    using StringMap = std::map<std::string, std::string>;
    using Text = const std::string &;
    using List = const std::vector<std::string> &;
    using Map = const StringMap &;
    using Files = const std::vector<FileItem> &;

    explicit Remote(std::shared_ptr<ZIPCChannel> channel)
        : m_sender(std::move(channel))
    {
    }

    zdrovservicesCobSvIf &calls() override { return *this; }
    void setFailure(Failure failure) override { m_sender.setNextFailure(std::move(failure)); }

#define CALL(name, ...) m_sender.send(&Generated::name, &Generated::recv_##name, __VA_ARGS__)

    void transmitCommandline(Done done, Text cmdline) override
    {
        CALL(transmitCommandline, done, cmdline);
    }
    void queryQuit(Done done) override
    {
        CALL(queryQuit, done);
    }
    void querySuspend(Answer<bool> answer, bool suspend, int64_t pid) override
    {
        CALL(querySuspend, answer, suspend, pid);
    }
    void queryCloseMainwindow(Answer<int32_t> answer, int64_t wid, bool disconnectOnly, bool bMultiDrovMainwindow,
                              int32_t appType, Text traceparent) override
    {
        CALL(queryCloseMainwindow, answer, wid, disconnectOnly, bMultiDrovMainwindow, appType, traceparent);
    }
    void queryCloseSubWindow(Answer<int32_t> answer, int64_t id, bool bClosingMainWindow, bool bSaveChanged,
                             Text traceparent) override
    {
        CALL(queryCloseSubWindow, answer, id, bClosingMainWindow, bSaveChanged, traceparent);
    }
    void containerPageVisibleChanged(Done done, int64_t wid, bool bVisible) override
    {
        CALL(containerPageVisibleChanged, done, wid, bVisible);
    }
    void containerPageDpiValueSetup(Done done, int64_t wid, double dpiValue) override
    {
        CALL(containerPageDpiValueSetup, done, wid, dpiValue);
    }
    void activeSubWindow(Answer<bool> answer, int64_t id) override
    {
        CALL(activeSubWindow, answer, id);
    }
    void newDocument(Done done, int64_t mainWindowId, Files files, Map loginCache, Text traceparent) override
    {
        CALL(newDocument, done, mainWindowId, files, loginCache, traceparent);
    }
    void openFiles(Answer<int32_t> answer, int64_t mainWindowId, Files files, Text traceparent) override
    {
        CALL(openFiles, answer, mainWindowId, files, traceparent);
    }
    void recoverDocument(Answer<int32_t> answer, int64_t mainWindowId, Files files, Text traceparent) override
    {
        CALL(recoverDocument, answer, mainWindowId, files, traceparent);
    }
    void printFiles(Done done, List files) override
    {
        CALL(printFiles, done, files);
    }
    void handleExtendedFunc(Done done, List files, int64_t mainWindowId) override
    {
        CALL(handleExtendedFunc, done, files, mainWindowId);
    }
    void drovSkinSwtiched(Done done, Text skinName) override
    {
        CALL(drovSkinSwtiched, done, skinName);
    }
    void drovAeroEffectChanged(Done done, bool translucentBlur, bool contentTransition,
                               int32_t styledBackgroundType) override
    {
        CALL(drovAeroEffectChanged, done, translucentBlur, contentTransition, styledBackgroundType);
    }
    void openCloudFile(Done done, Map info) override
    {
        CALL(openCloudFile, done, info);
    }
    void queryDocInfo(Answer<StringMap> answer, int64_t id) override
    {
        CALL(queryDocInfo, answer, id);
    }
    void removeRecentFile(Done done, Text filePath) override
    {
        CALL(removeRecentFile, done, filePath);
    }
    void newMainwindow(Done done, int64_t pageId) override
    {
        CALL(newMainwindow, done, pageId);
    }
    void notifyMainWindowReattachment(Done done, int64_t wid) override
    {
        CALL(notifyMainWindowReattachment, done, wid);
    }
    void moveSubWindowTo(Answer<bool> answer, int64_t id, int64_t wid, bool syncState) override
    {
        CALL(moveSubWindowTo, answer, id, wid, syncState);
    }
    void docEncryption(Done done, int64_t id) override
    {
        CALL(docEncryption, done, id);
    }
    void docShareLink(Done done, int64_t id, Text shareFrom) override
    {
        CALL(docShareLink, done, id, shareFrom);
    }
    void docCloudRefresh(Done done, int64_t id) override
    {
        CALL(docCloudRefresh, done, id);
    }
    void docCloudReset(Done done, int64_t id) override
    {
        CALL(docCloudReset, done, id);
    }
    void docCloudUploadRightNow(Done done, int64_t id) override
    {
        CALL(docCloudUploadRightNow, done, id);
    }
    void docUploadToCloud(Done done, int64_t id) override
    {
        CALL(docUploadToCloud, done, id);
    }
    void docSave(Done done, int64_t id) override
    {
        CALL(docSave, done, id);
    }
    void docSaveAs(Done done, int64_t id) override
    {
        CALL(docSaveAs, done, id);
    }
    void docSaveAs2(Done done, int64_t id, Text strFilePath) override
    {
        CALL(docSaveAs2, done, id, strFilePath);
    }
    void docShowProperty(Done done, int64_t id) override
    {
        CALL(docShowProperty, done, id);
    }
    void docShowCloudFileHistroy(Done done, int64_t id) override
    {
        CALL(docShowCloudFileHistroy, done, id);
    }
    void ipcCall(Answer<StringMap> answer, Text method, Map argMap) override
    {
        CALL(ipcCall, answer, method, argMap);
    }
    void syncBackupSettings(Done done, Map info) override
    {
        CALL(syncBackupSettings, done, info);
    }
    void setBackupKeepCacheDays(Done done, int32_t keepCacheDays) override
    {
        CALL(setBackupKeepCacheDays, done, keepCacheDays);
    }
    void setUserThemeData(Done done, Text type, Text className, Text prop, List value) override
    {
        CALL(setUserThemeData, done, type, className, prop, value);
    }
    void syncBackupInfo(Done done, List files) override
    {
        CALL(syncBackupInfo, done, files);
    }
    void syncRecentLastFolder(Done done, Text folderPath) override
    {
        CALL(syncRecentLastFolder, done, folderPath);
    }
    void syncFixedRecentRecord(Done done, Text recordKey, bool fixed) override
    {
        CALL(syncFixedRecentRecord, done, recordKey, fixed);
    }
    void syncRenamedRecentRecord(Done done, Text recordKey, Text newName, Text appType, int32_t recordType) override
    {
        CALL(syncRenamedRecentRecord, done, recordKey, newName, appType, recordType);
    }
    void openPlexaTemp(Done done, int64_t mainWindowId, List files, Text password) override
    {
        CALL(openPlexaTemp, done, mainWindowId, files, password);
    }
    void notifyZalWebStartup(Done done, Text info, int32_t appType) override
    {
        CALL(notifyZalWebStartup, done, info, appType);
    }
    void drovJsapiPage(Done done, int32_t cmd, int32_t id, int64_t wid) override
    {
        CALL(drovJsapiPage, done, cmd, id, wid);
    }
    void transmitPluginActionEx(Done done, int64_t mainWindowId, Text action) override
    {
        CALL(transmitPluginActionEx, done, mainWindowId, action);
    }
    void insertPictureToDocument(Answer<bool> answer, int32_t docId, Text picturePath) override
    {
        CALL(insertPictureToDocument, answer, docId, picturePath);
    }
    void checkKnockInsertPictureStatus(Answer<bool> answer) override
    {
        CALL(checkKnockInsertPictureStatus, answer);
    }
    void knockInsertPictures(Answer<int32_t> answer, List picturesPath) override
    {
        CALL(knockInsertPictures, answer, picturesPath);
    }
    void applyPlexaResource(Answer<StringMap> answer, Text funcName, Text param) override
    {
        CALL(applyPlexaResource, answer, funcName, param);
    }
    void callPlexaV2Extention(Answer<StringMap> answer, Text funcName, Text param) override
    {
        CALL(callPlexaV2Extention, answer, funcName, param);
    }
    void notifyAppcenterMsg(Done done, Map info) override
    {
        CALL(notifyAppcenterMsg, done, info);
    }
    void docBackup(Answer<int64_t> answer, int64_t id, Text fileName) override
    {
        CALL(docBackup, answer, id, fileName);
    }
    void showGuideLoginPromptBar(Done done, Text jsonParams) override
    {
        CALL(showGuideLoginPromptBar, done, jsonParams);
    }
    void readyForShow(Done done, int64_t mainWindowId) override
    {
        CALL(readyForShow, done, mainWindowId);
    }
    void queryDisableByIdMso(Done done, Text idMso) override
    {
        CALL(queryDisableByIdMso, done, idMso);
    }
    void notifyLoadOnlineExtFont(Done done, Text fontPath) override
    {
        CALL(notifyLoadOnlineExtFont, done, fontPath);
    }
    void showDefinition(Done done, int64_t id) override
    {
        CALL(showDefinition, done, id);
    }
    void sendTouchBarCommand(Done done, int64_t hwnd, Text strCmd) override
    {
        CALL(sendTouchBarCommand, done, hwnd, strCmd);
    }
    void queryMainWindowHasSubDialogShow(Answer<bool> answer, int64_t mainWindowId) override
    {
        CALL(queryMainWindowHasSubDialogShow, answer, mainWindowId);
    }
    void isSubTabbarAloneMode(Answer<bool> answer, int64_t id) override
    {
        CALL(isSubTabbarAloneMode, answer, id);
    }
    void setMainWindowOperable(Done done, bool b) override
    {
        CALL(setMainWindowOperable, done, b);
    }
    void hasPopupMenuShow(Answer<bool> answer, bool forceClose) override
    {
        CALL(hasPopupMenuShow, answer, forceClose);
    }
    void closeMainWindow(Answer<bool> answer, int64_t mainWindowId) override
    {
        CALL(closeMainWindow, answer, mainWindowId);
    }
    void getPageCount(Answer<int32_t> answer) override
    {
        CALL(getPageCount, answer);
    }
    void setCurrentIndex(Done done, int32_t index) override
    {
        CALL(setCurrentIndex, done, index);
    }
    void getCurrentIndex(Answer<int32_t> answer) override
    {
        CALL(getCurrentIndex, answer);
    }
    void closeApplication(Done done) override
    {
        CALL(closeApplication, done);
    }
    void export2pdf(Answer<bool> answer, int64_t id, Text filePath) override
    {
        CALL(export2pdf, answer, id, filePath);
    }
    void saveAs(Answer<bool> answer, int64_t id, Text filePath) override
    {
        CALL(saveAs, answer, id, filePath);
    }
    void savePicture(Answer<bool> answer, int64_t id, Text filePath, Text savePath) override
    {
        CALL(savePicture, answer, id, filePath, savePath);
    }
    void drovToEmbedPage(Done done, Text method, Text jsonStr, Map extraParam) override
    {
        CALL(drovToEmbedPage, done, method, jsonStr, extraParam);
    }
    void syncCoopSwitchCache(Done done, bool b) override
    {
        CALL(syncCoopSwitchCache, done, b);
    }
    void startStatistics(Done done, int64_t id) override
    {
        CALL(startStatistics, done, id);
    }
    void endStatistics(Done done, int64_t id) override
    {
        CALL(endStatistics, done, id);
    }
    void getStatisticsResult(Answer<std::string> answer, int64_t id, Text type) override
    {
        CALL(getStatisticsResult, answer, id, type);
    }
    void getDocumentPageCount(Answer<int32_t> answer, int64_t id) override
    {
        CALL(getDocumentPageCount, answer, id);
    }
    void getTouchbarShowAddFlag(Answer<bool> answer, int64_t id) override
    {
        CALL(getTouchbarShowAddFlag, answer, id);
    }
    void plexaCallObjectMethod(Answer<StringMap> answer, Text objName, Text funName, Text param) override
    {
        CALL(plexaCallObjectMethod, answer, objName, funName, param);
    }
    void docMethodCall(Answer<StringMap> answer, Text method, Map argMap) override
    {
        CALL(docMethodCall, answer, method, argMap);
    }
    void notifyAppcenterRunAppByCmdObj(Done done, Map params) override
    {
        CALL(notifyAppcenterRunAppByCmdObj, done, params);
    }
    void mainWindowDeActive(Done done, int64_t mainWindowId) override
    {
        CALL(mainWindowDeActive, done, mainWindowId);
    }
    void applicationDeActive(Done done, int64_t mainWindowId) override
    {
        CALL(applicationDeActive, done, mainWindowId);
    }
    void notifyOnlineFileAction(Done done, int64_t windowWid, Text actionArgs) override
    {
        CALL(notifyOnlineFileAction, done, windowWid, actionArgs);
    }
    void triggerCopilot(Done done, Map params) override
    {
        CALL(triggerCopilot, done, params);
    }
    void triggerWriteOfficial(Done done, Map params) override
    {
        CALL(triggerWriteOfficial, done, params);
    }
    void triggerCommand(Done done, int64_t id, Text cmdId) override
    {
        CALL(triggerCommand, done, id, cmdId);
    }
    void notifyDrovDockMessage(Done done, int64_t id, Text msg) override
    {
        CALL(notifyDrovDockMessage, done, id, msg);
    }
    void sendGetZdcMessage(Done done, int64_t id, Text msg) override
    {
        CALL(sendGetZdcMessage, done, id, msg);
    }
    void notifyEnterModeAfterOpen(Done done, Text mode) override
    {
        CALL(notifyEnterModeAfterOpen, done, mode);
    }
    void notifyAutoSaveSwitchChanged(Done done, Map params) override
    {
        CALL(notifyAutoSaveSwitchChanged, done, params);
    }
    void tipsSelectRangeExist(Done done, int32_t pageType, bool bTips) override
    {
        CALL(tipsSelectRangeExist, done, pageType, bTips);
    }
    void notifyUpdateTouchBarImage(Done done, int32_t index) override
    {
        CALL(notifyUpdateTouchBarImage, done, index);
    }
    void notifySetPreviewMode(Done done, bool preview) override
    {
        CALL(notifySetPreviewMode, done, preview);
    }
    void notifyDocOutWard(Done done) override
    {
        CALL(notifyDocOutWard, done);
    }
#undef CALL

private:
    idl::RemoteSender<Generated> m_sender;
};

class Code final : public IZDrovServicesCode
{
public:
    std::shared_ptr<ZIPCProcessor> createProcessor(std::shared_ptr<zdrovservicesCobSvIf> handler) override
    {
        return ZIPCProcessor::create<zdrovservicesAsyncProcessor>(std::move(handler));
    }

    std::shared_ptr<IZDrovServicesRemote> createRemote(std::shared_ptr<ZIPCChannel> channel) override
    {
        return std::make_shared<Remote>(std::move(channel));
    }

    std::shared_ptr<const std::vector<FileItem>> createFileItems(const std::vector<ZDrovServicesFile> &files) override
    {
        auto items = std::make_shared<std::vector<FileItem>>();
        for (const ZDrovServicesFile &file : files) {
            FileItem &item = items->emplace_back();
            item.id = file.id;
            item.file = file.file;
            item.bEnableMacros = file.bEnableMacros;
            item.extraParam = file.extraParam;
        }
        return items;
    }
};

} // namespace

IZDrovServicesCode *zdrovservicesCode()
{
    static Code code;
    return &code;
}
