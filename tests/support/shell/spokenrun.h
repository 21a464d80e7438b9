#pragma once

#include "support/accessibilitybus.h"
#include "support/shell/suiterun.h"
#include "support/switches.h"

#include <QTest>

#include <memory>

namespace test {

/// Makes \a bus, on which a screen reader hears the programs, and \a run, whose programs speak on it with the keyboard
/// aid on. For a test's init(): the test fails when the bus cannot be had. Drop \a run before \a bus.
inline void makeSpokenRun(std::unique_ptr<AccessibilityBus> &bus, std::unique_ptr<SuiteRun> &run)
{
    bus = std::make_unique<AccessibilityBus>();
    QVERIFY2(bus->isReady(), qPrintable(bus->failure()));
    run = std::make_unique<SuiteRun>();
    bus->addTo(run->environment());
    setSwitches({{"AccessibilityKeyboard", true}});
}

/// The bus and the run of makeSpokenRun(), for a test that makes its own; the run goes before its bus. The test has
/// failed where the bus could not be had, and is not ready().
struct SpokenRun
{
    SpokenRun() { makeSpokenRun(bus, run); }

    bool ready() const { return run != nullptr; }

    std::unique_ptr<AccessibilityBus> bus;
    std::unique_ptr<SuiteRun> run;
};

} // namespace test
