#pragma once

#include "idl/zdrovservices.h"
#include "resourcemanagement/host/wiretypes.h"

/// The half of the service that only document processes serve. The shell neither acts on these calls nor answers
/// them, whereas the generated do-nothing handler would report success.
///
/// Only the handler's source includes this, for the generated header is slow to compile.
class ZDrovUnservedCalls : public ardo::zdrov::zdrovservicesCobSvIf
{
public:
    using Done = std::function<void()>;
    template <typename Result>
    using Answer = std::function<void(const Result &)>;
    using Text = const std::string &;
    using List = const wire::List &;
    using Map = const wire::Map &;
    using Files = const std::vector<ardo::zdrov::FileItem> &;

    void transmitCommandline(Done, Text) override {}
    void queryQuit(Done) override {}
    void querySuspend(Answer<bool>, bool, int64_t) override {}
    void queryCloseMainwindow(Answer<int32_t>, int64_t, bool, bool, int32_t, Text) override {}
    void queryCloseSubWindow(Answer<int32_t>, int64_t, bool, bool, Text) override {}
    void containerPageVisibleChanged(Done, int64_t, bool) override {}
    void containerPageDpiValueSetup(Done, int64_t, double) override {}
    void activeSubWindow(Answer<bool>, int64_t) override {}
    void newDocument(Done, int64_t, Files, Map, Text) override {}
    void openFiles(Answer<int32_t>, int64_t, Files, Text) override {}
    void recoverDocument(Answer<int32_t>, int64_t, Files, Text) override {}
    void printFiles(Done, List) override {}
    void handleExtendedFunc(Done, List, int64_t) override {}
    void drovSkinSwtiched(Done, Text) override {}
    void drovAeroEffectChanged(Done, bool, bool, int32_t) override {}
    void openCloudFile(Done, Map) override {}
    void queryDocInfo(Answer<wire::Map>, int64_t) override {}
    void removeRecentFile(Done, Text) override {}
    void newMainwindow(Done, int64_t) override {}
    void notifyMainWindowReattachment(Done, int64_t) override {}
    void moveSubWindowTo(Answer<bool>, int64_t, int64_t, bool) override {}
    void docEncryption(Done, int64_t) override {}
    void docShareLink(Done, int64_t, Text) override {}
    void docCloudRefresh(Done, int64_t) override {}
    void docCloudReset(Done, int64_t) override {}
    void docCloudUploadRightNow(Done, int64_t) override {}
    void docUploadToCloud(Done, int64_t) override {}
    void docSave(Done, int64_t) override {}
    void docSaveAs(Done, int64_t) override {}
    void docSaveAs2(Done, int64_t, Text) override {}
    void docShowProperty(Done, int64_t) override {}
    void docShowCloudFileHistroy(Done, int64_t) override {}
    void ipcCall(Answer<wire::Map>, Text, Map) override {}
    void syncBackupSettings(Done, Map) override {}
    void setBackupKeepCacheDays(Done, int32_t) override {}
    void setUserThemeData(Done, Text, Text, Text, List) override {}
    void syncBackupInfo(Done, List) override {}
    void syncRecentLastFolder(Done, Text) override {}
    void syncFixedRecentRecord(Done, Text, bool) override {}
    void syncRenamedRecentRecord(Done, Text, Text, Text, int32_t) override {}
    void openPlexaTemp(Done, int64_t, List, Text) override {}
    void notifyZalWebStartup(Done, Text, int32_t) override {}
    void drovJsapiPage(Done, int32_t, int32_t, int64_t) override {}
    void transmitPluginActionEx(Done, int64_t, Text) override {}
    void insertPictureToDocument(Answer<bool>, int32_t, Text) override {}
    void checkKnockInsertPictureStatus(Answer<bool>) override {}
    void knockInsertPictures(Answer<int32_t>, List) override {}
    void applyPlexaResource(Answer<wire::Map>, Text, Text) override {}
    void callPlexaV2Extention(Answer<wire::Map>, Text, Text) override {}
    void notifyAppcenterMsg(Done, Map) override {}
    void docBackup(Answer<int64_t>, int64_t, Text) override {}
    void showGuideLoginPromptBar(Done, Text) override {}
    void readyForShow(Done, int64_t) override {}
    void queryDisableByIdMso(Done, Text) override {}
    void notifyLoadOnlineExtFont(Done, Text) override {}
    void showDefinition(Done, int64_t) override {}
    void sendTouchBarCommand(Done, int64_t, Text) override {}
    void queryMainWindowHasSubDialogShow(Answer<bool>, int64_t) override {}
    void isSubTabbarAloneMode(Answer<bool>, int64_t) override {}
    void setMainWindowOperable(Done, bool) override {}
    void hasPopupMenuShow(Answer<bool>, bool) override {}
    void closeMainWindow(Answer<bool>, int64_t) override {}
    void getPageCount(Answer<int32_t>) override {}
    void setCurrentIndex(Done, int32_t) override {}
    void getCurrentIndex(Answer<int32_t>) override {}
    void closeApplication(Done) override {}
    void export2pdf(Answer<bool>, int64_t, Text) override {}
    void saveAs(Answer<bool>, int64_t, Text) override {}
    void savePicture(Answer<bool>, int64_t, Text, Text) override {}
    void drovToEmbedPage(Done, Text, Text, Map) override {}
    void syncCoopSwitchCache(Done, bool) override {}
    void startStatistics(Done, int64_t) override {}
    void endStatistics(Done, int64_t) override {}
    void getStatisticsResult(Answer<std::string>, int64_t, Text) override {}
    void getDocumentPageCount(Answer<int32_t>, int64_t) override {}
    void getTouchbarShowAddFlag(Answer<bool>, int64_t) override {}
    void plexaCallObjectMethod(Answer<wire::Map>, Text, Text, Text) override {}
    void docMethodCall(Answer<wire::Map>, Text, Map) override {}
    void notifyAppcenterRunAppByCmdObj(Done, Map) override {}
    void mainWindowDeActive(Done, int64_t) override {}
    void applicationDeActive(Done, int64_t) override {}
    void notifyOnlineFileAction(Done, int64_t, Text) override {}
    void triggerCopilot(Done, Map) override {}
    void triggerWriteOfficial(Done, Map) override {}
    void triggerCommand(Done, int64_t, Text) override {}
    void notifyDrovDockMessage(Done, int64_t, Text) override {}
    void sendGetZdcMessage(Done, int64_t, Text) override {}
    void notifyEnterModeAfterOpen(Done, Text) override {}
    void notifyAutoSaveSwitchChanged(Done, Map) override {}
    void tipsSelectRangeExist(Done, int32_t, bool) override {}
    void notifyUpdateTouchBarImage(Done, int32_t) override {}
    void notifySetPreviewMode(Done, bool) override {}
    void notifyDocOutWard(Done) override {}
};
