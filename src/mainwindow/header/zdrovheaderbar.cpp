/*
 * Handles the bar's window behaviour and painting: the switch between its two heights, hit
 * testing, dragging and the background. A state change of the top-level window arrives through
 * eventFilter(), which passes it on to setSingleLine() and the tab bar. m_singleLine then feeds
 * the style option that both the spacing and the painting use. Account widgets are reached through
 * the layout's items, where an entry can be null.
 */
#include "zdrovheaderbar.h"

#include "app/boot/zdrovsysinfo.h"
#include "app/zdrovapplication.h"
#include "dozovov/app/zapplicationevents.h"
#include "dozovov/theme/zdrawhelper.h"
#include "mainwindow/window/zdrovaero.h"
#include "mainwindow/window/zdrovaerolayerpainter.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/zdrovmainwindow.h"
#include "style/metrics/zdrovstyle.h"
#include "tabbar/common/zdrovtabbar.h"
#include "zdrovheaderbarlayout.h"

#include <QLoggingCategory>
#include <QMouseEvent>

namespace {

// Debug messages are below this threshold, so the show and hide lines in event() stay silent
// unless a logging rule enables them.
Q_LOGGING_CATEGORY(headerLog, "zdrovane.header", QtInfoMsg)

// During an open preview there is no system caption to drag the window by.
bool dragsWindowItself()
{
    return drovApp && drovApp->isOpenPreviewInShellless();
}

} // namespace

ZDrovHeaderAvatar *ZDrovHeaderBar::headerAvatar() const
{
    return m_layout->items().avatar;
}

QWidget *ZDrovHeaderBar::headerUpgrade() const
{
    return m_layout->items().upgradeButton;
}

bool ZDrovHeaderBar::reservesAvatarSpace() const
{
    return m_layout->reservesAvatarSpace();
}

void ZDrovHeaderBar::setSingleLine(bool singleLine, bool animated)
{
    if (m_singleLine == singleLine)
        return;
    m_singleLine = singleLine;
    const ZDrovMainWindow *mainWindow = ZDrovApplication::findRelativeDrovMainWindow(this);
    if (!mainWindow || !mainWindow->centralArea())
        return;

    const ZDrovPage *page = mainWindow->centralArea()->currentPage();
    const bool userCenter = page && page->type() == ZDrovPluginWidget::pageUserCenter;
    if (!userCenter && headerUpgrade())
        m_layout->updateUpgradeSeparators(headerUpgrade()->isVisible(), singleLine);
    if (QWidget *separator = m_layout->items().captionSeparator)
        separator->show();

    // The option copies m_singleLine, so the spacing must be read after the new value has been
    // stored.
    ZDrovStyleOptionDrovHeaderBar option;
    initStyleOption(&option);
    m_layout->setSpacing(ZDrovStyle::pixelMetric(style(), ZDrovStyle::PM_DrovHeaderBarSpace, &option, this));
    m_layout->setSingleLine(singleLine, animated);
    updateGeometry();
}

void ZDrovHeaderBar::setDisableNCHitTest(bool disable)
{
    m_hitTestDisabled = disable;
    m_tabBar->setDisableNCHitTest(disable);
}

// The path is the bar's rectangle with the active tabs cut out. An empty path means that there is
// nothing to cut out, and paintEvent() then sets no clip.
QPainterPath ZDrovHeaderBar::getPaintingClipPath() const
{
    const QList<QPainterPath> tabs = m_tabBar ? m_tabBar->activeTabPaths(this) : QList<QPainterPath>();
    QPainterPath path;
    if (tabs.isEmpty())
        return path;
    path.addRect(rect());
    for (const QPainterPath &tab : tabs)
        path -= tab;
    return path;
}

void ZDrovHeaderBar::openPreviewControlEnableWidget(bool enable) const
{
    const ZDrovHeaderBarLayout::Items &items = m_layout->items();
    for (QWidget *widget : std::initializer_list<QWidget *>{items.avatar, items.remind, items.tempLogin, items.badge}) {
        if (widget)
            widget->setEnabled(enable);
    }
}

void ZDrovHeaderBar::onVersionInfoClicked()
{
    if (ZDrovSysInfo *info = drovApp ? drovApp->sysInfo() : nullptr)
        info->generateDetailInfo(ZDrovSysInfo::Action::CopyToClipboard, nullptr);
}

void ZDrovHeaderBar::onHeaderUpgradeVisible(bool visible)
{
    m_layout->updateUpgradeSeparators(visible, m_singleLine);
}

void ZDrovHeaderBar::initStyleOption(ZDrovStyleOptionDrovHeaderBar *option) const
{
    option->initFrom(this);
    option->singleLine = m_singleLine;
}

bool ZDrovHeaderBar::event(QEvent *event)
{
    // Answering Caption makes the window treat this point as its title bar. With the hit test
    // disabled the event takes the normal QWidget route.
    if (event->type() == ZNcHitTestEvent::EventType && !m_hitTestDisabled) {
        static_cast<ZNcHitTestEvent *>(event)->result = ZNcHitTestEvent::Caption;
        return true;
    }
    if (event->type() == QEvent::Show)
        qCDebug(headerLog, "ZDrovHeaderBar show");
    else if (event->type() == QEvent::Hide)
        qCDebug(headerLog, "ZDrovHeaderBar hide");
    return QWidget::event(event);
}

bool ZDrovHeaderBar::eventFilter(QObject *watched, QEvent *event)
{
    // Minimising is left out, so the bar keeps its form meanwhile; a window that comes back
    // maximised finds m_singleLine already true and setSingleLine() returns early.
    if (event->type() == QEvent::WindowStateChange && watched == window() && !window()->isMinimized()) {
        const bool maximized = window()->isMaximized();
        setSingleLine(maximized, false);
        m_tabBar->setWindowMaximized(maximized);
    }
    return false;
}

void ZDrovHeaderBar::mousePressEvent(QMouseEvent *event)
{
    // The strip at the right edge gives no grip. With a bar 1200 wide and an inset of 8, a press
    // at x 0 to 1191 starts a drag.
    const int inset = ZDrovStyle::pixelMetric(style(), ZDrovStyle::PM_DrovHeaderBarDragInset);
    if (dragsWindowItself() && rect().adjusted(0, 0, -inset, 0).contains(event->pos()))
        m_grip = event->pos();
    QWidget::mousePressEvent(event);
}

void ZDrovHeaderBar::mouseMoveEvent(QMouseEvent *event)
{
    if (m_grip && dragsWindowItself()) {
        // Positions are relative to the bar, which moves along with the window, so the difference
        // is just the step still to make. Gripped at x 100 with the pointer now at 130, the window
        // moves 30 to the right and the pointer is over 100 again.
        window()->move(window()->pos() + event->pos() - *m_grip);
        event->accept();
    }
    QWidget::mouseMoveEvent(event);
}

void ZDrovHeaderBar::mouseReleaseEvent(QMouseEvent *event)
{
    // A press in the right inset leaves m_grip as it was, so without this reset a move after such
    // a press would drag from the old point.
    m_grip.reset();
    QWidget::mouseReleaseEvent(event);
}

void ZDrovHeaderBar::paintEvent(QPaintEvent *)
{
    // With the blur effect really active the bar paints no background of its own.
    if (drovApp && drovApp->aero() && drovApp->aero()->isGaussianBlurEffectActualEnabled())
        return;
    ZDrovAeroLayerPainter painter(this, 1.0);
    if (const QPainterPath clip = getPaintingClipPath(); !clip.isEmpty()) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setClipPath(clip);
    }
    ZDrovStyleOptionDrovHeaderBar option;
    initStyleOption(&option);
    const QString themeClass = metaObject()->className();
    ZDrawHelper::drawBackGround(&painter, rect(), themeClass, &option);

    const QImage picture = ZDrawHelper::getAutoScaledImageFromTheme(themeClass, ZDrawHelper::Prop_Background);
    if (!picture.isNull()) {
        // The picture stands against the right edge and only its top rows, up to the tab height,
        // are drawn. A picture 300 wide on a bar of 1200 starts at x 900.
        const int height = ZDrovStyle::pixelMetric(style(), ZDrovStyle::PM_DrovTabHeight);
        painter.drawImage(QPoint(width() - picture.width(), 0), picture, QRect(0, 0, picture.width(), height));
    }
}
