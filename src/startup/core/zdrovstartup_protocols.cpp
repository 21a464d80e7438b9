/*
 * Turns links, encoded app requests and jump-list entries into calls on the main window, the app
 * runner or the start-up object's signal. App requests arrive as Base64 text holding a switch map,
 * which decodeAppAction unpacks for the other methods. Most handlers do nothing without a window,
 * a runner or a usable request. Values meant for one use are exchanged for empty ones as they are
 * read, so a second call finds nothing.
 */
#include "zdrovstartup_p.h"

#include "app/zdrovapplication.h"
#include "dozovov/app/zappmgr.h"
#include "dozovov/plugin/zappcontext.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/zdrovmainwindow.h"
#include "startup/core/officeprotocollink.h"
#include "startup/shortcuts/zdrovfastlink.h"
#include "util/system/zdrovcmdline.h"
#include "zrt/i18n.h"
#include "zrt/product.h"
#include "zrt/zcmc.h"

#include <QRegularExpression>

namespace {

/// The tab of the new-documents page that offers PDF templates.
constexpr int PdfTemplatesTab = 26;

// Base64 is plain ASCII, so toLatin1 loses nothing from well-formed input. Characters outside the
// Base64 alphabet are skipped by the decoder, and empty text gives an empty string.
QString fromBase64(const QString &text)
{
    return QString::fromUtf8(QByteArray::fromBase64(text.toLatin1()));
}

struct AppAction
{
    QString appId;
    QString source;
    QString arguments;
};

// The map is const, so a missing key reads as an empty string and is not inserted.
AppAction decodeAppAction(const QString &encoded)
{
    const QVariantMap switches = ZAppContext::stringToSwitchMap(fromBase64(encoded));
    return {switches["appId"].toString(), switches["src"].toString(), switches["arguments"].toString()};
}

// Parses the process's own arguments again, for callers that were given no name.
QString jumplistAppOfCommandLine()
{
    ZDrovCmdLine commandLine;
    commandLine.parseVector(QCoreApplication::arguments(), true);
    return commandLine.value("newFromJumplist");
}

void showPdfTemplates(ZDrovMainWindow &window, const QString &source)
{
    // Checked before a page is added, so an unsupported setup gets no empty page.
    if (!zrt::zcmc::support("PDFNewPlexaPage") || !window.centralArea())
        return;
    ZDrovPage *page = window.centralArea()->addPage(ZDrovPluginWidget::pageNewDocs);
    if (!page)
        return;
    page->notify("from=" + source);
    // The parameter text comes out as "tabType=26&".
    page->openFiles({QStringLiteral("%1=%2&").arg("tabType").arg(PdfTemplatesTab)}, {}, ZDrovPage::ActivateLast,
                    nullptr, {{"from", source}}, true);
}

} // namespace

void ZDrovStartupPrivate::_processMsOfficeProtocol(const QStringList &arguments, ZDrovMainWindow *window) const
{
    // Handling one link may destroy the window. The QPointer then turns null and the remaining
    // links are skipped.
    const QPointer<ZDrovMainWindow> target(window);
    for (const QString &argument : arguments) {
        const std::optional<OfficeProtocolLink> link = OfficeProtocolLink::parse(argument);
        // Arguments that do not parse as a link are passed over, so the list may also hold other
        // arguments.
        if (!link || !target)
            continue;
        if (link->action == OfficeProtocolLink::NewFromTemplate) {
            target->notifyNewFiles({link->address}, ZDrovPluginWidget::invalidWidgetType, ZDrovPage::ActivateLast, {},
                                   false);
            continue;
        }
        QVariantMap options;
        // Only View adds the read-only option; the actions left after NewFromTemplate open the
        // address without it.
        if (link->action == OfficeProtocolLink::View)
            options.insert("msProtocolReadOnly", "true");
        target->notifyOpenFiles({link->address}, ZDrovPage::ActivateLast, nullptr, options, true, OpenMode::None);
    }
}

bool ZDrovStartupPrivate::isWebStartupEnabled()
{
    // The switch is read on the first call and kept for the life of the process.
    static const bool enabled = zrt::zcmc::enable("JsapiCustomProtocal");
    return enabled;
}

// The prefix picks the kind of page, and the whole link is handed on: one that begins
// "zalwebstartuppdf" goes to pageMarrel. Matching respects case, the first match ends the search,
// and a link with an unknown prefix is ignored.
void ZDrovStartupPrivate::_processZalWebStartup(const QString &link) const
{
    static const std::pair<const char *, ZDrovPluginWidget::WidgetType> applications[] = {
        {"zalwebstartupardo", ZDrovPluginWidget::pageArdo},
        {"zalwebstartupcalq", ZDrovPluginWidget::pageCalq},
        {"zalwebstartupslyd", ZDrovPluginWidget::pageSlyd},
        {"zalwebstartuppdf", ZDrovPluginWidget::pageMarrel},
    };
    ZDrovMainWindow *window = currentWindow();
    if (!window || !link.contains("://"))
        return;
    for (const auto &[prefix, type] : applications) {
        if (link.startsWith(prefix))
            return window->notifyZalWebStartup(type, link);
    }
}

void ZDrovStartupPrivate::_processZalWebStartup()
{
    // The member is emptied before the call, so the stored link is processed once at most.
    _processZalWebStartup(std::exchange(webStartupLink, {}));
}

// A name that is passed in wins over the one on the command line. PDF leaves early for its
// template page; the others must map to a document page.
void ZDrovStartupPrivate::_processNewFromJumplist(const QString &appName) const
{
    const QString name = appName.isEmpty() ? jumplistAppOfCommandLine() : appName;
    ZDrovMainWindow *window = currentWindow();
    if (name.isEmpty() || !window)
        return;

    const QString source = "newFromJumplist_" + name;
    if (name == zrt::componentTypeName(zrt::ComponentPdf))
        return showPdfTemplates(*window, source);

    const ZDrovPluginWidget::WidgetType type = ZDrovPage::appNameToPageType(name);
    if (!ZDrovPage::isDocumentPage(type))
        return;
    // Only "slyd" names a template file; for the others the list holds one empty string.
    const QString templateFile =
        name == "slyd" ? zrt::i18n::getFilePath("templates/Slyd Default Object/drovane/newfile.pptx") : QString();
    window->notifyNewFiles({templateFile}, type, ZDrovPage::ActivateLast, {{"from", source}, {"password", QString()}},
                           false);
}

// Announces the app through a signal, where _processAppForMac calls the runner itself.
// showMinimized is set before the signal, so directly connected slots already see it.
void ZDrovStartupPrivate::_processApp()
{
    if (independentMode || appLaunchArgs.isEmpty())
        return;
    const AppAction action = decodeAppAction(appLaunchArgs);
    // The user asked for the app, not for the main window.
    if (QStringList{"shortcut_desktop", "shortcut_taskbar", "shortcut_startmenu"}.contains(action.source))
        showMinimized = true;
    emit q->drovRunApp(action.appId, action.source, action.arguments);
}

void ZDrovStartupPrivate::_processAppForMac() const
{
    ZAppMgr *apps = zcoreApp ? zcoreApp->getAppMgr() : nullptr;
    ZAppRunner *runner = apps ? apps->getAppRunner() : nullptr;
    if (independentMode || appLaunchArgs.isEmpty() || !runner)
        return;

    const AppAction action = decodeAppAction(appLaunchArgs);
    const auto context = std::make_shared<ZAppContext>();
    context->appId = action.appId;
    context->source = action.source;
    // The arguments are a switch map in text form themselves, so they are parsed a second time
    // here.
    context->switches = ZAppContext::stringToSwitchMap(action.arguments);
    context->mainWindow = currentWindow();
    runner->runApp(action.appId, context);
}

bool ZDrovStartupPrivate::_isDocSlimCommandLine() const
{
    // Only the part after the last '&' is decoded. The '&' has to be tested for, because section()
    // returns the whole text when there is none.
    return pluginActionInfoEx.contains(u'&')
           && decodeAppAction(pluginActionInfoEx.section(u'&', -1)).appId == "zdocumentslimming";
}

void ZDrovStartupPrivate::_parseComponentSwitchTabInfo(const QStringList &links)
{
    if (!zrt::product::getFuncSwitchState("isSupportPluginFilesActionEx", true))
        return;
    // The value ends at the next '&', which must be present. "component_switchtab=YWJj&x=1"
    // captures "YWJj", which decodes to "abc". Only the first match in a link counts, and results
    // are added to those already held.
    static const QRegularExpression parameter("component_switchtab=(.*?)&");
    for (const QString &link : links) {
        if (const QRegularExpressionMatch match = parameter.match(link); match.hasMatch())
            componentSwitchTabInfo << fromBase64(match.captured(1));
    }
}

bool ZDrovStartupPrivate::openPendingAppPage()
{
    if (appPageToOpen.isEmpty())
        return false;
    // Emptied before the page opens, so a nested or later call does not open it again.
    ZDrovFastLink::openAppPage(std::exchange(appPageToOpen, {}));
    return true;
}

// Moves the three values into the options and returns whether any was added. Keys the caller has
// already set win, but the stored values are used up either way.
bool ZDrovStartup::consumeSmartDispatchFlags(QVariantMap &options)
{
    const int sizeBefore = options.size();
    const auto offer = [&options](const char *key, const QVariant &value) {
        if (!value.toString().isEmpty() && !options.contains(key))
            options.insert(key, value);
    };
    offer("smartdispatch_final", std::exchange(d->smartDispatchFinal, {}));
    offer("smartdispatch_real_format", std::exchange(d->smartDispatchRealFormat, {}));

    // "12" is offered as the number 12 and "0" as 0, while empty or non-numeric text is dropped.
    bool isNumber = false;
    const int pageType = std::exchange(d->smartDispatchTargetWt, {}).toInt(&isNumber);
    if (isNumber)
        offer("smartdispatch_target_wt", pageType);
    // offer() only inserts missing keys, so a larger map means that something was added.
    return options.size() > sizeBefore;
}
