#pragma once

#include <QImage>
#include <QRect>
#include <QStringList>

namespace test {

class AccessibilityBus;
class SuiteRun;
struct Seen;

/// The widget of the run's programs that has the keyboard; empty when none has.
Seen focusedWidget(const SuiteRun &run);

/// The number of pixels whose colours differ plainly between the two pictures, compared from their top left corners.
int differingPixels(const QImage &one, const QImage &other);

/// What pressing Tab round a surface showed.
struct FocusWalk
{
    /// A name for each widget that the focus reached, in order: its text, or its class when it has none.
    QStringList stops;
    /// What a screen reader on the bus heard at each stop, "role 'name'"; empty when the walk had no bus.
    QStringList heard;
    /// Empty when every press moved the focus to a widget that then looked plainly different from before.
    QString failure;
};

/// Presses Tab, at most \a presses times, until the focus comes back to the first widget that it reached; a chain that
/// does not come round in that many fails. Each widget that it reaches must be shown, in its scroll area's view where
/// it has one, and change its look within \a area (in screen coordinates, where the pointer should not be) by more
/// pixels than a line round it holds, so that a ring shows and not only a corner's shading or a colour that vanishes
/// on the background. In a window of one control the keys stay on it, which must show its ring after the first press.
/// With a \a bus that listens, a screen reader must hear each stop by a name, as the keys reach it, and the control of
/// a window of one as the window came.
FocusWalk walkFocus(const SuiteRun &run, const QRect &area, int presses, AccessibilityBus *bus = nullptr);

/// Presses Tab, at most \a presses times, until the widget that shows \a text has the keyboard; whether it has.
bool tabTo(const SuiteRun &run, const QString &text, int presses);

} // namespace test
