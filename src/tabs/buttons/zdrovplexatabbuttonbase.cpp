#include "zdrovplexatabbuttonbase.h"

#include "app/zdrovapplication.h"
#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zrtlhelper.h"
#include "plexafaketab.h"
#include "previewpress.h"
#include "style/metrics/zdrovstyle.h"
#include "tabs/tab/zdrovtab.h"
#include "tabs/tab/zdrovtabdelegateclosebutton.h"
#include "tabs/tab/zopacitymorphhelp.h"
#include "util/settings/zdrovutils.h"

#include <QMouseEvent>
#include <QPainter>
#include <QtWidgets/private/qwidget_p.h>

namespace {

constexpr int CloseButtonSide = 16;
constexpr int FlatMinimumWidth = 38;

QMargins fatMargins(const QWidget *button)
{
    return qobject_cast<const ZDrovStyle *>(button->style())
               ? ZDrovStyle::marginsMetric(button->style(), ZDrovStyle::MM_DrovTabBar)
               : QMargins();
}

} // namespace

ZDrovPlexaTabButtonBase::ZDrovPlexaTabButtonBase(QWidget *parent)
    : ZLiteButton(parent, static_cast<SizeType>(1))
{
}

ZDrovPlexaTabButtonBase::~ZDrovPlexaTabButtonBase() = default;

void ZDrovPlexaTabButtonBase::init(const QString &)
{
    setMouseTracking(true);
    m_opacityMorph = new ZOpacityMorphHelp(this, this);
    m_extendMargins = ZDrovStyle::marginsMetric(style(), ZDrovStyle::MM_DrovTabBackground);
    // Layouts place the visible tab, and the margins reach past it.
    const QMargins outward = -m_extendMargins;
    QWidgetPrivate::get(this)->setLayoutItemMargins(outward.left(), outward.top(), outward.right(), outward.bottom());
    setContentsMargins(m_extendMargins);
    setIcon(ZDrawHelper::loadIcon("Tab_Plexafake"));

    m_closeButton = new ZDrovTabDelegateCloseButton(this, true);
    m_closeButton->setFixedSize(ZLiteStyle::dpiScaledSize(CloseButtonSide, CloseButtonSide));
    updateCloseButtonGeometry();
    m_closeButton->hide();
    connect(m_closeButton, &ZDrovTabDelegateCloseButton::btnClicked, this, &ZDrovPlexaTabButtonBase::onCloseBtnClicked);
}

bool ZDrovPlexaTabButtonBase::isHovered() const
{
    return m_hovered;
}

bool ZDrovPlexaTabButtonBase::isCollapsed() const
{
    return m_collapsed;
}

void ZDrovPlexaTabButtonBase::setCollapsed(bool collapsed)
{
    m_collapsed = collapsed;
    updateGeometry();
    if (m_closeButton)
        m_closeButton->setDisplayable(!collapsed);
}

QSize ZDrovPlexaTabButtonBase::sizeHint() const
{
    const QSize size = plexafaketab::sizeHint(this, plexafaketab::plexaTextWidth(m_collapsed), m_collapsed);
    return compressedSizeHint(size, plexafaketab::PlexaPageType, style()).grownBy(m_extendMargins);
}

QSize ZDrovPlexaTabButtonBase::minimumSizeHint() const
{
    QSize size = ZLiteButton::minimumSizeHint();
    if (ZDrovUtils::isTabBar2024Enabled()) {
        ZDrovStyleTab option;
        option.pageType = plexafaketab::PlexaPageType;
        size.setWidth(ZDrovUtils::usingFatTabBar()
                          ? ZDrovStyle::pixelMetric(style(), ZDrovStyle::PM_DrovTabMinWidth, &option, this)
                          : ZLiteStyle::scaled(FlatMinimumWidth));
    }
    return size;
}

void ZDrovPlexaTabButtonBase::updateForMorphing(const QStringList &names)
{
    if (names.contains(ZDrovTab::tabShowAnimationProperty()) || names.contains(compressMorphName()))
        updateGeometry();
    ZDrovCompressMorphSupport::updateForMorphing(names);
}

void ZDrovPlexaTabButtonBase::popupMenu(const QPoint &) {}

void ZDrovPlexaTabButtonBase::onCloseBtnClicked()
{
    emit tabButtonClosed();
    deleteLater();
}

bool ZDrovPlexaTabButtonBase::event(QEvent *event)
{
    return replacePressInPreview(this, event) || ZLiteButton::event(event);
}

void ZDrovPlexaTabButtonBase::mousePressEvent(QMouseEvent *event)
{
    if (drovApp && drovApp->tipsSelectRngExist(true, false))
        return;
    ZLiteButton::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    m_pressed = true;
    if (m_opacityMorph)
        m_opacityMorph->setPressed(true);
    if (!m_collapsed)
        emit tabCheckChanged(true);
}

void ZDrovPlexaTabButtonBase::mouseReleaseEvent(QMouseEvent *event)
{
    // The click may remove the button.
    const QPointer<ZDrovPlexaTabButtonBase> self = this;
    ZLiteButton::mouseReleaseEvent(event);
    if (!self)
        return;
    if (event->button() == Qt::LeftButton) {
        m_pressed = false;
        if (m_opacityMorph)
            m_opacityMorph->setPressed(false);
        if (!m_collapsed)
            emit tabCheckChanged(false);
    } else if (event->button() == Qt::RightButton) {
        const QPoint globalPos = event->globalPos();
        QMetaObject::invokeMethod(
            this, [this, globalPos] { popupMenu(globalPos); }, Qt::QueuedConnection);
    }
}

void ZDrovPlexaTabButtonBase::enterEvent(QEvent *event)
{
    ZLiteButton::enterEvent(event);
    m_hovered = true;
    emit tabHoverChanged(true);
}

void ZDrovPlexaTabButtonBase::leaveEvent(QEvent *event)
{
    ZLiteButton::leaveEvent(event);
    m_hovered = false;
    emit tabHoverChanged(false);
}

void ZDrovPlexaTabButtonBase::paintEvent(QPaintEvent *)
{
    ZDrovStyleTab option;
    plexafaketab::initStyleOption(this, &option, m_menuShown, m_pressed);
    option.icon = icon();
    option.tabOpacity = m_opacityMorph ? m_opacityMorph->opacity() : 1.0;
    option.iconOnly =
        ZDrovUtils::tabBar202310PatchEnabled() ? m_collapsed : (m_collapsed || isMorphRunning(compressMorphName()));
    option.text = m_collapsed ? QString() : text();
    if (ZDrovUtils::isTabBar2024Enabled() && m_closeButton) {
        option.closeButtonRect = ZRTLHelper::toVisualRect(m_closeButton->geometry(), rect());
        option.closeButtonVisible = m_closeButton->isVisible();
        const QMargins fat = fatMargins(this);
        const int height =
            ZDrovStyle::pixelMetric(style(), ZDrovStyle::PM_DrovTabBodyHeight) + fat.top() + fat.bottom();
        option.rect = QRect(option.rect.left(), option.rect.center().y() - height / 2 + 1, option.rect.width(), height);
    }
    QPainter painter(this);
    style()->drawControl(ZDrovStyle::CE_DrovPlexaFakeTab, &option, &painter, this);
}

void ZDrovPlexaTabButtonBase::resizeEvent(QResizeEvent *event)
{
    ZLiteButton::resizeEvent(event);
    updateCloseButtonGeometry();
}

void ZDrovPlexaTabButtonBase::updateCloseButtonGeometry()
{
    if (!m_closeButton)
        return;
    if (!ZDrovUtils::usingFatTabBar()) {
        m_closeButton->setGeometry(
            ZRTLHelper::toVisualRect(plexafaketab::normalCloseButtonRect(this, m_closeButton->size()), rect()));
        return;
    }
    const QMargins content = ZDrovStyle::marginsMetric(style(), ZDrovStyle::MM_DrovTabContent);
    const QRect area = rect() - fatMargins(this) - content;
    QRect place(QPoint(), m_closeButton->size());
    place.moveCenter(area.center());
    if (!ZDrovUtils::isTabBar2024Enabled() || width() != minimumSizeHint().width())
        place.moveRight(area.right());
    place = ZRTLHelper::toVisualRect(place, rect());
    m_closeButton->setGeometry(place);
    if (!ZDrovUtils::isTabBar2024Enabled())
        return;
    const int iconSide = ZDrovStyle::pixelMetric(style(), ZDrovStyle::PM_DrovTabIconSize);
    const QRect icon(area.topLeft(), QSize(iconSide, iconSide));
    if (icon.isValid() && !icon.isEmpty()) {
        const int gap = ZDrovStyle::pixelMetric(style(), ZDrovStyle::PM_DrovTabIconSpacing);
        m_closeButton->setDisplayable(!m_collapsed && place.left() - icon.right() + 1 > gap);
    }
}
