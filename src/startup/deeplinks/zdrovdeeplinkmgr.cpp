/*
 * Carries out what a deep link asks of the main window. invokeOperationStrategy() hands the link
 * and this object to the strategy proxy, and the slots show a page, open the file dialog or create
 * a file. The window is held by a guarded pointer, and each path that needs it ends quietly when
 * it is gone.
 */
#include "zdrovdeeplinkmgr.h"

#include "app/zdrovapplication.h"
#include "diagnostics/trace/zperfscope.h"
#include "dozovov/plugin/zoperationstrategyproxy.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/zdrovmainwindow.h"
#include "pages/model/zdrovpage.h"
#include "pages/model/zdrovstartpageproxysubpage.h"
#include "startup/core/zdrovstartup.h"

namespace {

constexpr char ExtendedCommandKey[] = "extcmd";
constexpr char FileNameKey[] = "file_name";
constexpr char OpenModeKey[] = "open_mode";
constexpr char PageTypeKey[] = "page_type";
constexpr char ExtendedCommandMark[] = "extcmd:";

} // namespace

ZDrovDeepLinkMgr::ZDrovDeepLinkMgr(ZDrovMainWindow *window)
    : QObject(window)
    , m_window(window)
{
}

ZDrovDeepLinkMgr::~ZDrovDeepLinkMgr() = default;

void ZDrovDeepLinkMgr::connectToMainWindow()
{
    if (!m_window)
        return;
    // Signals are connected to signals, so the window re-emits them to its own listeners.
    connect(this, &ZDrovDeepLinkMgr::sigShowHomepage, m_window.data(), &ZDrovMainWindow::sigShowHomepage);
    connect(this, &ZDrovDeepLinkMgr::sigShowArdoDrivePage, m_window.data(), &ZDrovMainWindow::sigShowArdoDrivePage);
}

void ZDrovDeepLinkMgr::invokeOperationStrategy(const QString &link)
{
    if (ZOperationStrategyProxy *strategy = drovApp ? drovApp->operationStrategyProxy() : nullptr)
        strategy->Invoke(DeepLinkMessage, QGenericReturnArgument(), Q_ARG(const QString &, link),
                         Q_ARG(QObject *, this));
}

void ZDrovDeepLinkMgr::onShowDrovPage(ZDrovPluginWidget::WidgetType type, bool reuse)
{
    ZPerfScope perf("ZDrovDeepLinkMgr::onShowDrovPage");
    ZDrovCentralArea *area = m_window ? m_window->centralArea() : nullptr;
    if (!area)
        return;
    // With reuse, an existing page of the type is brought forward. A missing start page is
    // activated through its proxy and is not created here, even if there is no proxy; other types
    // fall through to a new page.
    if (reuse) {
        if (ZDrovPage *page = area->pageByType(type)) {
            area->setCurrentPage(page);
            return;
        }
        if (type == ZDrovPluginWidget::pageStartPage) {
            if (ZDrovStartPageProxySubPage *startPage = area->startPageProxySubPage())
                startPage->activate(QString(), true);
            return;
        }
    }
    if (ZDrovPage *page = area->addPage(type, QString(), {})) {
        area->setCurrentPage(page);
        page->newDocument(QString(), {}, ZDrovPage::ActivateLast, nullptr, {});
    }
}

void ZDrovDeepLinkMgr::onOpenFileDialog(const QVariantMap &options)
{
    if (!m_window)
        return;
    // Position matters: the command comes first and the file name second. A missing option gives
    // an empty string, so there are two entries in any case.
    const QStringList commands{options.value(ExtendedCommandKey).toString(), options.value(FileNameKey).toString()};
    m_window->notifyHandleExtendedFunc(commands, ZDrovStartup::OpenMode(options.value(OpenModeKey).toInt()));
}

void ZDrovDeepLinkMgr::onNewFile(const QVariantMap &options)
{
    ZDrovStartup *startup = m_window && drovApp ? drovApp->startupInfo() : nullptr;
    if (!startup)
        return;
    const QString command = options.value(ExtendedCommandKey).toString();
    const QString fileName = options.value(FileNameKey).toString();
    const auto type = ZDrovPluginWidget::WidgetType(options.value(PageTypeKey).toInt());
    QStringList files{fileName};
    // In independent mode the command also travels in the file list, unless the type is a match
    // mode: "abc" is added as "extcmd:abc". The options carry the plain command in both cases.
    if (startup->isIndependentMode() && !ZDrovPage::isMatchMode(type))
        files.append(ExtendedCommandMark + command);
    m_window->notifyNewFiles(files, type, ZDrovPage::ActivateLast, {{ExtendedCommandKey, command}}, false);
}

// Clearing the sandbox is the preferences' business; the shell has nothing to do for it.
void ZDrovDeepLinkMgr::onOpenPreferencesClearSandbox(const QVariantMap &) {}
