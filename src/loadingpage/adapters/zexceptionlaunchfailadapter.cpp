/*
 * Shows the page for an application that could not be started. The client process stage of the
 * page decides between two explanations: a damaged or unsigned program if the process never became
 * valid, or a faulty runtime environment if it did. fillProperties() passes texts, switches and
 * callbacks to the base class and then sets the tags for the events. Clicks are also counted in
 * m_counters, which the destructor reports in one usage event.
 */
#include "zexceptionlaunchfailadapter.h"

#include "app/zdrovapplication.h"
#include "docpages/page/zdrovardopage.h"
#include "dozovov/stats/zdcinfoc.h"
#include "loadingpage/exception/exceptionactions.h"
#include "loadingpage/exception/exceptionkinds.h"
#include "loadingpage/failure/failureactions.h"
#include "loadingpage/failure/failurepage.h"
#include "pages/monitor/applicationkeys.h"
#include "update/frontend/zx64upgrademanager.h"
#include "zrt/zcmc.h"

using namespace ExceptionKey;

namespace {

constexpr char FeedbackProductId[] = "1000451";
constexpr char SpreadsheetUsageEvent[] = "calq_performance_normalops_info";

// Read by both hasSolutionLink() and onMoreSolutions(), so the link that is checked for presence
// is the one that is opened.
QString helpLink()
{
    return zrt::zcmc::value("NewAllLaunchFailHelpLink", "url");
}

} // namespace

ZExceptionLaunchFailAdapter::ZExceptionLaunchFailAdapter(ZDrovArdoPage *page, QWidget *parent)
    : ZExceptionAdapterBase(ZExceptionKind::LaunchFail, "ZDrovCrashWidget", page, parent)
{
    setAttribute(Qt::WA_NativeWindow);
    // Copied now because the destructor needs the type when the page itself may no longer be
    // usable.
    if (page)
        m_counters.pageType = page->type();
}

ZExceptionLaunchFailAdapter::~ZExceptionLaunchFailAdapter()
{
    // The totals are sent for spreadsheet and presentation pages only. The copied page type is
    // used, not page(): a page that is the parent deletes its children in the QWidget destructor,
    // after its own part has already been destroyed.
    if (m_counters.pageType != ZDrovPage::pageCalq && m_counters.pageType != ZDrovPage::pageSlyd)
        return;
    dozovov::postEvent(m_counters.pageType == ZDrovPage::pageCalq ? SpreadsheetUsageEvent
                                                                  : "pcslyd_performance_normalops_info",
                       {{"string1", "launch_failed_crash_ui"},
                        {"number1", QString::number(m_counters.moreSolutions)},
                        {"number2", "0"},
                        {"number3", QString::number(m_counters.reportIssue)},
                        {"number4", QString::number(m_counters.onlineDocs)},
                        {"isinpreviewmode", drovApp && drovApp->isInPreviewMode() ? "true" : "false"}});
}

void ZExceptionLaunchFailAdapter::fillProperties()
{
    const bool service = isServicePage();
    // For the service product the reinstall button, the solution link and the online documents are
    // all turned off, leaving the checks behind them unevaluated.
    fill({{Description, description()},
          {ShowReinstall, !service && isShowReinstall()},
          {ShowSolutionLink, !service && hasSolutionLink()},
          {ComponentName, componentName()},
          {IsSevrine, service},
          {ShowOnlineDocs, !service}},
         buildActions());
    show();

    // Without a page the tag is "startfailVirus" and the feedback name starts with "signature", as
    // hasStarted() is then false. A page at stage AppInvalid gives "startfailSig" and "signature";
    // one at a later stage gives "startfailEnv" and "env".
    m_statPage = !page() ? "startfailVirus" : hasStarted() ? "startfailEnv" : "startfailSig";
    m_feedbackAppName = (hasStarted() ? "env" : "signature") + appKeyOfPageType(pageType());
    postPageEvent("zdrovane_newstartfailed_show");
}

bool ZExceptionLaunchFailAdapter::isShowReinstall() const
{
    // The key follows the bitness of the system. The button needs both a server configured under
    // that key and the application's own option.
    const char *upgrade = failurepage::is64BitSystem() ? "UpgradeX64ARDO" : "UpgradeX86ARDO";
    return !zrt::zcmc::value(upgrade, "server").isEmpty()
           && failurepage::applicationOption(pageType(), "launch_failed_crash_ui/enable_show_reinstall");
}

bool ZExceptionLaunchFailAdapter::hasStarted() const
{
    // A missing page counts as not started, so callers need no null check of their own.
    return page() && page()->getClientProcessKeyStage() != ClientProcessKeyStage::AppInvalid;
}

bool ZExceptionLaunchFailAdapter::hasSolutionLink() const
{
    // The link is offered only up to a point in the start: from stage AfterXmlPolish on it is
    // hidden, even if a link is configured.
    return page() && !helpLink().isEmpty()
           && page()->getClientProcessKeyStage() < ClientProcessKeyStage::AfterXmlPolish;
}

QString ZExceptionLaunchFailAdapter::description() const
{
    // The order matters: the service product gets its own text whatever its stage, and the
    // signature texts below are reached only if the process has not started.
    if (isServicePage())
        return ServiceUnavailableText;
    if (hasStarted())
        return tr("Abnormal runtime environment prevents the application from starting. It is recommended to reinstall "
                  "Ardo.");

    const QMap<int, QString> words{{ZDrovPage::pageArdo, tr("Writer ")},
                                   {ZDrovPage::pageCalq, tr("Spreadsheet ")},
                                   {ZDrovPage::pageSlyd, tr("Presentation ")},
                                   {ZDrovPage::pageMarrel, tr("PDF ")}};
    // Page types outside the map get the text without a name; otherwise the quotes in the sentence
    // below would stay empty.
    if (!words.contains(pageType()))
        return tr("The startup program may be corrupted due to an expired or tampered signature. It is recommended to "
                  "reinstall Ardo.");
    return tr("The \"%1\" startup program may be corrupted due to an expired or tampered signature. It is recommended "
              "to reinstall Ardo.")
        .arg(words[pageType()]);
}

ZExceptionActions ZExceptionLaunchFailAdapter::buildActions()
{
    ZExceptionActions actions;
    actions.buttonActions[LaunchFailItem::MoreSolutions] = [this] { onMoreSolutions(); };
    actions.buttonActions[LaunchFailItem::Reinstall] = [this] { onReinstall(); };
    actions.buttonActions[LaunchFailItem::Reload] = [this] { onReload(); };
    // The switch state is ignored: turning the item on or off opens the online documents alike.
    actions.solutionActions[LaunchFailItem::OnlineDocs] = [this](bool) { onOpenOnlineDocs(); };
    actions.linkActions[LaunchFailItem::Diagnose] = [this] { onDiagnoseAndFix(); };
    actions.linkActions[LaunchFailItem::Feedback] = [this] { onReportIssue(); };
    return actions;
}

void ZExceptionLaunchFailAdapter::onMoreSolutions()
{
    reportButtonClick("solution");
    // Counted even if no link is opened below, so the total means clicks and not visits. The
    // destructor sends it as "number1".
    ++m_counters.moreSolutions;
    if (!failurepage::applicationName(pageType()).isEmpty())
        openUrlWithAutoLogin(helpLink());
}

void ZExceptionLaunchFailAdapter::onReinstall()
{
    reportButtonClick("reinstall");
    // Creating the manager once also keeps the signal connected once; a connection per click would
    // post the install event several times.
    if (!m_upgradeManager) {
        m_upgradeManager = new ZX64UpgradeManager(this);
        m_upgradeManager->page = m_statPage;
        m_upgradeManager->source = appSourceOfPageType(pageType());
        connect(m_upgradeManager, &ZX64UpgradeManager::sigClickedInstall, this,
                &ZExceptionLaunchFailAdapter::onInstallClicked);
    }
    m_upgradeManager->popup();
}

void ZExceptionLaunchFailAdapter::onReload()
{
    // The action is registered without a page too, and then does nothing.
    if (page())
        page()->load();
}

void ZExceptionLaunchFailAdapter::onOpenOnlineDocs()
{
    reportButtonClick("nimbra");
    ++m_counters.onlineDocs;
    openExceptionLink(zrt::zcmc::value("NewNimbraUrl", "url"));
}

void ZExceptionLaunchFailAdapter::onDiagnoseAndFix()
{
    reportButtonClick("zdiagnostictools");
    startDiagnosisTool("startfail_diagnose");
}

void ZExceptionLaunchFailAdapter::onReportIssue()
{
    reportButtonClick("feedback");
    ++m_counters.reportIssue;
    // The base class replaces this title for the service product.
    reportIssue(m_feedbackAppName, FeedbackProductId, QObject::tr("Ardo won't start properly"));
}

void ZExceptionLaunchFailAdapter::onInstallClicked()
{
    // Only the spreadsheet has this event; installs chosen from other pages are not posted here.
    if (pageType() == ZDrovPage::pageCalq)
        dozovov::postEvent(SpreadsheetUsageEvent,
                           {{"string1", "launch_failed_crash_restall"}, {"string2", "reinstall"}});
}

void ZExceptionLaunchFailAdapter::reportButtonClick(const QString &click) const
{
    postPageEvent("zdrovane_newstartfailed_buttonclick", {{"click", click}});
}

void ZExceptionLaunchFailAdapter::postPageEvent(const QString &name, ZDcFields fields) const
{
    // Added to a by-value copy just before sending, so m_statPage must be set first, as
    // fillProperties() does before its show event. No error code exists for a failed start, hence
    // the fixed "nothing".
    fields.insert("version", drovApp->productVersion());
    fields.insert("page", m_statPage);
    fields.insert("source", appSourceOfPageType(pageType()));
    fields.insert("errorcode", "nothing");
    dozovov::postEvent(name, fields);
}
