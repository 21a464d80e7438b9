/*
 * Runs the crash panel: it finds the kind of crash, brings the texts up to date, answers the
 * buttons and posts events. refresh() keeps the order: a new crash has its category read first,
 * because the count of crashes while opening depends on it; the layout is made once, and then the
 * backup switch and the texts follow. Crash data in the settings is largely taken out as it is
 * read, so a second reading would not find it. The members hold the results between these steps.
 */
#include "zdrovwindowcrashcenterwidget.h"

#include "app/zdrovapplication.h"
#include "backup/zdrovbackupmanager.h"
#include "crashrecord.h"
#include "docpages/page/zdrovardopage.h"
#include "docpages/subpage/zdrovardosubpage.h"
#include "dozovov/input/ztabfocuschain.h"
#include "dozovov/remote/zlantrel.h"
#include "dozovov/services/zbackupcentermgr.h"
#include "dozovov/stats/zdcinfoc.h"
#include "dozovov/theme/gaussianblur.h"
#include "failureactions.h"
#include "failurepage.h"
#include "pages/model/zdrovsubpages.h"
#include "resourcemanagement/process/zdrovclientprocessproxy.h"
#include "update/frontend/zx64upgrademanager.h"
#include "zrt/info.h"
#include "zrt/zbackupcenterhelper.h"
#include "zrt/zcmc.h"

#include <QFileInfo>

#include <algorithm>

namespace {

constexpr qint64 UpgradeGroup = 75653;
constexpr qint64 CrashInfoGroup = 78017;
// The steps that postGuidance() reports as "number1".
constexpr int GuidanceShown = 1;
constexpr int GuidanceFollowed = 2;

ZDcFields collectPresentationCrashContext(CrashSettings &settings)
{
    ZDcFields context{{"isinpreviewmode", drovApp->isInPreviewMode() ? "true" : "false"}};
    // A flag that is set is removed as it is reported, so it counts for one crash only. One that
    // is absent or 0 is left alone and not reported.
    for (const char *flag : {"docissaving", "slydisplaying"}) {
        if (settings.value(flag).toInt() != 0) {
            settings.remove(flag);
            context.insert(flag, "1");
        }
    }
    // Passed on with its own text, unlike the flags above, which are reported as "1".
    if (!settings.value("docisopening").toString().isEmpty())
        context.insert("docisopening", settings.take("docisopening").toString());
    return context;
}

/// 0 when the information is not to be posted.
int crashInfoProbability()
{
    const QJsonObject config = ZLantrel::groupConfig(CrashInfoGroup);
    // A missing entry counts as 1. Only 1, 100 and 1000 are accepted: 50, or a text that is no
    // number, ends as 0 and turns the event off.
    const int probability = config.contains("probability") ? config["probability"].toVariant().toInt() : 1;
    return probability == 1 || probability == 100 || probability == 1000 ? probability : 0;
}

} // namespace

ZDrovWindowCrashCenterWidget::ZDrovWindowCrashCenterWidget(QWidget *parent)
    : QWidget(parent)
    , m_focusChain(new ZTabFocusChain(this))
    , m_blurPainter(gaussianblur::createFakeGaussianBlurSupport(this))
{
    // The base class has set the parent already, so the page can be found here. The type is read
    // this once and kept for later crashes.
    if (page())
        m_category.pageType = page()->type();
    // The surrounding page's signal is forwarded to this one, which then leads to the slot.
    connect(this, &ZDrovWindowCrashCenterWidget::subPageActivated, this,
            &ZDrovWindowCrashCenterWidget::slot_onSubPageActivated);
}

ZDrovWindowCrashCenterWidget::~ZDrovWindowCrashCenterWidget() = default;

ZDrovArdoPage *ZDrovWindowCrashCenterWidget::page() const
{
    return failurepage::pageOf(this);
}

ZDrovArdoSubPage *ZDrovWindowCrashCenterWidget::currentArdoSubPage() const
{
    return failurepage::currentDocument(page());
}

QString ZDrovWindowCrashCenterWidget::componentName() const
{
    return failurepage::componentName(page());
}

void ZDrovWindowCrashCenterWidget::refresh(bool newCrash)
{
    // Must be read before initUi() runs, since the existence of a layout is what tells a first
    // refresh from a later one.
    const bool first = !layout();
    // When the page is merely shown again, the category of the last crash stays.
    if (newCrash)
        readCategory();
    updateOpenFileCrashCount(newCrash);
    if (first)
        initUi();
    updateBackupSwitch(ZBackupCenterHelper::enableBackup());
    updateTexts();
    // Posted once in the panel's life, while the event below goes out at each refresh.
    if (first)
        postCrashInfo(currentArdoSubPage());
    postPageEvent("zdrovane_crashed_show");
}

void ZDrovWindowCrashCenterWidget::slot_onSubPageActivated()
{
    // Before the first refresh there is no layout and so nothing to update; a hidden panel is left
    // as it is.
    if (isVisible() && layout())
        updateTexts();
}

void ZDrovWindowCrashCenterWidget::readCategory()
{
    // Cleared first, so that the kind of an earlier crash does not outlive it when no branch below
    // sets a new one.
    m_category.number = CrashCategory::None;
    const int type = m_category.pageType;
    if (type == ZDrovPage::pageArdo) {
        m_category.number = CrashSettings("ardo").take("ResolveType").toInt();
        // Tried only when the writer left no kind of its own. The recorded document and an open
        // that was really under way are both needed.
        if (m_category.number == CrashCategory::None && hasOpenDocRelateId(componentName()) && wasOpeningDocument())
            m_category.number = CrashCategory::WriterOpeningDocument;
    } else if (type == ZDrovPage::pageSlyd && zrt::zcmc::support("SlydRunFailCrashUI")
               && failurepage::applicationOption(type, "run_failed_crash_ui/enable")) {
        CrashSettings settings("slyd");
        m_category.number = settings.take("ResolveType").toInt();
        m_guided = true;
        // The crash-time flags belong to the process that crashed: a page whose process has no id yet (-1, or 0
        // without a proxy) is not the one that an absent or unset "crash_pid" names.
        const ZDrovClientProcessProxy *process = page() ? page()->getClientProcessProxy() : nullptr;
        const qint64 pid = process ? process->clientPid() : 0;
        // With process 4242 and a "crash_pid" of 4242, the guidance is posted and the flags are
        // used up; with a "crash_pid" of 4100, nothing is posted and the flags stay in the
        // settings.
        if (pid > 0 && pid == settings.value("crash_pid").toLongLong())
            postGuidance(GuidanceShown, collectPresentationCrashContext(settings));
    }
}

// The application's mark of an open stays up from the moment a document is asked for, also for a tab that waits in the
// background until it is first shown. Only a document that the process itself had been given and had not yet shown
// makes this a crash while opening.
bool ZDrovWindowCrashCenterWidget::wasOpeningDocument() const
{
    const ZDrovArdoPage *documents = page();
    if (!documents || !documents->subPages())
        return false;
    const QList<QPointer<ZDrovSubPage>> subPages = documents->subPages()->subPageList();
    return std::any_of(subPages.cbegin(), subPages.cend(), [](const QPointer<ZDrovSubPage> &subPage) {
        // A subpage deleted in the meantime leaves a null pointer, which the cast passes through
        // and the test below skips.
        const auto *document = qobject_cast<const ZDrovArdoSubPage *>(subPage.data());
        return document && document->isOpeningInProcess();
    });
}

void ZDrovWindowCrashCenterWidget::updateOpenFileCrashCount(bool countThisCrash)
{
    // The order of the conditions matters, because the later calls change state. The crash is
    // counted only if the writer was opening a document and no 64-bit upgrade is on offer; in all
    // other cases countOpenFileCrash() is not called and the suggestion is off.
    m_suggestReinstall = m_category.isWriter(CrashCategory::WriterOpeningDocument) && !shouldOfferX64Upgrade()
                         && countOpenFileCrash(countThisCrash);
}

bool ZDrovWindowCrashCenterWidget::shouldOfferX64Upgrade()
{
    constexpr char PeakExceeded[] = "VirtualMemoryPeakExceeded";
    zrt::ZCommonSettings settings;
    // Either sign is remembered in m_memoryPeakSeen. The stored one is removed at the same time,
    // so it serves this panel only, and the member keeps the answer for later calls.
    if (settings.value(PeakExceeded).toBool() || m_category.isWriter(CrashCategory::WriterOutOfMemory)) {
        settings.remove(PeakExceeded);
        m_memoryPeakSeen = true;
    }
    // A memory peak alone is not enough: the feature, the remote configuration and a 64-bit system
    // are needed too.
    return m_memoryPeakSeen && zrt::zcmc::support("UpgradeX64Ardo")
           && ZLantrel::groupConfig(UpgradeGroup)["UpgradeX64Ardo"].toBool() && failurepage::is64BitSystem();
}

void ZDrovWindowCrashCenterWidget::on_btnOpenFile_Clicked()
{
    // Without subpages there is nothing to reload, and no click is posted.
    if (!page() || !page()->subPages())
        return;
    postClick("reload");
    reloadCrashedDocuments(page());
}

void ZDrovWindowCrashCenterWidget::on_btnHowResolve_Clicked()
{
    if (!page() || !page()->subPages())
        return;
    // Set only for presentations with the guided page, so other applications post no guidance
    // step.
    if (m_guided)
        postGuidance(GuidanceFollowed);
    openUrlWithAutoLogin(m_category.helpUrl());
    postClick("solve");
}

void ZDrovWindowCrashCenterWidget::on_backupSwitch_stateChanged(int state)
{
    // Only switching on is acted on; unchecking leaves the backup setting as it is.
    if (state != Qt::Checked)
        return;
    updateBackupSwitch(true);
    if (ZDrovBackupManager *backups = drovApp->getBackupMgr()) {
        backups->setEnableBackup(true);
        postClick("suggestBackup");
        dozovov::postEvent("vas_backupcenter_switch",
                           {{"name", "backup_enable"}, {"status", "open"}, {"position", "drov_crashpage"}});
    }
}

void ZDrovWindowCrashCenterWidget::on_lbViewBackup_linkActivated()
{
    // The click is posted only when there is a manager to open the backup centre.
    if (ZDrovBackupManager *backups = drovApp->getBackupMgr()) {
        postClick("viewBackup");
        backups->openBackupCenter(ZBackupCenterMgr::LocalBackupPage, {{"entry", "drov_crashpage"}});
    }
}

void ZDrovWindowCrashCenterWidget::on_lbSendReport_linkActivated()
{
    sendErrorReport(page());
    postClick("sendErrorReport");
}

void ZDrovWindowCrashCenterWidget::on_lbHelper_linkActivated()
{
    postClick("feedback");
    // The choice of the newer exception page also decides which feedback is opened.
    if (failurepage::isNewExceptionUiChosen())
        openFailureFeedback(this, page());
    else
        openCrashServiceFeedback(this, page());
}

void ZDrovWindowCrashCenterWidget::onUpgradeX64Ardo()
{
    // The count starts again as soon as the upgrade is asked for, even if the user then cancels
    // the dialog.
    resetOpenFileCrashCount();
    if (!m_upgradeManager) {
        m_upgradeManager = new ZX64UpgradeManager(this);
        // The signals are connected once, together with the manager, so a second click does not
        // double the events. The lambda keeps bare pointers, which is sound because key and value
        // are string literals and last as long as the program.
        const auto report = [this](void (ZX64UpgradeManager::*signal)(), const char *key, const char *value) {
            connect(m_upgradeManager, signal, this, [key, value] { postUpgradeEvent(key, value); });
        };
        report(&ZX64UpgradeManager::sigClickedBackDownload, "click", "back_loading");
        report(&ZX64UpgradeManager::sigClickedCancelDownload, "click", "cancel");
        report(&ZX64UpgradeManager::sigClosedDialog, "close", "close");
        report(&ZX64UpgradeManager::sigClickedRetry, "retry", "retry");
        report(&ZX64UpgradeManager::sigClickedInstall, "install", "install");
    }
    postUpgradeEvent("click", "upgrade");
    postClick("upgradeX64");
    m_upgradeManager->popup();
}

void ZDrovWindowCrashCenterWidget::postPageEvent(const QString &name, ZDcFields fields) const
{
    fields.insert("version", zrt::info::version());
    fields.insert("component", componentName());
    dozovov::postEvent(name, fields);
}

void ZDrovWindowCrashCenterWidget::postClick(const QString &name) const
{
    postPageEvent("zdrovane_crashed_buttonclick", {{"click", name}});
}

void ZDrovWindowCrashCenterWidget::postUpgradeEvent(const QString &key, const QString &value)
{
    dozovov::postEvent("zdrovane_component_crashed", {{key, value}});
}

// The fields carry the crash-time context when the guidance is shown, and are empty when it is
// followed.
void ZDrovWindowCrashCenterWidget::postGuidance(int step, ZDcFields fields) const
{
    fields.insert("string1", "show_crash_guidance");
    fields.insert("string2", m_category.resolveLinkKey());
    fields.insert("number1", QString::number(step));
    dozovov::postEvent("pcslyd_performance_normalops_info", fields);
}

void ZDrovWindowCrashCenterWidget::postCrashInfo(const ZDrovArdoSubPage *document) const
{
    if (!document)
        return;
    // Read at the first crash with a document and kept while the process runs, so a later change
    // of the configuration has no effect until the next start.
    static const int probability = crashInfoProbability();
    if (probability == 0)
        return;

    const auto mode = document->getOpenDocMode();
    const bool cloud = mode == ZDrovArdoSubPage::OpenCloudMode || mode == ZDrovArdoSubPage::NewCloudMode;
    // The "version" here is a fixed "1.0" and not the application's version, which postPageEvent()
    // sends under the same key. Unsaved changes count as dirty even if they are already lost.
    ZDcFields fields{{"version", "1.0"},
                     {"crash_resolve_type", m_category.resolveLinkKey()},
                     {"doc_dirty", document->isDirty() || document->lostUnsavedChanges() ? "1" : "0"},
                     {"is_cloud_file", cloud ? "1" : "0"},
                     {"open_mode_type", QString::number(mode)},
                     {"docid", QString::number(document->getID())},
                     {"probability", QString::number(probability)}};
    // "/home/a/report.v2.docx" gives the type "docx" and the name "report.v2.docx". A document
    // without a path leaves all three fields out.
    if (const QString path = document->getDocPath(); !path.isEmpty()) {
        fields.insert("doc_path", path);
        fields.insert("file_type", QFileInfo(path).suffix());
        fields.insert("filename", QFileInfo(path).fileName());
    }
    for (const char *key : {"fileId", "groupId"}) {
        const QString field = QString(key).toLower();
        const auto info = document->getClouldFileInfo();
        // The lower-case key is looked up first, and the mixed-case one only if that is absent.
        // Either way the id is posted as "fileid" or "groupid", and an empty one is left out.
        if (const QString id = info.value(field, info.value(key)); !id.isEmpty())
            fields.insert(field, id);
    }
    dozovov::postEvent("zdrovane_component_crashinfo", fields, ZDcProbability(probability));
}
