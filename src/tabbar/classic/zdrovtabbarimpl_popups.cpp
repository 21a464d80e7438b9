/*
 * Opens the popups that hang from the bar's entry buttons: the cross terminal panel, the panel for
 * sending to a device and the download card with its QR code. Each works out a screen position
 * from its button or from the bar, and the first two hand it on to a proxy or a service. The card
 * is built here on first use and kept. The application object and the services are checked before
 * use, so a missing one ends the request quietly, or just skips the statistics.
 */
#include "zdrovtabbarimpl.h"

#include "app/zdrovapplication.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "dozovov/stats/zdcinfoc.h"
#include "dozovov/theme/zlitestyle.h"
#include "dozovov/widgets/zliteboxshadow.h"
#include "mainwindow/zdrovmainwindow.h"
#include "plugins/panels/zdrovcrossterminalpanelproxy.h"
#include "popupplacement.h"
#include "tabbar/common/downloadguidepopup.h"
#include "tabbar/common/senddevicepanel.h"
#include "tabbar/common/tabbarutil.h"
#include "tabbar/common/toprightentrancehover.h"
#include "util/widgets/zdrovtabfilelistbutton.h"
#include "zrt/zcmc.h"

#include <QVBoxLayout>

namespace {

constexpr char CrossTerminalSource[] = "CrossTerminalBtn";
constexpr QSize TextSize(136, 32);
constexpr int TopSpacing = 16;
constexpr int MiddleSpacing = 12;
constexpr int BottomSpacing = 20;
// The value has no alpha bits, yet the colour is opaque: QColor built from a QRgb ignores alpha.
constexpr QRgb TextBackground = 0xE5E5E5;
constexpr int ShadowOffsetY = 3;
constexpr int ShadowBlur = 27;
constexpr int ShadowRadius = 2;
/// How far right of the mobile button's left edge the card ends.
constexpr int GuideReach = 24;

} // namespace

void ZDrovTabBarImpl::showCrossTerminalPanel(const QString &source, const QVariantMap &params)
{
    // Preview mode is tested first, so a request refused here does not use up the click flag.
    if (drovApp && drovApp->inAiPreviewMode())
        return;
    // A false flag drops one request, whatever its source, and the exchange accepts the next.
    if (!std::exchange(m_crossTerminalClickable, true))
        return;
    ZDrovCrossTerminalPanelProxy *proxy = ZDrovCrossTerminalPanelProxy::instance();
    if (!m_pCrossTerminalBtn || !proxy)
        return;
    // The button's rectangle in screen coordinates: a 30 by 20 button at (500, 8) gives (500, 8)
    // with the same size.
    const QRect anchor = m_pCrossTerminalBtn->rect().translated(m_pCrossTerminalBtn->mapToGlobal(QPoint()));
    // Works on a copy because of the added entry. A frameHeight given by the caller is replaced
    // when there is a main window.
    QVariantMap arguments = params;
    if (const ZDrovMainWindow *window = mainWindow())
        arguments.insert("frameHeight", window->height());
    // Without a panel there is no hiding to follow, so nothing is connected.
    if (QObject *panel = proxy->popupCrossTerminalPanel(m_pCrossTerminalBtn, anchor, source, arguments))
        followPanelHiding(panel, this, SLOT(onCrossTerminalAboutToHide()), "crossterminalpanel");
}

void ZDrovTabBarImpl::showCrossTerminalPanelFromButton()
{
    showCrossTerminalPanel(CrossTerminalSource, {});
}

void ZDrovTabBarImpl::showSendMyDevicePanel(const QString &source, const QString &fileId, const QString &fileName,
                                            const QString &filePath, const QString &fileSize)
{
    ZDrovCloudSvrProxy *service = drovApp ? drovApp->cloudService() : nullptr;
    if (!service)
        return;
    const SendDevicePanelRequest request{source, fileId, fileName, filePath, fileSize};
    // The panel is anchored if the cross terminal button exists, or if the configuration names the
    // mobile button and that exists, or if it names the bar itself.
    const bool anchored = m_pCrossTerminalBtn
                          || (zrt::zcmc::boolValue("SendMyDevicePanelAnchor", "mobileButton") && m_pMobileBtn)
                          || zrt::zcmc::boolValue("SendMyDevicePanelAnchor", "drovTabbar");
    if (anchored) {
        // Only the cross terminal button serves as an anchor directly. The other two cases use a
        // strip beside the bar, even when the mobile button was the reason.
        const QRect anchor =
            m_pCrossTerminalBtn
                ? m_pCrossTerminalBtn->rect().translated(m_pCrossTerminalBtn->mapToGlobal(QPoint()))
                : SendDevicePanelRequest::besideBar(this, ZLiteStyle::scaled(SendDevicePanelRequest::StripWidth));
        SendDevicePanelRequest::send(service, request.anchoredArguments(anchor));
    } else if (zrt::zcmc::support("SendMyDevicePopupToCenter") && mainWindow()) {
        // Centring needs a main window to centre on. If this fails too, no request is sent.
        SendDevicePanelRequest::send(
            service, request.centredArguments(mainWindow()->geometry(),
                                              ZLiteStyle::dpiScaledSize(SendDevicePanelRequest::PanelSize)));
    }
}

void ZDrovTabBarImpl::onShowGuideDownloadWidget(bool)
{
    // The event is posted before the sender is checked, so it is counted even if no card can be
    // shown.
    if (ZDcInfoC *dc = drovApp ? drovApp->getDcInfo() : nullptr) {
        dc->postGeneralEvent("pdf_dialog_click",
                             {{"funcname", "mobilelead"}, {"dialogname", "homepage"}, {"button", "mobile"}});
    }
    // The card is placed under whichever widget sent the signal. A direct call has no sender and
    // ends here.
    const auto *button = qobject_cast<QWidget *>(sender());
    if (!button)
        return;

    // Popup and shadow are made together and reused, so a set popup means that the shadow below is
    // set too. The scaled spacings keep the values they had at creation.
    if (!m_guideDownloadPopup) {
        namespace guide = downloadguidepopup;
        const guide::Popup made = guide::create(
            this, this,
            {ZLiteStyle::scaled(ShadowOffsetY), ZLiteStyle::scaled(ShadowBlur), ZLiteStyle::scaled(ShadowRadius)});
        auto *inner = new QVBoxLayout(made.card);
        inner->setContentsMargins({});
        inner->setSpacing(0);
        inner->addSpacing(ZLiteStyle::scaled(TopSpacing));
        inner->addWidget(guide::createQrCode(made.card), 0, Qt::AlignHCenter | Qt::AlignTop);
        inner->addSpacing(ZLiteStyle::scaled(MiddleSpacing));
        inner->addWidget(
            guide::createInvitation(
                tr("Scan the QR code to download Tolvane PDF for iOS\nRead PDF documents anytime anywhere"), TextSize,
                made.card, QColor(TextBackground)),
            0, Qt::AlignHCenter | Qt::AlignTop);
        inner->addSpacing(ZLiteStyle::scaled(BottomSpacing));
        m_guideDownloadPopup = made.popup;
        m_guideDownloadShadow = made.shadow;
    }

    const QMargins margins = m_guideDownloadShadow->shadowMargins();
    // The shadow margin is part of the popup's width but not of the card. With a reach of 24, a
    // width of 200 and a right margin of 27, x is -149: the popup ends at 51 and the card at 24.
    const int x = int(ZLiteStyle::dpiScaled(GuideReach)) - m_guideDownloadPopup->width() + margins.right();
    // Lifting the popup by its top margin lets the card itself, not its shadow, begin at the
    // button's lower edge.
    downloadguidepopup::showUnder(m_guideDownloadPopup, margins, globalRect(button),
                                  button->mapToGlobal(QPoint(x, button->height() - margins.top())));
}

void ZDrovTabBarImpl::postTopRightEntranceHoverEvent()
{
    ZDcInfoC *dc = drovApp ? drovApp->getDcInfo() : nullptr;
    if (!dc)
        return;
    // drovApp needs no further check here, since dc could only come from it.
    dc->postGeneralEvent(TopRightEntranceHoverEvent, topRightEntranceHoverFields(drovApp->currentDrovMainWindow()));
}
