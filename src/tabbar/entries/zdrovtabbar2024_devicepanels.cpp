/*
 * Opens the two panels that deal with the user's other devices: the cross terminal panel and the
 * panel for sending a file to a device. The first is anchored to the cross terminal button and is
 * refused without it. The second goes out as a set of arguments to the cloud service, and falls
 * back to other positions when the button is missing.
 */
#include "tabbar/core/zdrovtabbar2024_p.h"

#include "app/zdrovapplication.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "dozovov/theme/zlitestyle.h"
#include "mainwindow/zdrovmainwindow.h"
#include "plugins/panels/zdrovcrossterminalpanelproxy.h"
#include "tabbar/common/senddevicepanel.h"
#include "tabbar/common/tabbarutil.h"
#include "util/shelllog.h"
#include "zrt/zcmc.h"

namespace {
constexpr char CrossTerminalLog[] = "ZDrovTabBar2024::showCrossTerminalPanel";
constexpr char SendDeviceLog[] = "ZDrovTabBar2024::showSendMyDevicePanel";
} // namespace

// Each refusal is logged with its reason and leaves the bar unchanged. The source tells the proxy
// where the request came from.
void ZDrovTabBar2024::showCrossTerminalPanel(const QString &source, const QVariantMap &params)
{
    const auto log = [](ZxLoggerLite::Level level, const QString &text) {
        writeShellLog(level, CrossTerminalLog, text);
    };
    log(ZxLoggerLite::Info, QString("source: %1.").arg(source));
    if (!drovApp) {
        log(ZxLoggerLite::Error, "No drovApp.");
        return;
    }
    if (drovApp->inAiPreviewMode()) {
        log(ZxLoggerLite::Info, "Cross terminal panel is not support in AI preview mode.");
        return;
    }
    ZDrovCrossTerminalPanelProxy *proxy = ZDrovCrossTerminalPanelProxy::instance();
    if (!proxy) {
        log(ZxLoggerLite::Error, "`ZDrovCrossTerminalPanelProxy::instance` returns nullptr.");
        return;
    }
    QWidget *button = d->entries.crossTerminalButton;
    if (!button) {
        log(ZxLoggerLite::Error, "No crossTerminalButton.");
        return;
    }
    const QRect anchor = globalRect(button);
    // A rectangle without width or height is not valid, and the panel would have no place to
    // attach to.
    if (!anchor.isValid()) {
        log(ZxLoggerLite::Error, "Bad global geometry of `m_d->crossTerminalButton`.");
        return;
    }

    // A copy, so the caller's map stays as it was. The window's height replaces a "frameHeight"
    // given by the caller; without a window the caller's value stands.
    QVariantMap arguments = params;
    if (const ZDrovMainWindow *window = mainWindow())
        arguments.insert("frameHeight", window->height());
    // The bar may go away during the popup call. The success branch checks this guard and then
    // reads the button from the entries again, because the local pointer may be stale by then.
    const QPointer<ZDrovTabBar2024> self = this;
    QObject *panel = proxy->popupCrossTerminalPanel(button, anchor, source, arguments);
    if (!panel)
        log(ZxLoggerLite::Error, "`ZDrovCrossTerminalPanelProxy::popupCrossTerminalPanel` returns nullptr.");
    else if (self)
        d->registerPopupWidget(qobject_cast<QWidget *>(panel), d->entries.crossTerminalButton);
}

void ZDrovTabBar2024::showCrossTerminalPanelFromButton()
{
    showCrossTerminalPanel("CrossTerminalBtn", {});
}

// Chooses the position in order of preference: at the cross terminal button, beside the bar, or
// centred on the main window. The last two each depend on a capability switch.
void ZDrovTabBar2024::showSendMyDevicePanel(const QString &source, const QString &fileId, const QString &fileName,
                                            const QString &filePath, const QString &fileSize)
{
    if (!d)
        return;
    if (!drovApp) {
        writeShellLog(ZxLoggerLite::Warning, SendDeviceLog, "No app.");
        return;
    }
    ZDrovCloudSvrProxy *service = drovApp->cloudService();
    if (!service) {
        writeShellLog(ZxLoggerLite::Warning, SendDeviceLog, "No cloudSvrProxy.");
        return;
    }

    const SendDevicePanelRequest request{source, fileId, fileName, filePath, fileSize};
    QMap<QString, QString> arguments;
    if (const QWidget *button = d->entries.crossTerminalButton) {
        arguments = request.anchoredArguments(globalRect(button));
    } else if (zrt::zcmc::support("PDFUseSpecialInfo")) {
        arguments = request.anchoredArguments(
            SendDevicePanelRequest::besideBar(this, ZLiteStyle::scaled(SendDevicePanelRequest::StripWidth)));
    } else {
        // With neither capability nothing is sent, and no log line is written.
        if (!zrt::zcmc::support("CenterPopupForSendToDevicePanel"))
            return;
        const ZDrovMainWindow *window = mainWindow();
        if (!window) {
            writeShellLog(ZxLoggerLite::Warning, SendDeviceLog, "No relative main window.");
            return;
        }
        // The panel size is scaled for the screen first, so that the centring works with the size
        // in the same units as the window.
        arguments =
            request.centredArguments(window->geometry(), ZLiteStyle::dpiScaledSize(SendDevicePanelRequest::PanelSize));
    }
    // The branches differ just in the position they put into the arguments; all that reach this
    // point send the same request.
    SendDevicePanelRequest::send(service, arguments);
}
