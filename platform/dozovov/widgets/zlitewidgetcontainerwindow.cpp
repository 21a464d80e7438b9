/*
 * Keeps a frameless window beside its anchor, with the plate as its contents rectangle and the
 * shadow and extra room as its margins. Each show passes through setVisible(), which settles
 * shadow, anchor, size and position before the window appears. While it shows, a timer looks for
 * compositor changes and an event filter on the anchor's window repeats the placement. Positions
 * are worked out for the plate and turned into window positions at the end.
 */
#include "zlitewidgetcontainerwindow.h"

#include "anchorplacement.h"
#include "metrics_p.h"
#include "windowshape.h"
#include "zliteboxshadow.h"
#include "zliteclosebutton.h"

#include <QBoxLayout>
#include <QEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QStyleOption>
#include <QTimer>

using namespace zlite;

namespace {
// Nothing tells a window that a compositor has started or stopped; the toolkit keeps the answer at hand.
constexpr int CompositorCheckMs = 500;
} // namespace

ZLiteWidgetContainerWindow::ZLiteWidgetContainerWindow(QWidget *parent, Qt::WindowFlags flags)
    : ZLiteUiDelayInit(parent, (flags & Qt::Window ? flags : flags | Qt::Tool) | Qt::FramelessWindowHint)
    , ZLiteThemeSupports(this)
    , m_shadow(new ZLiteBoxShadow(this, 0, scaled(3), scaled(14), {}))
    , m_layout(new QHBoxLayout(this))
    , m_compositorCheck(new QTimer(this))
{
    setAttribute(Qt::WA_TranslucentBackground, !m_shadow->shadowMargins().isNull());
    setAttribute(Qt::WA_QuitOnClose, false);
    ZDrawHelper::resetLayout(m_layout);
    // Puts the shadow's margins in place, so that plateRect() is right even if nobody sets extra
    // margins.
    setExtraMargins({});
    m_compositorCheck->setInterval(CompositorCheckMs);
    connect(m_compositorCheck, &QTimer::timeout, this, &ZLiteWidgetContainerWindow::followCompositor);
}

void ZLiteWidgetContainerWindow::setContentWidget(QWidget *widget)
{
    // Without this check, setting the current widget again would delete it and then insert a
    // dangling pointer.
    if (widget == m_content)
        return;
    delete m_content;
    m_content = widget;
    // Index 0 keeps the content before the close button, whichever of the two was added first.
    if (widget)
        m_layout->insertWidget(0, widget, 1);
}

void ZLiteWidgetContainerWindow::setDefaultCloseBtnVisible(bool visible)
{
    if (!m_closeButton) {
        m_closeButton = new ZLiteCloseButton(this);
        connect(m_closeButton, &QAbstractButton::clicked, this, &QWidget::close);
        m_layout->addWidget(m_closeButton);
    }
    m_closeButton->setVisible(visible);
    const int gap = visible ? scaled(8) : 0;
    // Layout margins do not turn with the layout direction, so the gap beyond the button is put on
    // the left by hand for right-to-left. A later change of direction needs another call.
    m_layout->setContentsMargins(isRightToLeft() ? gap : 0, 0, isRightToLeft() ? 0 : gap, 0);
}

void ZLiteWidgetContainerWindow::setImmutableRelatedWindow(QWidget *window)
{
    m_relatedWindow = window;
}

void ZLiteWidgetContainerWindow::presetShowAnchor(QWidget *anchor, Qt::Alignment alignment)
{
    m_anchor = anchor;
    m_alignment = alignment;
}

void ZLiteWidgetContainerWindow::setAnchorOffset(const QPoint &offset)
{
    m_anchorOffset = offset;
}

void ZLiteWidgetContainerWindow::setFollowAnchor(bool follow)
{
    m_followAnchor = follow;
}

void ZLiteWidgetContainerWindow::show(QWidget *anchor, Qt::Alignment alignment)
{
    presetShowAnchor(anchor, alignment);
    QWidget::show();
}

void ZLiteWidgetContainerWindow::setVisible(bool visible)
{
    // The order matters: building the UI may add content to be measured, the shadow decides the
    // margins, the anchor decides which screen bounds the size, and the move needs the final plate
    // size.
    if (visible) {
        ensureUi();
        followCompositor();
        prepareContentAnchor();
        adjustDefaultContentSize();
        moveWithAnchor();
    }
    QWidget::setVisible(visible);
    if (visible) {
        m_compositorCheck->start();
    } else {
        m_compositorCheck->stop();
        m_pointerPlate.forget();
    }
}

// A compositor that stops while the window shows would leave its shadow black. The window's visual is chosen when it
// is made, so only one made translucent gets its shadow back when a compositor starts; one made opaque stays cut to
// its plate, which reads as well under a compositor.
void ZLiteWidgetContainerWindow::followCompositor()
{
    const bool blended = testAttribute(Qt::WA_TranslucentBackground) && ZLiteStyle::supportsTranslucentWindows();
    if (blended == m_shadow->isAvailable())
        return;
    const bool shown = isVisible();
    // Taken before the margins change, so that the plate stays where it is on the screen while the
    // window around it grows or shrinks.
    const QPoint plate = pos() + plateRect().topLeft();
    m_shadow->setAvailable(blended);
    // The extra margins stay the same; the call adds them anew to the shadow's margins, which
    // setAvailable() may have changed.
    setExtraMargins(m_extraMargins);
    if (blended)
        clearMask();
    // A hidden window is sized and placed by setVisible() when it is next shown.
    if (!shown)
        return;
    adjustDefaultContentSize();
    move(plate - plateRect().topLeft());
    // resizeEvent() does this too, but it does not run when the size comes out unchanged.
    maskIfOpaque(this, outline());
    update();
}

void ZLiteWidgetContainerWindow::adjustDefaultContentSize()
{
    ensurePolished();
    // The layout caches its size hints; dropping them makes sizeHint() measure the present
    // content.
    m_layout->invalidate();
    m_layout->activate();
    // No larger than the screen that it opens on, where its content can be made smaller.
    const QSize hint = sizeHint();
    QSize size = hint;
    const QRect area = screenArea();
    // The limit holds for the plate, not the window. With an area 1000 wide and margins of 28 in
    // all, the window may be 1028 wide.
    if (!area.isEmpty())
        size = size.boundedTo(area.size() + (this->size() - plateRect().size()));
    m_sizedWithin = area;
    m_cutToScreen = size != hint;
    // This respects the layout's minimum size, so the window can still end up larger than the
    // bound above.
    resize(QLayout::closestAcceptableSize(this, size));
}

QRect ZLiteWidgetContainerWindow::screenArea() const
{
    QRect area = m_anchor ? zlite::screenAreaOf(QRect(m_anchor->mapToGlobal(QPoint()), m_anchor->size())) : QRect();
    if (area.isEmpty() && screen())
        area = screen()->availableGeometry();
    return area;
}

void ZLiteWidgetContainerWindow::moveWithAnchor()
{
    if (!m_anchor)
        return;
    // Its anchor taken to a screen of other room while it shows, one cut to its former screen, or now too large for
    // this one, takes its size anew.
    const QRect area = screenArea();
    if (isVisible() && area != m_sizedWithin && !area.isEmpty()) {
        const QSize room = area.size() + (size() - plateRect().size());
        // A window that was cut may grow again on a roomier screen. One that was not cut and still
        // fits keeps its size, and only the new area is noted for the next comparison.
        if (m_cutToScreen || size().width() > room.width() || size().height() > room.height())
            adjustDefaultContentSize();
        else
            m_sizedWithin = area;
    }
    const QRect anchorRect(m_anchor->mapToGlobal(QPoint()), m_anchor->size());
    const QPoint position = platePosition(anchorRect, plateRect().size());
    // The plate's corner is its offset inside the window: a plate wanted at x 300 behind a left
    // margin of 14 puts the window at 286.
    move(position - plateRect().topLeft());
}

QPoint ZLiteWidgetContainerWindow::platePosition(const QRect &anchorRect, const QSize &plateSize)
{
    Qt::Alignment alignment = m_alignment;
    // QStyle::alignedRect() would put a plate without a horizontal flag at the leading edge.
    if (!(alignment & Qt::AlignHorizontal_Mask))
        alignment |= Qt::AlignHCenter;
    QRect plate = QStyle::alignedRect(layoutDirection(), alignment, plateSize, anchorRect);
    plate.translate(m_anchorOffset);
    // Whole on the screen that holds the anchor, though the anchor's window may reach past its edge; one that hangs
    // below the anchor goes above it, where there is no room below, rather than up over it.
    const QScreen *shownOn = zlite::anchorScreen(anchorRect);
    if (!shownOn)
        shownOn = screen();
    if (shownOn) {
        const QRect area = shownOn->availableGeometry();
        // The flip comes before the clamp: a plate already pushed up into the area would no longer
        // show that it lacked room below.
        zlite::openAboveIfNoRoomBelow(anchorRect, plate, area);
        plate.moveTopLeft(zlite::keptWithin(plate, area).topLeft());
    }
    return plate.topLeft();
}

void ZLiteWidgetContainerWindow::initUi()
{
    init();
}

// The default plate gets its radius from here too, as prepareDrawBackGroundArgs() reads it back
// from the shadow. An override that does not call this has to set the radius itself.
void ZLiteWidgetContainerWindow::init()
{
    m_shadow->setRadius(themeLength(ZDrawHelper::Prop_BorderRadius));
}

void ZLiteWidgetContainerWindow::prepareContentAnchor()
{
    if (!m_anchor)
        m_anchor = relatedWindowWidget(this);
    // The anchor may now sit in another window than at the last show, so the old one is let go
    // first.
    if (m_followedWindow)
        m_followedWindow->removeEventFilter(this);
    m_followedWindow = m_anchor ? m_anchor->window() : nullptr;
    if (m_followedWindow)
        m_followedWindow->installEventFilter(this);
}

QWidget *ZLiteWidgetContainerWindow::relatedWindowWidget(QObject *object)
{
    if (m_relatedWindow)
        return m_relatedWindow;
    const auto *parent = qobject_cast<QWidget *>(object ? object->parent() : nullptr);
    return parent ? parent->window() : nullptr;
}

void ZLiteWidgetContainerWindow::prepareDrawBackGroundArgs(const QStyleOption *, BackgroundArgs &args) const
{
    args.themeClass = getThemeClassName();
    args.background = themeColor(ZDrawHelper::Prop_Background);
    args.border = themeColor(ZDrawHelper::Prop_Border);
    args.radius = m_shadow->radius();
    args.borderWidth = hairline();
}

// Asks the same virtual as paintEvent(), but with a null option. An override must give the same
// radius both ways, or the mask and the painted plate differ.
QPainterPath ZLiteWidgetContainerWindow::outline() const
{
    BackgroundArgs args;
    prepareDrawBackGroundArgs(nullptr, args);
    return ZDrawHelper::getBoundPath(plateRect(), args.radius, ZDrawHelper::RoundAll);
}

void ZLiteWidgetContainerWindow::setExtraMargins(const QMargins &margins)
{
    m_extraMargins = margins;
    setContentsMargins(m_shadow->shadowMargins() + margins);
}

QRect ZLiteWidgetContainerWindow::plateRect() const
{
    return contentsRect();
}

bool ZLiteWidgetContainerWindow::eventFilter(QObject *watched, QEvent *event)
{
    const bool moved = event->type() == QEvent::Move || event->type() == QEvent::Resize;
    if (moved && watched == m_followedWindow && m_followAnchor && isVisible())
        moveWithAnchor();
    return QWidget::eventFilter(watched, event);
}

void ZLiteWidgetContainerWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    BackgroundArgs args;
    prepareDrawBackGroundArgs(&option, args);
    m_shadow->setColor(themeColor(ZDrawHelper::Prop_Shadow));
    m_shadow->setRadius(args.radius);
    m_shadow->draw(&painter, plateRect());

    const QPainterPath shape = outline();
    if (m_shadow->isAvailable())
        m_pointerPlate.follow(this, shape.boundingRect().toAlignedRect());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(shape, args.background);
    // The pen's outer half falls outside the clip.
    painter.setClipPath(shape);
    // With a border of 1 the pen is 2 wide, and the inner 1 remains.
    painter.strokePath(shape, QPen(args.border, 2 * args.borderWidth));
}

void ZLiteWidgetContainerWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    maskIfOpaque(this, outline());
}
