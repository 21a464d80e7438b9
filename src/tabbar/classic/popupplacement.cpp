#include "popupplacement.h"

#include "dozovov/core/zxloggerlite.h"
#include "dozovov/theme/zlitestyle.h"
#include "dozovov/theme/zrtlhelper.h"
#include "tabs/buttons/zdrovnewtabbutton.h"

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

    const int below = button.bottom() + gap;
    const int above = button.top() - gap - menu.height();
    const bool fitsBelow = below + menu.height() <= screen.top() + screen.height();
    return {x, !fitsBelow && above > 0 && button.top() > screen.height() - below ? above : below};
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

void followPanelHiding(QObject *panel, QObject *receiver, const char *slot, const char *logTag)
{
    constexpr char Signal[] = "sigAboutToHide()";
    if (panel->metaObject()->indexOfSignal(Signal) < 0) {
        ZxLoggerLite::writeInfo(logTag, QString("the panel %1 does not tell when it hides").arg(panel->objectName()));
        return;
    }
    QObject::connect(panel, SIGNAL(sigAboutToHide()), receiver, slot, Qt::UniqueConnection);
}
