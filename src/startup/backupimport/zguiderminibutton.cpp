#include "zguiderminibutton.h"

#include "dozovov/core/spokenname.h"
#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/widgets/zliteclosebutton.h"
#include "zdesign/zdesignstyle.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyleOption>

ZGuiderMiniButton::ZGuiderMiniButton(QWidget *parent)
    : QAbstractButton(parent)
    , ZLiteThemeSupports(this)
{
    setFixedSize(zd::ZDesignStyle::dpiScaledSize(24, 24));
    // The design's lone-icon button gives the focus ring its colour and corners.
    applyThemeClass(QStringLiteral("ZDButton-Light"));
    applyName();
}

void ZGuiderMiniButton::setLook(Look look)
{
    if (std::exchange(m_look, look) == look)
        return;
    applyName();
    update();
}

void ZGuiderMiniButton::applyName()
{
    const QString name = m_look == CloseLook ? tr("Close") : tr("Minimize");
    dozovov::setSpokenName(this, name);
    setToolTip(name);
    // The button that tucks the guide away is a stop of Tab, the only one on the page that waits. As a close button,
    // beside the finished page's own Done and Close, it is a title's close button, which the keys pass.
    if (m_look == CloseLook)
        ZLiteCloseButton::serveAsTitleClose(this);
    else
        setFocusPolicy(Qt::StrongFocus);
}

void ZGuiderMiniButton::keyPressEvent(QKeyEvent *event)
{
    // Space is the button's own; Enter clicks it too, and the guide has no default button to take it.
    const int key = event->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !event->isAutoRepeat()) {
        event->accept();
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void ZGuiderMiniButton::paintEvent(QPaintEvent *)
{
    const int penWidth = zd::ZDesignStyle::scaled(2);
    const QColor color = ZDrawHelper::getColorFromTheme(metaObject()->className(), ZDrawHelper::Prop_Icon, 0x888888);
    const QRect box(QPoint(int(0.3 * width()), int(0.3 * height())), QPoint(int(0.7 * width()), int(0.7 * height())));

    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    drawThemedFocusRing(&painter, rect(), option.state);
    painter.setPen(QPen(color, penWidth, Qt::SolidLine, Qt::SquareCap, Qt::RoundJoin));
    if (m_look == CloseLook) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.drawLine(box.topLeft(), box.bottomRight());
        painter.drawLine(box.topRight(), box.bottomLeft());
    } else {
        const int y = (height() - penWidth) / 2;
        painter.drawLine(box.left(), y, box.right(), y);
    }
}
