#include "os/x11/windows.h"
#include "support/eventually.h"
#include "support/outsidefocus.h"
#include "support/peer.h"
#include "support/testmain.h"
#include "util/settings/zdrovsettings.h"
#include "util/system/zdrovwindowinfoitem.h"
#include "util/system/zdrovwindowtool.h"
#include "util/system/zdrovwinpassiveactivator.h"

#include <QApplication>
#include <QWidget>

namespace {

// Long enough for a window manager to have acted on what it was told.
constexpr int WindowManagerMs = 500;

bool showAndActivate(QWidget &window)
{
    window.show();
    if (QTest::qWaitForWindowActive(&window, WindowManagerMs))
        return true;
    // Xfwm4 that has only just started can give the keyboard to a window of its own after it has mapped this one,
    // which it then leaves inactive: the window is asked for, as a user who clicks it would.
    os::activateWindow(window.winId());
    return QTest::qWaitForWindowActive(&window, test::Patience);
}

struct EnterCounter : QWidget
{
    using QWidget::QWidget;
    void enterEvent(QEvent *) override { ++count; }

    bool noticesEnter()
    {
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(this, &enter);
        return std::exchange(count, 0);
    }

    int count = 0;
};

} // namespace

class tst_WindowTools : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { ZDrovSettings().setValue("Application Settings/WinVisCheckDelay", 5); }

    void onlyALostWindowIsShownAgain()
    {
        QWidget lost, cancelled, minimised, closed;
        for (QWidget *window : {&lost, &cancelled, &minimised, &closed})
            QVERIFY(showAndActivate(*window));
        os::setWindowShown(lost.winId(), false);
        os::setWindowShown(cancelled.winId(), false);
        minimised.showMinimized();
        closed.close();
        EVENTUALLY(!os::isWindowShown(lost.winId()) && !os::isWindowShown(cancelled.winId())
                   && !os::isWindowShown(closed.winId()) && !os::isWindowVisible(minimised.winId()));

        ZDrovWindowTool tool;
        for (QWidget *window : {&cancelled, &minimised, &closed, &lost, &lost})
            tool.checkWindowVisibilityFlag(window->winId(), "test", false);
        tool.stopCheckWindowVisibilityFlag(cancelled.winId());
        EVENTUALLY(tool.findChildren<ZDrovWindowInfoItem *>().isEmpty() && os::isWindowVisible(lost.winId()));
        for (QWidget *window : {&cancelled, &minimised, &closed})
            QVERIFY(!os::isWindowVisible(window->winId()));
    }

    void stackingRepairUsesUpItsSetting()
    {
        QWidget window;
        QVERIFY(showAndActivate(window));
        ZDrovCommonSettings().setValue("winToolZOrderCheck", true);
        ZDrovWindowTool tool;
        for (const bool zOrderCheck : {false, true}) {
            tool.checkWindowVisibilityFlag(window.winId(), "test", zOrderCheck);
            EVENTUALLY(tool.findChildren<ZDrovWindowInfoItem *>().isEmpty());
            QCOMPARE(ZDrovCommonSettings().value("winToolZOrderCheck").toBool(), !zOrderCheck);
        }
    }

    void windowIsPutInFrontOfAnotherProgram()
    {
        QWidget fence;
        QWidget window;
        QVERIFY(showAndActivate(fence) && showAndActivate(window));
        test::Peer other("peer_foreground");
        const os::WindowId foreign = other.nextLine().toULongLong();
        EVENTUALLY(os::isWindowVisible(foreign));
        os::activateWindow(foreign);
        EVENTUALLY(os::activeWindow() == foreign && os::windowsInStackingOrder().value(0) == foreign);

        // The window manager passes through states on the way. It takes requests in turn, so once it has made the
        // fence topmost, it is done with those of the tool.
        ZDrovWindowTool::enforceForegroundStatus(window.winId(), "test");
        os::setWindowTopmost(fence.winId(), true);
        EVENTUALLY(os::isWindowTopmost(fence.winId()));
        QVector<os::WindowId> stacking = os::windowsInStackingOrder();
        stacking.removeAll(fence.winId());
        QCOMPARE(stacking.value(0), window.winId());
        QVERIFY(!os::isWindowTopmost(window.winId()));
    }

    void passiveWidgetGivesTheActivationBack()
    {
        ZDrovWinPassiveActivator::addActivationPassiveProperty("passive");
        ZDrovWinPassiveActivator::addActivationPassiveProperty("passive");
        bool passiveWasActive = false;
        auto target = std::make_unique<QWidget>();
        const ZDrovWinPassiveActivator activator(nullptr, target.get());
        EnterCounter passive;
        EnterCounter child(&passive);
        passive.setProperty("passive", true);
        QVERIFY(child.noticesEnter());

        QVERIFY(showAndActivate(*target));
        QVERIFY(!child.noticesEnter() && passive.noticesEnter());
        connect(qApp, &QGuiApplication::focusWindowChanged, &passive,
                [&](const QWindow *window) { passiveWasActive |= window && window == passive.windowHandle(); });
        passive.show();
        EVENTUALLY(passiveWasActive && target->isActiveWindow());

        target.reset();
        QVERIFY(child.noticesEnter());
        ZDrovWinPassiveActivator::removeActivationPassiveProperty("passive");
        QVERIFY(!ZDrovWinPassiveActivator::isActivationPassiveObject(&passive));
    }

    // A window manager that hands the passive window the keyboard after the last event that this process read: a
    // request stamped with that event's time comes before the change, and xfwm4 leaves the keyboard where it is.
    void aPassiveWindowGivenTheKeyboardFromOutsideGivesItBack()
    {
        ZDrovWinPassiveActivator::addActivationPassiveProperty("passive");
        const auto remove = qScopeGuard([] { ZDrovWinPassiveActivator::removeActivationPassiveProperty("passive"); });
        QWidget target;
        const ZDrovWinPassiveActivator activator(nullptr, &target);
        QVERIFY(showAndActivate(target));
        QWidget passive;
        passive.setAttribute(Qt::WA_ShowWithoutActivating);
        passive.setProperty("passive", true);
        passive.show();
        // Once the window manager has taken it over, some time after the last event that the process read.
        QVERIFY(QTest::qWaitForWindowExposed(&passive, test::Patience));
        QTest::qWait(WindowManagerMs);
        bool passiveWasActive = false;
        connect(qApp, &QGuiApplication::focusWindowChanged, &passive,
                [&](const QWindow *window) { passiveWasActive |= window && window == passive.windowHandle(); });

        QVERIFY(test::giveKeyboardFromOutside(passive.winId()));
        EVENTUALLY(passiveWasActive);
        EVENTUALLY(os::activeWindow() == target.winId() && os::isSameOrInside(os::focusWindow(), target.winId()));
        QTest::qWait(WindowManagerMs);
        QCOMPARE(os::activeWindow(), target.winId());
        QVERIFY(os::isSameOrInside(os::focusWindow(), target.winId()));
        QVERIFY(target.isActiveWindow());
    }
};

DROV_GUI_TEST_MAIN(tst_WindowTools)
#include "tst_windowtools.moc"
