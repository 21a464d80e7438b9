#include "zlitetoastwidget.h"

#include "metrics_p.h"
#include "zlitebutton.h"
#include "zliteiconwidget.h"
#include "zlitelabel.h"

#include "dozovov/window/zlitenoticewindow.h"
#include "os/accessibilitybus.h"

#include <QBoxLayout>
#include <QCursor>
#include <QPropertyAnimation>
#include <QSequentialAnimationGroup>

using namespace zlite;

namespace {

constexpr int LineHeight = 22;

QIcon messageIcon(ZLiteToastWidget::MessageType type)
{
    static const char *const names[] = {nullptr, "status_info", "status_error", "status_warning", "status_success"};
    return names[type] ? ZDrawHelper::loadIcon(names[type]) : QIcon();
}

} // namespace

ZLiteToastWidget::ZLiteToastWidget(QWidget *parent, Qt::WindowFlags flags, QStyle *style)
    : ZLiteWidgetContainerWindow(parent, flags)
    , m_icon(new ZLiteIconWidget)
    , m_text(new ZLiteLabel)
    , m_operationButton(new ZLiteButton(nullptr, SmallSize))
    , m_life(new QSequentialAnimationGroup(this))
{
    if (style)
        setStyle(style);
    setAttribute(Qt::WA_ShowWithoutActivating);
    ZLiteNoticeWindow::keep(this);

    m_icon->setIconSize(ZLiteStyle::dpiScaledSize(18, 18));
    m_text->applyThemeClass(QStringLiteral("ZLiteToastWidget"));
    m_text->setFont(ZDrawHelper::getFontFromTheme(m_text->getThemeClassName(), ZDrawHelper::Prop_Text));
    m_text->setTextFormat(Qt::PlainText);
    m_text->setWordWrap(true);
    m_text->setFixedLineHeight(int(ZLiteStyle::uiFontDpiScaled(LineHeight)));
    m_operationButton->applyThemeClass(QStringLiteral("ZLiteButton_Text_Link"));
    // Moves on it, not only the entry, tell a pointer that rested where it came up from one that the user turns to it.
    // They are heard over its children too, which a mouse move would reach first.
    setAttribute(Qt::WA_Hover);

    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(ZLiteStyle::dpiScaledMargins(14, 10, 16, 10));
    row->setSpacing(scaled(8));
    row->addWidget(m_icon);
    row->addWidget(m_text, 1);
    row->addWidget(m_operationButton);
    m_icon->hide();
    m_operationButton->hide();
    setContentWidget(content);

    connect(m_operationButton, &QAbstractButton::clicked, this, &ZLiteToastWidget::operationButtonClicked);
    connect(m_life, &QAbstractAnimation::finished, this, &QWidget::close);
}

void ZLiteToastWidget::setDefaultText(const QString &text)
{
    m_text->setText(text);
}

QString ZLiteToastWidget::defaultText() const
{
    return m_text->text();
}

void ZLiteToastWidget::setMessageType(MessageType type)
{
    m_messageType = type;
    setIconType(type);
}

void ZLiteToastWidget::setIconType(MessageType type)
{
    m_icon->setIcon(messageIcon(type));
    m_icon->setVisible(type != PlainMessage);
}

void ZLiteToastWidget::setOperationButtonText(const QString &text)
{
    m_operationButton->setText(text);
    m_operationButton->setVisible(!text.isEmpty());
}

void ZLiteToastWidget::setTextWidth(int width)
{
    if (width > 0) {
        m_text->setFixedWidth(width);
        return;
    }
    m_text->setMinimumWidth(0);
    m_text->setMaximumWidth(QWIDGETSIZE_MAX);
}

QFont ZLiteToastWidget::textFont() const
{
    return m_text->font();
}

void ZLiteToastWidget::setVisible(bool visible)
{
    m_life->stop();
    if (visible)
        setWindowOpacity(0);
    ZLiteWidgetContainerWindow::setVisible(visible);
    if (visible) {
        m_pointerAtShow = QCursor::pos();
        startLife();
        // The keys never go to a toast: a screen reader hears its words as it comes up, and again as it comes up anew.
        os::announce(this, m_text->text());
    }
}

void ZLiteToastWidget::enterEvent(QEvent *)
{
    holdWhilePointedAt();
}

bool ZLiteToastWidget::event(QEvent *event)
{
    if (event->type() == QEvent::HoverMove)
        holdWhilePointedAt();
    return ZLiteWidgetContainerWindow::event(event);
}

// A toast that comes up under a pointer at rest is entered without the user turning to it; waiting then would keep it
// over the window for as long as the pointer rests.
void ZLiteToastWidget::holdWhilePointedAt()
{
    if (m_life->state() != QAbstractAnimation::Running || QCursor::pos() == m_pointerAtShow)
        return;
    m_life->pause();
    m_life->setCurrentTime(qMax(0, m_showUpDuration));
    setWindowOpacity(1);
}

void ZLiteToastWidget::leaveEvent(QEvent *)
{
    if (m_life->state() == QAbstractAnimation::Paused)
        m_life->resume();
}

void ZLiteToastWidget::startLife()
{
    constexpr int ForeverMs = std::numeric_limits<int>::max() / 2;
    m_life->clear();
    addFade(0, 1, m_showUpDuration, QEasingCurve::OutQuint);
    // Never empty: a life of no length would close the toast from within show().
    m_life->addPause(m_autoHide ? qMax(1, m_stayDuration) : ForeverMs);
    addFade(1, 0, m_showOffDuration, QEasingCurve::InCubic);
    m_life->start();
}

void ZLiteToastWidget::addFade(qreal from, qreal to, int duration, QEasingCurve::Type curve)
{
    auto *fade = new QPropertyAnimation(this, "windowOpacity");
    fade->setStartValue(from);
    fade->setEndValue(to);
    fade->setDuration(qMax(0, duration));
    fade->setEasingCurve(curve);
    m_life->addAnimation(fade);
}
