#pragma once

#include <QImage>
#include <QString>

/// Pictures drawn from drawings, kept in the user's cache folder, so that a later start takes their pixels instead of
/// drawing them again. Each is named by a digest of all that decides its pixels: the drawing's bytes as the renderer
/// reads them (the skin's drawing, with the colour of the icon's state written in), the size in device pixels, the
/// thinning, and the toolkit's version, whose renderer draws them.
namespace ZPictureStore {

/// The name of the picture that `drawing` gives at `size`, thinned to `alpha` when that is under 255.
QString nameOf(const QByteArray &drawing, const QSize &size, int alpha);
/// The picture kept under `name`, when the user's own file of it is there whole and of `size`; null otherwise.
QImage read(const QString &name, const QSize &size);
/// Keeps `image` under `name`, replacing what was there whole or not at all; false when it could not be written.
bool write(const QString &name, const QImage &image);

/// Where the pictures are kept: a folder of the user's cache.
QString folder();

} // namespace ZPictureStore
