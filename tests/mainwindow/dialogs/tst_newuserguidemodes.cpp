/*
 * Starts the application with "/preview" on its command line and checks that a main window then
 * asks nothing of the strategy. The application reaches the strategy through a static pointer,
 * which is set before the window is built.
 */
#include "recordingstrategy.h"
#include "support/shell/tabbedwindow.h"
#include "support/testmain.h"

#include <QtTest>

namespace {

/// The application of a start in preview mode.
class PreviewApplication : public test::StrategyApplication
{
public:
    PreviewApplication(int &, char **)
        : StrategyApplication(s_argc, s_argv)
    {
    }

private:
    static inline char s_program[] = "ardo";
    static inline char s_switch[] = "/preview";
    // Static, since QApplication keeps references to argc and argv for its whole life.
    static inline char *s_argv[] = {s_program, s_switch, nullptr};
    static inline int s_argc = 2;
};

} // namespace

class TestNewUserGuideModes : public QObject
{
    Q_OBJECT

private slots:
    void aSpecialStartAsksForNoPane()
    {
        test::RecordingStrategy strategy;
        test::StrategyApplication::strategy = &strategy;
        const test::TabbedWindow window;
        test::finishStartupPopUps(window.get());
        QVERIFY(strategy.requests.isEmpty());
        test::StrategyApplication::strategy = nullptr;
    }
};

DROV_APP_TEST_MAIN(TestNewUserGuideModes, PreviewApplication)
#include "tst_newuserguidemodes.moc"
