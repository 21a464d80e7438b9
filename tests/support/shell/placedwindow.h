#pragma once

#include "support/desktop.h"
#include "support/shell/suiterun.h"

namespace test {

/// Puts the run's only main window at \a place, in the screen's pixels, first restoring it when it is maximised, as a
/// first window that does not fit the screen starts. At double scale the shell's device-independent pixels are two of
/// the screen's, and the window cannot be made smaller than its least size in those.
[[nodiscard]] inline bool placeMainWindow(const SuiteRun &run, const QRect &place)
{
    const Seen window = run.await("ZDrovMainWindow");
    if (!window)
        return false;
    // The window manager does not resize a maximised window. The button says which it is.
    if (const Seen button = run.find("ZDrovRestoreMaxButton"); button.details["toolTip"] == "Restore Window") {
        click(button.rect.center());
        if (!QTest::qWaitFor([&] { return run.find("ZDrovRestoreMaxButton").details["toolTip"] == "Maximize Window"; },
                             Patience))
            return false;
    }
    const QString id = QString::number(window.window());
    xdotool({"windowsize", id, QString::number(place.width()), QString::number(place.height()), "windowmove", id,
             QString::number(place.x()), QString::number(place.y())});
    if (QTest::qWaitFor([&] { return run.find("ZDrovMainWindow").rect == place; }, Patience))
        return true;
    qInfo() << "The main window stays at" << run.find("ZDrovMainWindow").rect << "rather than" << place;
    return false;
}

} // namespace test
