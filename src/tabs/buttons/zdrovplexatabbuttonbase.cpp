/*
 * Gives a button the look and behaviour of a tab: its size under collapsing and compression, its
 * pressed state, its painting and the place of its close button. Geometry and painting follow
 * ZDrovUtils, which tells the fat bar and the 2024 bar from the older ones. Collapsing and morphs
 * only request a new layout, and the layout then reads sizeHint again. Derived classes supply the
 * click, the menu and their own way of closing through virtual methods.
 */
#include "zdrovplexatabbuttonbase.h"

#include "app/zdrovapplication.h"
#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zrtlhelper.h"
#include "plexafaketab.h"
#include "style/metrics/zdrovstyle.h"
#include "tabs/tab/zdrovtab.h"
#include "tabs/tab/zdrovtabdelegateclosebutton.h"
#include "tabs/tab/zopacitymorphhelp.h"
#include "util/settings/zdrovutils.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

namespace {

constexpr int FlatMinimumWidth = 38;

QMargins fatMargins(const QWidget *button)
{
    // The margins are metrics of ZDrovStyle; under another style the button counts as having none.
    return qobject_cast<const ZDrovStyle *>(button->style())
               ? ZDrovStyle::marginsMetric(button->style(), ZDrovStyle::MM_DrovTabBar)
               : QMargins();
}

} // namespace

ZDrovPlexaTabButtonBase::ZDrovPlexaTabButtonBase(QWidget *parent)
    : ZDrovFakeTabButton(parent, MediumSize)
{
}

ZDrovPlexaTabButtonBase::~ZDrovPlexaTabButtonBase() = default;

void ZDrovPlexaTabButtonBase::init(const QString &)
{
    setUpFakeTab(ZDrawHelper::loadIcon("Tab_Plexafake"));
    // m_closeButton has to exist by now, hence setUpFakeTab first. The slot is virtual, so a
    // derived override receives the click.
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
    // The size hint depends on m_collapsed, so the layout must be told to ask again.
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
    // Only the 2024 bar replaces the width; the height is ZLiteButton's in both cases.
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
    // Only these two morphs change the button's size; for others a new layout on each step would
    // be wasted work.
    if (names.contains(ZDrovTab::tabShowAnimationProperty()) || names.contains(compressMorphName()))
        updateGeometry();
    ZDrovCompressMorphSupport::updateForMorphing(names);
}

void ZDrovPlexaTabButtonBase::popupMenu(const QPoint &) {}

void ZDrovPlexaTabButtonBase::onCloseBtnClicked()
{
    // deleteLater waits for the event loop, so slots that run during the emit still find a whole
    // object.
    emit tabButtonClosed();
    deleteLater();
}

void ZDrovPlexaTabButtonBase::mousePressEvent(QMouseEvent *event)
{
    // While such a tip exists the press is dropped entirely: no click begins and the pressed look
    // stays off.
    if (drovApp && drovApp->tipsSelectRngExist(true, false))
        return;
    ZLiteButton::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        setPressedLook(true, !m_collapsed);
}

void ZDrovPlexaTabButtonBase::mouseReleaseEvent(QMouseEvent *event)
{
    // The click may remove the button.
    const QPointer<ZDrovPlexaTabButtonBase> self = this;
    ZLiteButton::mouseReleaseEvent(event);
    if (!self)
        return;
    if (event->button() == Qt::LeftButton) {
        setPressedLook(false, !m_collapsed);
    } else if (event->button() == Qt::RightButton) {
        const QPoint globalPos = event->globalPos();
        // The position is copied because the event is gone when the queued call runs. With this as
        // the context object, Qt drops the call if the button is destroyed first.
        QMetaObject::invokeMethod(
            this, [this, globalPos] { popupMenu(globalPos); }, Qt::QueuedConnection);
    }
}

void ZDrovPlexaTabButtonBase::paintEvent(QPaintEvent *)
{
    ZDrovStyleTab option;
    plexafaketab::initStyleOption(this, &option, m_menuShown, m_pressed);
    option.icon = icon();
    option.tabOpacity = m_opacityMorph ? m_opacityMorph->opacity() : 1.0;
    // With the patch only a collapsed button loses its text area; without it, a running compress
    // morph does so too.
    option.iconOnly =
        ZDrovUtils::tabBar202310PatchEnabled() ? m_collapsed : (m_collapsed || isMorphRunning(compressMorphName()));
    option.text = m_collapsed ? QString() : text();
    if (ZDrovUtils::isTabBar2024Enabled() && m_closeButton) {
        option.closeButtonRect = ZRTLHelper::toVisualRect(m_closeButton->geometry(), rect());
        option.closeButtonVisible = m_closeButton->isVisible();
        const QMargins fat = fatMargins(this);
        const int height =
            ZDrovStyle::pixelMetric(style(), ZDrovStyle::PM_DrovTabBodyHeight) + fat.top() + fat.bottom();
        // Centres the tab body vertically. A 40-pixel rectangle from 0 has its centre at 19, as
        // QRect rounds down; a height of 32 then starts at 19 - 16 + 1 = 4 and leaves 4 pixels on
        // both sides.
        option.rect = QRect(option.rect.left(), option.rect.center().y() - height / 2 + 1, option.rect.width(), height);
    }
    QPainter painter(this);
    style()->drawControl(ZDrovStyle::CE_DrovPlexaFakeTab, &option, &painter, this);
}

void ZDrovPlexaTabButtonBase::updateCloseButtonGeometry()
{
    if (!m_closeButton)
        return;
    if (!ZDrovUtils::usingFatTabBar()) {
        ZDrovFakeTabButton::updateCloseButtonGeometry();
        return;
    }
    const QMargins content = ZDrovStyle::marginsMetric(style(), ZDrovStyle::MM_DrovTabContent);
    const QRect area = rect() - fatMargins(this) - content;
    QRect place(QPoint(), m_closeButton->size());
    place.moveCenter(area.center());
    // In the 2024 bar a button at its minimum width keeps the close button centred; in all other
    // cases it moves to the right end of the content area.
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
        // The close button is offered only if the tab is not collapsed and the distance to the
        // icon exceeds the style's spacing, so the two do not crowd each other.
        m_closeButton->setDisplayable(!m_collapsed && place.left() - icon.right() + 1 > gap);
    }
}
