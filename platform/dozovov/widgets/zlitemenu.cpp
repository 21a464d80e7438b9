#include "zlitemenu.h"

#include "anchorplacement.h"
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

QPoint ZLiteMenu::clearOf(const QPoint &position, const QRect &keepClear)
{
    if (!keepClear.isValid())
        return position;
    ensurePolished();
    const QScreen *screen = QGuiApplication::screenAt(position);
    if (!screen)
        screen = QGuiApplication::screenAt(keepClear.center());
    // A menu that overlaps the foot of what it hangs from keeps the rest of it clear.
    QRect anchor = keepClear;
    anchor.setBottom(qMin(anchor.bottom(), position.y() - 1));
    if (!screen || !anchor.isValid())
        return position;
    QRect plate(position, sizeHint());
    zlite::openAboveIfNoRoomBelow(anchor, plate, screen->availableGeometry());
    return plate.topLeft();
}

void ZLiteMenu::popup(const QPoint &position, const QRect &keepClear)
{
    QMenu::popup(clearOf(position, keepClear));
}

QAction *ZLiteMenu::exec(const QPoint &position, const QRect &keepClear)
{
    return QMenu::exec(clearOf(position, keepClear));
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
