#include "zupgradebtnontabbar2024.h"

#include "zdrovardoupdateproxy.h"

#include "dozovov/core/spokenname.h"
#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zlitestyle.h"
#include "dozovov/theme/zrtlhelper.h"
#include "util/widgets/remindertip.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>

namespace {

const QSize MinimumSize(56, 24);
constexpr int SpinMs = 1000;
constexpr int IconTextGap = 4;

// The pill's theme colour and fallback in each state, normal and as a warning.
struct PillColour
{
    const char *key;
    const char *fallback;
};
struct PillColours
{
    PillColour normal;
    PillColour warning;
};
constexpr PillColours Normal{{"kd-color-green-6", "#418F1F"}, {"kd-color-orange-6", "#E2651A"}};
constexpr PillColours Hovered{{"kd-color-green-5", "#65AB48"}, {"kd-color-orange-5", "#FB7E33"}};
constexpr PillColours Pressed{{"kd-color-green-7", "#347317"}, {"kd-color-orange-7", "#C25010"}};

} // namespace

ZUpgradeBtnOnTabBar2024::ZUpgradeBtnOnTabBar2024(QWidget *parent)
    : ZLiteButton(parent, LargeSize)
{
    setMinimumSize(ZLiteStyle::dpiScaledSize(MinimumSize));
}

void ZUpgradeBtnOnTabBar2024::setWarningState(bool on)
{
    const ZDrovArdoUpdateProxy *updates = ZDrovArdoUpdateProxy::instance();
    const bool finished =
        updates
        && (updates->getUpgradeStatus() == UpdateStatusInstalled || updates->getUpgradeStatus() == UpdateStatusFailed);
    m_warning = on && !finished;
    update();
}

void ZUpgradeBtnOnTabBar2024::setLoadingState(bool on)
{
    m_loading = on;
    if (!m_rotation) {
        m_rotation = new QVariantAnimation(this);
        m_rotation->setStartValue(0.0);
        m_rotation->setEndValue(360.0);
        m_rotation->setDuration(SpinMs);
        m_rotation->setLoopCount(-1);
        connect(m_rotation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
            m_angle = value.toDouble();
            update();
        });
    }
    // The spinning icon shows no text that would name the button to a screen reader; it is named by what it shows.
    dozovov::setSpokenName(this,
                           on ? QCoreApplication::translate("ZDrovUpgradeBtnPopPanel", "Ardo Updating") : QString());
    if (on) {
        setMinimumSize(0, 0);
        m_rotation->start();
    } else {
        setMinimumSize(ZLiteStyle::dpiScaledSize(MinimumSize));
        m_rotation->stop();
    }
    update();
}

QColor ZUpgradeBtnOnTabBar2024::pillColor() const
{
    const PillColours &colours = m_pressed ? Pressed : m_hovered ? Hovered : Normal;
    const PillColour &colour = m_warning ? colours.warning : colours.normal;
    QColor result = ZDrawHelper::getColorFromTheme(QStringLiteral("CommonPalette"), QLatin1String(colour.key),
                                                   QColor(QLatin1String(colour.fallback)));
    result.setAlpha(255);
    return result;
}

void ZUpgradeBtnOnTabBar2024::enterEvent(QEvent *event)
{
    const auto *enter = static_cast<QEnterEvent *>(event);
    if (rect().contains(enter->pos()))
        m_hovered = true;
    ZLiteButton::enterEvent(event);
    update();
}

void ZUpgradeBtnOnTabBar2024::leaveEvent(QEvent *event)
{
    m_hovered = false;
    m_pressed = false;
    ZLiteButton::leaveEvent(event);
    update();
}

void ZUpgradeBtnOnTabBar2024::mousePressEvent(QMouseEvent *event)
{
    m_pressed = true;
    ZLiteButton::mousePressEvent(event);
    update();
}

void ZUpgradeBtnOnTabBar2024::mouseReleaseEvent(QMouseEvent *event)
{
    m_pressed = false;
    ZLiteButton::mouseReleaseEvent(event);
    update();
}

void ZUpgradeBtnOnTabBar2024::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_loading)
        paintSpinner(painter);
    else
        paintPill(painter);
    // The keys show where they are, unless they are in the panel that the button opened, which shows it there.
    painter.resetTransform();
    ZStyleOptionLiteButton option;
    initStyleOption(&option);
    if (ZReminderTip::hasKeysFrom(this))
        option.state &= ~QStyle::State_HasFocus;
    drawFocusBorder(&painter, option);
}

void ZUpgradeBtnOnTabBar2024::paintPill(QPainter &painter)
{
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.fillRect(rect(), Qt::transparent);
    const int inset = ZLiteStyle::scaled(1);
    const QRect pill = rect().adjusted(inset, inset, -inset, -inset);
    const int radius = pill.height() / 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(pillColor());
    painter.drawRoundedRect(pill, radius, radius);

    const QSize iconSize = this->iconSize().isEmpty() ? QSize(16, 16) : this->iconSize();
    const bool hasIcon = !icon().isNull();
    const bool hasText = !text().isEmpty();
    if (!hasIcon && !hasText)
        return;
    const int iconWidth = hasIcon ? iconSize.width() : 0;
    const int gap = hasIcon && hasText ? ZLiteStyle::scaled(IconTextGap) : 0;
    const int textWidth = hasText ? fontMetrics().horizontalAdvance(text()) : 0;
    int x = pill.left() + (pill.width() - (textWidth + gap + iconWidth)) / 2;
    if (hasIcon) {
        const QRect iconRect(x, pill.top() + (pill.height() - iconSize.height()) / 2, iconSize.width(),
                             iconSize.height());
        icon().paint(&painter, ZRTLHelper::toVisualRect(iconRect, rect(), layoutDirection()), Qt::AlignCenter,
                     QIcon::Normal, QIcon::Off);
        x += iconWidth + gap;
    }
    if (hasText) {
        painter.setPen(Qt::white);
        painter.setFont(font());
        const QRect textRect(x, pill.top(), textWidth, pill.height());
        painter.drawText(ZRTLHelper::toVisualRect(textRect, rect(), layoutDirection()),
                         Qt::AlignLeft | Qt::AlignVCenter, text());
    }
}

void ZUpgradeBtnOnTabBar2024::paintSpinner(QPainter &painter)
{
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.fillRect(rect(), Qt::transparent);
    if (icon().isNull())
        return;
    const QSize size = iconSize().isEmpty() ? QSize(24, 24) : iconSize();
    painter.translate(rect().center());
    painter.rotate(m_angle);
    ZDrawHelper::paintIconFrame(&painter, icon(), QRect(QPoint(-size.width() / 2, -size.height() / 2), size));
}
