#include "popupplacement.h"

#include "dozovov/core/zxloggerlite.h"
#include "dozovov/theme/zlitestyle.h"
#include "dozovov/theme/zrtlhelper.h"
#include "dozovov/widgets/anchorplacement.h"
#include "style/metrics/zdrovstyle.h"
#include "tabbar/common/tabbarutil.h"
#include "tabs/buttons/zdrovnewtabbutton.h"

#include <QGuiApplication>
#include <QScreen>

QRect availableGeometryAt(const QPoint &pos)
{
    const QScreen *screen = QGuiApplication::screenAt(pos);
    return (screen ? screen : QGuiApplication::primaryScreen())->availableGeometry();
}

QPoint newMenuAnchor(const QRect &button)
{
    const int mainPart = ZLiteStyle::scaled(24);
    const int x =
        ZRTLHelper::layoutDirection() == Qt::RightToLeft ? button.right() - mainPart : button.left() + mainPart;
    return {x, button.bottom() + ZLiteStyle::scaled(8)};
}

QPoint newMenuPosition(const QRect &button, const QSize &menu, const QRect &screen)
{
    const int gap = ZLiteStyle::scaled(8);
    const int mainPart = ZLiteStyle::scaled(24);
    const int arrowPart = ZDrovNewTabButton::newDocMenuScaledMargin();

    int x = button.left() + mainPart;
    if (ZRTLHelper::layoutDirection() == Qt::RightToLeft) {
        x = button.right() - mainPart - menu.width();
        if (x < screen.left())
            x += menu.width() - arrowPart;
    } else if (x + menu.width() > screen.left() + screen.width()) {
        x += arrowPart - menu.width();
    }

    // Above the button where only that has room; where neither side has, as much of it on the screen as can be.
    QRect plate(QPoint(x, button.bottom() + gap), menu);
    if (!zlite::openAboveIfNoRoomBelow(button, plate, screen) && plate.bottom() > screen.bottom())
        plate.moveTop(qMax(screen.top(), screen.bottom() + 1 - menu.height()));
    return plate.topLeft();
}

bool placePanelHorizontally(const QRect &window, int buttonWidth, int width, QPoint &position)
{
    if (position.x() + width <= window.right())
        return true;
    const int endingAtButton = position.x() + buttonWidth - width;
    if (endingAtButton == window.left())
        return false;
    position.setX(endingAtButton > window.left() ? endingAtButton : position.x() + buttonWidth / 2 - width / 2);
    return position.x() >= window.left() && position.x() + width <= window.right();
}

void showCreateNewPanel(QWidget *panel, const QWidget *button, const QRect &window)
{
    const int gap = ZLiteStyle::scaled(8);
    const QPoint anchor = button->isRightToLeft()
                              ? globalRect(button).bottomRight() + QPoint(-panel->sizeHint().width(), gap)
                              : globalRect(button).bottomLeft() + QPoint(0, gap);
    const auto centredInWindow = [&](int width) { return window.left() + (window.width() - width) / 2; };
    const bool narrow =
        window.width() < ZDrovStyle::pixelMetric(button->style(), ZDrovStyle::PM_DrovCreateNewPanelCenterPopupWidth);
    const bool expanded = panel->property("panelWidgetExpandStatus").toBool();

    QPoint position = anchor;
    const bool fits = placePanelHorizontally(window, button->width(), panel->width(), position);
    bool updated = false;
    if (expanded && fits && narrow) {
        position.setX(centredInWindow(panel->width()));
    } else if (expanded && !fits) {
        QMetaObject::invokeMethod(panel, "updateExpandWidgetStatus", Qt::DirectConnection, Q_RETURN_ARG(bool, updated),
                                  Q_ARG(bool, false));
        position = anchor;
        placePanelHorizontally(window, button->width(), panel->width(), position);
    }

    const QSize size = panel->sizeHint();
    if (const QRect screen = availableGeometryAt(position); position.y() + size.height() > screen.bottom() + 1) {
        // Above the button where there is room for it there, rather than over it; else on the screen from its top.
        QRect plate(position, size);
        if (expanded)
            position = QPoint(centredInWindow(size.width()), screen.top());
        else if (zlite::openAboveIfNoRoomBelow(globalRect(button), plate, screen))
            position = plate.topLeft();
        else
            position = QPoint(position.x(), qMax(anchor.y() - gap - size.height(), screen.top()));
    }
    panel->move(position);
    panel->show();
    panel->activateWindow();
    ZxLoggerLite::writeInfo("ZDrovTabBarImpl",
                            QString("%1, pos.x:%2, pos.y: %3, bPanelWidgetExpand: %4, bNeedPanelWidgetExpand: "
                                    "%5, bUpdated: %6....NewFileHandleBase")
                                .arg("ZDrovTabBarImpl::popupCreateNewPanel")
                                .arg(position.x())
                                .arg(position.y())
                                .arg(expanded)
                                .arg(fits)
                                .arg(updated));
}

void followPanelHiding(QObject *panel, QObject *receiver, const char *slot, const char *logTag)
{
    constexpr char Signal[] = "sigAboutToHide()";
    if (panel->metaObject()->indexOfSignal(Signal) < 0) {
        ZxLoggerLite::writeInfo(logTag, QString("the panel %1 does not tell when it hides").arg(panel->objectName()));
        return;
    }
    QObject::connect(panel, SIGNAL(sigAboutToHide()), receiver, slot, Qt::UniqueConnection);
}
