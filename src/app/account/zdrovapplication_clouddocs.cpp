/*
 * Closes the open cloud documents before an exit, a logout or a change of account, and then starts
 * the operation that was announced. on_cloudSvr_cloudDocOpening() gathers the documents and asks
 * the user; closeNextCloudDoc() and cloudDocCloseFinished() then call each other in turn until
 * none is left. Between these calls the state lives in one shared CloudDocClosing, kept alive by
 * the pending callbacks. The text in `from` picks the dialog, the account task and the operation
 * that follows. When an account task waits, each way out has to answer it.
 */
#include "app/zdrovapplication_p.h"

#include "app/account/clouddocclosing.h"

#include "cloud/files/zdrovcloudfilesstatusmgr.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "docpages/subpage/zdrovardosubpage.h"
#include "dozovov/account/izdcsvrproxy.h"
#include "dozovov/account/zaccountsdkproxy.h"
#include "dozovov/core/edition.h"
#include "dozovov/core/zxloggerlite.h"
#include "dozovov/recent/zdcrecords.h"
#include "dozovov/stats/zdcinfoc.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/window/zdrovcentralsubpages.h"
#include "mainwindow/zdrovmainwindow.h"
#include "os/paths.h"
#include "pages/close/zdrovclosehandler.h"
#include "pages/model/zdrovpage.h"
#include "util/widgets/zdrovmessagecontentdlg.h"
#include "zrt/zcmc.h"

#include <QPointer>
#include <QTimer>

#include <memory>
#include <utility>

using namespace zacctoutsdk;

namespace {

constexpr quint64 DocumentCentreAccount = 0x40000;
constexpr int ForceCloseResult = 1;
constexpr int FollowUpDelayMs = 1000;
// How often a closing account task looks again at a document that still loads.
constexpr int LoadingRecheckMs = 200;
const QSize DialogsOpenFrameSize(500, 224);
const QString Tag = QStringLiteral("ZDrovApplication");

void logInfo(const QString &line)
{
    ZxLoggerLite::writeInfo(Tag, line);
}

void postStatistics(const QString &name, const ZDcFields &fields)
{
    if (ZDcInfoC *statistics = ZDcInfoC::instance())
        statistics->postGeneralEvent(name, fields);
}

// Looks the task up anew at each use instead of keeping its context, as the closing may outlast
// it. Null when a link on the way is absent or the registry's weak pointer has expired.
std::shared_ptr<ITaskContext> runningAccountTask(const QString &from)
{
    ZAccountSdkProxy *sdk = drovApp ? drovApp->getAccountSDK() : nullptr;
    IAccountService *service = sdk ? sdk->getAccountService() : nullptr;
    ITaskRegistry *registry = service ? service->taskRegistry() : nullptr;
    return registry ? registry->runningTask(accountTaskName(from)).lock() : nullptr;
}

// Every announcement of an account task ends with the task going on or stopping.
void answerAccountTask(const QString &from, bool goOn)
{
    if (const std::shared_ptr<ITaskContext> task = runningAccountTask(from))
        goOn ? task->goOn() : task->stop();
}

// What askToClose() shows. With singleButton the dialog has no button that closes documents, and
// titleIcon is not looked at.
struct DialogTexts
{
    QString title;
    QString content;
    bool singleButton = false;
    bool titleIcon = false;
};

// The order of the tests matters: an account operation gets its own text even while dialogs are
// open, so the single-button form is left to the other announcements, an exit among them.
DialogTexts dialogTexts(const QString &from, bool accountOperation, bool dialogsOpen, bool exit)
{
    using A = ZDrovApplication;
    const QString discard = A::tr("Close forcefully can cause discard all not saved data.");
    const QString lose = A::tr("Closing directly will lose all unsaved data.");
    if (accountOperation && from == QLatin1String("addaccount"))
        return {A::tr("Please close current document before you login to another account"), lose, false, true};
    if (accountOperation && from == QLatin1String("logoutaccount"))
        return {A::tr("Please close current document before you logout"), discard, false, true};
    if (accountOperation)
        return {A::tr("Please close current document before you switch"), lose, false, true};
    if (dialogsOpen) {
        return {A::tr("Dialog and Files Still Open"),
                A::tr("You have opened some dialog boxes. To exit your account, please close them first, and then "
                      "close all open files."),
                true, false};
    }
    if (exit)
        return {A::tr("Please close current document before you exit"), discard, false, false};
    return {A::tr("Please close current document before you logout"), discard, false, true};
}

// True when the user chose to close the documents.
bool askToClose(ZDrovMainWindow *window, const DialogTexts &texts)
{
    // exec() runs an event loop in which the dialog may be destroyed by others; the pointer then
    // reads null and the delete below does nothing.
    const QPointer<ZDrovMessageContentDlg> dialog = new ZDrovMessageContentDlg(window, ZLiteContentDlg::NoIcon);
    dialog->setWindowFlag(Qt::WindowStaysOnTopHint);
    dialog->setTitle(texts.title);
    dialog->setContent(texts.content);
    if (texts.singleButton) {
        // The size is scaled by hand: at a ratio of 1.5, 500 x 224 becomes 750 x 336.
        dialog->setFrameSize(DialogsOpenFrameSize * dialog->devicePixelRatioF());
        dialog->setButtonText(ZLiteContentDlg::ConfirmButton, ZDrovApplication::tr("Return"));
        // This button gives Rejected, so the caller sees a cancel and the documents stay open.
        dialog->setButtonResult(ZLiteContentDlg::ConfirmButton, QDialog::Rejected);
        dialog->setOnlyButton(ZLiteContentDlg::ConfirmButton);
    } else {
        dialog->setButtonText(ZLiteContentDlg::ConfirmButton, ZDrovApplication::tr("Close force"));
        dialog->setButtonResult(ZLiteContentDlg::ConfirmButton, ForceCloseResult);
        dialog->setButtonText(ZLiteContentDlg::CancelButton, ZDrovApplication::tr("Cancel"));
        dialog->setCloseButtonResult(QDialog::Rejected);
        if (texts.titleIcon)
            dialog->setTitleIcon(ZLiteContentDlg::WarningIcon);
    }
    const int result = dialog->exec();
    delete dialog.data();
    return result == ForceCloseResult;
}

// A document counts when the status manager knows its path as a cloud or roaming file, or when it
// is a security document. Without a path or a status manager the second test alone decides.
bool shouldClose(const ZDrovArdoSubPage *document, const ZDrovCloudFilesStatusMgr *status)
{
    const QString path = document->getClouldFileInfo().value("filePath");
    return (!path.isEmpty() && status && status->isCloudOrRoamingFile(os::pathKey(path))) || document->isSecurityDoc();
}

// The document centre's answer to its dialog about files in use: the button pressed.
QVariant fileUsingAnswer(const char *button)
{
    zdc::GetFileUsingDlgArg answer;
    answer.pushBtn = button;
    return QVariant::fromValue(answer);
}

} // namespace

// Every text but "logoutaccount" means the switch task, "addaccount" included. The two results
// must stay equal to the task names under which _registerSwitchAccountPrepareTask() adds its step,
// or a waiting task is not found and gets no answer.
QString accountTaskName(const QString &from)
{
    return from == QLatin1String("logoutaccount") ? QStringLiteral("logout") : QStringLiteral("switchaccount");
}

void ZDrovApplicationPrivate::on_cloudSvr_cloudDocOpening(const QString &from, bool accountOperation,
                                                          const QString &userId, bool checkOwner,
                                                          const QVariantMap &params)
{
    const bool exit = from == QLatin1String("exit");
    logInfo(QStringLiteral("ZDrovApplication::on_cloudSvr_cloudDocOpening from=%1").arg(from));
    ZDrovMainWindow *window = q->currentDrovMainWindow();
    // An account task must hear an answer: with no window nothing is open, and a second question is refused.
    if (!window || askingToCloseCloudDocs) {
        // No window answers with going on, a question already on screen with stopping; if both
        // hold, the task is stopped.
        if (accountOperation)
            answerAccountTask(from, !window && !askingToCloseCloudDocs);
        return;
    }
    bool dialogsOpen = false;
    const QList<QPointer<ZDrovArdoSubPage>> documents = _getCloudSubPageList(userId, checkOwner, dialogsOpen);
    if (documents.isEmpty()) {
        logInfo("ZDrovApplication::on_cloudSvr_cloudDocOpening: lstCloudSubPage.isEmpty()");
        if (accountOperation)
            answerAccountTask(from, true);
        return;
    }
    if (exit)
        postStatistics("ardobox_tray_exitlumo_doubleconfirm_show", {{"source", "hadopendoc"}});

    // "forceCloseDocs" goes straight to the closing, without a question.
    if (from != QLatin1String("forceCloseDocs")) {
        // The dialog runs an event loop in which a second announcement can arrive; the flag makes
        // that one turn back at the top of this method instead of putting up another dialog.
        askingToCloseCloudDocs = true;
        const bool close = askToClose(window, dialogTexts(from, accountOperation, dialogsOpen, exit));
        if (from == QLatin1String("logoutaccount")) {
            postStatistics("account_switch_popup_click",
                           {{"type", "logout_other_account_close_file"},
                            {"click", close ? "click_force_close_file" : "click_cancel"}});
        }
        askingToCloseCloudDocs = false;
        if (!close) {
            onCloudDocCloseCancelled(from, accountOperation, exit);
            return;
        }
    }
    if (exit)
        postStatistics("ardobox_tray_exitlumo_doubleconfirm_click", {{"source", "hadopendoc"}, {"operation", "ok"}});
    else if (accountOperation)
        q->sendSwitchAccountPopupClick(from, "click_force_close_file");
    // The documents go in separately: closeCloudDocs() fills `waiting`, which starts empty here
    // like `turboPages`. The callbacks share ownership, so the record goes away with the last of
    // them.
    closeCloudDocs(documents,
                   std::make_shared<CloudDocClosing>(CloudDocClosing{0, false, exit, accountOperation, from, params}));
}

// Tells whoever announced the operation that it will not happen. No document has been asked to
// close at this point, so there is nothing to undo.
void ZDrovApplicationPrivate::onCloudDocCloseCancelled(const QString &from, bool accountOperation, bool exit)
{
    if (dozovov::isSupported(DocumentCentreAccount) && from == QLatin1String("switchEnvInfo") && q->zdcService()) {
        // The service is fetched again when the timer fires, not captured, since it may be gone a
        // second later.
        QTimer::singleShot(FollowUpDelayMs, this, [this] {
            if (IZdcSvrProxy *service = q->zdcService())
                service->asyncCall("loginWindowsSwitchToEnvInfo", fileUsingAnswer("cancel"));
        });
        logInfo("ZDrovApplication::on_cloudSvr_cloudDocOpening: call switchEnvInfo");
    }
    if (exit) {
        postStatistics("ardobox_tray_exitlumo_doubleconfirm_click",
                       {{"source", "hadopendoc"}, {"operation", "cancel"}});
    } else if (accountOperation) {
        q->sendSwitchAccountPopupClick(from, "click_cancel");
        answerAccountTask(from, false);
    }
}

void ZDrovApplicationPrivate::closeCloudDocs(const QList<QPointer<ZDrovArdoSubPage>> &documents,
                                             const std::shared_ptr<CloudDocClosing> &closing)
{
    closing->waiting = documents;
    closeNextCloudDoc(closing);
}

// One document at a time: the processes of two documents asked at once would put up their save questions together,
// one hidden behind the other, and an answer meant for the one in sight could reach the other; a process asked again
// while its question is up refuses without asking.
void ZDrovApplicationPrivate::closeNextCloudDoc(const std::shared_ptr<CloudDocClosing> &closing)
{
    // Documents that need no waiting are dealt with inside the loop; the first that does ends the
    // call, and cloudDocCloseFinished() comes back for the rest. Each way out adds one to
    // `pending` and arranges the callback that takes it off again. A return without both would
    // leave the operation, and an account task with it, hanging.
    while (!closing->waiting.isEmpty()) {
        const QPointer<ZDrovArdoSubPage> document = closing->waiting.takeFirst();
        // Tested again here because time has passed since the list was made: a document may be
        // gone by now, or no longer be a cloud file.
        if (!document || !shouldClose(document, cloudFilesStatusMgr))
            continue;
        // A document that still loads refuses the close and closes by itself once it has loaded, so the task would
        // end as refused while the document goes anyway: it is asked once it has loaded.
        if (document->isLoadingStopClose()) {
            // Back to the front, so it keeps its turn. A document that loads for 500 ms is looked
            // at after about 0, 200, 400 and 600 ms and asked to close at the last of these. The
            // callback passes false because waiting is no refusal.
            closing->waiting.prepend(document);
            ++closing->pending;
            QTimer::singleShot(LoadingRecheckMs, this, [this, closing] { cloudDocCloseFinished(closing, false); });
            return;
        }
        if (ZDrovPage *page = document->page()) {
            // The page is noted once, however many of its documents close, so that
            // cloudDocCloseFinished() can end the mode when all is over.
            page->setFileTurboLoad(true);
            if (!closing->turboPages.contains(page))
                closing->turboPages.append(page);
        }
        // A close that is refused takes the mode back, so that it tells a close under way from a refused one.
        document->setCloseMode(ZDrovSubPage::ClosedManually);
        // The document may be destroyed within this call, which is why the pointer is tested again
        // before each use below.
        document->close();
        ZDrovCloseHandler *handler = document ? document->findChild<ZDrovCloseHandler *>() : nullptr;
        if (handler && !handler->hasEnded()) {
            ++closing->pending;
            // Queued, so the next document is asked after the handler has finished emitting its
            // signal, not from within it.
            connect(
                handler, &ZDrovCloseHandler::finished, this,
                [this, closing](bool aborted) { cloudDocCloseFinished(closing, aborted); }, Qt::QueuedConnection);
            return;
        }
        // Nothing to wait for: the close has ended already, or never began.
        if (!handler)
            logInfo("ZDrovApplication::on_cloudSvr_cloudDocOpening: ZDrovCloseHandler NULL");
        // A document that is gone or still carries a closing mode counts as closed; one that is
        // back at NotClosing has refused. An aborted handler counts as a refusal too, and once
        // `refused` is set, later documents cannot clear it.
        const bool closed = !document || document->getCloseMode() != ZDrovSubPage::NotClosing;
        closing->refused = closing->refused || !closed || (handler && handler->isAbort());
    }
    // Nothing left to wait for: the operation goes on from the event loop, as after the last close's end.
    ++closing->pending;
    QTimer::singleShot(0, this, [this, closing] { cloudDocCloseFinished(closing, false); });
}

// Runs after each awaited close, after each look at a loading document, and once from the loop's
// end when the last document needed no waiting. With two documents that both take time, `pending`
// goes 0, 1, 0 for the first, the second is asked, and after its 1, 0 the list is empty and the
// operation follows. This is the one place where the operation that was announced is started.
void ZDrovApplicationPrivate::cloudDocCloseFinished(const std::shared_ptr<CloudDocClosing> &closing, bool aborted)
{
    closing->refused = closing->refused || aborted;
    if (--closing->pending > 0)
        return;
    // A refused close stops none of the others: each document is asked in its turn.
    if (!closing->waiting.isEmpty()) {
        closeNextCloudDoc(closing);
        return;
    }
    // The pages open later documents as ever, or an attached document would stay hidden behind its tab.
    for (const QPointer<ZDrovPage> &page : std::exchange(closing->turboPages, {})) {
        if (page)
            page->setFileTurboLoad(false);
    }
    // A document stayed open: nothing may go on, and a waiting account task ends.
    if (closing->refused) {
        // Announcements without an account task simply end here: no request is sent for them.
        if (closing->accountTask)
            answerAccountTask(closing->from, false);
        return;
    }
    if (closing->exit) {
        QTimer::singleShot(FollowUpDelayMs, this, &ZDrovApplicationPrivate::on_exitLumo);
        logInfo("ZDrovApplication::on_cloudSvr_cloudDocOpening: call SLOT(on_exitLumo()");
        return;
    }
    if (closing->accountTask) {
        continueAccountTask(*closing);
        logInfo("ZDrovApplication::on_cloudSvr_cloudDocOpening: call asyncCall(notifyCloseDocFinish");
        return;
    }
    // Null outside the document centre's edition, which rules out both of the branches below.
    IZdcSvrProxy *zdc = dozovov::isSupported(DocumentCentreAccount) ? q->zdcService() : nullptr;
    if (zdc && closing->from == QLatin1String("SwitchMultiTenant")) {
        QTimer::singleShot(FollowUpDelayMs, this, [this] {
            if (IZdcSvrProxy *service = q->zdcService())
                service->asyncCall("switchMultiTenant", QVariant());
        });
        logInfo("ZDrovApplication::on_cloudSvr_cloudDocOpening: call switchMultiTenant");
        return;
    }
    if (zdc && closing->from == QLatin1String("switchEnvInfo")) {
        QTimer::singleShot(FollowUpDelayMs, this, [this] {
            if (IZdcSvrProxy *service = q->zdcService())
                service->asyncCall("loginWindowsSwitchToEnvInfo", fileUsingAnswer("ForceCloseDocument"));
        });
        logInfo("ZDrovApplication::on_cloudSvr_cloudDocOpening: call switchEnvInfo");
        return;
    }
    // What no branch above has taken ends in a logout, "forceCloseDocs" without an account task
    // among them.
    QTimer::singleShot(FollowUpDelayMs, this, &ZDrovApplicationPrivate::on_logout);
    logInfo("ZDrovApplication::on_cloudSvr_cloudDocOpening: call SLOT(on_logout())");
}

// Lets the waiting task go on, except for a logout with directGotoLogout set, which is started
// afresh with the stored parameters. Those are the logoutParams that checkDocumentExists() read
// from the task before the documents were closed.
void ZDrovApplicationPrivate::continueAccountTask(const CloudDocClosing &closing)
{
    // Fetched before sdk->logout() is called: a lookup by name after it could find the new
    // logout's task and stop that one instead.
    const std::shared_ptr<ITaskContext> task = runningAccountTask(closing.from);
    if (closing.from == QLatin1String("logoutaccount") && closing.params.value("directGotoLogout").toBool()) {
        // The logout runs as a task of its own; the one that waited ends either way.
        ZAccountSdkProxy *sdk = q->getAccountSDK();
        if (!closing.params.isEmpty() && sdk)
            sdk->logout(closing.params);
        if (task)
            task->stop();
        return;
    }
    if (task)
        task->goOn();
}

QStringList ZDrovApplication::getCloudFileidSubPageList() const
{
    QStringList ids;
    for (const ZDrovMainWindow *window : mainWindows()) {
        const ZDrovCentralArea *area = window->centralArea();
        if (!area || !area->subPages())
            continue;
        // A subpage destroyed in the meantime reads as null; qobject_cast passes null through, so
        // the test below skips it along with other kinds of page.
        for (const QPointer<ZDrovSubPage> &subPage : area->subPages()->subPageList()) {
            const auto *document = qobject_cast<const ZDrovArdoSubPage *>(subPage);
            if (!document)
                continue;
            const QString id = document->getClouldFileInfo().value("fileId");
            // A security document is listed even without a file id, so the result may hold empty
            // texts. Its length still counts such documents, which a caller that tests for
            // emptiness depends on.
            if (!id.isEmpty() || document->isSecurityDoc())
                ids.append(id);
        }
    }
    return ids;
}

void ZDrovApplication::sendSwitchAccountPopupClick(const QString &from, const QString &click)
{
    // Any other text counts as a switch, as in accountTaskName(), but here "addaccount" has a type
    // of its own.
    const QString type = from == QLatin1String("addaccount")      ? QStringLiteral("login_other_account_close_file")
                         : from == QLatin1String("logoutaccount") ? QStringLiteral("logout_other_account_close_file")
                                                                  : QStringLiteral("switch_account_close_file");
    postStatistics("account_switch_popup_click", {{"type", type}, {"click", click}});
}
