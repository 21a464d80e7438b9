/*
 * Builds the container's frame and paints it: a central widget holding the stack of panels, a
 * title bar that serves as a drag strip, the background, and the main window's separator beside
 * the dock. initUi sets the widgets up once, and the title bar's height later follows from the
 * metric it stored. The separator belongs to the main window, so it is found by object name and
 * position, watched through an event filter and painted by paintSeparator. Painting the container
 * creates the blur support that the separator shares, and both fall back to theme drawing where
 * the blur does not paint.
 */
#include "zdrovdockcontainerwidget.h"

#include "dockpanel/utility/dockpanelconfig.h"
#include "dozovov/theme/gaussianblur.h"
#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zlitestyle.h"
#include "dozovov/widgets/zlitewidget.h"
#include "style/metrics/zdrovstyle.h"
#include "zdrovdockstackedwidget.h"

#include <QBoxLayout>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>

namespace {

constexpr char ThemeClass[] = "ZDrovDockContainerWidget";
constexpr char CoworkThemeClass[] = "ZCoworkDockPanel";
constexpr char SeparatorName[] = "qt_qmainwindow_extended_splitter";
constexpr char TitleBarName[] = "dockContainerTitle";
constexpr char CentralWidgetName[] = "drovDockContainerCentralWidget";
const QString TitleBarDragHeightKey = QStringLiteral("titleBarDragHeight");
const QString RoundMaskKey = QStringLiteral("roundMask");
// The radius and width are handed to the theme look-up as defaults; both are unscaled and pass
// through dpiScaled before drawing.
constexpr int CoworkBorderRadius = 8;
constexpr int CoworkBorderWidth = 1;
constexpr int StackInsertPosition = 1;

// Without a style the height is 0, which updateTitleBar takes to mean that there is no drag strip.
int titleBarDragHeight(const QWidget *widget)
{
    const QStyle *style = widget->style();
    return style ? style->pixelMetric(QStyle::PixelMetric(ZDrovStyle::PM_DrovCustom1D), nullptr, widget) : 0;
}

} // namespace

void ZDrovDockContainerWidget::initUi()
{
    // An existing stack marks the set-up as done; running on would put a second title bar in place
    // of the first.
    if (m_stackedWidget)
        return;
    // Stored before any panel is made, because createDockPanel merges the common parameters into
    // those a new panel starts with. updateTitleBar, called below, reads the member too.
    m_titleBarDragHeight = titleBarDragHeight(this);
    m_commonParams.insert(TitleBarDragHeightKey, m_titleBarDragHeight);
    m_commonParams.insert(RoundMaskKey, isDockContainerEmbedMode());
    ensureStackedWidget();

    auto *title = new ZLiteWidget(this);
    auto *titleLayout = new QHBoxLayout(title);
    titleLayout->setContentsMargins(0, 0, 0, 0);
    titleLayout->setSpacing(0);
    title->setMouseTracking(true);
    title->setObjectName(QString::fromLatin1(TitleBarName));
    title->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Must come before updateTitleBar, which fetches the bar through titleBarWidget() and returns
    // at once if there is none.
    setTitleBarWidget(title);
    updateTitleBar();

    if (layout()) {
        layout()->setContentsMargins(0, 0, 0, 0);
        layout()->setSpacing(0);
    }
    // The first entry records the widget's visibility at this moment. The host's condition starts
    // out unmet, so the two cannot both hold until that entry is changed.
    m_visibleConditions[DockVisible] = isVisible();
    m_visibleConditions[HostVisible] = false;
}

// Repeated calls do nothing once the stack exists. A central widget or layout already in place is
// reused; if that layout is not a box layout, m_stackedWidget stays null, which is why the callers
// test it again afterwards.
void ZDrovDockContainerWidget::ensureStackedWidget()
{
    if (m_stackedWidget)
        return;
    if (!widget()) {
        auto *central = new QWidget(this);
        central->setObjectName(QString::fromLatin1(CentralWidgetName));
        setWidget(central);
    }
    QWidget *central = widget();
    if (!central->layout()) {
        auto *box = new QHBoxLayout(central);
        box->setSpacing(0);
        // Leaves a thin frame at the left, top and right and none at the bottom. setPanelWidthHint
        // reads these margins back.
        box->setContentsMargins(ZLiteStyle::dpiScaledMargins(1, 1, 1, 0));
    }
    auto *box = qobject_cast<QBoxLayout *>(central->layout());
    if (!box)
        return;
    m_stackedWidget = new ZDrovDockStackedWidget(this);
    m_stackedWidget->setContentsMargins(0, 0, 0, 0);
    m_stackedWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Connected while the stack is still empty, so that the first page added, which QStackedWidget
    // makes current by itself, is reported as well.
    connect(m_stackedWidget, &QStackedWidget::currentChanged, this, &ZDrovDockContainerWidget::onCurrentPanelChanged);
    box->insertWidget(StackInsertPosition, m_stackedWidget);
}

// Docked, the title bar takes no room, so that the panels start at the container's top; a floating container that
// may be dragged has a strip to drag it by.
void ZDrovDockContainerWidget::updateTitleBar()
{
    QWidget *title = titleBarWidget();
    if (!title)
        return;
    // With a metric of 24 the bar is 24 high while floating and 0 once docked. The layout's top
    // margin takes that same height, so the strip itself stays free of content.
    const bool dragStrip = isFloating() && isDragDockContainerEnabled() && m_titleBarDragHeight > 0;
    const int height = dragStrip ? m_titleBarDragHeight : 0;
    title->setFixedHeight(height);
    if (title->layout())
        title->layout()->setContentsMargins(0, height, 0, 0);
    title->setVisible(dragStrip);
}

void ZDrovDockContainerWidget::setPanelWidthHint(int width)
{
    if (!m_stackedWidget)
        return;
    // The width asked for is the container's: the stack has it less the frame around it.
    const QLayout *frame = widget() ? widget()->layout() : nullptr;
    const QMargins margins = frame ? frame->contentsMargins() : QMargins();
    // With side margins of 1 each, a hint of 400 becomes 398, and a hint of 2 becomes 1 rather
    // than 0. A hint of 0 or less is passed on as it is.
    m_stackedWidget->setWidthHint(width > 0 ? qMax(1, width - margins.left() - margins.right()) : width);
}

// The position is in the title bar's own coordinates. sendEvent delivers before it returns and
// takes no ownership, so the event can live on the stack.
void ZDrovDockContainerWidget::forwardTitleBarMouseEvent(QEvent::Type type, const QPoint &position)
{
    QWidget *title = titleBarWidget();
    if (!isDragDockContainerEnabled() || !isFloating() || !title)
        return;
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseMove)
        return;
    QMouseEvent mouse(type, position, title->mapToGlobal(position), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(title, &mouse);
}

// Only direct children count, so separators of a main window nested deeper are left out. The list
// is empty when the parent is not a QMainWindow.
QList<QWidget *> ZDrovDockContainerWidget::mainWindowSeparators() const
{
    auto *window = qobject_cast<QMainWindow *>(parentWidget());
    if (!window)
        return {};
    return window->findChildren<QWidget *>(QString::fromLatin1(SeparatorName), Qt::FindDirectChildrenOnly);
}

void ZDrovDockContainerWidget::updateSeparators()
{
    if (!isDockContainerEmbedMode()) {
        ensureSeparatorWatched();
        return;
    }
    // Embedded, the dock's width is the window's to decide: it cannot be dragged.
    for (QWidget *separator : mainWindowSeparators()) {
        // The fixed width outlasts the hiding: a separator that is shown again still takes no
        // room.
        separator->setFixedWidth(0);
        separator->hide();
    }
}

// Keeps the first separator that matches. m_separator is a QPointer, so it becomes null when the
// separator is destroyed, and the next call searches again.
void ZDrovDockContainerWidget::ensureSeparatorWatched()
{
    if (m_separator || !style())
        return;
    const int extent = style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent, nullptr, this);
    const QRect own(mapToGlobal(QPoint(0, 0)), size());
    const bool rightToLeft = QGuiApplication::isRightToLeft();
    for (QWidget *separator : mainWindowSeparators()) {
        const QRect rect(separator->mapToGlobal(QPoint(0, 0)), separator->size());
        // Counts the free pixels between separator and dock, on the dock's left, or on its right
        // in right-to-left layouts. QRect::right() is the last pixel inside: a separator ending at
        // 795 and a dock starting at 800 give 800 - 1 - 795 = 4, which matches an extent of 4.
        const int gap = rightToLeft ? rect.left() - 1 - own.right() : own.left() - 1 - rect.right();
        if (gap == extent) {
            m_separator = separator;
            separator->setAutoFillBackground(true);
            separator->installEventFilter(this);
            return;
        }
    }
}

// True tells eventFilter to swallow the paint event. False, for an empty area, lets the separator
// paint itself.
bool ZDrovDockContainerWidget::paintSeparator(QWidget *separator)
{
    const QRect rect = separator->rect();
    if (rect.isEmpty())
        return false;
    QPainter painter(separator);
    if (!m_blurSupport || !m_blurSupport->paint(&painter, rect, 0)) {
        painter.fillRect(rect, ZDrawHelper::getColorFromTheme(
                                   QString::fromLatin1(ThemeClass),
                                   QStringLiteral("separator-") + ZDrawHelper::Prop_Background, Qt::transparent, true));
    }
    return true;
}

void ZDrovDockContainerWidget::onSkinChanged()
{
    updateSeparators();
    // The separator is a child of the main window, so repainting the container would not refresh
    // it.
    if (m_separator)
        m_separator->update();
}

void ZDrovDockContainerWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect area = rect();
    if (!m_blurSupport)
        m_blurSupport = gaussianblur::createFakeGaussianBlurSupport(this);
    const bool blurred = isDockContainerEmbedMode() && m_blurSupport->paint(&painter, area, 0);
    if (!blurred) {
        updateSeparators();
        QStyleOption option(1, QStyleOption::SO_Default);
        option.initFrom(this);
        ZDrawHelper::drawBackGround(&painter, area, QString::fromLatin1(ThemeClass), &option);
    }
    if (!m_coworkPanelCurrent)
        return;
    const QString cowork = QString::fromLatin1(CoworkThemeClass);
    const int roundFlags = ZDrawHelper::getHintFromTheme(cowork, ZDrawHelper::Prop_RoundFlags, 0);
    // The conversion to int drops fractions: a border width that scales to 1.25 is drawn as 1.
    const int radius = int(ZLiteStyle::dpiScaled(
        ZDrawHelper::getHintFromTheme(cowork, ZDrawHelper::Prop_BorderRadius, CoworkBorderRadius)));
    const int width = int(
        ZLiteStyle::dpiScaled(ZDrawHelper::getHintFromTheme(cowork, ZDrawHelper::Prop_BorderWidth, CoworkBorderWidth)));
    const QColor color = ZDrawHelper::getColorFromTheme(cowork, ZDrawHelper::Prop_Border, QColor(), true);
    QStyleOption option(1, QStyleOption::SO_Default);
    option.initFrom(this);
    ZDrawHelper::drawBorder(&painter, area, QString(), &option, roundFlags, radius, -1.0, QString(), {}, width, color);
}

bool ZDrovDockContainerWidget::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonDblClick:
    case QEvent::Move: {
        // A dock that may not be dragged never floats; a docked one only starts from its title bar.
        if (!isDragDockContainerEnabled())
            return true;
        // A move leaves the switch here, so the cast to QMouseEvent below is reached by double
        // clicks alone.
        if (isFloating() || event->type() == QEvent::Move)
            break;
        QWidget *title = titleBarWidget();
        const QPoint global = mapToGlobal(static_cast<QMouseEvent *>(event)->pos());
        if (!title || !title->rect().contains(title->mapFromGlobal(global)))
            return true;
        break;
    }
    case QEvent::Show:
    case QEvent::WindowActivate:
        updateSeparators();
        break;
    default:
        break;
    }
    return QDockWidget::event(event);
}
