#include "zdrovfilecmdrunner.h"

#include "app/boot/zdrovsplashscreen.h"
#include "app/zdrovapplication.h"
#include "cloud/files/zdrovcloudfilesmgr.h"
#include "cloud/files/zdrovlaunchaimgr.h"
#include "diagnostics/trace/ztrace.h"
#include "dozovov/core/jsonhelper.h"
#include "dozovov/core/zfilefilter.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/zdrovmainwindow.h"
#include "os/paths.h"
#include "pages/browser/browserpageaddress.h"
#include "pages/model/zdrovstartpageproxysubpage.h"
#include "startup/core/filecommand.h"
#include "tabbar/common/zdrovtabbar.h"
#include "tabs/tab/zdrovtab.h"
#include "update/helper/openurlasync.h"
#include "util/settings/log.h"
#include "zrt/dirs.h"
#include "zrt/zcmc.h"
#include "zrt/zprocess.h"

#include <QDataStream>
#include <QFileInfo>
#include <QMessageBox>
#include <QUrl>

namespace {

using AppType = ZDrovStartup::IndependentAppType;

const QString BrowserPageLink = QStringLiteral("plugin://pageBrowser?");
const QString StartPageLink = QStringLiteral("plugin://pageStartPage?");

/// What an entry carries for the plug-in link \a link; empty for any other entry.
QString linkPayload(const QString &entry, const QString &link)
{
    const QString prefix = withModeLetter(FileCommand::PluginLink, link);
    if (!entry.startsWith(prefix))
        return {};
    return QString::fromUtf8(QByteArray::fromBase64(entry.mid(prefix.size()).toLatin1()));
}

void showWarning(QWidget *parent, const QString &text)
{
    // On the heap, because the parent may close while the box is open.
    auto *box = new QMessageBox(QMessageBox::Warning, ZDrovStartup::tr("Ardo Rizoze"), text, QMessageBox::Ok, parent);
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->exec();
}

void addFileOptions(QVariantMap &options, const QString &path, QVariantMap fileOptions)
{
    fileOptions.insert("from", "zdrovcmd");
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << fileOptions;
    options.insert(os::pathKey(path), bytes);
}

void traceGroupSizes(const ZDrovFileCmdRunner::Groups &groups)
{
    const std::pair<const char *, int> sizes[] = {
        {"temp_files_count", groups.templates.size()},
        {"print_files_count", groups.print.size()},
        {"open_files_count", groups.open.size()},
        {"plugin_files_count", groups.links.size()},
        {"new_files_count", groups.newDocuments.size()},
        {"open_plexa_template_files_count", groups.storeTemplates.size()},
        {"extended_files_count", groups.extended.size()},
        {"fail_list_count", groups.missing.size()},
    };
    for (const auto &[name, size] : sizes) {
        if (size > 0)
            traceNumberAttr(name, size);
    }
}

void addToGroup(ZDrovFileCmdRunner::Groups &groups, const QString &entry)
{
    const FileCommand::Mode mode = FileCommand::mode(entry);
    const QString operand = FileCommand::operand(entry);
    if (mode == FileCommand::NewFromTemplate) {
        groups.templates << operand;
    } else if (mode == FileCommand::Print) {
        groups.print << operand;
    } else if (mode == FileCommand::SuiteLink || mode == FileCommand::OfficeProtocolLink) {
        groups.links << operand;
    } else if (mode == FileCommand::NewDocument) {
        groups.newDocuments << operand;
    } else if (mode == FileCommand::StoreTemplate) {
        groups.storeTemplates << operand;
    } else if (mode == FileCommand::Extended && operand.contains(u'&')) {
        if (groups.extended.isEmpty())
            groups.extended << operand.section(u'&', 0, 0);
        groups.extended << operand.section(u'&', 1);
    } else {
        groups.open << operand;
        groups.checkSharePoint = mode == FileCommand::OpenWithSharePointCheck;
    }
}

bool isOfdEntry(const QString &entry)
{
    const QString suffix = QFileInfo(entry).suffix().toLower();
    return suffix == "ofd" && ZFileFilter::instance()->isSupportExt(suffix);
}

} // namespace

void ZDrovStartupPrivate::_processFileCmds(const QStringList &files, const FileCmdOptions &options)
{
    QStringList ofdEntries;
    QStringList otherEntries;
    for (const QString &entry : files)
        (isOfdEntry(entry) ? ofdEntries : otherEntries) << entry;

    ZDrovFileCmdRunner(*this, currentWindow(), options, !ofdEntries.isEmpty()).run(otherEntries);
    if (ofdEntries.isEmpty() || !drovApp)
        return;
    ZDrovMainWindow *ofdWindow = drovApp->getOfdDrovMainWindow();
    ZDrovFileCmdRunner(*this, ofdWindow ? ofdWindow : currentWindow(), options, true).run(ofdEntries);
}

ZDrovFileCmdRunner::ZDrovFileCmdRunner(ZDrovStartupPrivate &startup, ZDrovMainWindow *window,
                                       const ZDrovStartupPrivate::FileCmdOptions &options, bool commandHasOfd)
    : m_startup(startup)
    , m_window(window)
    , m_options(options)
    , m_commandHasOfd(commandHasOfd)
{
}

void ZDrovFileCmdRunner::run(const QStringList &entries)
{
    if (!m_window)
        return;
    if (entries.isEmpty()) {
        if (m_options.showFrontMainWin)
            showWindow();
        return;
    }

    const ZTraceSpanScope span("drov.Startup.processFileCmds");
    traceSetAttrString("ardo.open.cmd_raw", m_startup.lastRawCommand.join(u'|'));
    traceNumberAttr("ardo.open.from_memory_cmd", m_options.fromMemoryCmd);
    traceNumberAttr("ardo.open.show_front_main_win", m_options.showFrontMainWin);
    traceNumberAttr("ardo.open.open_mode", int(m_options.openMode));
    traceNumberAttr("ardo.open.compat_modal", m_options.compatModal);
    traceSetAttrString("file_list", entries.join(u'|'));

    if (!drovApp->isWindowEnabled(m_window))
        return refuseWhileModal(entries.first());

    m_groups = sortEntries(entries, m_options.fromMemoryCmd);
    traceGroupSizes(m_groups);
    if (!m_groups.templates.isEmpty() || !m_groups.print.isEmpty() || !m_groups.links.isEmpty())
        showToFrontIfAsked();

    using Self = ZDrovFileCmdRunner;
    const std::pair<const QStringList &, void (Self::*)()> steps[] = {
        {m_groups.templates, &Self::newFromTemplates},
        {m_groups.print, &Self::print},
        {m_groups.open, &Self::open},
        {m_groups.links, &Self::followLinks},
        {m_groups.newDocuments, &Self::newDocuments},
        {m_groups.storeTemplates, &Self::openStoreTemplates},
        {m_groups.extended, &Self::runExtended},
        {m_groups.missing, &Self::reportMissing},
    };
    // Any step may show a dialog, during which the window can go.
    for (const auto &[group, step] : steps) {
        if (m_window && !group.isEmpty())
            (this->*step)();
    }
}

ZDrovFileCmdRunner::Groups ZDrovFileCmdRunner::sortEntries(const QStringList &entries, bool handedOver)
{
    Groups groups;
    QSet<QString> accepted;
    for (const QString &entry : entries) {
        if (entry.isEmpty() || accepted.contains(entry) || FileCommand::isSaveLocationPlaceholder(entry))
            continue;
        // The launch made the path of each file that it found absolute: a relative one was missing in its folder.
        if (FileCommand::namesMissingFile(entry) || (handedOver && FileCommand::namesRelativePath(entry))) {
            groups.missing << FileCommand::operand(entry);
        } else {
            accepted << entry;
            addToGroup(groups, entry);
        }
    }
    return groups;
}

/// A window that has nothing to show, as after a start without the start page, gets that page now.
void ZDrovFileCmdRunner::showWindow()
{
    const ZDrovMainWindow *current = ZDrovStartupPrivate::currentWindow();
    const ZDrovTab *tab = current && current->tabBar() ? current->tabBar()->currentTab() : nullptr;
    ZDrovSubPage *subPage = tab ? tab->subPage() : nullptr;
    ZDrovCentralArea *area = m_window->centralArea();

    bool showsPage = subPage && subPage->isVisible();
    if (qobject_cast<ZDrovStartPageProxySubPage *>(subPage))
        showsPage = showsPage && area && area->pageByType(ZDrovPluginWidget::pageStartPage);
    if (!showsPage && area && area->startPageProxySubPage())
        area->startPageProxySubPage()->activate({}, true);
    showToFrontIfAsked();
}

void ZDrovFileCmdRunner::showToFrontIfAsked()
{
    if (m_window && m_options.showFrontMainWin)
        m_window->showToFront();
}

void ZDrovFileCmdRunner::refuseWhileModal(const QString &firstEntry)
{
    traceRecordError(ZTraceError::Business, "modal blocked");
    if (m_options.showFrontMainWin || m_startup.showMinimized)
        m_window->showToFront();

    const QString browserEntry = withModeLetter(FileCommand::PluginLink, BrowserPageLink);
    if (firstEntry.startsWith(browserEntry) && firstEntry != browserEntry)
        return browseElsewhere(browserPageAddress(firstEntry.mid(browserEntry.size())));
    if (linkPayload(firstEntry, StartPageLink).contains("\"noexcept\":true") || m_startup.modalMessageShown)
        return;

    const QScopedValueRollback shown(m_startup.modalMessageShown, true);
    // Owned by the window that it concerns, also while a dialog is open there: the window manager keeps it above that
    // window, where a box without an owner may come up behind it.
    showWarning(m_window,
                ZDrovStartup::tr("The command cannot be performed because a dialog box is open. Click OK, and then "
                                 "close open dialog boxes to continue."));
}

void ZDrovFileCmdRunner::browseElsewhere(const QString &address) const
{
    // Only what the browser page would load: a link to a file or of another scheme opens nothing, as without a dialog.
    if (address.isEmpty()) {
        writeLogWarning(QStringLiteral("no web address in the browser page's link"),
                        QStringLiteral("ZDrovFileCmdRunner::browseElsewhere"));
        return;
    }
    if (!m_options.compatModal && !zrt::zcmc::support("CommonOpenAgreetInClient")) {
        // Nor a port that the cloud service has left, whoever listens there now.
        const QUrl shown = desktopAddress(QUrl(address));
        if (shown.isEmpty())
            writeLogWarning(QStringLiteral("the browser page's link is to a page of the cloud service, which does not "
                                           "run there now"),
                            QStringLiteral("ZDrovFileCmdRunner::browseElsewhere"));
        else
            openUrlAsync(shown);
        return;
    }
    // Without "/w" that launch would hand the link straight back to this instance.
    const QString link = BrowserPageLink + QString::fromLatin1(address.toUtf8().toBase64());
    zrt::zsafe::ZProcess::StartDetach(zrt::dirs::launchExePath(), {"/drovane", link, "/:showtofront", "/w"});
}

void ZDrovFileCmdRunner::newFromTemplates()
{
    m_window->notifyNewFiles(m_groups.templates, ZDrovPluginWidget::invalidWidgetType, ZDrovPage::ActivateLast, {},
                             false);
}

void ZDrovFileCmdRunner::print()
{
    m_window->notifyPrintFiles(m_groups.print, !m_options.fromMemoryCmd);
}

void ZDrovFileCmdRunner::open()
{
    QVariantMap fileOptions{{"bCheckSharePoint", m_groups.checkSharePoint ? "true" : "false"}};
    if (m_startup._isDocSlimCommandLine())
        fileOptions.insert("bDocSlim", "1");

    QVariantMap options = takeCommandOptions();
    for (const QString &path : qAsConst(m_groups.open))
        addFileOptions(options, path, fileOptions);
    // A document that opens brings its window forward as it is shown; one that is open already and current shows
    // nothing new, so its window comes forward here, or it would stay behind the program the launch came from and
    // take none of the user's clicks.
    QStringList opened;
    QStringList unopened;
    m_window->findOpenStateFiles(m_groups.open, opened, unopened);
    if (unopened.isEmpty())
        showToFrontIfAsked();
    m_window->notifyOpenFilesMergeShortTime(m_groups.open, options, m_options.showFrontMainWin, openMode());
}

void ZDrovFileCmdRunner::followLinks()
{
    const QStringList &links = m_groups.links;
    m_startup._parseComponentSwitchTabInfo(links);

    const bool isAiLink = links.first().contains("intentioncode") || links.first().contains("isDeepLinkCall");
    if (isAiLink && drovApp->launchAiMgr())
        drovApp->launchAiMgr()->notifyLaunchAiByCmdLine(links);
    else if (FileCommand::isOfficeProtocolLink(links.first()))
        m_startup._processMsOfficeProtocol(links, m_window);
    else if (drovApp->cloudFilesMgr())
        drovApp->cloudFilesMgr()->notifyOpenCloudFilesByCmdLine(links);
}

void ZDrovFileCmdRunner::newDocuments()
{
    m_window->notifyNewFiles(m_groups.newDocuments, independentPageType(), ZDrovPage::ActivateLast, {}, false);
    showToFrontIfAsked();
}

void ZDrovFileCmdRunner::openStoreTemplates()
{
    for (const QString &encoded : qAsConst(m_groups.storeTemplates)) {
        const QJsonValue json = JsonHelper::parseJsonString(QUrl::fromPercentEncoding(encoded.toUtf8()));
        if (m_window && !json.isUndefined()) {
            m_window->notifyOpenPlexaTemp({}, {}, independentPageType(), ZDrovPage::ActivateLast, nullptr,
                                          json.toObject().toVariantMap());
        }
    }
}

void ZDrovFileCmdRunner::runExtended()
{
    if (!m_commandHasOfd)
        return m_window->notifyHandleExtendedFunc(m_groups.extended, m_options.openMode);

    // The OFD application takes the command as an option of opening the file.
    QStringList files = m_groups.open;
    QVariantMap options;
    for (const QString &text : qAsConst(m_groups.extended)) {
        if (text.endsWith(".ofd", Qt::CaseInsensitive)) {
            files << text;
            addFileOptions(options, text, {});
        } else if (!text.isEmpty()) {
            options.insert("extcmd", text);
        }
    }
    m_window->notifyOpenFilesMergeShortTime(files, options, m_options.showFrontMainWin, openMode());
}

void ZDrovFileCmdRunner::reportMissing()
{
    if (!m_options.fromMemoryCmd && drovApp->drovSplashScreen())
        drovApp->drovSplashScreen()->term();

    // These two applications take an address in the place of a file.
    if (m_startup.independentAppType == AppType::FlowChart || m_startup.independentAppType == AppType::MindMap) {
        m_window->openFilesByUrl({}, ZDrovPluginWidget::pageProcessonlocal, ZDrovPage::ActivateLast, nullptr,
                                 {{"urlParam", m_groups.missing.first()}}, true);
        return;
    }

    for (const QString &path : qAsConst(m_groups.missing)) {
        traceRecordError("error", "not a valid file");
        if (m_window)
            showWarning(m_window, path + u' ' + ZDrovStartup::tr("Not a valid file."));
    }
    traceSetAttrString("invalid_file_list", m_groups.missing.join(u','));
    traceRecordError(ZTraceError::InvalidParameter, "not a valid file");
}

/// The options that the launch left for one open request.
QVariantMap ZDrovFileCmdRunner::takeCommandOptions()
{
    QVariantMap options{{"bFromMemory", m_options.fromMemoryCmd}};
    const auto take = [&options](const char *key, QString &field) {
        if (!field.isEmpty())
            options.insert(key, std::exchange(field, {}));
    };
    take("startupSource", m_startup.startupSource);
    take("onlineUrlAction", m_startup.onlineUrlAction);
    take("operateAction", m_startup.operateAction);
    take("enterModeAfterOpen", m_startup.enterModeAfterOpen);
    take("academicLocateAfterOpen", m_startup.academicLocateAfterOpen);
    if (std::exchange(m_startup.docSetMbStart, false))
        options.insert("docsetmbstart", "true");
    m_startup.q->consumeSmartDispatchFlags(options);
    return options;
}

ZDrovStartup::OpenMode ZDrovFileCmdRunner::openMode() const
{
    if (m_startup.independentMode && m_startup.independentAppType != AppType::None)
        return ZDrovStartup::independentAppType2OpenMode(m_startup.independentAppType);
    return m_options.openMode;
}

ZDrovPluginWidget::WidgetType ZDrovFileCmdRunner::independentPageType() const
{
    return ZDrovPluginWidget::WidgetType(ZDrovStartup::independentAppType2WidgetType(m_startup.independentAppType));
}
