#pragma once

#include <QImage>
#include <QString>

/// Pictures drawn from drawings, kept in the user's cache folder, so that a later start takes their pixels instead of
/// drawing them again. Each is named by a digest of all that decides its pixels: the drawing's bytes as the renderer
/// reads them (the skin's drawing, with the colour of the icon's state written in), the size in device pixels, the
/// thinning, the toolkit's version, whose renderer draws them, and the suite's, whose code has the renderer draw them.
namespace ZPictureStore {

/// The name of the picture that `drawing` gives at `size`, thinned to `alpha` when that is under 255, as this version
/// of the suite draws it.
QString nameOf(const QByteArray &drawing, const QSize &size, int alpha);
/// The same, as the suite's `version` draws it: another version may draw otherwise, so it keeps pictures of its own.
QString nameOf(const QByteArray &drawing, const QSize &size, int alpha, const QString &version);
/// The picture kept under `name`, when the user's own file of it is there whole and of `size`; null otherwise.
QImage read(const QString &name, const QSize &size);
/// Keeps `image` under `name`, replacing what was there whole or not at all; false when it could not be written.
bool write(const QString &name, const QImage &image);

/// Where the pictures are kept: a folder of the user's cache.
QString folder();

/// What the kept pictures may take on disk in all. Each skin, each size of the screen's scaling and each version of the
/// toolkit adds pictures of its own, so the folder would otherwise only grow.
constexpr qint64 MostKeptBytes = 32 * 1024 * 1024;

/// Removes the pictures written longest ago while the rest take more than `mostBytes`, and the drafts that a writer
/// which was stopped left behind. A picture still in use is drawn and kept again by the next run that shows it.
void prune(qint64 mostBytes = MostKeptBytes);

} // namespace ZPictureStore
