/*
 * Classifies the crash of a document process and shows the page that fits it. fillProperties()
 * reads what the process left in the settings, turns it into properties and callbacks for the base
 * class, and then sets the statistics tags that the events carry. The resolve type is the shared
 * state: the help link, the error code and the default name are worked out from it together with
 * the component name, also later when a button is clicked.
 */
#include "zexceptioncrashwidgetadapter.h"

#include "app/zdrovapplication.h"
#include "backup/zdrovbackupmanager.h"
#include "docpages/page/zdrovardopage.h"
#include "docpages/subpage/zdrovardosubpage.h"
#include "dozovov/remote/zlantrel.h"
#include "dozovov/stats/zdcinfoc.h"
#include "loadingpage/exception/crashclassification.h"
#include "loadingpage/exception/exceptionactions.h"
#include "loadingpage/exception/exceptionkinds.h"
#include "loadingpage/failure/crashcategory.h"
#include "loadingpage/failure/crashrecord.h"
#include "loadingpage/failure/failureactions.h"
#include "loadingpage/failure/failurepage.h"
#include "pages/monitor/applicationkeys.h"
#include "update/frontend/zx64upgrademanager.h"
#include "zrt/settings.h"
#include "zrt/zbackupcenterhelper.h"
#include "zrt/zcmc.h"
#include "zrt/zentrycontrol.h"

using namespace ExceptionKey;

namespace {
constexpr qint64 UpgradeGroup = 75653;
constexpr char UpgradeSwitch[] = "UpgradeX64ARDO";
constexpr char FeedbackProductId[] = "1000452";
constexpr char Entry[] = "drov_crashpage";
} // namespace

ZExceptionCrashWidgetAdapter::ZExceptionCrashWidgetAdapter(ZDrovArdoPage *page, QWidget *parent)
    : ZExceptionAdapterBase(ZExceptionKind::Crash, "ZDrovCrashWidget", page, parent)
{
    // The base constructor has already set WA_DontCreateNativeAncestors, so only this widget and
    // not its parents is made native.
    setAttribute(Qt::WA_NativeWindow);
}

void ZExceptionCrashWidgetAdapter::fillProperties(bool newCrash)
{
    // Must come first: the properties and tags below are derived from the resolve type set here.
    updateResolveInfo(newCrash);
    const QVariantMap properties = buildProperties(newCrash);
    // The feedback link gets its callback only if no mail address is configured; with an address
    // in FeedbackMail, buildActions() receives false.
    fill(properties, buildActions(properties[FeedbackMail].toString().isEmpty()));
    show();

    // Has to precede the show event, which sends the page and source tags set here.
    updateStatisticsTags(properties[IsSupportX64].toBool());
    postPageEvent(
        "zdrovane_newcrashed_show", properties[ErrorCode].toString(),
        {{"autobackupstatus", properties[AutoBackupEnabled].toBool() ? "on" : "noton"}, {"scene", openDocScene()}});
}

void ZExceptionCrashWidgetAdapter::updateResolveInfo(bool newCrash)
{
    // When an earlier crash is shown again, the type and name found the first time are kept, since
    // the record may already have been taken out of the settings.
    if (!newCrash || !page())
        return;
    // Clears the result of the previous crash, so a page type without a branch below, or an early
    // return, ends as an unclassified crash.
    m_resolveType = CrashResolveType::None;
    m_resolveName.clear();

    if (pageType() == ZDrovPage::pageSlyd) {
        // Two conditions must hold: the feature is offered, by the new interface or by the support
        // switch, and the application's own option is on. Otherwise the record is left untouched
        // and the type stays None.
        const bool offered = failurepage::isNewExceptionUiChosen() || zrt::zcmc::support("SlydRunFailCrashUI");
        if (!offered || !failurepage::applicationOption(pageType(), "run_failed_crash_ui/enable"))
            return;
        CrashSettings record("slyd");
        m_resolveType = record.take("ResolveType").toInt();
        m_resolveName = record.take("ResolveName").toString();
    } else if (pageType() == ZDrovPage::pageArdo) {
        CrashSettings record("ardo");
        m_resolveType = record.take("ResolveType").toInt();
        m_resolveName = record.value("ResolveName").toString();
        // The process's own record wins. Only if it gives no type does a document being opened
        // decide: None with the scene "openfile" becomes WriterOpeningDocument, while None with an
        // empty scene stays None.
        if (m_resolveType == CrashResolveType::None && !openDocScene().isEmpty())
            m_resolveType = CrashResolveType::WriterOpeningDocument;
    }
}

bool ZExceptionCrashWidgetAdapter::isWriterCrash(int resolveType) const
{
    // Compares with the type of the current crash, so the answer is valid only after
    // updateResolveInfo().
    return componentName() == WriterComponent && m_resolveType == resolveType;
}

QString ZExceptionCrashWidgetAdapter::crashHelpUrl() const
{
    return crashHelpUrlOf(m_resolveType, componentName());
}

QString ZExceptionCrashWidgetAdapter::crashErrorCode() const
{
    return crashErrorCodeOf(m_resolveType, componentName());
}

QString ZExceptionCrashWidgetAdapter::defaultResolveName() const
{
    return defaultResolveNameOf(m_resolveType, componentName());
}

bool ZExceptionCrashWidgetAdapter::isSupportX64Upgrade()
{
    constexpr char PeakExceeded[] = "VirtualMemoryPeakExceeded";
    zrt::ZCommonSettings settings;
    // Either sign of exhausted memory is enough: the mark in the settings, or a writer crash
    // classified as out of memory.
    if (!settings.value(PeakExceeded).toBool() && !isWriterCrash(CrashResolveType::WriterOutOfMemory))
        return false;
    // The mark is used up before the switches are checked, so it is gone even if no upgrade is
    // offered. A second call for the same crash can therefore answer false after a first true.
    settings.remove(PeakExceeded);
    // The support switch and a 64-bit system are both required. The group configuration is asked
    // only if the new interface is not chosen.
    return zrt::zcmc::support(UpgradeSwitch)
           && (failurepage::isNewExceptionUiChosen() || ZLantrel::groupConfig(UpgradeGroup)[UpgradeSwitch].toBool())
           && failurepage::is64BitSystem();
}

// Serves both as the "scene" field of the show event and as the test for a crash while opening a
// document; empty means no such document.
QString ZExceptionCrashWidgetAdapter::openDocScene() const
{
    return hasOpenDocRelateId(componentName()) ? "openfile" : "";
}

QVariantMap ZExceptionCrashWidgetAdapter::buildProperties(bool newCrash)
{
    const ZDrovArdoSubPage *document = failurepage::currentDocument(page());
    // Asked once and kept, because the call removes the memory mark and the result is needed twice
    // below.
    const bool upgradeOffered = isSupportX64Upgrade();
    // A name from the record has priority. The default is stored in the member, so it also stays
    // when the same crash is shown again.
    if (m_resolveName.isEmpty())
        m_resolveName = defaultResolveName();

    // Without a current document, or without a "noLand" value, IsNoLand is false.
    QVariantMap properties{
        {IsNoLand, document && document->getClouldFileInfo().value("noLand").toInt() != 0},
        {IsSupportX64, upgradeOffered},
        {ResolveType, m_resolveType},
        {ResolveName, m_resolveName},
        {CrashHelpUrl, crashHelpUrl()},
        {ShowFeedback, zrt::zcmc::support("CrashCenterWidgetFeedback")
                           && !zrt::zentrycontrol::isEntryNeedHide("zdrovane/crashPage/feedbackEntry")},
        {FeedbackMail, zrt::zcmc::value("FeedbackMail", "MailAddress")},
        {AutoBackupEnabled, ZBackupCenterHelper::enableBackup()},
        {ErrorCode, isServicePage() ? QString() : crashErrorCode()},
        {ComponentName, componentName()},
        {IsSevrine, isServicePage()},
    };
    if (isWriterCrash(CrashResolveType::WriterBadSector))
        properties.insert(IsBadSector, true);
    // countOpenFileCrash() stands last on purpose: it runs only for a writer crash while opening a
    // document with no upgrade offered, so other crashes never reach it. If it answers true, the
    // reinstall hint takes the place of the help link.
    if (isWriterCrash(CrashResolveType::WriterOpeningDocument) && !upgradeOffered && countOpenFileCrash(newCrash)) {
        properties.insert(IsOpenReinstall, true);
        properties.remove(CrashHelpUrl);
    }
    return properties;
}

ZExceptionActions ZExceptionCrashWidgetAdapter::buildActions(bool withFeedback)
{
    // The callbacks capture this, so they must not be called after the adapter is destroyed.
    ZExceptionActions actions;
    actions.buttonActions[CrashItem::Reload] = [this] { onReload(); };
    actions.buttonActions[CrashItem::Resolve] = [this] { onResolve(); };
    actions.buttonActions[CrashItem::Upgrade] = [this] { onUpgrade(); };
    actions.solutionActions[CrashItem::AutoBackup] = [this](bool enable) { onEnableAutoBackup(enable); };
    actions.linkActions[CrashItem::ViewBackups] = [this] { onViewBackups(); };
    actions.linkActions[CrashItem::Diagnose] = [this] { onDiagnoseAndFix(); };
    if (withFeedback)
        actions.linkActions[CrashItem::Feedback] = [this] { onReportIssue(); };
    return actions;
}

void ZExceptionCrashWidgetAdapter::updateStatisticsTags(bool upgradeOffered)
{
    // The upgrade offer is tested first and hides the crash type: an out-of-memory writer crash
    // with an offer is tagged "componentX86", not by its component.
    if (upgradeOffered) {
        m_statPage = "componentX86";
        m_feedbackAppName = "newcrashComX86";
    } else if (m_resolveType == CrashResolveType::None) {
        m_statPage = "componentGeneral";
        m_feedbackAppName = "newcrashComgeneral";
    } else {
        // "No" marks a classified crash without a help link. For a component named "abc" the page
        // tag is then "componentabcNo" and the feedback name starts with "newcrashComNo"; with a
        // link they are "componentabc" and "newcrashCom".
        const QString help = crashHelpUrl().isEmpty() ? "No" : "";
        m_statPage = "component" + componentName() + help;
        m_feedbackAppName = "newcrashCom" + help;
    }
    m_feedbackAppName += appKeyOfPageType(pageType());
    m_statSource = appSourceOfPageType(pageType());
}

void ZExceptionCrashWidgetAdapter::onReload()
{
    reportButtonClick("reload");
    // isServicePage() is true only with a page, so page() needs no further check here. It has no
    // documents to recover and is simply loaded again.
    if (isServicePage())
        page()->load();
    else
        reloadCrashedDocuments(page());
}

void ZExceptionCrashWidgetAdapter::onResolve()
{
    reportButtonClick("solve");
    openUrlWithAutoLogin(crashHelpUrl());
}

void ZExceptionCrashWidgetAdapter::onUpgrade()
{
    reportButtonClick("upgrade");
    // Choosing the upgrade restarts the count of open-file crashes that buildProperties()
    // consults.
    resetOpenFileCrashCount();
    // Created on the first click and owned by the adapter. The tags are handed over at that moment
    // and not on later clicks.
    if (!m_upgradeManager) {
        m_upgradeManager = new ZX64UpgradeManager(this);
        m_upgradeManager->page = m_statPage;
        m_upgradeManager->source = m_statSource;
    }
    dozovov::postEvent("zdrovane_component_crashed", {{"click", "upgrade"}});
    m_upgradeManager->popup();
}

void ZExceptionCrashWidgetAdapter::onEnableAutoBackup(bool enable)
{
    reportButtonClick("suggestBackup");
    ZDrovBackupManager *backups = drovApp->getBackupMgr();
    // The click is reported for both directions, but only switching on changes the setting;
    // switching off here does nothing to the backup.
    if (!enable || !backups)
        return;
    backups->setEnableBackup(true);
    dozovov::postEvent("vas_backupcenter_switch", {{"name", "backup_enable"}, {"status", "open"}, {"position", Entry}});
}

void ZExceptionCrashWidgetAdapter::onViewBackups()
{
    reportButtonClick("viewBackup");
    openBackupCenterAtEntry(Entry);
}

void ZExceptionCrashWidgetAdapter::onDiagnoseAndFix()
{
    reportButtonClick("zdiagnostictools");
    startDiagnosisTool("crash_diagnose");
}

void ZExceptionCrashWidgetAdapter::onReportIssue()
{
    reportButtonClick("feedback");
    reportIssue(m_feedbackAppName, FeedbackProductId, QObject::tr("Ardo program unexpectedly terminated"));
}

void ZExceptionCrashWidgetAdapter::reportButtonClick(const QString &click) const
{
    postPageEvent("zdrovane_newcrashed_buttonclick", crashErrorCode(), {{"click", click}});
}

void ZExceptionCrashWidgetAdapter::postPageEvent(const QString &name, const QString &errorCode, ZDcFields fields) const
{
    // The fields are a by-value copy, so the caller's set is unchanged. insert() replaces equal
    // keys: "version", "page", "source" and "errorcode" given by a caller would be overwritten.
    fields.insert("version", drovApp->productVersion());
    fields.insert("page", m_statPage);
    fields.insert("source", m_statSource);
    // An empty code, as the show event has for the service product, is sent as "nothing".
    fields.insert("errorcode", errorCode.isEmpty() ? "nothing" : errorCode);
    dozovov::postEvent(name, fields);
}
