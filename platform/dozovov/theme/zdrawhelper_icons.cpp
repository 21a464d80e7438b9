/*
 * Finds icons by name, path or file type, ties their colours to the theme and paints them. Names
 * are resolved by ZThemedIcon, which also makes the themed and tinted icons, while paths to files
 * become ordinary QIcons. A colour group set on an object reaches the icons loaded for it or for
 * its descendants, as loadIcon searches up the parents.
 */
#include "zdrawhelper.h"

#include "zthemedicon_p.h"

#include <QApplication>
#include <QFileInfo>
#include <QPainter>
#include <QWidget>

namespace ZDrawHelper {
namespace {

constexpr char IconColorGroupProperty[] = "iconColorGroup";
const QString FileTypePrefix = QStringLiteral("filetype_");
constexpr int MaximumFrames = 64;

} // namespace

QPixmap iconPixmap(const QIcon &icon, const QSize &size, const QWidget *widget)
{
    const qreal ratio = widget ? widget->devicePixelRatioF() : qApp->devicePixelRatio();
    // Asks for device pixels and then states the ratio, so a size of 16 at a ratio of 1.5 gives 24
    // pixels that still cover 16 units.
    QPixmap picture = icon.pixmap(QSize(qRound(size.width() * ratio), qRound(size.height() * ratio)));
    picture.setDevicePixelRatio(ratio);
    return picture;
}

bool hasIcon(const QString &name)
{
    return ZThemedIcon::resolve(name).isValid();
}

// Takes one name, or several forms separated by semicolons, in the order that completeIconName
// writes. The first form decides: if it cannot be resolved the icon is null, whatever the others
// are. Only a lone name may be the absolute path of a file.
QIcon loadIcon(const QString &names, const QObject *owner, int)
{
    QStringList forms = names.split(';');
    for (QString &name : forms) {
        if (!name.isEmpty() && !hasIcon(name)) {
            if (forms.size() == 1 && QFileInfo(name).isAbsolute() && QFileInfo(name).isFile())
                return loadFullPathIcon(name);
            qWarning("Unresolved icon \"%s\"", qUtf8Printable(name));
            // The form is blanked rather than removed, because its place in the list tells which
            // form it is.
            name.clear();
        }
    }
    return forms.first().isEmpty() ? QIcon() : ZThemedIcon::create(forms, iconColorGroup(owner));
}

// A picture at least twice as wide as high is taken for a strip of square frames, and just the
// first is painted, centred.
void paintIconFrame(QPainter *painter, const QIcon &icon, const QRect &rect, QIcon::Mode mode, QIcon::State state)
{
    const int side = qMin(rect.width(), rect.height());
    // The longest strip that is still a strip of frames of this side.
    const QSize natural = icon.actualSize(QSize(side * MaximumFrames, side), mode, state);
    if (side <= 0 || natural.height() <= 0 || natural.width() < 2 * natural.height()) {
        icon.paint(painter, rect, Qt::AlignCenter, mode, state);
        return;
    }
    const QPixmap strip = icon.pixmap(natural, mode, state);
    // Counted in the pixmap's own pixels, which can outnumber the units of the target on a dense
    // screen.
    const int frame = strip.height();
    const QRect target(rect.x() + (rect.width() - natural.height()) / 2,
                       rect.y() + (rect.height() - natural.height()) / 2, natural.height(), natural.height());
    painter->drawPixmap(target, strip, QRect(0, 0, frame, frame));
}

void prepareIcon(const QIcon &icon, const QSize &size)
{
    ZThemedIcon::prepare(icon, size);
}

QIcon loadIcon(const QFileInfo &file, bool large, bool filled)
{
    return loadFileIconBySuffix(file.suffix(), large, filled);
}

QIcon loadFileIconByType(const QString &type, bool, bool)
{
    // One icon per type, so that callers can recognise a type by the icon's cache key.
    static QHash<QString, QIcon> icons;
    QString name = FileTypePrefix + type.toLower();
    // The name is replaced before the table is consulted, so all types without an icon share one
    // entry and one cache key.
    if (!hasIcon(name))
        name = FileTypePrefix + "other";
    if (!icons.contains(name))
        icons.insert(name, loadIcon(name));
    return icons.value(name);
}

QIcon loadFileIconBySuffix(const QString &suffix, bool large, bool filled)
{
    return loadFileIconByType(suffix.section('.', -1), large, filled);
}

QIcon loadFullPathIcon(const QString &path)
{
    return QFileInfo(path).isFile() ? QIcon(path) : QIcon();
}

// A resource path that does not exist stands for a themed icon of that base name: ":/ico/app.ico"
// asks for "app". Other paths are loaded as files, and give a null icon if there is none.
QIcon loadIcoIcon(const QString &path)
{
    if (!path.startsWith(':') || QFileInfo::exists(path))
        return loadFullPathIcon(path);
    const QString name = QFileInfo(path).completeBaseName();
    if (loadIcon(name).isNull())
        return {};
    // A window icon is wanted at each size only when its window is made, by which time they are drawn.
    return ZThemedIcon::createPrepared(name, {16, 24, 32, 48, 64, 128});
}

QString completeIconName(const QString &name)
{
    return QString("%1;%1-hover;%1-down;%1-disable").arg(name);
}

void removeIcon(const QString &names)
{
    for (const QString &name : names.split(';', Qt::SkipEmptyParts))
        ZThemedIcon::dropPictures(name);
}

QIcon bindIconStyleColor(const QIcon &icon, const QColor &color)
{
    return ZThemedIcon::createTinted(icon, [color] { return color; });
}

QIcon bindIconStyleColor(const QIcon &icon, const QString &themeClass)
{
    // The closure keeps the class name and not a colour, so the theme is asked when the closure
    // runs.
    return ZThemedIcon::createTinted(icon, [themeClass] { return getColorFromTheme(themeClass, Prop_Icon); });
}

QIcon bindIconStyleColorByIconName(const QIcon &icon, const QString &iconName)
{
    return ZThemedIcon::createTinted(icon, [iconName] { return ZThemedIcon::resolve(iconName).color; });
}

// An empty group stores the object's theme class name as it is at this call.
void regIconColorGroup(QObject *object, const QString &group)
{
    if (object)
        object->setProperty(IconColorGroupProperty, group.isEmpty() ? getObjectThemeClassName(object) : group);
}

QString iconColorGroup(const QObject *object)
{
    for (; object; object = object->parent()) {
        // The nearest object with the property wins, starting with the object itself. Even an
        // empty group ends the search, since only a property that was never set is invalid.
        if (const QVariant group = object->property(IconColorGroupProperty); group.isValid())
            return group.toString();
    }
    return {};
}

} // namespace ZDrawHelper
