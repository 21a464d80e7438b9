#include "tabbar/core/zdrovtabbar2024_p.h"

#include "diagnostics/trace/zperfscope.h"
#include "dozovov/core/inputaids.h"
#include "dozovov/theme/zlitestyle.h"
#include "dozovov/theme/zresourceloader.h"
#include "dozovov/widgets/zliteboxshadow.h"
#include "dozovov/widgets/zlitebutton.h"
#include "mainwindow/header/zdrovcollapsablewidget.h"
#include "tabbar/common/zdrovtabbarmetrics.h"
#include "util/shelllog.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

namespace {

using Metrics = ZDrovTabBarMetrics;

constexpr int ButtonSizeEntry = 4;
constexpr int IconSizeEntry = 5;
constexpr int CursorEntry = 2;
constexpr char QrCodePicture[] = ":/icons/standalone_pdf_ios_qrcode_180x180.png";
constexpr QSize CardSize(212, 260);
constexpr QSize QrCodeSize(180, 180);
constexpr QSize TextSize(130, 32);
constexpr int TextPixelSize = 12;
constexpr int CardSpacing = 12;
constexpr QMargins CardMargins(0, 16, 0, 20);
// A QR code needs its white whatever the skin.
constexpr char CardStyle[] = "QWidget{color:#4F5D79; background:#FFFFFF; border-radius:2px; border:1px}";
constexpr QRgb TextColour = 0x4F5D79;
constexpr QRgb QrCodeBackground = 0xE5E5E5;
constexpr QRgb ShadowColour = 0x3A000000;
constexpr int ShadowOffsetY = 3;
constexpr int ShadowBlur = 27;
constexpr int ShadowRadius = 2;

QLabel *createQrCode(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setPixmap(QPixmap(QrCodePicture));
    label->setFixedSize(ZLiteStyle::dpiScaledSize(QrCodeSize));
    label->setScaledContents(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, QColor(QrCodeBackground));
    label->setPalette(palette);
    return label;
}

QLabel *createInvitation(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setFixedSize(ZLiteStyle::dpiScaledSize(TextSize));
    QFont font = label->font();
    font.setPixelSize(ZLiteStyle::scaled(TextPixelSize));
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(TextColour));
    label->setPalette(palette);
    return label;
}

} // namespace

void ZDrovTabBar2024Private::ensureMobileButton()
{
    ZPerfScope perf("ZDrovTabBar2024Private::ensureMobileButton");
    if (!metrics) {
        DROV_LOG_WARNING("No metrics.");
        return;
    }
    if (entries.mobileButton)
        return;

    auto *button = new ZDrovCollapsableWidget<ZLiteButton>(q, ZLiteButton::LargeSize);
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

void ZDrovTabBar2024Private::ensureDownloadGuideWidget()
{
    ZPerfScope perf("ZDrovTabBar2024Private::ensureDownloadGuideWidget");
    if (!entries.mobileButton) {
        DROV_LOG_WARNING("No mobileButton.");
        return;
    }
    if (entries.downloadGuideWidget)
        return;

    ZResourceLoader::loadPictures();
    auto *popup = new QWidget(entries.mobileButton, Qt::Popup | Qt::FramelessWindowHint);
    popup->setAttribute(Qt::WA_TranslucentBackground);
    auto *shadow = new ZLiteBoxShadow(popup, 0, ShadowOffsetY, ShadowBlur, QColor::fromRgba(ShadowColour), 0);
    shadow->setRadius(ShadowRadius);
    const QSize cardSize = ZLiteStyle::dpiScaledSize(CardSize);
    popup->setFixedSize(shadow->caculateSize(cardSize));
    shadow->initFrame(popup);

    auto *outer = new QVBoxLayout(popup);
    outer->setContentsMargins(shadow->shadowMargins());
    auto *card = new QFrame(popup);
    card->setFixedSize(cardSize);
    card->setStyleSheet(CardStyle);
    outer->addWidget(card);

    auto *inner = new QVBoxLayout(card);
    inner->setSpacing(ZLiteStyle::scaled(CardSpacing));
    inner->setContentsMargins(ZLiteStyle::dpiScaledMargins(CardMargins));
    constexpr Qt::Alignment Centred = Qt::AlignHCenter | Qt::AlignTop;
    inner->addWidget(createQrCode(card), 0, Centred);
    inner->addWidget(createInvitation(metrics->text(Metrics::Text::MobileDownload), card), 0, Centred);

    entries.downloadGuideWidget = popup;
    entries.downloadGuideShadow = shadow;
}

void ZDrovTabBar2024Private::onMobileButtonClicked()
{
    postMobileButtonClickEvent();
    ensureDownloadGuideWidget();
    QWidget *popup = entries.downloadGuideWidget;
    if (!popup)
        return;

    const QMargins margins = entries.downloadGuideShadow ? entries.downloadGuideShadow->shadowMargins() : QMargins();
    QRect anchor;
    if (const QWidget *button = entries.mobileButton)
        anchor = button->rect().translated(button->mapToGlobal(QPoint()));
    // The card starts on the line under the button and ends at its right edge; the shadow reaches past both.
    const QPoint corner = anchor.bottomRight() + QPoint(margins.right(), 1 - margins.top());
    QRect geometry = popup->geometry();
    geometry.moveTopRight(corner);
    popup->move(geometry.topLeft());
    popup->show();
}

void ZDrovTabBar2024Private::postMobileButtonClickEvent()
{
    postCollectInfoEvent("pdf_dialog_click",
                         {{"funcname", "mobilelead"}, {"dialogname", "homepage"}, {"button", "mobile"}});
}
