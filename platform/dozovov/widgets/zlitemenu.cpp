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
    // The menu opens on the screen of what it hangs from, though the point where it opens lies on the next screen, as
    // that of a menu aligned with the right of a button at a screen's left edge does: the toolkit would keep it on the
    // screen of that point.
    const QScreen *screen = zlite::anchorScreen(keepClear);
    if (!screen)
        screen = QGuiApplication::screenAt(position);
    if (!screen)
        return position;
    const QRect area = screen->availableGeometry();
    QRect plate(position, sizeHint());
    // A menu that overlaps the foot of what it hangs from keeps the rest of it clear.
    QRect anchor = keepClear;
    anchor.setBottom(qMin(anchor.bottom(), position.y() - 1));
    if (anchor.isValid())
        zlite::openAboveIfNoRoomBelow(anchor, plate, area);
    if (plate.width() <= area.width())
        plate.moveLeft(qBound(area.left(), plate.left(), area.right() + 1 - plate.width()));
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
