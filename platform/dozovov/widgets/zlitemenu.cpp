#include "zlitemenu.h"

#include "dozovov/theme/zliteui.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>

ZLiteMenu::ZLiteMenu(QWidget *parent, DropShadowType shadow)
    : QMenu(parent)
    , ZLiteThemeSupports(this)
    , m_shadow(shadow)
{
}

void ZLiteMenu::applyMenuItemTheme(const QString &themeClass)
{
    setProperty(ZLiteUi::Prop_MenuItemThemeClass, themeClass);
    update();
}

void ZLiteMenu::popup(const QPoint &position, const QRect &keepClear)
{
    ensurePolished();
    const QScreen *screen = QGuiApplication::screenAt(position);
    const int height = sizeHint().height();
    const bool fitsBelow = !screen || position.y() + height <= screen->availableGeometry().bottom();
    QMenu::popup(fitsBelow || !keepClear.isValid() ? position : QPoint(position.x(), keepClear.top() - height));
}

bool ZLiteMenu::event(QEvent *event)
{
    const bool handled = QMenu::event(event);
    if (event->type() == QEvent::Polish)
        polishStylize();
    return handled;
}

void ZLiteMenu::polishStylize()
{
    if (m_shadow == NoShadow)
        setWindowFlag(Qt::NoDropShadowWindowHint);
    ZDrawHelper::attachMenuShadowBorder(this, m_shadow != SystemShadow);
}
