#include "panelpopup.h"

#include "dozovov/theme/zlitestyle.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

namespace {

constexpr int Margin = 16;
constexpr int MinimumWidth = 240;
const QColor Background(0xFF, 0xFF, 0xFF);
const QColor Border(0xD0, 0xD0, 0xD0);

} // namespace

PanelPopup::PanelPopup(QWidget *parent)
    : QWidget(parent, Qt::Popup | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setMinimumWidth(ZLiteStyle::scaled(MinimumWidth));
    const int margin = ZLiteStyle::scaled(Margin);
    setContentsMargins(margin, margin, margin, margin);
}

void PanelPopup::popupUnder(QWidget *anchor, const QString &source)
{
    m_source = source;
    refresh();
    adjustSize();
    if (anchor) {
        // Right-aligned with the anchor, which sits at the right end of the header.
        QPoint topLeft = anchor->mapToGlobal(QPoint(anchor->width() - width(), anchor->height()));
        if (const QScreen *screen = anchor->screen()) {
            const QRect area = screen->availableGeometry();
            topLeft.setX(qBound(area.left(), topLeft.x(), qMax(area.left(), area.right() - width() + 1)));
            topLeft.setY(qBound(area.top(), topLeft.y(), qMax(area.top(), area.bottom() - height() + 1)));
        }
        move(topLeft);
    }
    show();
    raise();
}

void PanelPopup::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    emit panelShown(m_source);
}

void PanelPopup::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    emit panelHidden(m_source);
}

void PanelPopup::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    // A child under the pointer is still the panel.
    if (!rect().contains(mapFromGlobal(QCursor::pos())))
        hide();
}

void PanelPopup::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Background);
    painter.setPen(Border);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
