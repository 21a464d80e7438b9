#include "zdrovtab.h"

#include "app/zdrovapplication.h"
#include "dozovov/input/zxgesturesink.h"
#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zrtlhelper.h"
#include "dozovov/theme/zuiopt.h"
#include "mainwindow/window/zdrovaero.h"
#include "mainwindow/zdrovmainwindow.h"
#include "pages/model/zdrovsubpage.h"
#include "tabbar/common/zdrovtabbar.h"
#include "util/widgets/remindertip.h"
#include "zdrovtab_p.h"
#include "zdrovtabdelegate.h"
#include "zdrovtabdelegateclosebutton.h"
#include "zopacitymorphhelp.h"

#include <QApplication>
#include <QPainter>

namespace {

constexpr int DefaultRadius = 3;

// The box of the state icon at 100 %, to the left of the close button.
constexpr int StateIconOffset = 27;
constexpr int StateIconTop = 6;
constexpr QSize StateIconSize(24, 30);

/// The part of \a rect that a fat tab takes: its middle, or else its bottom.
QRect fatTabRect(const QWidget *tab, const QStyleOption *option, const QRect &rect, bool centred)
{
    const QMargins margins = ZDrovStyle::marginsMetric(tab->style(), ZDrovStyle::MM_DrovTabBar, option, tab);
    const int height = ZDrovStyle::pixelMetric(tab->style(), ZDrovStyle::PM_DrovTabBodyHeight, option, tab)
                       + margins.top() + margins.bottom();
    const int spare = qMax(0, rect.height() - height);
    return centred ? rect.adjusted(0, spare / 2, 0, -(spare / 2)) : rect.adjusted(0, spare, 0, 0);
}

QRect fatCloseButtonRect(const QWidget *tab, QRect button)
{
    const bool bar2024 = ZDrovUtils::isTabBar2024Enabled();
    QRect area = tab->rect();
    if (qobject_cast<ZDrovStyle *>(tab->style())) {
        if (ZDrovUtils::tabBar202308PatchEnabled())
            area = fatTabRect(tab, nullptr, area, bar2024);
        area -= ZDrovStyle::marginsMetric(tab->style(), ZDrovStyle::MM_DrovTabBar, nullptr, tab);
    }
    area -= ZDrovStyle::marginsMetric(QApplication::style(), ZDrovStyle::MM_DrovTabContent);

    button.moveCenter(area.center());
    button.moveRight(area.right());
    // In a very narrow tab the button takes the place of the icon.
    if (bar2024 && button.left() - tab->rect().left() <= tab->rect().right() - button.right())
        button.moveCenter(area.center());
    return button;
}

QRect classicCloseButtonRect(const QWidget *tab, const QSize &size)
{
    const QMargins content = ZDrovStyle::marginsMetric(QApplication::style(), ZDrovStyle::MM_DrovTabContent);
    const QMargins extend = ZDrovStyle::marginsMetric(QApplication::style(), ZDrovStyle::MM_DrovTabBackground);
    const int top = ZDrovStyle::pixelMetric(tab->style(), ZDrovStyle::PM_DrovTabTopOffset) + extend.top();
    QRect area = tab->rect().adjusted(0, top, -(content.right() + extend.right()), 0);
    return zuiopt::cutRectRight(area, size).adjusted(0, 1, 0, 0);
}

/// No line is drawn next to the current tab or the one under the pointer.
bool needsSeparator(const ZDrovTabBar *bar, ZDrovTab *tab)
{
    const int index = bar->indexOf(tab);
    if (index < 0 || tab == bar->currentTab())
        return false;
    if (index == 0 && bar->isPlexaTabButtonVisible())
        return !bar->isPlexaTabButtonHovered();
    const ZDrovTab *next = bar->tabAt(index + 1);
    return !next || (next != bar->currentTab() && !next->underMouse());
}

/// The part of \a widget that its ancestors up to its window leave in view, in its own coordinates.
QRect shownByAncestors(const QWidget *widget)
{
    QRect shown = widget->rect();
    QPoint offset;
    for (const QWidget *child = widget; !child->isWindow() && child->parentWidget(); child = child->parentWidget()) {
        offset += child->pos();
        shown &= child->parentWidget()->rect().translated(-offset);
    }
    return shown;
}

/// A tab that a strip scrolls partly out of view at its leading edge is drawn in the part that shows, so that the piece
/// has the tab's icon and name rather than its blank end. A margin of its own that its strip covers changes nothing.
void fitIntoShownPart(const QWidget *tab, ZDrovStyleTab *option)
{
    const QRect shown = shownByAncestors(tab);
    if (shown.isEmpty())
        return;
    // The style mirrors a tab by the application's direction, so its icon and name begin at that side.
    const bool mirrored = ZRTLHelper::layoutDirection() == Qt::RightToLeft;
    const QMargins margins = ZDrovStyle::marginsMetric(tab->style(), ZDrovStyle::MM_DrovTabBar, option, tab);
    if (mirrored ? shown.right() >= tab->rect().right() - margins.right() : shown.left() <= margins.left())
        return;
    for (QRect *rect : {&option->rect, &option->backgroundRect}) {
        if (mirrored)
            rect->setRight(qMin(rect->right(), shown.right()));
        else
            rect->setLeft(qMax(rect->left(), shown.left()));
    }
}

bool windowHasStyledBackground()
{
    const ZDrovAero *aero = drovApp ? drovApp->aero() : nullptr;
    return aero && aero->isSupportStyledBackground() && aero->styledBackgroundType() != 0;
}

} // namespace

// The style option

void ZDrovTab::initStyleOption(ZDrovStyleTab *option) const
{
    option->initFrom(this);
    option->state.setFlag(QStyle::State_Sunken, m_checked);
    if (m_contentShown && !m_iconOnly)
        option->text = m_titleText;
    option->icon = m_icon;
    option->pageType = pageType();
    if (tab::isRevisedFatDesign())
        option->rect = fatTabRect(this, option, rect(), false);

    option->tabOpacity = m_opacityHelper->opacity();
    option->locked = m_locked;
    if (ZDrovUtils::tabBar202310PatchEnabled())
        option->iconOnly = m_iconOnly;
    else if (ZDrovUtils::tabBar202308PatchEnabled())
        option->iconOnly = m_iconOnly || isMorphRunning(compressMorphName());

    option->stateIcon = m_stateIcon;
    if (m_delegate) {
        option->stateIconOpacity = m_delegate->getStateIconOpacity();
        option->stateIconRotation = m_delegate->getStateIconRotateAngle();
        if (tab::isRevisedFatDesign())
            option->stateIconVisible = m_checked || m_delegate->stateIconType() != ZDrovTabDelegate::NoCloudStateIcon;
    }
    initCloseButtonOption(option);

    option->hostMaximized = m_mainWindow && m_mainWindow->isMaximized();
    option->newDocument = m_newCreate;
    initBackgroundOption(option);
    option->dirty = showsDirtyMark();
    option->officialView = IsDocViewInOfficial();
    option->paletteBackground = m_forceDrawBackground;

    if (ZDrovUtils::usingFatTabBar())
        option->state.setFlag(QStyle::State_MouseOver, m_hoverHit);
    if (ZxGestureSink::ignoreHoverState(this))
        option->state.setFlag(QStyle::State_MouseOver, false);

    if (ZDrovUtils::isTabBar2024Enabled()) {
        option->rect = fatTabRect(this, option, rect(), true);
        QSize size = option->rect.size();
        if (option->pageType != ZDrovPluginWidget::pageStartPage
            && processActivatingAnimation(0, m_widthAtCheck, size)) {
            const QPoint centre = option->rect.center();
            option->rect.setSize(size);
            option->rect.moveCenter(centre);
        }
    }

    const auto autoSave = subPage() ? subPage()->autoSaveStatus() : ZDrovSubPage::AutoSaveIdle;
    if (autoSave == ZDrovSubPage::AutoSaving)
        option->extraText = tr(" Saving...");
    else if (autoSave == ZDrovSubPage::AutoSaved)
        option->extraText = tr(" Saved");
}

void ZDrovTab::initCloseButtonOption(ZDrovStyleTab *option) const
{
    option->closeButtonRect = visualCloseButtonRect();
    if (ZDrovUtils::isTabBar2024Enabled() || !ZDrovUtils::usingFatTabBar())
        option->closeButtonVisible = m_closeBtn && m_closeBtn->isVisible();
    else
        option->closeButtonVisible = !ZDrovUtils::tabBar202308PatchEnabled() || m_hoverHit || m_checked || m_locked;
}

void ZDrovTab::initBackgroundOption(ZDrovStyleTab *option) const
{
    const auto hint = [this](const QString &property, int defaultValue) {
        return ZDrawHelper::getHintFromTheme(metaObject()->className(), property, defaultValue);
    };
    option->drawShadow =
        m_checked && !isMorphRunning(tabShowAnimationProperty()) && hint(ZDrawHelper::Prop_Shadow, 1) == 1;
    option->borderRadius = ZLiteStyle::scaled(hint(ZDrawHelper::Prop_BorderRadius, DefaultRadius));
    option->maxNotRound = option->hostMaximized && hint(QStringLiteral("IsMaxNotRound"), 1) == 1;
    option->roundFlags = option->maxNotRound ? ZDrawHelper::RoundNone : ZDrawHelper::RoundTop;
    option->skipBackground = m_checked && m_layerZeroThicknessOnActiveHint && windowHasStyledBackground();

    const bool maximizedStartTab = option->hostMaximized && option->pageType == ZDrovPluginWidget::pageStartPage;
    const QMargins margins = ZDrovStyle::marginsMetric(
        style(), maximizedStartTab ? ZDrovStyle::MM_DrovTabBackgroundMaximized : ZDrovStyle::MM_DrovTabBackground);
    const int top = ZDrovStyle::pixelMetric(style(), ZDrovStyle::PM_DrovTabTopOffset) - (option->hostMaximized ? 1 : 0);
    option->backgroundRect = option->rect.adjusted(0, top, 0, 0) - ZRTLHelper::toVisualMargins(margins);
}

// Painting

void ZDrovTab::setDrawEnable(bool enable)
{
    m_drawEnable = enable;
    update();
}

void ZDrovTab::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintOn(&painter, false);
}

void ZDrovTab::paintOn(QPainter *painter, bool withFrame)
{
    if (!m_drawEnable || !painter || !drovApp)
        return;

    ZDrovStyleTab option;
    initStyleOption(&option);
    const ZDrovMainWindow *window = ZDrovApplication::findRelativeDrovMainWindow(this);
    if (const ZDrovTabBar *bar = window ? window->tabBar() : nullptr) {
        // While Tab has taken the keys on into its pane, the pane's ring shows where they are.
        option.drawFocusFrame = window->isFocusNavigateEnable() && !ZReminderTip::hasKeysFrom(this);
        option.drawSeparator = needsSeparator(bar, this);
    }
    // Drawn into a picture, such as the one that a drag carries, the tab shows whole.
    if (painter->device() == this)
        fitIntoShownPart(this, &option);

    if (m_delegate)
        m_delegate->paint(painter, &option, this);
    else
        style()->drawControl(ZDrovStyle::CE_DrovTab, &option, painter, this);

    if (withFrame) {
        const int line = ZLiteStyle::scaled(1);
        painter->setPen(Qt::gray);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(rect().adjusted(0, 0, -line, -line));
    }
}

QPainterPath ZDrovTab::boundingPainterPath(const QWidget *relativeTo) const
{
    ZDrovStyleTab option;
    initStyleOption(&option);
    QRect box = option.backgroundRect;
    if (!box.isValid())
        return {};
    if (relativeTo)
        box.moveTopLeft(relativeTo->mapFromGlobal(mapToGlobal(box.topLeft())));

    QPainterPath path = ZDrawHelper::getBoundPath(box, option.borderRadius, option.roundFlags);
    if (const int radius = ZDrovStyle::pixelMetric(style(), ZDrovStyle::PM_DrovTabOuterRadius); radius > 0) {
        path.addPath(ZDrawHelper::getOutterCornerArcPath(box, radius, Qt::BottomRightCorner));
        path.addPath(ZDrawHelper::getOutterCornerArcPath(box, radius, Qt::BottomLeftCorner));
    }
    return path;
}

bool ZDrovTab::isLayerZeroThicknessOnActive() const
{
    ZDrovStyleTab option;
    initStyleOption(&option);
    return option.skipBackground;
}

void ZDrovTab::resetDeviceDependentResources()
{
    ZDrawHelper::removeIcon(tab::CloudErrorHoverIcon);
    ZDrawHelper::removeIcon(tab::CloudErrorIcon);
}

// The close button

QAbstractButton *ZDrovTab::closeBtn() const
{
    return m_closeBtn;
}

bool ZDrovTab::canClose() const
{
    return m_closeBtn;
}

void ZDrovTab::setCloseEnable(bool enable) const
{
    if (auto *button = qobject_cast<ZDrovTabDelegateCloseButton *>(m_closeBtn))
        button->setDisplayable(enable);
}

void ZDrovTab::resizeEvent(QResizeEvent *event)
{
    updateCloseButtonGeomtry();
    if (ZDrovUtils::isTabBar2024Enabled())
        updateCloseButtonVisibility();
    QWidget::resizeEvent(event);
}

void ZDrovTab::updateCloseButtonGeomtry()
{
    if (!m_closeBtn)
        return;
    const QRect place = ZDrovUtils::usingFatTabBar() ? fatCloseButtonRect(this, m_closeBtn->rect())
                                                     : classicCloseButtonRect(this, m_closeBtn->size());
    m_closeBtn->setGeometry(ZRTLHelper::toVisualRect(place, rect()));
}

QRect ZDrovTab::visualCloseButtonRect() const
{
    return m_closeBtn ? ZRTLHelper::toVisualRect(m_closeBtn->geometry(), rect()) : QRect();
}

bool ZDrovTab::crowdsCloseButton(const QPoint &iconPos) const
{
    const int side = ZDrovStyle::pixelMetric(style(), ZDrovStyle::PM_DrovTabIconSize);
    const QRect icon(iconPos, QSize(side, side));
    const int gap = visualCloseButtonRect().left() - icon.right() + 1;
    return icon.isValid() && gap <= ZDrovStyle::pixelMetric(style(), ZDrovStyle::PM_DrovTabIconSpacing);
}

bool ZDrovTab::isCloseBtnNeedVisible() const
{
    return m_checked
           && !(ZDrovUtils::isTabBar2024Enabled() && m_closeBtn && crowdsCloseButton(contentsRect().topLeft()));
}

void ZDrovTab::updateCloseButtonVisibility()
{
    if (!m_closeBtn)
        return;

    const bool bar2024 = ZDrovUtils::isTabBar2024Enabled();
    bool visible = m_hoverHit || m_checked || m_locked;
    if (bar2024) {
        const QRect content = rect() - ZDrovStyle::marginsMetric(style(), ZDrovStyle::MM_DrovTabBar)
                              - ZDrovStyle::marginsMetric(style(), ZDrovStyle::MM_DrovTabContent);
        const bool needed = m_checked || (m_locked && (m_hoverHit || showsDirtyMark()));
        visible = !m_dragging && (needed || !crowdsCloseButton(content.topLeft()));
    }
    if (visible != m_closeBtn->isVisible())
        m_closeBtn->setVisible(visible);

    // Here it is only the permission; the button shows itself on hover or check.
    if (auto *button = bar2024 ? qobject_cast<ZDrovTabDelegateCloseButton *>(m_closeBtn) : nullptr) {
        button->setDisplayable(visible);
        button->updateVisible();
    }
}

bool ZDrovTab::isInStateIconArea(const QPoint &pos) const
{
    if (!m_closeBtn)
        return false;
    // Measured from the button's place in reading order, so that a right-to-left tab has the box beside its button.
    const QRect box(int(visualCloseButtonRect().x() - ZLiteStyle::dpiScaled(StateIconOffset)),
                    ZLiteStyle::scaled(StateIconTop), ZLiteStyle::scaled(StateIconSize.width()),
                    ZLiteStyle::scaled(StateIconSize.height()));
    return ZRTLHelper::toVisualRect(box, rect()).contains(pos);
}
