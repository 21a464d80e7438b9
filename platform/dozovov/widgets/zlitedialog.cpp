/*
 * Draws and sizes a frameless window whose content lives in an inner frame, with margins around it
 * for the shadow. fitToContent() is the one place that sets the sizes: it measures the frame's
 * layout, fixes the frame and then fixes the window around it. It runs before showing, on a font
 * change while visible and when the frame size or margins change. Subclasses must call it after
 * changing their content. Dragging keeps the pointer's offset from the press until a release.
 */
#include "zlitedialog.h"

#include "metrics_p.h"
#include "windowshape.h"

#include <QBoxLayout>
#include <QFrame>
#include <QMouseEvent>
#include <QPainter>

using namespace zlite;

namespace {
constexpr int DefaultFrameWidth = 420;
constexpr int TitleAreaHeight = 52;
} // namespace

ZLiteDialog::ZLiteDialog(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , ZLiteThemeSupports(this)
    , m_frame(new QFrame(this))
    , m_mainLayout(new QVBoxLayout(this))
    , m_frameSize(scaled(DefaultFrameWidth), 0)
    , m_translucent(ZLiteStyle::supportsTranslucentWindows())
{
    setAttribute(Qt::WA_TranslucentBackground, m_translucent);
    // The layout must not impose size limits of its own, as fitToContent() fixes the window's
    // size.
    m_mainLayout->setSizeConstraint(QLayout::SetNoConstraint);
    // A virtual call in a constructor cannot reach a subclass. One that overrides shadowMargins()
    // has to call resetContentsMargins() afterwards.
    m_mainLayout->setContentsMargins(ZLiteDialog::shadowMargins());
    m_mainLayout->addWidget(m_frame);
}

void ZLiteDialog::setFrameSize(const QSize &size)
{
    m_frameSize = size;
    fitToContent();
}

void ZLiteDialog::setTitleHitTest(bool on)
{
    m_titleHitTest = on;
}

int ZLiteDialog::borderRadius() const
{
    return themeLength(ZDrawHelper::Prop_BorderRadius);
}

QMargins ZLiteDialog::shadowMargins() const
{
    return m_translucent ? ZLiteStyle::dpiScaledMargins(24, 18, 24, 30) : QMargins();
}

void ZLiteDialog::resetContentsMargins()
{
    m_mainLayout->setContentsMargins(shadowMargins());
    fitToContent();
}

void ZLiteDialog::fitToContent()
{
    QSize size = m_frameSize;
    if (QLayout *content = m_frame->layout()) {
        // Only activating drops what the nested layouts have cached.
        content->invalidate();
        content->activate();
        // The width is settled first because wrapped text makes the height depend on it. At scale
        // 1, a frame size of 420 by 0 with content that needs 180 at that width gives a frame of
        // 420 by 180, and shadow margins of 24, 18, 24 and 30 make the window 468 by 228.
        size = size.expandedTo(content->totalMinimumSize());
        const int height = content->hasHeightForWidth() ? content->totalHeightForWidth(size.width())
                                                        : content->totalSizeHint().height();
        size.setHeight(qMax(size.height(), height));
    }
    m_frame->setFixedSize(size);
    setFixedSize(size.grownBy(m_mainLayout->contentsMargins()));
}

void ZLiteDialog::setVisible(bool visible)
{
    if (visible) {
        // Polishing applies the style's fonts, which the measuring below depends on.
        ensurePolished();
        fitToContent();
    }
    QDialog::setVisible(visible);
    // No window manager gives such a window the keyboard.
    if (visible && windowFlags().testFlag(Qt::BypassWindowManagerHint))
        activateWindow();
}

bool ZLiteDialog::event(QEvent *event)
{
    // A hidden dialog can wait, as setVisible() measures it before it shows.
    if (event->type() == QEvent::FontChange && isVisible())
        fitToContent();
    return QDialog::event(event);
}

void ZLiteDialog::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    ZDrawHelper::drawShadowBorder(&painter, getThemeClassName(), rect(), m_mainLayout->contentsMargins());
    drawThemedPlate(&painter, m_frame->geometry());
}

void ZLiteDialog::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    maskCornersIfOpaque(this, borderRadius());
}

void ZLiteDialog::mousePressEvent(QMouseEvent *event)
{
    const QRect titleArea(m_frame->pos(), QSize(m_frame->width(), scaled(TitleAreaHeight)));
    // The offset stays fixed during a drag: a press at (150, 120) on a window at (100, 100) stores
    // (50, 20), and a pointer at (200, 150) then moves the window to (150, 130).
    if (m_titleHitTest && event->button() == Qt::LeftButton && titleArea.contains(event->pos()))
        m_dragOffset = event->globalPos() - pos();
    else
        QDialog::mousePressEvent(event);
}

void ZLiteDialog::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragOffset && (event->buttons() & Qt::LeftButton))
        move(event->globalPos() - *m_dragOffset);
    else
        QDialog::mouseMoveEvent(event);
}

void ZLiteDialog::mouseReleaseEvent(QMouseEvent *event)
{
    m_dragOffset.reset();
    QDialog::mouseReleaseEvent(event);
}
