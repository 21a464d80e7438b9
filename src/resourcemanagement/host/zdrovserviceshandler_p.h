#pragma once

#include "pages/model/zdrovpage.h"
#include "resourcemanagement/host/zdrovprocesshost.h"
#include "zdrovunservedcalls_p.h"

#include <QPointer>
#include <QThread>

#include <atomic>
#include <memory>

/// Serves one document process: turns each call into a signal of the process host and answers it at once, without
/// waiting for the receivers.
class ZDrovServicesHandler final : public ZDrovUnservedCalls
{
public:
    ZDrovServicesHandler(ZDrovProcessHost *host, int clientId);

    /// The caller is a component of this process, which expects some calls to have taken effect when they return.
    void setDirectCall() { m_directCall = true; }

    // Calls that do more than become a signal
    void mainWindowAdded(Done done, Text app, int64_t pageId, int64_t wid, bool visible, Text traceparent) override;
    void mainWindowRemoved(Done done, int64_t wid) override;
    void helpInfoRequested(Done done, Text requesterName) override;
    void sendDragFiles(Done done, List listStr, int64_t wid, Text traceparent) override;
    void drovOpenFiles(Done done, int64_t wid, List files, Map extParams, Text app, Text traceparent) override;
    void drovRunApp(Done done, Text appId, Text src, Text arguments) override;
    void notifyGeneralRecommendActionMsg(Done, Text actionMsg) override;
    void drovGuideLogin(Done) override;
    void notifyGuideLoginFinished(Done done, Text action, Text reason) override;
    void getPluginActionInfoEx(Answer<std::string> answer) override;
    void getCurrentDrovPageType(Answer<int32_t> answer, int64_t wid) override;
    void sendDrovDockMessage(Done done, int64_t wid, Text msg) override;
    void notifyGetAutoSaveSwitch(Done done, Text app) override;
    void setAutoSaveGlobalSwitch(Done done, bool enable) override;

    // The connection and the application
    void clientConnected(Done done) override { done(); }
    void clientError(Done done, bool) override { done(); }
    void setModal(Done done, Text app, bool modal, bool activate, int64_t widTarget) override
    {
        post(done, &Host::setModal, typeOf(app), modal, activate, widTarget);
    }
    void applicationConnected(Done done, Text app, Text traceparent) override
    {
        pass(done, &Host::applicationConnected, typeOf(app), m_clientId, decodeWhole(traceparent));
    }
    void applicationDestroyed(Done done, Text app, bool crash, Text traceparent) override
    {
        pass(done, &Host::applicationDestroyed, typeOf(app), crash, decodeWhole(traceparent));
    }
    void shortcutsActivated(Done done, Text key) override { post(done, &Host::shortcutsActivated, key); }

    // Top-level windows
    void mainWindowDestroyed(Done done, Text app, int64_t wid) override
    {
        pass(done, &Host::mainWindowDestroyed, app, wid);
    }
    void mainWindowActivated(Done done, int64_t wid, bool activeNoSubPages) override
    {
        pass(done, &Host::mainWindowActivated, wid, activeNoSubPages);
    }
    void mainWindowVisible(Done done, int64_t wid, bool visible, bool sync) override
    {
        relay(m_directCall && sync ? Delivery::BeforeAnswer : Delivery::Later, done, &Host::mainWindowVisible, wid,
              visible);
    }
    void mainWindowSetGeometry(Done done, int64_t wid, int32_t x, int32_t y, int32_t width, int32_t height) override
    {
        post(done, &Host::mainWindowSetGeometry, wid, x, y, width, height);
    }
    void mainWindowMinimumSizeChanged(Done done, int64_t wid, int32_t width, int32_t height) override
    {
        post(done, &Host::mainWindowMinimumSizeChanged, wid, width, height);
    }
    void mainWindowIOProgress(Done done, int64_t wid, bool isOpen, int32_t percent) override
    {
        post(done, &Host::mainWindowIOProgress, wid, isOpen, percent);
    }
    void changeDrovMainWindowWindowState(Done done, int64_t wid, int32_t state) override
    {
        post(done, &Host::changeMainWindowWindowState, wid, state);
    }
    void changeDrovInnerWindowPosition(Done done, int64_t wid, int32_t x, int32_t y) override
    {
        post(done, &Host::changeInnerWindowPosition, wid, x, y);
    }
    void rodiAppChildAdded(Done done, Text app, int64_t child, bool selectRngDlg) override
    {
        post(done, qOverload<int, qint64, bool>(&Host::rodiAppChildAdded), typeOf(app), child, selectRngDlg);
    }
    void rodiAppChildRemoved(Done done, Text app, int64_t child) override
    {
        pass(done, qOverload<int, qint64>(&Host::rodiAppChildRemoved), typeOf(app), child);
    }

    // Document windows
    void subWindowAdded(Done done, int64_t wid, int64_t id, Text title, Text path, bool visible, bool oleDoc,
                        bool chartDataSource) override
    {
        pass(done, &Host::subWindowAdded, wid, id, title, path, visible, oleDoc, chartDataSource);
    }
    void subWindowRemoved(Done done, int64_t wid, int64_t id) override { pass(done, &Host::subWindowRemoved, wid, id); }
    void subWindowDestroyed(Done done, Text app, int64_t id, Text traceparent) override
    {
        pass(done, &Host::subWindowDestroyed, typeOf(app), id, decodeWhole(traceparent));
    }
    void subWindowTitleChanged(Done done, int64_t wid, int64_t id, Text title) override
    {
        post(done, &Host::subWindowTitleChanged, wid, id, title);
    }
    void subWindowStateIconChanged(Done done, int64_t wid, int64_t id, Text icon) override
    {
        post(done, &Host::subWindowStateIconChanged, wid, id, icon);
    }
    void subWindowActivated(Done done, int64_t wid, int64_t id) override
    {
        pass(done, &Host::subWindowActivated, wid, id);
    }
    void subWindowVisible(Done done, int64_t wid, int64_t id, bool visible) override
    {
        pass(done, &Host::subWindowVisible, wid, id, visible);
    }
    void requestChangeTabReAttachEnable(Done done, int64_t wid, int64_t id, Text path) override
    {
        post(done, &Host::requestChangeTabReAttachEnable, wid, id, path);
    }
    void subWindowDocAfterSave(Done done, int64_t wid, int64_t id, Text path, int64_t cloudVersion) override
    {
        post(done, &Host::subWindowDocAfterSave, wid, id, path, cloudVersion);
    }
    void subWindowDocPathChanged(Done done, int64_t wid, int64_t id, Text path) override
    {
        post(done, &Host::subWindowDocPathChanged, wid, id, path);
    }

    // Document, cloud and backup state
    void cloudFielStateChanged(Done done, Text fileName, Map info) override
    {
        post(done, &Host::cloudFileStateChanged, fileName, info);
    }
    void backupFileStateChanged(Done done, Text fileName, Map info) override
    {
        post(done, &Host::backupFileStateChanged, fileName, info);
    }
    void halvernNotify(Done done, Text fileName, Map info) override
    {
        post(done, &Host::halvernNotify, fileName, info);
    }
    void reloadCloudFile(Done done, int64_t wid, int64_t id) override { post(done, &Host::reloadCloudFile, wid, id); }
    void reloadDocument(Done done, int64_t wid, int64_t id, int32_t docId, Text path, bool enableMacros) override
    {
        post(done, &Host::reloadDocument, wid, id, docId, path, enableMacros);
    }
    void notifyDrovOpenCloudFile(Done done, int64_t wid, Map extInfo) override
    {
        post(done, &Host::notifyDrovOpenCloudFile, wid, variants(extInfo));
    }
    void notifyDrovOpen3rdCloudFile(Done done, int64_t wid, Map extInfo) override
    {
        post(done, &Host::notifyDrovOpen3rdCloudFile, wid, variants(extInfo, decodeWhole));
    }
    void notifyDrovChangeFloatingCtrlsState(Done done, int64_t wid, bool operableState) override
    {
        post(done, &Host::changeFloatingCtrlsState, wid, operableState);
    }
    void notifyDrovSingleDocument(Done done, int64_t wid, bool isSingleDocument) override
    {
        post(done, &Host::notifyDrovSingleDocument, wid, isSingleDocument);
    }
    void notifyUpdateLocalRecentFile(Done done, Text app, Text filePath) override
    {
        post(done, &Host::on_notifyUpdateLocalFile, app, filePath);
    }
    void cancelSubWindowDestroyed(Done done, int64_t wid, int64_t id) override
    {
        post(done, &Host::cancelSubWindowDestroyed, wid, id);
    }
    void notFoundDocWhenRecover(Done done, int64_t wid, int32_t docId) override
    {
        pass(done, &Host::notFoundDocWhenRecover, wid, docId);
    }
    void updateBackupRecoverId(Done done, int64_t wid, int64_t id, Text fileId, bool isBackupFile) override
    {
        post(done, &Host::updateBackupRecoverId, wid, id, fileId, isBackupFile);
    }
    void sendCommand(Done done, int64_t wid, Text cmd) override { post(done, &Host::sendCommand, wid, cmd); }
    void blockPagesEmptyAutoClose(Done done, int64_t wid, Text reason, bool block) override
    {
        post(done, &Host::blockPagesEmptyAutoClose, wid, reason, block);
    }
    void popupTabTip(Done done, int64_t id) override { post(done, &Host::popupTabTip, id); }
    void openBackupCenter(Done done, Text pageType, Map extInfo) override
    {
        post(done, &Host::openBackupcenter, pageType, variants(extInfo));
    }
    void docInfoChanged(Done done, int64_t wid, int64_t id, Map docInfo) override
    {
        post(done, &Host::docInfoChanged, wid, id, docInfo);
    }
    void backupSettingChanged(Done done, Text app, Map settingInfo) override
    {
        post(done, &Host::backupSettingChanged, app, settingInfo);
    }

    // What only the shell does
    void drovMessageBox(Done done, int64_t wid, Text info, int32_t mode) override
    {
        pass(done, &Host::drovMessageBox, wid, info, mode);
    }
    void drovNewFiles(Done done, int64_t wid, List files, Text app) override
    {
        pass(done, &Host::drovNewFiles, wid, files, app);
    }
    void drovPrintFiles(Done done, int64_t wid, List files, Text app) override
    {
        pass(done, &Host::drovPrintFiles, wid, files, app);
    }
    void drovTestFiles(Done done, int64_t wid, List files, Text app) override
    {
        pass(done, &Host::drovTestFiles, wid, files, app);
    }
    void drovPluginFiles(Done done, int64_t wid, List files, Text app) override
    {
        pass(done, &Host::drovPluginFiles, wid, files, app);
    }
    void notifyCaptionChanged(Done done, int64_t wid, Text caption) override
    {
        post(done, &Host::notifyCaptionChanged, wid, caption);
    }
    void drovZalWebStartup(Done done, int64_t wid, Text info, Text app) override
    {
        pass(done, &Host::drovZalWebStartup, wid, info, app);
    }
    void showOpenFileDialog(Done done, int64_t wid) override { post(done, &Host::showOpenFileDialog, wid); }
    void showSaveAsDialog(Done done, int64_t wid, int64_t id) override
    {
        post(done, &Host::showSaveAsDialog, wid, id, false);
    }

    // Modes of the application
    void setAppDevMode(Done done) override { pass(done, &Host::setAppDevMode); }
    void notifyThumbnailsCacheChanged(Done done, bool caching) override
    {
        pass(done, &Host::notifyThumbnailsCacheChanged, caching);
    }
    void setAppEditting(Done done, Text app, bool editting) override
    {
        post(done, &Host::setAppEditting, typeOf(app), editting);
    }
    void setIsAIPreview(Done done, Text app, bool isAiPreview) override
    {
        post(done, &Host::setIsAIPreview, typeOf(app), isAiPreview);
    }
    void setAICopilotState(Done done, Text app, int32_t state, bool canSwitchDocument) override
    {
        post(done, &Host::setAICopilotState, typeOf(app), state, canSwitchDocument);
    }
    void setIsOpenPreview(Done done, Text app, bool openPreview) override
    {
        post(done, &Host::setIsOpenPreview, typeOf(app), openPreview);
    }
    void setIsOmbrelRunning(Done done, Text app, bool isOmbrelRunning) override
    {
        post(done, &Host::setIsOmbrelRunning, typeOf(app), isOmbrelRunning);
    }
    void setIsCoworkRunning(Done done, Text app, bool isCoworkRunning) override
    {
        post(done, &Host::setIsCoworkRunning, typeOf(app), isCoworkRunning);
    }

    // Pages, tabs and actions
    void notifyJsapiPage(Done done, int64_t wid, int32_t cmd, int32_t id, Text url) override
    {
        pass(done, &Host::notifyJsapiPage, wid, cmd, id, url);
    }
    void popupNewToCloudTip(Done done, int64_t id) override { post(done, &Host::popupNewToCloudTip, id); }
    void newDefaultTab(Done done) override { post(done, &Host::newDefaultTab); }
    void notifyDrovAction(Done done, Text app, int32_t action, int32_t value, Text data) override
    {
        post(done, &Host::notifyDrovAction, app, action, value, data);
    }
    void notifySecdocBackupState(Done done, Text fileName, Map info) override
    {
        post(done, &Host::notifySecdocBackupState, fileName, variants(info));
    }
    void activateSubWindowByDocumentFullName(Done done, Text fullName) override
    {
        post(done, &Host::activateSubWindowByDocumentFullName, fullName);
    }
    void notifyNotAutoCloseWhenEmpty(Done done, int64_t wid, bool notAutoCloseWhenEmpty) override
    {
        post(done, &Host::notifyNotAutoCloseWhenEmpty, wid, notAutoCloseWhenEmpty);
    }
    void newExportPage(Done done, Text fileName, Map extParams, int64_t wid) override
    {
        post(done, &Host::newExportPage, fileName, variants(extParams), wid);
    }
    void setHeaderBarVisible(Done done, int64_t wid, bool visible) override
    {
        post(done, &Host::setHeaderBarVisible, wid, visible);
    }
    void mainWindowShowToFront(Done done, int64_t wid) override { pass(done, &Host::mainWindowShowToFront, wid); }
    void notifyHeartbeat(Done done, Text mainType, Text subType, int32_t action, int64_t nextHeartBeatMsc,
                         int64_t curMsc, Map extInfo) override
    {
        post(done, &Host::notifyHeartbeat, mainType, subType, action, nextHeartBeatMsc, curMsc, extInfo);
    }
    void subWindowInfoChanged(Done done, int64_t wid, int64_t id, int64_t newId, Text title, Text path) override
    {
        post(done, &Host::subWindowInfoChanged, wid, id, newId, title, path);
    }
    void subWindowInOfficialViewChanged(Done done, int64_t wid, int64_t id, int32_t docViewType) override
    {
        post(done, &Host::subWindowInOfficialViewChanged, wid, id, docViewType);
    }
    void subWindowInOfficialModeViewChanged(Done done, int64_t wid, int64_t id, int32_t docViewType) override
    {
        post(done, &Host::subWindowInOfficialModeViewChanged, wid, id, docViewType);
    }

    // Co-operative editing
    void notifyCoopInitialized(Done done, int32_t wid, int32_t docId, Text fileId, bool status) override
    {
        pass(done, &Host::notifyCoopInitialized, wid, docId, fileId, status);
    }
    void notifySubWindowRemovable(Done done, int32_t wid, int32_t docId, bool removable) override
    {
        pass(done, &Host::notifySubWindowRemovable, wid, docId, removable);
    }
    void notifyCoopFatalError(Done done, int32_t wid, int32_t docId) override
    {
        pass(done, &Host::notifyCoopFatalError, wid, docId);
    }
    void notifyCoopCancelOpenFile(Done done, int32_t docId) override
    {
        pass(done, &Host::notifyCoopCancelOpenFile, docId);
    }
    void notifyCoopUpdateLoadingProcess(Done done, int32_t docId) override
    {
        pass(done, &Host::notifyCoopUpdateLoadingProcess, docId);
    }
    void notifyDocCoopEnabled(Done done, int32_t docId, bool enabled) override
    {
        pass(done, &Host::notifyDocCoopEnabled, docId, enabled);
    }
    void notifyDocCoopStatusChanged(Done done, int32_t docId, bool inCoop) override
    {
        pass(done, &Host::notifyDocCoopStatusChanged, docId, inCoop);
    }
    void notifyDocTurboEnabled(Done done, int32_t docId, bool enabled) override
    {
        pass(done, &Host::notifyDocTurboEnabled, docId, enabled);
    }

    // Login, tab looks and embedded pages
    void notifyDrovTabColor(Done done, int64_t wid, int64_t id, int32_t color) override
    {
        post(done, &Host::notifyDrovTabColor, wid, id, color);
    }
    void notifyDrovTabFontBold(Done done, int64_t wid, int64_t id, bool bold) override
    {
        post(done, &Host::notifyDrovTabFontBold, wid, id, bold);
    }
    void notifyIdMsoIsDisable(Done done, Text idMso) override { post(done, &Host::notifyIdMsoIsDisable, idMso); }
    void sigSubTabbarAloneModeChange(Done done, bool isAloneMode) override
    {
        post(done, &Host::sigSubTabbarAloneModeChange, isAloneMode);
    }
    void sigFullscreenChange(Done done, bool isFullscreen, int64_t wid) override
    {
        post(done, &Host::sigFullscreenChange, isFullscreen, wid);
    }
    void notifyOpenCompany(Done done, Text url) override { post(done, &Host::notifyOpenCompany, url); }
    void embedPageToDrov(Done done, Text method, Text jsonStr, Map extraParam) override
    {
        post(done, &Host::embedPageToDrov, method, jsonStr, extraParam);
    }
    void sigPdfAnnotationTypeChange(Done done, int32_t flag) override
    {
        post(done, &Host::sigPdfAnnotationTypeChange, flag);
    }

    // Messages, tracking and auto-save
    void sendLoadingMessage(Done done, int32_t docId, int32_t percent, Text txt) override
    {
        pass(done, &Host::sendLoadingMessage, docId, percent, txt);
    }
    void notifyGetZdcResult(Done done, int64_t wid, Text msg) override
    {
        post(done, &Host::notifyGetZdcResult, wid, msg);
    }
    void notifyDocumentModified(Done done, int64_t wid, Text msg) override
    {
        post(done, &Host::notifyDocumentModified, wid, msg);
    }
    void sendDrovStageMessage(Done done, Text app, int32_t stageType) override
    {
        post(done, &Host::signalSendDrovStageMessage, typeOf(app), stageType);
    }
    void sendDrovOperationTrackingInfo(Done done, List operationInfo, bool operationBegin) override
    {
        post(done, &Host::signalSendDrovOperationTrackingInfo, operationInfo, operationBegin);
    }
    void notifyDrovHandleFileOpenningInfo(Done done, Text app, int32_t handleMode, int32_t key, Text infoMap) override
    {
        pass(done, &Host::signalNotifyDrovHandleFileOpenningInfo, typeOf(app), handleMode, key, infoMap);
    }
    void notifyDrovHandleFileSavingInfo(Done done, Text app, int32_t handleMode, Text infoMap) override
    {
        pass(done, &Host::signalNotifyDrovHandleFileSavingInfo, typeOf(app), handleMode, infoMap);
    }

private:
    using Host = ZDrovProcessHost;
    using Decoder = QString (*)(const std::string &);

    static int typeOf(Text app) { return ZDrovPage::appNameToPageType(wire::decode(app)); }
    static QString decodeWhole(Text text) { return wire::decodeWhole(text); }
    static QVariantMap variants(Map map, Decoder decode = wire::decode);

    // The service's texts, lists and maps are decoded on their way into a signal. All else passes as it is.
    static QString decoded(Text text) { return wire::decode(text); }
    static QStringList decoded(List list) { return wire::decode(list); }
    static QMap<QString, QString> decoded(Map map) { return wire::decode(map); }
    template <typename Value>
    static Value decoded(const Value &value)
    {
        return value;
    }

    /// How a call reaches the receivers of its signal.
    enum class Delivery {
        /// From the event loop.
        Later,
        /// Before the call is answered: a component of this process expects it to have taken effect then.
        BeforeAnswer,
        /// Right after the answer, when nothing that the peer sent before still waits in the event loop; otherwise
        /// from the event loop, after that.
        InOrder,
    };

    template <typename Signal, typename... Arguments>
    void relay(Delivery delivery, const Done &done, Signal signal, const Arguments &...arguments)
    {
        if (!m_host) {
            done();
            return;
        }
        auto raise = std::bind(signal, m_host.data(), decoded(arguments)...);
        // The queue brings a call to the process host's thread, and keeps the order in which the peer sent its calls.
        // A call that arrives on that thread behind nothing of its peer's needs neither.
        if (delivery == Delivery::InOrder && (*m_waiting > 0 || QThread::currentThread() != m_host->thread()))
            delivery = Delivery::Later;
        switch (delivery) {
        case Delivery::BeforeAnswer:
            raise();
            done();
            break;
        case Delivery::InOrder:
            done();
            raise();
            break;
        case Delivery::Later:
            ++*m_waiting;
            QMetaObject::invokeMethod(
                m_host,
                [waiting = m_waiting, raise = std::move(raise)] {
                    --*waiting;
                    raise();
                },
                Qt::QueuedConnection);
            done();
            break;
        }
    }

    /// Always emits from the event loop.
    template <typename... Arguments>
    void post(const Arguments &...arguments)
    {
        relay(Delivery::Later, arguments...);
    }

    /// Emits before the answer for a component of this process, and otherwise as soon as the peer's earlier calls have
    /// taken effect.
    template <typename... Arguments>
    void pass(const Arguments &...arguments)
    {
        relay(m_directCall ? Delivery::BeforeAnswer : Delivery::InOrder, arguments...);
    }

    const QPointer<ZDrovProcessHost> m_host;
    const int m_clientId;
    bool m_directCall = false;
    /// The signals of this peer's calls that the event loop has still to raise.
    const std::shared_ptr<std::atomic<int>> m_waiting = std::make_shared<std::atomic<int>>(0);
};
