#pragma once

#include <QColor>
#include <QIcon>

#include <functional>
#include <optional>

/// Turns icon names into pictures in the colours of the current theme.
namespace ZThemedIcon {

/// A drawing and the colour that replaces its "currentColor".
struct Picture
{
    QString path;
    QColor color;

    bool isValid() const { return !path.isEmpty(); }
};

/// A plain icon takes the "icon" colour of the theme class `colorGroup`, when that has one.
Picture resolve(const QString &name, const QString &colorGroup = {});

/// `names` holds the normal, hover, pressed and disabled names; all but the first may be missing or empty.
QIcon create(const QStringList &names, const QString &colorGroup);
/// The icon at each of `sides`, drawn now on a thread of its own; the first use waits for the drawings. One made
/// of the same picture while they are drawn shares them.
QIcon createPrepared(const QString &name, const QList<int> &sides);
/// Begins drawing, on another thread, the picture that `icon` shows in its normal form at `size` device pixels, when
/// it is one of the theme's; painting it at that size then takes that picture, or draws it itself if that thread has
/// not begun it yet.
void prepare(const QIcon &icon, const QSize &size);
/// The shape of `icon`, filled with the colour that `color` answers at the time of drawing.
QIcon createTinted(const QIcon &icon, std::function<QColor()> color);

/// The size that the drawing's outermost element gives in whole pixels, without reading the rest of the drawing.
std::optional<QSize> statedSize(const QString &path);

int drawingCount();
int keptPictureCount();
int drawnPictureCount();

void dropPictures(const QString &name);
/// Also makes the drawings of resource files that were loaded meanwhile known.
void dropAllPictures();

} // namespace ZThemedIcon
