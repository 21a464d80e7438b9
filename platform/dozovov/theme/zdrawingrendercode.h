#pragma once

class QByteArray;
class QPainter;
class QSize;
class QString;

/// The renderer of the icons' drawings, over QtSvg, in a library of its own: the first drawing that a process draws or
/// measures with it loads it, so that a process that finds every picture it shows kept, or every size stated, never
/// maps QtSvg. What it offers is this table, which its entry point returns. Any thread may call it.
struct ZDrawingRenderCode
{
    /// The size that the drawing in the file states, or an empty size when it cannot be read.
    QSize (*naturalSize)(const QString &path);
    /// Draws the drawing, given as its bytes, over the whole of the painter's device.
    void (*render)(const QByteArray &drawing, QPainter *painter);
};

inline constexpr char ZDrawingRenderLibrary[] = "zdrawingrender";
inline constexpr char ZDrawingRenderCodeEntry[] = "zdrawingRenderCode";
