/*
 * Draws a window's base icon and a component's badge into one icon, and keeps each result by
 * component name until the base icon is replaced. Whether setBaseIcon() has been given an icon
 * decides both ways in: with one, windowIcon() composes and overlayIcon() gives the badge alone.
 * Without one nothing is composed, and windowIcon() falls back on the component's icon file or the
 * application's icon.
 */
#include "zdrovtaskbariconcache.h"

#include "app/zdrovapplication.h"
#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zlitestyle.h"
#include "taskbaricons.h"

#include <QPainter>

namespace {

// One size of a composed icon, at 100 %. The badge's picture has margins, which the canvas cuts off.
struct Composition
{
    int side;
    const char *badgeName;
    int badgeSide;
    QPoint badgePosition;
};

// A badge of 40 at 14 reaches to 54, so the canvas of 48 cuts 6 off its right and bottom.
constexpr Composition Large{48, "WindowIconOverlay_%1", 40, {14, 14}};
// This badge is larger than its canvas: from (2, 0) it reaches to 31 and 29, so 7 are cut off at
// the right and 5 at the bottom.
constexpr Composition Small{24, "WindowIconOverlay_%1_small", 29, {2, 0}};
constexpr int BaseIconShift = -2;

QIcon badge(const Composition &composition, const QString &component)
{
    const QString name = QString(composition.badgeName).arg(component);
    // A null icon gives a null pixmap, which the painter skips, so a component without a badge
    // ends up with the base icon alone.
    return ZDrawHelper::hasIcon(name) ? ZDrawHelper::loadIcon(name) : QIcon();
}

QSize square(int side)
{
    return ZLiteStyle::dpiScaledSize(side, side);
}

QPixmap compose(const Composition &composition, const QIcon &base, const QString &component)
{
    QPixmap canvas(square(composition.side));
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    painter.drawPixmap(ZLiteStyle::scaled(BaseIconShift), 0, base.pixmap(canvas.size()));
    painter.drawPixmap(ZLiteStyle::dpiScaledPoint(composition.badgePosition),
                       badge(composition, component).pixmap(square(composition.badgeSide)));
    return canvas;
}

QIcon componentIcon(const QString &component)
{
    using AppType = ZDrovStartup::IndependentAppType;
    static const QHash<QString, AppType> types{{"ardo", AppType::Writer},
                                               {"calq", AppType::Spreadsheet},
                                               {"slyd", AppType::Presentation},
                                               {"pdf", AppType::Pdf},
                                               {"ofd", AppType::Ofd}};
    // The keys are lower case, hence toLower(). An unknown name gives a null icon, on which
    // windowIcon() turns to the application's.
    const auto type = types.find(component.toLower());
    return type == types.end() ? QIcon() : ZDrawHelper::loadIcoIcon(taskbarAppIconPath(*type, false, false));
}

} // namespace

void ZDrovTaskbarIconCache::setBaseIcon(const QIcon &icon)
{
    m_baseIcon = icon;
    // The composed icons have the old base icon drawn into them.
    m_composed.clear();
}

QIcon ZDrovTaskbarIconCache::windowIcon(const QString &component)
{
    if (!hasBaseIcon()) {
        const QIcon icon = drovApp && drovApp->isDocumentIndividualWinMode() ? componentIcon(component) : QIcon();
        return icon.isNull() ? QApplication::windowIcon() : icon;
    }
    if (component == DefaultComponent)
        return m_baseIcon;
    if (!m_composed.contains(component))
        m_composed.insert(component, composeOverlayIcon(component));
    return m_composed.value(component);
}

QIcon ZDrovTaskbarIconCache::overlayIcon(const QString &component) const
{
    return hasBaseIcon() ? badge(Large, component) : QIcon();
}

QIcon ZDrovTaskbarIconCache::composeOverlayIcon(const QString &component) const
{
    QIcon icon(compose(Large, m_baseIcon, component));
    // The icon holds both sizes, 48 and 24 before scaling, so a small display gets a badge drawn
    // for it, not a shrunken large one.
    icon.addPixmap(compose(Small, m_baseIcon, component));
    return icon;
}
