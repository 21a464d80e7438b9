/*
 * Paints a frameless, translucent dialog as a rounded plate and lets the left mouse button drag it
 * by its own surface. A press stores the pointer's offset from the window's corner, each move
 * keeps that offset, and the release clears it. The shadow, the plate and the corner mask must
 * have the same radius, so all of them take it from cornerRadius().
 */
#include "zdrovbasedialog.h"

#include "clearbottomcorners.h"
#include "dozovov/theme/zlitestyle.h"
#include "dozovov/widgets/windowshape.h"
#include "dozovov/widgets/zliteshadowborder.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>

namespace {

int cornerRadius()
{
    return ZLiteStyle::scaled(8);
}

QColor designColor(const QString &token)
{
    return ZDrawHelper::getColorFromTheme(QStringLiteral("CommonThemePalette"), token);
}

// Blends each channel by the alpha of the top colour and returns a colour without transparency: 0
// at alpha 0.2 over 255 gives 204.
QColor opaqueOver(const QColor &top, const QColor &bottom)
{
    const auto mix = [alpha = top.alphaF()](int over, int under) { return qRound(under * (1 - alpha) + over * alpha); };
    return {mix(top.red(), bottom.red()), mix(top.green(), bottom.green()), mix(top.blue(), bottom.blue())};
}

} // namespace

ZDrovBaseDialog::ZDrovBaseDialog(QWidget *parent)
    : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);

    auto *shadow = new ZLiteShadowBorder(this, this, false, 10);
    shadow->setFundamentalStyle(ZLiteShadowBorder::LargeShadow);
    shadow->setRadius(cornerRadius());
    shadow->setFundamentalShadowColor(designColor("zd-box-shadow-extra-large"));
}

void ZDrovBaseDialog::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QDialog::mousePressEvent(event);
        return;
    }
    // With the window at (100, 100), a press at (130, 120) stores (30, 20); a move to (200, 150)
    // then puts the window at (170, 130).
    m_dragOffset = event->globalPos() - pos();
    event->accept();
}

void ZDrovBaseDialog::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QDialog::mouseReleaseEvent(event);
        return;
    }
    m_dragOffset = QPoint();
    event->accept();
}

void ZDrovBaseDialog::mouseMoveEvent(QMouseEvent *event)
{
    // The buttons held are asked for as well as the offset, so a drag whose release never arrived
    // here doesn't go on with the button up.
    if (m_dragOffset.isNull() || !(QGuiApplication::mouseButtons() & Qt::LeftButton)) {
        QDialog::mouseMoveEvent(event);
        return;
    }
    move(event->globalPos() - m_dragOffset);
    event->accept();
}

void ZDrovBaseDialog::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    clearBottomCorners(&painter, rect(), cornerRadius());
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor plate = designColor("zd-color-background-plate");
    const QColor outline = opaqueOver(designColor("zd-color-line-regular"), plate);
    ZDrawHelper::drawBackGroundPlus(&painter, rect(), plate, outline, cornerRadius());
}

void ZDrovBaseDialog::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // Some dialogs delete the shadow border, which would otherwise see to this.
    zlite::maskCornersIfOpaque(this, cornerRadius());
}
