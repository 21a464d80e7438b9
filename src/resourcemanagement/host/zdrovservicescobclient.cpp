#include "zdrovservicescobclient.h"

#include "dozovov/ipc/zipcchannel.h"
#include "idl/zdrovservices.h"
#include "idl/zdrovservicescode.h"
#include "resourcemanagement/host/tasyncchanneldummy.h"
#include "resourcemanagement/host/wiretypes.h"
#include "resourcemanagement/host/zdrovprocesshost.h"
#include "resourcemanagement/host/zdrovservicescode.h"

#include <stdexcept>

namespace {

using Target = ardo::zdrov::zdrovservicesCobSvIf;

/// Where direct calls leave their results. A target that has not completed when it returns leaves the earlier value.
struct Results
{
    bool querySuspend = false;
    qint32 queryCloseSubWindow = 1;
    qint32 queryCloseMainwindow = 0;
    qint32 openFiles = 0;
    qint32 recoverDocument = 0;
    qint64 docBackup = 0;
    bool activeSubWindow = false;
    bool moveSubWindowTo = false;
    bool insertPictureToDocument = false;
    bool hasPopupMenuShow = false;
    QMap<QString, QString> queryDocInfo;
    QMap<QString, QString> docMethodCall;
    QMap<QString, QString> ipcCall;
};

template <typename Result>
struct ResultSlot
{
    using Type = Result Results::*;
};

// A call goes to a direct target and to a peer alike through the service's interface.
#define SERVICE(name) (&Target::name)

template <typename Action>
bool guarded(const ZDrovReplyBase &reply, Action action)
{
    try {
        action();
        return true;
    } catch (const std::exception &error) {
        reply.fail(error.what());
        return false;
    } catch (...) {
        // A component in this process may throw what it likes; the caller is promised no exception.
        reply.fail("Unknown exception");
        return false;
    }
}

using wire::encode;

/// The service's records of files, which its code makes: the shell's own code can neither make nor destroy them.
class EncodedFiles
{
public:
    explicit EncodedFiles(std::shared_ptr<const std::vector<ardo::zdrov::FileItem>> items)
        : m_items(std::move(items))
    {
    }

    operator const std::vector<ardo::zdrov::FileItem> &() const { return *m_items; }

private:
    std::shared_ptr<const std::vector<ardo::zdrov::FileItem>> m_items;
};

EncodedFiles encode(const QList<ZDrovFileItem> &files)
{
    IZDrovServicesCode *code = drovServicesCode();
    if (!code)
        throw std::runtime_error("the service's code cannot be loaded");
    std::vector<ZDrovServicesFile> fields;
    for (const ZDrovFileItem &file : files)
        fields.push_back({file.id, encode(file.file), file.bEnableMacros, encode(file.extraParam)});
    return EncodedFiles(code->createFileItems(fields));
}

} // namespace

struct ZDrovServicesCobClient::Private
{
    bool canSend() const { return remote && channel->good(); }

    /// Calls a method that has no result.
    template <typename Method, typename... Arguments>
    bool tell(Method method, const ZDrovReply<> &reply, const Arguments &...arguments)
    {
        if (directTarget) {
            return guarded(reply, [&] {
                (directTarget->*method)([] {}, encode(arguments)...);
                reply.deliver();
            });
        }

        return canSend() && guarded(reply, [&] {
                   remote->setFailure([reply](const char *reason) { reply.fail(reason); });
                   (remote->calls().*method)([reply] { reply.deliver(); }, encode(arguments)...);
               });
    }

    /// Calls a method that has a result. Without a \a slot, a direct call answers 0, false or empty.
    template <typename Method, typename Result, typename... Arguments>
    bool ask(Method method, typename ResultSlot<Result>::Type slot, const ZDrovReply<Result> &reply,
             const Arguments &...arguments)
    {
        if (directTarget) {
            const auto store = [results = results, slot](const auto &value) {
                if (slot)
                    (*results).*slot = wire::decode(value);
            };
            return guarded(reply, [&] {
                (directTarget->*method)(store, encode(arguments)...);
                reply.deliver(slot ? (*results).*slot : Result());
            });
        }

        return canSend() && guarded(reply, [&] {
                   remote->setFailure([reply](const char *reason) { reply.fail(reason); });
                   (remote->calls().*method)([reply](const auto &value) { reply.deliver(wire::decode(value)); },
                                             encode(arguments)...);
               });
    }

    std::shared_ptr<ZIPCChannel> channel;
    /// Made by the service's code over the channel.
    std::shared_ptr<IZDrovServicesRemote> remote;
    Target *directTarget = nullptr;
    // Shared with the completions of direct calls, which a target may keep.
    const std::shared_ptr<Results> results = std::make_shared<Results>();
};

std::shared_ptr<ZDrovServicesCobClient> clientFor(int pageType)
{
    auto client = ZDrovProcessHost::getGoodCobClient(pageType);
    return client ? client : std::make_shared<ZDrovServicesCobClient>();
}

ZDrovServicesCobClient::ZDrovServicesCobClient()
    : d(std::make_unique<Private>())
{
}

ZDrovServicesCobClient::ZDrovServicesCobClient(std::shared_ptr<ZIPCChannel> channel)
    : ZDrovServicesCobClient()
{
    // Without its code the client cannot call: it is never good.
    if (IZDrovServicesCode *code = drovServicesCode())
        d->remote = code->createRemote(channel);
    d->channel = std::move(channel);
}

ZDrovServicesCobClient::~ZDrovServicesCobClient() = default;

void ZDrovServicesCobClient::setDirectTarget(Target *target)
{
    d->directTarget = target;
}

void ZDrovServicesCobClient::reset()
{
    *d->results = {};
}

std::shared_ptr<apache::thrift::async::TAsyncChannel> ZDrovServicesCobClient::getChannel() const
{
    static const auto goodChannel = std::make_shared<TAsyncChannelDummy>(true);
    static const auto badChannel = std::make_shared<TAsyncChannelDummy>(false);

    if (d->directTarget)
        return goodChannel;
    if (!d->remote)
        return badChannel;
    return d->channel;
}

bool ZDrovServicesCobClient::isGood() const
{
    return getChannel()->good();
}

bool ZDrovServicesCobClient::transmitCommandline(const QString &cmdline, const ZDrovReply<> &reply)
{
    return d->tell(SERVICE(transmitCommandline), reply, cmdline);
}

bool ZDrovServicesCobClient::queryQuit(const ZDrovReply<> &reply)
{
    return d->tell(SERVICE(queryQuit), reply);
}

bool ZDrovServicesCobClient::querySuspend(bool suspend, qint64 pid, const ZDrovReply<bool> &reply)
{
    return d->ask(SERVICE(querySuspend), &Results::querySuspend, reply, suspend, pid);
}

bool ZDrovServicesCobClient::queryCloseMainwindow(qint64 wid, bool disconnectOnly, bool bMultiDrovMainwindow,
                                                  qint32 appType, const QByteArray &traceparent,
                                                  const ZDrovReply<qint32> &reply)
{
    return d->ask(SERVICE(queryCloseMainwindow), &Results::queryCloseMainwindow, reply, wid, disconnectOnly,
                  bMultiDrovMainwindow, appType, traceparent);
}

bool ZDrovServicesCobClient::queryCloseSubWindow(qint64 id, bool bClosingMainWindow, bool bSaveChanged,
                                                 const QByteArray &traceparent, const ZDrovReply<qint32> &reply)
{
    return d->ask(SERVICE(queryCloseSubWindow), &Results::queryCloseSubWindow, reply, id, bClosingMainWindow,
                  bSaveChanged, traceparent);
}

bool ZDrovServicesCobClient::containerPageVisibleChanged(qint64 wid, bool bVisible, const ZDrovReply<> &reply)
{
    return d->tell(SERVICE(containerPageVisibleChanged), reply, wid, bVisible);
}

bool ZDrovServicesCobClient::containerPageDpiValueSetup(qint64 wid, double dpiValue, const ZDrovReply<> &reply)
{
    return d->tell(SERVICE(containerPageDpiValueSetup), reply, wid, dpiValue);
}

bool ZDrovServicesCobClient::activeSubWindow(qint64 id, const ZDrovReply<bool> &reply)
{
    return d->ask(SERVICE(activeSubWindow), &Results::activeSubWindow, reply, id);
}

bool ZDrovServicesCobClient::newDocument(qint64 mainWindowId, const FileItems &files, const TextMap &loginCache,
                                         const QByteArray &traceparent, const ZDrovReply<> &reply)
{
    return d->tell(SERVICE(newDocument), reply, mainWindowId, files, loginCache, traceparent);
}

bool ZDrovServicesCobClient::openFiles(qint64 mainWindowId, const FileItems &files, const QByteArray &traceparent,
                                       const ZDrovReply<qint32> &reply)
{
    return d->ask(SERVICE(openFiles), &Results::openFiles, reply, mainWindowId, files, traceparent);
}

bool ZDrovServicesCobClient::recoverDocument(qint64 mainWindowId, const FileItems &files, const QByteArray &traceparent,
                                             const ZDrovReply<qint32> &reply)
{
    return d->ask(SERVICE(recoverDocument), &Results::recoverDocument, reply, mainWindowId, files, traceparent);
}

bool ZDrovServicesCobClient::printFiles(const QStringList &files, const ZDrovReply<> &reply)
{
    return d->tell(SERVICE(printFiles), reply, files);
}

bool ZDrovServicesCobClient::handleExtendedFunc(const QStringList &files, qint64 mainWindowId,
                                                const ZDrovReply<> &reply)
{
    return d->tell(SERVICE(handleExtendedFunc), reply, files, mainWindowId);
}

bool ZDrovServicesCobClient::drovSkinSwtiched(const QString &skinName, const ZDrovReply<> &reply)
{
    return d->tell(SERVICE(drovSkinSwtiched), reply, skinName);
}

bool ZDrovServicesCobClient::drovAeroEffectChanged(bool translucentBlur, bool contentTransition,
                                                   qint32 styledBackgroundType, const ZDrovReply<> &reply)
{
    return d->tell(SERVICE(drovAeroEffectChanged), reply, translucentBlur, contentTransition, styledBackgroundType);
}

bool ZDrovServicesCobClient::openCloudFile(const TextMap &info, const ZDrovReply<> &reply)
{
    return d->tell(SERVICE(openCloudFile), reply, info);
}

bool ZDrovServicesCobClient::queryDocInfo(qint64 id, const ZDrovReply<TextMap> &reply)
{
    return d->ask(SERVICE(queryDocInfo), &Results::queryDocInfo, reply, id);
}

bool ZDrovServicesCobClient::removeRecentFile(const QString &filePath, const ZDrovReply<> &reply)
{
    return d->tell(SERVICE(removeRecentFile), reply, filePath);
}

bool ZDrovServicesCobClient::newMainwindow(qint64 pageId, const ZDrovReply<> &reply)
{
    return d->tell(SERVICE(newMainwindow), reply, pageId);
}

bool ZDrovServicesCobClient::notifyMainWindowReattachment(qint64 wid, const ZDrovReply<> &reply)
{
    return d->tell(SERVICE(notifyMainWindowReattachment), reply, wid);
}

bool ZDrovServicesCobClient::moveSubWindowTo(qint64 id, qint64 wid, bool syncState, const ZDrovReply<bool> &reply)
{
    return d->ask(SERVICE(moveSubWindowTo), &Results::moveSubWindowTo, reply, id, wid, syncState);
}

bool ZDrovServicesCobClient::docEncryption(qint64 id, const ZDrovReply<> &reply)
{
    return d->tell(SERVICE(docEncryption), reply, id);
}

bool ZDrovServicesCobClient::docShareLink(qint64 id, const QString &shareFrom, const ZDrovReply<> &reply)
{
    return d->tell(SERVICE(docShareLink), reply, id, shareFrom);
}

bool ZDrovServicesCobClient::docCloudRefresh(qint64 id, const ZDrovReply<> &reply)
{
    return d->tell(SERVICE(docCloudRefresh), reply, id);
}

bool ZDrovServicesCobClient::docCloudReset(qint64 id, const ZDrovReply<> &reply)
{
    return d->tell(SERVICE(docCloudReset), reply, id);
}

bool ZDrovServicesCobClient::docCloudUploadRightNow(qint64 id, const ZDrovReply<> &reply)
{
    return d->tell(SERVICE(docCloudUploadRightNow), reply, id);
}

bool ZDrovServicesCobClient::docUploadToCloud(qint64 id, const ZDrovReply<> &reply)
{
    return d->tell(SERVICE(docUploadToCloud), reply, id);
}

bool ZDrovServicesCobClient::docSave(qint64 id, const ZDrovReply<> &reply)
{
    return d->tell(SERVICE(docSave), reply, id);
}

bool ZDrovServicesCobClient::docSaveAs(qint64 id, const ZDrovReply<> &reply)
{
    return d->tell(SERVICE(docSaveAs), reply, id);
}

bool ZDrovServicesCobClient::docSaveAs2(qint64 id, const QString &strFilePath, const ZDrovReply<> &reply)
{
    return d->tell(SERVICE(docSaveAs2), reply, id, strFilePath);
}

bool ZDrovServicesCobClient::docShowProperty(qint64 id, const ZDrovReply<> &reply)
{
    return d->tell(SERVICE(docShowProperty), reply, id);
}

bool ZDrovServicesCobClient::docShowCloudFileHistroy(qint64 id, const ZDrovReply<> &reply)
{
    return d->tell(SERVICE(docShowCloudFileHistroy), reply, id);
}

bool ZDrovServicesCobClient::ipcCall(const QString &method, const TextMap &argMap, const ZDrovReply<TextMap> &reply)
{
    return d->ask(SERVICE(ipcCall), &Results::ipcCall, reply, method, argMap);
}

bool ZDrovServicesCobClient::syncBackupSettings(const TextMap &info, const ZDrovReply<> &reply)
{
    return d->tell(SERVICE(syncBackupSettings), reply, info);
}

bool ZDrovServicesCobClient::setBackupKeepCacheDays(qint32 keepCacheDays, const ZDrovReply<> &reply)
{
    return d->tell(SERVICE(setBackupKeepCacheDays), reply, keepCacheDays);
}

bool ZDrovServicesCobClient::setUserThemeData(const QString &type, const QString &className, const QString &prop,
                                              const QStringList &value, const ZDrovReply<> &reply)
{
    return d->tell(SERVICE(setUserThemeData), reply, type, className, prop, value);
}

bool ZDrovServicesCobClient::syncBackupInfo(const QStringList &files, const ZDrovReply<> &reply)
{
    return d->tell(SERVICE(syncBackupInfo), reply, files);
}

bool ZDrovServicesCobClient::syncRecentLastFolder(const QString &folderPath, const ZDrovReply<> &reply)
{
    return d->tell(SERVICE(syncRecentLastFolder), reply, folderPath);
}

bool ZDrovServicesCobClient::syncFixedRecentRecord(const QString &recordKey, bool fixed, const ZDrovReply<> &reply)
{
    return d->tell(SERVICE(syncFixedRecentRecord), reply, recordKey, fixed);
}

bool ZDrovServicesCobClient::syncRenamedRecentRecord(const QString &recordKey, const QString &newName,
                                                     const QString &appType, qint32 recordType,
                                                     const ZDrovReply<> &reply)
{
    return d->tell(SERVICE(syncRenamedRecentRecord), reply, recordKey, newName, appType, recordType);
}

bool ZDrovServicesCobClient::openPlexaTemp(qint64 mainWindowId, const QStringList &files, const QString &password,
                                           const ZDrovReply<> &reply)
{
    return d->tell(SERVICE(openPlexaTemp), reply, mainWindowId, files, password);
}

bool ZDrovServicesCobClient::notifyZalWebStartup(const QString &info, qint32 appType, const ZDrovReply<> &reply)
{
    return d->tell(SERVICE(notifyZalWebStartup), reply, info, appType);
}

bool ZDrovServicesCobClient::drovJsapiPage(qint32 cmd, qint32 id, qint64 wid, const ZDrovReply<> &reply)
{
    return d->tell(SERVICE(drovJsapiPage), reply, cmd, id, wid);
}

bool ZDrovServicesCobClient::transmitPluginActionEx(qint64 mainWindowId, const QString &action,
                                                    const ZDrovReply<> &reply)
{
    return d->tell(SERVICE(transmitPluginActionEx), reply, mainWindowId, action);
}

bool ZDrovServicesCobClient::insertPictureToDocument(qint32 docId, const QString &picturePath,
                                                     const ZDrovReply<bool> &reply)
{
    return d->ask(SERVICE(insertPictureToDocument), &Results::insertPictureToDocument, reply, docId, picturePath);
}

bool ZDrovServicesCobClient::checkKnockInsertPictureStatus(const ZDrovReply<bool> &reply)
{
    return d->ask(SERVICE(checkKnockInsertPictureStatus), nullptr, reply);
}

bool ZDrovServicesCobClient::knockInsertPictures(const QStringList &picturesPath, const ZDrovReply<qint32> &reply)
{
    return d->ask(SERVICE(knockInsertPictures), nullptr, reply, picturesPath);
}

bool ZDrovServicesCobClient::applyPlexaResource(const QString &funcName, const QString &param,
                                                const ZDrovReply<TextMap> &reply)
{
    return d->ask(SERVICE(applyPlexaResource), nullptr, reply, funcName, param);
}

bool ZDrovServicesCobClient::callPlexaV2Extention(const QString &funcName, const QString &param,
                                                  const ZDrovReply<TextMap> &reply)
{
    return d->ask(SERVICE(callPlexaV2Extention), nullptr, reply, funcName, param);
}

bool ZDrovServicesCobClient::notifyAppcenterMsg(const TextMap &info, const ZDrovReply<> &reply)
{
    return d->tell(SERVICE(notifyAppcenterMsg), reply, info);
}

bool ZDrovServicesCobClient::docBackup(qint64 id, const QString &fileName, const ZDrovReply<qint64> &reply)
{
    return d->ask(SERVICE(docBackup), &Results::docBackup, reply, id, fileName);
}

bool ZDrovServicesCobClient::showGuideLoginPromptBar(const QString &jsonParams, const ZDrovReply<> &reply)
{
    return d->tell(SERVICE(showGuideLoginPromptBar), reply, jsonParams);
}

bool ZDrovServicesCobClient::readyForShow(qint64 mainWindowId, const ZDrovReply<> &reply)
{
    return d->tell(SERVICE(readyForShow), reply, mainWindowId);
}

bool ZDrovServicesCobClient::queryDisableByIdMso(const QString &idMso, const ZDrovReply<> &reply)
{
    return d->tell(SERVICE(queryDisableByIdMso), reply, idMso);
}

bool ZDrovServicesCobClient::notifyLoadOnlineExtFont(const QString &fontPath, const ZDrovReply<> &reply)
{
    return d->tell(SERVICE(notifyLoadOnlineExtFont), reply, fontPath);
}

bool ZDrovServicesCobClient::showDefinition(qint64 id, const ZDrovReply<> &reply)
{
    return d->tell(SERVICE(showDefinition), reply, id);
}

bool ZDrovServicesCobClient::sendTouchBarCommand(qint64 hwnd, const QString &strCmd, const ZDrovReply<> &reply)
{
    return d->tell(SERVICE(sendTouchBarCommand), reply, hwnd, strCmd);
}

bool ZDrovServicesCobClient::queryMainWindowHasSubDialogShow(qint64 mainWindowId, const ZDrovReply<bool> &reply)
{
    return d->ask(SERVICE(queryMainWindowHasSubDialogShow), nullptr, reply, mainWindowId);
}

bool ZDrovServicesCobClient::isSubTabbarAloneMode(qint64 id, const ZDrovReply<bool> &reply)
{
    return d->ask(SERVICE(isSubTabbarAloneMode), nullptr, reply, id);
}

bool ZDrovServicesCobClient::setMainWindowOperable(bool b, const ZDrovReply<> &reply)
{
    return d->tell(SERVICE(setMainWindowOperable), reply, b);
}

bool ZDrovServicesCobClient::hasPopupMenuShow(bool forceClose, const ZDrovReply<bool> &reply)
{
    return d->ask(SERVICE(hasPopupMenuShow), &Results::hasPopupMenuShow, reply, forceClose);
}

bool ZDrovServicesCobClient::closeMainWindow(qint64 mainWindowId, const ZDrovReply<bool> &reply)
{
    return d->ask(SERVICE(closeMainWindow), nullptr, reply, mainWindowId);
}

bool ZDrovServicesCobClient::getPageCount(const ZDrovReply<qint32> &reply)
{
    return d->ask(SERVICE(getPageCount), nullptr, reply);
}

bool ZDrovServicesCobClient::setCurrentIndex(qint32 index, const ZDrovReply<> &reply)
{
    return d->tell(SERVICE(setCurrentIndex), reply, index);
}

bool ZDrovServicesCobClient::getCurrentIndex(const ZDrovReply<qint32> &reply)
{
    return d->ask(SERVICE(getCurrentIndex), nullptr, reply);
}

bool ZDrovServicesCobClient::closeApplication(const ZDrovReply<> &reply)
{
    return d->tell(SERVICE(closeApplication), reply);
}

bool ZDrovServicesCobClient::export2pdf(qint64 id, const QString &filePath, const ZDrovReply<bool> &reply)
{
    return d->ask(SERVICE(export2pdf), nullptr, reply, id, filePath);
}

bool ZDrovServicesCobClient::saveAs(qint64 id, const QString &filePath, const ZDrovReply<bool> &reply)
{
    return d->ask(SERVICE(saveAs), nullptr, reply, id, filePath);
}

bool ZDrovServicesCobClient::savePicture(qint64 id, const QString &filePath, const QString &savePath,
                                         const ZDrovReply<bool> &reply)
{
    return d->ask(SERVICE(savePicture), nullptr, reply, id, filePath, savePath);
}

bool ZDrovServicesCobClient::drovToEmbedPage(const QString &method, const QString &jsonStr, const TextMap &extraParam,
                                             const ZDrovReply<> &reply)
{
    return d->tell(SERVICE(drovToEmbedPage), reply, method, jsonStr, extraParam);
}

bool ZDrovServicesCobClient::syncCoopSwitchCache(bool b, const ZDrovReply<> &reply)
{
    return d->tell(SERVICE(syncCoopSwitchCache), reply, b);
}

bool ZDrovServicesCobClient::startStatistics(qint64 id, const ZDrovReply<> &reply)
{
    return d->tell(SERVICE(startStatistics), reply, id);
}

bool ZDrovServicesCobClient::endStatistics(qint64 id, const ZDrovReply<> &reply)
{
    return d->tell(SERVICE(endStatistics), reply, id);
}

bool ZDrovServicesCobClient::getStatisticsResult(qint64 id, const QString &type, const ZDrovReply<QString> &reply)
{
    return d->ask(SERVICE(getStatisticsResult), nullptr, reply, id, type);
}

bool ZDrovServicesCobClient::getDocumentPageCount(qint64 id, const ZDrovReply<qint32> &reply)
{
    return d->ask(SERVICE(getDocumentPageCount), nullptr, reply, id);
}

bool ZDrovServicesCobClient::getTouchbarShowAddFlag(qint64 id, const ZDrovReply<bool> &reply)
{
    return d->ask(SERVICE(getTouchbarShowAddFlag), nullptr, reply, id);
}

bool ZDrovServicesCobClient::plexaCallObjectMethod(const QString &objName, const QString &funName, const QString &param,
                                                   const ZDrovReply<TextMap> &reply)
{
    return d->ask(SERVICE(plexaCallObjectMethod), nullptr, reply, objName, funName, param);
}

bool ZDrovServicesCobClient::docMethodCall(const QString &method, const TextMap &argMap,
                                           const ZDrovReply<TextMap> &reply)
{
    return d->ask(SERVICE(docMethodCall), &Results::docMethodCall, reply, method, argMap);
}

bool ZDrovServicesCobClient::notifyAppcenterRunAppByCmdObj(const TextMap &params, const ZDrovReply<> &reply)
{
    return d->tell(SERVICE(notifyAppcenterRunAppByCmdObj), reply, params);
}

bool ZDrovServicesCobClient::mainWindowDeActive(qint64 mainWindowId, const ZDrovReply<> &reply)
{
    return d->tell(SERVICE(mainWindowDeActive), reply, mainWindowId);
}

bool ZDrovServicesCobClient::applicationDeActive(qint64 mainWindowId, const ZDrovReply<> &reply)
{
    return d->tell(SERVICE(applicationDeActive), reply, mainWindowId);
}

bool ZDrovServicesCobClient::notifyOnlineFileAction(qint64 windowWid, const QString &actionArgs,
                                                    const ZDrovReply<> &reply)
{
    return d->tell(SERVICE(notifyOnlineFileAction), reply, windowWid, actionArgs);
}

bool ZDrovServicesCobClient::triggerCopilot(const TextMap &params, const ZDrovReply<> &reply)
{
    return d->tell(SERVICE(triggerCopilot), reply, params);
}

bool ZDrovServicesCobClient::triggerWriteOfficial(const TextMap &params, const ZDrovReply<> &reply)
{
    return d->tell(SERVICE(triggerWriteOfficial), reply, params);
}

bool ZDrovServicesCobClient::triggerCommand(qint64 id, const QString &cmdId, const ZDrovReply<> &reply)
{
    return d->tell(SERVICE(triggerCommand), reply, id, cmdId);
}

bool ZDrovServicesCobClient::notifyDrovDockMessage(qint64 id, const QString &msg, const ZDrovReply<> &reply)
{
    return d->tell(SERVICE(notifyDrovDockMessage), reply, id, msg);
}

bool ZDrovServicesCobClient::sendGetZdcMessage(qint64 id, const QString &msg, const ZDrovReply<> &reply)
{
    return d->tell(SERVICE(sendGetZdcMessage), reply, id, msg);
}

bool ZDrovServicesCobClient::notifyEnterModeAfterOpen(const QString &mode, const ZDrovReply<> &reply)
{
    return d->tell(SERVICE(notifyEnterModeAfterOpen), reply, mode);
}

bool ZDrovServicesCobClient::notifyAutoSaveSwitchChanged(const TextMap &params, const ZDrovReply<> &reply)
{
    return d->tell(SERVICE(notifyAutoSaveSwitchChanged), reply, params);
}

bool ZDrovServicesCobClient::tipsSelectRangeExist(qint32 pageType, bool bTips, const ZDrovReply<> &reply)
{
    return d->tell(SERVICE(tipsSelectRangeExist), reply, pageType, bTips);
}

bool ZDrovServicesCobClient::notifyUpdateTouchBarImage(qint32 index, const ZDrovReply<> &reply)
{
    return d->tell(SERVICE(notifyUpdateTouchBarImage), reply, index);
}

bool ZDrovServicesCobClient::notifySetPreviewMode(bool preview, const ZDrovReply<> &reply)
{
    return d->tell(SERVICE(notifySetPreviewMode), reply, preview);
}

bool ZDrovServicesCobClient::notifyDocOutWard(const ZDrovReply<> &reply)
{
    return d->tell(SERVICE(notifyDocOutWard), reply);
}
