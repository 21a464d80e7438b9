#include "processcommand.h"

#include "app/zdrovapplication.h"
#include "cloud/files/clouddocsaddresses.h"
#include "cloud/files/zdrovcloudfilesmgr.h"
#include "dockpanel/utility/zdrovdockpanelutility.h"
#include "dozovov/core/callbyname.h"
#include "dozovov/core/zxloggerlite.h"
#include "mainwindow/commands/zdrovshortcuts.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/zdrovmainwindow.h"
#include "pages/browser/browsermodule.h"
#include "pages/browser/browserpageaddress.h"
#include "pages/model/zdrovsubpage.h"
#include "pages/model/zdrovsubpages.h"
#include "plugins/create/zdrovnewhelper.h"
#include "plugins/panels/zembeddrovpageproxy.h"
#include "update/helper/openurlasync.h"
#include "zrt/zcmc.h"
#include "zrt/zentrycontrol.h"

#include <QUrl>

namespace {

QString fromBase64(const QString &text)
{
    return QString::fromUtf8(QByteArray::fromBase64(text.toUtf8()));
}

bool isDocArea(const QString &part)
{
    return part.compare("docArea", Qt::CaseInsensitive) == 0;
}

QStringList trimmed(QStringList parts)
{
    for (QString &part : parts)
        part = part.trimmed();
    return parts;
}

/// "a=1&b=2"; an item without a value is dropped.
QVariantMap parseKeyValues(const QString &text)
{
    QVariantMap values;
    for (const QString &item : text.split('&')) {
        const QString value = item.section('=', 1);
        if (!value.isEmpty())
            values.insert(item.section('=', 0, 0), value);
    }
    return values;
}

/// Whether a preview page of any window took the request.
bool offerToPreviewPages(const QString &request)
{
    for (const ZDrovMainWindow *window : drovApp->mainWindows()) {
        const ZDrovCentralArea *area = window->centralArea();
        for (int index = 0; area && index < area->pageCount(); ++index) {
            ZDrovPage *page = area->pageAt(index);
            if (page->type() != ZDrovPage::pageNimbraPreview)
                continue;
            page->notify(request);
            if (page->property("notifyResult").toBool())
                return true;
        }
    }
    return false;
}

ZDrovStartup::OpenMode preferredOpenMode(ZDrovPage::WidgetType type)
{
    switch (type) {
    case ZDrovPage::pageArdo:
        return ZDrovStartup::OpenMode::Writer;
    case ZDrovPage::pageCalq:
        return ZDrovStartup::OpenMode::Spreadsheet;
    case ZDrovPage::pageSlyd:
        return ZDrovStartup::OpenMode::Presentation;
    default:
        return ZDrovStartup::OpenMode::None;
    }
}

} // namespace

ProcessCommand::ProcessCommand(ZDrovPage *sender, ZDrovMainWindow *window, const QString &text)
    : m_sender(sender)
    , m_window(window)
    , m_area(window->centralArea())
    , m_text(text)
    , m_parts(text.split('/'))
{
}

ProcessCommand::Handler ProcessCommand::handler() const
{
    // The first name that the head contains decides.
    static constexpr std::pair<const char *, Handler> addressees[] = {
        {"zclouddocs", &ProcessCommand::doProcessCloudDocsCommand},
        {"zplexapage", &ProcessCommand::openTemplateStore},
        {"plexacommonpage", &ProcessCommand::openTemplateStorePage},
        {"zdrovane", &ProcessCommand::runShellCommand},
        {"znewdocs", &ProcessCommand::onCommandNewDoc},
        {"zdrovbrowser", &ProcessCommand::openBrowser},
        {"flow", &ProcessCommand::openDiagram},
        {"mind", &ProcessCommand::openDiagram},
        {"zusercenter", &ProcessCommand::showUserCenter},
        {"zstartpage", &ProcessCommand::notifyStartPage},
        {"ztemplatepage", &ProcessCommand::handleTemplatePageCommand},
        {"zembeddrovpage", &ProcessCommand::openEmbeddedApp},
        {"createAndOpenOnlineDocsByAppName", &ProcessCommand::createOnlineDocument},
        {"zdrovgovaffairs", &ProcessCommand::openGovAffairs},
        {"zcuravel", &ProcessCommand::openCuravel},
    };
    if (m_parts.size() < 2)
        return nullptr;
    for (const auto &[name, handler] : addressees) {
        if (m_parts.first().contains(name))
            return handler;
    }
    return nullptr;
}

void ProcessCommand::run() const
{
    if (const Handler handle = handler())
        (this->*handle)();
}

std::optional<bool> ProcessCommand::announcesCleanExit() const
{
    if (handler() != &ProcessCommand::runShellCommand || !verb().contains("exitcode") || m_parts.size() < 3)
        return std::nullopt;
    return m_parts[2] == "0";
}

ZDrovSubPage *ProcessCommand::currentDocument() const
{
    const ZDrovSubPages *documents = m_sender->subPages();
    return documents ? documents->currentSubPage() : nullptr;
}

ZDrovPage *ProcessCommand::openPage(WidgetType type, const QString &argument, Show show) const
{
    ZDrovPage *page = m_area->addPage(type, argument);
    if (!page)
        return nullptr;
    if (show == Show::First)
        m_area->setCurrentPage(page);
    page->newDocument({}, {}, ZDrovPage::ActivateLast, currentDocument(), {});
    return page;
}

void ProcessCommand::openNotifiedPage(WidgetType type, const QString &notice) const
{
    ZDrovPage *page = m_area->addPage(type);
    if (!page)
        return;
    page->notify(notice);
    page->newDocument({}, {}, ZDrovPage::ActivateLast, nullptr, {});
    m_area->setCurrentPage(page);
}

void ProcessCommand::doProcessCloudDocsCommand() const
{
    const QStringList parts = trimmed(m_parts);
    const int preview = parts.indexOf("preview");
    if (preview < 0) {
        openPage(ZDrovPage::pageCloudDocs, parts[1]);
        return;
    }

    const QString request = QString("previewCloudDoc&%1").arg(parts[1]) + '&' + parts.mid(preview).join('&');
    if (!parts.contains("newpage", Qt::CaseInsensitive) && offerToPreviewPages(request))
        return;
    ZDrovPage *page = m_area->addPage(ZDrovPage::pageNimbraPreview);
    if (!page)
        return;
    if (drovApp->isDocumentIndividualWinMode())
        page->setProperty("collaborationSwitchingFlag", true);
    page->notify(request);
}

void ProcessCommand::openTemplateStore() const
{
    if (m_parts.size() == 2) {
        openPage(ZDrovPage::pagePlexa, verb());
    } else if (ZDrovPage *page = openPage(ZDrovPage::pagePlexa, {})) {
        dozovov::callByName(page, "commonPlexaPageShowDetail", Qt::QueuedConnection, Q_ARG(QString, verb()),
                            Q_ARG(QString, m_parts[2]));
    }
}

void ProcessCommand::openTemplateStorePage() const
{
    if (m_parts.size() >= 3)
        openPage(ZDrovPluginWidget::convertWidgetType(verb()), m_parts[2]);
}

void ProcessCommand::runShellCommand() const
{
    const bool hasArgument = m_parts.size() >= 3;
    if (verb().contains("openfile"))
        openFiles();
    else if (hasArgument && verb().contains("openCloudFile"))
        openCloudFile(m_parts[2]);
    else if (hasArgument && verb().contains("drovdockmsg"))
        sendDockMessage(m_parts[2]);

    if (hasArgument && verb().contains("keyevent"))
        dealKeyEvent(m_parts[2]);
}

void ProcessCommand::openFiles() const
{
    QVariantMap options;
    const ZDrovStartup::OpenMode preferred = preferredOpenMode(m_sender->type());
    if (preferred != ZDrovStartup::OpenMode::None && !drovApp->startupInfo()->isIndependentMode())
        options.insert("preferMode", int(preferred));
    const auto strategy = drovApp->isDrovShelllessMode() ? ZDrovPage::ActivateEach : ZDrovPage::ActivateLast;
    m_window->notifyOpenFiles(joined(2).split('|'), strategy, currentDocument(), options, true,
                              ZDrovStartup::OpenMode::None);
}

void ProcessCommand::openCloudFile(const QString &argument) const
{
    const QStringList fields = argument.split('|', Qt::SkipEmptyParts);
    if (fields.size() < 2)
        return;
    QVariantMap request{{"fileName", fields[0]}, {"fileid", fields[1]}};
    if (fields.size() > 2)
        request.insert("extendParam", parseKeyValues(fields[2]));
    if (ZDrovCloudFilesMgr *cloudFiles = drovApp->cloudFilesMgr())
        cloudFiles->downloadAndOpen(request, nullptr);
}

void ProcessCommand::sendDockMessage(const QString &argument) const
{
    enum Field { Module, Panel, Source, Parameter };
    const QStringList fields = argument.split('|', Qt::SkipEmptyParts);
    ZDrovDockPanelUtility *dock = m_window->getDockPanelUtility();
    if (dock && fields.size() > Source)
        dock->notifyDockMessage(fields[Module], fields[Panel], fields.value(Parameter), fields[Source]);
}

void ProcessCommand::dealKeyEvent(const QString &argument) const
{
    const QStringList fields = argument.split(';');
    bool isKey = false;
    bool isType = false;
    const int key = fields.value(0).toInt(&isKey);
    const int type = fields.value(1).toInt(&isType);
    if (fields.size() != 2 || !isKey || !isType)
        return;

    ZxLoggerLite::writeInfo("ZDrovArdoPage", QString("dealKeyEvent params:%1").arg(argument));
    ZDrovShortcuts *shortcuts = m_window->shortcuts();
    if (shortcuts && key == Qt::Key_Control && (type == QEvent::KeyPress || type == QEvent::KeyRelease))
        shortcuts->onClientCtrlPress(type == QEvent::KeyPress);
}

void ProcessCommand::onCommandNewDoc() const
{
    if (!verb().contains("openblankfile") || m_parts.size() < 3)
        return;
    const QString tabType = m_parts[2];
    const QString source = m_parts.value(3);

    if (zrt::zentrycontrol::isEntryNeedHide("entry/createfilepanel/createonlineblank")) {
        ZDrovNewHelper::handleCreateBlankFile(tabType, {}, source, {});
    } else if (ZDrovPage *page = m_area->addPage(ZDrovPage::pageNewDocs)) {
        const QString setting("%1=%2;");
        page->notify(setting.arg(ZDrovPage::notify_cmd_expectedtabtype, tabType)
                     + setting.arg(ZDrovPage::notify_cmd_soucre, source));
        page->newDocument({}, {}, ZDrovPage::ActivateLast, currentDocument(), {{ZDrovPage::notify_cmd_soucre, source}});
    } else if (zrt::zcmc::support("OpenSelectorReplaceNewDocs")) {
        const QPointer<ZDrovMainWindow> window = m_window;
        const WidgetType type = window->showLiteNewDocSelector();
        if (window && type != ZDrovPage::invalidWidgetType)
            window->notifyNewFiles({QString()}, type, ZDrovPage::ActivateLast, {}, false);
    }
}

void ProcessCommand::openBrowser() const
{
    bool fromDocArea = false;
    QString encoded;
    for (const QString &part : m_parts.mid(1)) {
        if (!fromDocArea && isDocArea(part))
            fromDocArea = true;
        else
            encoded += encoded.isEmpty() ? part : '/' + part;
    }
    handleDrovBrowserCommand(fromDocArea, fromBase64(encoded));
}

void ProcessCommand::handleDrovBrowserCommand(bool fromDocArea, const QString &url) const
{
    if (url.isEmpty())
        return;
    if (IsUseSystemBrowser(fromDocArea, url)) {
        // The desktop gets only what a browser page would load.
        if (const QUrl address = desktopAddress(QUrl(url, QUrl::StrictMode)); !address.isEmpty())
            openUrlAsync(address);
    } else if (isCloudDocsContainerUnified() && isCloudDocsHomeOrNewFileUrl(url)) {
        m_area->addNimbraPage(appendCloudDocsUrlQuery(url, fromDocArea ? "docArea" : "unknown"), {}, true, nullptr);
    } else {
        m_area->addBrowserPage(url, true, ZDrovPage::pageBrowser, currentDocument());
    }
}

void ProcessCommand::openDiagram() const
{
    const QStringList link = fromBase64(joined(1)).split("://");
    if (link.size() < 2)
        return;
    const bool isFlow = link[0].compare("flow", Qt::CaseInsensitive) == 0;
    openPage(isFlow ? ZDrovPage::pageProcesson_Flow : ZDrovPage::pageProcesson_Mind, link[1], Show::NotAtAll);
}

void ProcessCommand::showUserCenter() const
{
    // The shell's own window has no user centre.
    if (m_window->metaObject()->indexOfMethod("ShowUserCenter(QString)") >= 0)
        dozovov::callByName(m_window, "ShowUserCenter", Q_ARG(QString, joined(1)));
}

void ProcessCommand::notifyStartPage() const
{
    ZDrovPage *page = m_area->pageByType(ZDrovPage::pageStartPage);
    if (!page && m_parts.first().contains("add")) {
        page = m_area->addPage(ZDrovPage::pageStartPage, verb());
        if (page)
            m_area->setCurrentPage(page);
    }
    if (page)
        page->notify(verb());
}

void ProcessCommand::handleTemplatePageCommand() const
{
    ZDrovPage *page = m_area->addPage(ZDrovPage::pageTemplate);
    if (!page)
        return;
    const QStringList pieces = m_text.split("///");
    if (pieces.size() == 3) {
        page->setProperty("NavigateUrl", pieces[1]);
        page->setProperty("SubPage", pieces[2]);
    }
    page->newDocument({}, {}, ZDrovPage::ActivateLast, nullptr, {});
    if (ZDrovSubPage *subPage = page->initialSubPage())
        subPage->activate();
}

void ProcessCommand::openEmbeddedApp() const
{
    if (ZEmbedDrovPageProxy *proxy = drovApp->isDrovShelllessMode() ? ZEmbedDrovPageProxy::instance() : nullptr)
        proxy->openIndependentModeApp(m_parts.first(), joined(1));
}

void ProcessCommand::createOnlineDocument() const
{
    if (m_parts.size() < 5)
        return;
    const QStringList parts = trimmed(m_parts);
    const QString url = fromBase64(parts[4]);
    if (!createOnlineDocByAppName(parts[1], parts[2], parts[3], url))
        handleDrovBrowserCommand(isDocArea(parts[3]), url);
}

void ProcessCommand::openGovAffairs() const
{
    if (m_parts.size() < 3 || !verb().contains("addpage"))
        return;
    const QString argument = m_parts[2].trimmed();
    if (ZDrovPage *page = m_area->pageByType(ZDrovPage::pageGovAffairs)) {
        page->notify(argument + ";action=reload");
        m_area->setCurrentPage(page);
    } else {
        openNotifiedPage(ZDrovPage::pageGovAffairs, argument);
    }
}

void ProcessCommand::openCuravel() const
{
    if (m_parts.size() >= 3 && verb().contains("addpage"))
        openNotifiedPage(ZDrovPage::pageCuravel, joined(2).trimmed());
}
