#pragma once

#include <QColor>
#include <QPoint>

#include <cstdint>
#include <memory>

/// Sees windows appear and be painted on the X server, through the DAMAGE extension. A window counts as painted at the
/// first drawing into it after it was mapped; a client that paints leaves damage, while mapping alone leaves none,
/// because Qt gives its windows no background.
class XWatch
{
public:
    enum class Kind {
        TopLevel, // a window of its own on the desktop
        Embedded, // a window that another program's window holds
    };

    XWatch();
    ~XWatch();

    /// Forgets what has been painted so far.
    void reset();
    /// The monotonic time in ns of the first paint of such a window since the last reset, or 0 when none comes in time.
    qint64 awaitPaint(Kind kind, int timeoutMs);
    /// The monotonic time in ns of the first drawing into a top-level window after which the screen shows the colour at
    /// that window's centre, or 0 when none comes in time.
    qint64 awaitColour(QRgb colour, int timeoutMs);
    /// Presses and releases a key, such as "ctrl+shift+Tab", through the XTEST extension.
    void pressKeys(const QByteArray &keys);
    /// Moves the pointer to a point of the screen, through the XTEST extension.
    void movePointer(QPoint position);
    static constexpr uint8_t LeftButton = 1;
    static constexpr uint8_t RightButton = 3;
    /// Moves the pointer there and presses and releases a button.
    void click(QPoint position, uint8_t button = LeftButton);

private:
    struct Private;
    std::unique_ptr<Private> d;
};

qint64 monotonicNs();
