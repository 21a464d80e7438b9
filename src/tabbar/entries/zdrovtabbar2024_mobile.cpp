/*
 * Offers the mobile app through a button in the bar and a popup card with a QR code and an
 * invitation text. The popup is built on the first click and reused afterwards. On each click its
 * position is worked out from the button and from the margins that the popup's shadow needs around
 * the card.
 */
#include "tabbar/core/zdrovtabbar2024_p.h"

#include "diagnostics/trace/zperfscope.h"
#include "dozovov/core/inputaids.h"
#include "dozovov/theme/zlitestyle.h"
#include "dozovov/widgets/zliteboxshadow.h"
#include "dozovov/widgets/zlitebutton.h"
#include "mainwindow/header/zdrovcollapsablewidget.h"
#include "tabbar/common/downloadguidepopup.h"
#include "tabbar/common/zdrovtabbarmetrics.h"
#include "util/shelllog.h"

#include <QVBoxLayout>

namespace {

using Metrics = ZDrovTabBarMetrics;

constexpr int ButtonSizeEntry = 4;
constexpr int IconSizeEntry = 5;
constexpr int CursorEntry = 2;
constexpr QSize TextSize(130, 32);
constexpr int CardSpacing = 12;
constexpr QMargins CardMargins(0, 16, 0, 20);
constexpr QRgb QrCodeBackground = 0xE5E5E5;
constexpr int ShadowOffsetY = 3;
constexpr int ShadowBlur = 27;
constexpr int ShadowRadius = 2;

} // namespace

void ZDrovTabBar2024Private::ensureMobileButton()
{
    ZPerfScope perf("ZDrovTabBar2024Private::ensureMobileButton");
    if (!metrics) {
        DROV_LOG_WARNING("No metrics.");
        return;
    }
    // A second call must not add another button to the layout.
    if (entries.mobileButton)
        return;

    auto *button = new ZDrovCollapsableWidget<ZLiteButton>(q, ZLiteButton::LargeSize);
    // With keyboard accessibility on, the button can be reached with the Tab key but does not take
    // the focus on a click.
    if (dozovov::isAccessibilityKeyboardEnabled())
        button->setFocusPolicy(Qt::TabFocus);
    button->applyThemeClass("ZDrovStandAloneWindowTitleButton", false);
    button->setToolTip(metrics->text(Metrics::Text::Mobile));
    button->setFixedSize(metrics->iconSize(ButtonSizeEntry));
    button->setIconSize(metrics->iconSize(IconSizeEntry));
    button->setIcon(metrics->icon(Metrics::Icon::Mobile, button));
    button->setCursor(metrics->cursor(CursorEntry));
    connect(button, &QAbstractButton::clicked, this, &ZDrovTabBar2024Private::onMobileButtonClicked);
    entries.mobileButton = button;
    insertWidget(-1, button, CommercialLayout);
}

// Builds the popup once. The button must exist first, because the popup is created for it; without
// one the entry stays empty and the click handler gives up.
void ZDrovTabBar2024Private::ensureDownloadGuideWidget()
{
    ZPerfScope perf("ZDrovTabBar2024Private::ensureDownloadGuideWidget");
    if (!entries.mobileButton) {
        DROV_LOG_WARNING("No mobileButton.");
        return;
    }
    if (entries.downloadGuideWidget)
        return;

    namespace guide = downloadguidepopup;
    const guide::Popup made = guide::create(entries.mobileButton, nullptr, {ShadowOffsetY, ShadowBlur, ShadowRadius});
    QWidget *popup = made.popup;
    ZLiteBoxShadow *shadow = made.shadow;

    // A layout constructed with the card becomes the card's own layout, so the widgets added below
    // are arranged inside it.
    auto *inner = new QVBoxLayout(made.card);
    inner->setSpacing(ZLiteStyle::scaled(CardSpacing));
    inner->setContentsMargins(ZLiteStyle::dpiScaledMargins(CardMargins));
    // Both children are centred across the card and keep to the top of their cells instead of
    // stretching to fill them.
    constexpr Qt::Alignment Centred = Qt::AlignHCenter | Qt::AlignTop;
    inner->addWidget(guide::createQrCode(made.card, QColor(QrCodeBackground)), 0, Centred);
    inner->addWidget(guide::createInvitation(metrics->text(Metrics::Text::MobileDownload), TextSize, made.card), 0,
                     Centred);

    entries.downloadGuideWidget = popup;
    // Kept next to the popup because the click handler needs the shadow's margins to line up the
    // card rather than the popup's outer edge.
    entries.downloadGuideShadow = shadow;
}

void ZDrovTabBar2024Private::onMobileButtonClicked()
{
    // Posted first, so a click is reported even if no popup can be shown.
    postMobileButtonClickEvent();
    ensureDownloadGuideWidget();
    QWidget *popup = entries.downloadGuideWidget;
    if (!popup)
        return;

    // Without a shadow the margins are all zero, and the popup's edge is the card's edge.
    const QMargins margins = entries.downloadGuideShadow ? entries.downloadGuideShadow->shadowMargins() : QMargins();
    QRect anchor;
    // The button's own rectangle starts at 0,0; adding the global position of that origin gives
    // its place on the screen.
    if (const QWidget *button = entries.mobileButton)
        anchor = button->rect().translated(button->mapToGlobal(QPoint()));
    // The card starts on the line under the button and ends at its right edge; the shadow reaches past both.
    const QPoint corner = anchor.bottomRight() + QPoint(margins.right(), 1 - margins.top());
    // For example, a button at 100,10 of 40 by 32 ends at 139,41, since QRect counts its last
    // pixel. With a right margin of 27 and a top margin of 24 the corner is 166,18. The card
    // inside then ends at 166 - 27 = 139 and starts at 18 + 24 = 42, the row just below the
    // button.
    QRect geometry = popup->geometry();
    // Moves the rectangle without resizing it, so its top left follows from the popup's present
    // width.
    geometry.moveTopRight(corner);
    downloadguidepopup::showUnder(popup, margins, anchor, geometry.topLeft());
}

void ZDrovTabBar2024Private::postMobileButtonClickEvent()
{
    postCollectInfoEvent("pdf_dialog_click",
                         {{"funcname", "mobilelead"}, {"dialogname", "homepage"}, {"button", "mobile"}});
}
