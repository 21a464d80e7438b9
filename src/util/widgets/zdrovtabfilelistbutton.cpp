#include "zdrovtabfilelistbutton.h"

#include "dozovov/core/inputaids.h"
#include "dozovov/theme/zlitestyle.h"
#include "zrt/zcmc.h"

#include <QPainter>

namespace {

QString iconName()
{
    return zrt::zcmc::support("SimpleStateTabFileListBtnIcon")
               ? QStringLiteral("toggle_button_zd")
               : QStringLiteral("TabListButton;TabListButton-hover;TabListButton-down");
}

int iconGap()
{
    return ZLiteStyle::scaled(4);
}

} // namespace

ZDrovTabFileListButton::ZDrovTabFileListButton(QWidget *parent)
    : ZLiteButton(parent, LargeSize)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(dozovov::isAccessibilityKeyboardEnabled() ? Qt::TabFocus : Qt::NoFocus);
    setFixedSize(ZLiteStyle::dpiScaledSize(24, 24));
    applyThemeClass(QStringLiteral("ZWorkAreaButton"));
    setIcon(ZDrawHelper::loadIcon(iconName(), this));
}

void ZDrovTabFileListButton::setButtonIcon(const QIcon &icon, const QSize &size)
{
    m_extraIcon = icon;
    m_extraIconSize = size;
    if (!icon.isNull())
        setFixedSize(width() + size.width() + iconGap(), height());
}

void ZDrovTabFileListButton::setClickingStyle(bool on)
{
    ZLiteButton::setClickingStyle(on);
}

QSize ZDrovTabFileListButton::sizeHint() const
{
    QSize size = iconSize();
    if (!m_extraIcon.isNull())
        size.rwidth() += m_extraIcon.actualSize(m_extraIconSize).width() + iconGap();
    return size.grownBy(contentsMargins());
}

void ZDrovTabFileListButton::resetDeviceDependentResources()
{
    ZLiteButton::resetDeviceDependentResources();
    const QString name = iconName();
    ZDrawHelper::removeIcon(name);
    setIcon(ZDrawHelper::loadIcon(name, this));
}

void ZDrovTabFileListButton::enterEvent(QEvent *event)
{
    emit hover();
    ZLiteButton::enterEvent(event);
}

void ZDrovTabFileListButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    ZStyleOptionLiteButton option;
    initStyleOption(&option);
    const bool hasPair = !m_extraIcon.isNull();
    if (hasPair) {
        option.icon = QIcon();
        option.iconSize = QSize();
    }
    style()->drawControl(StyleElement, &option, &painter, this);
    if (hasPair && !icon().isNull() && iconSize().isValid())
        drawIconPair(&painter, option.rect);
}

void ZDrovTabFileListButton::drawIconPair(QPainter *painter, const QRect &area) const
{
    const int total = iconSize().width() + iconGap() + m_extraIconSize.width();
    const QPoint corner = area.center() - QPoint(total / 2, iconSize().height() / 2);
    icon().paint(painter, QRect(corner, iconSize()));
    m_extraIcon.paint(painter, QRect(corner + QPoint(iconSize().width() + iconGap(), 0), m_extraIconSize));
}
