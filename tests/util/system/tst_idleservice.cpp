#include "os/x11/fakeinput.h"
#include "support/peer.h"
#include "support/testmain.h"
#include "util/system/zdrovappidlesvr.h"

#include <QMimeData>
#include <QWidget>
#include <qpa/qplatformdrag.h>
#include <qpa/qwindowsysteminterface.h>

namespace {

/// Takes the presses and releases of the pointer on one window before any filter sees them, as the frame of a window
/// does on its caption.
class FramedApplication : public QApplication
{
public:
    using QApplication::QApplication;

    bool notify(QObject *receiver, QEvent *event) override
    {
        if (receiver == frame && event->type() == QEvent::MouseMove)
            ++moves;
        const bool button = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease;
        if (receiver != frame || !button)
            return QApplication::notify(receiver, event);
        ++taken;
        return true;
    }

    static inline QPointer<QWindow> frame;
    static inline int moves = 0;
    static inline int taken = 0;
};

/// Takes touches and the pen itself, so that the toolkit makes no mouse events of them.
class InputWindow : public QWindow
{
protected:
    void touchEvent(QTouchEvent *event) override { event->accept(); }
    void tabletEvent(QTabletEvent *event) override { event->accept(); }
};

QTouchDevice *touchScreen()
{
    static QTouchDevice *const device = QTest::createTouchDevice();
    return device;
}

void drag(QWindow &window, QPoint position, bool leave = false)
{
    static QMimeData data;
    QWindowSystemInterface::handleDrag(&window, leave ? nullptr : &data, position, Qt::CopyAction, Qt::LeftButton,
                                       Qt::NoModifier);
}

/// One kind of input: what comes before it, the input itself and what ends it.
struct Input
{
    const char *name;
    void (*prepare)(QWindow &);
    void (*act)(QWindow &);
    void (*finish)(QWindow &);
};

void nothing(QWindow &) {}

const Input Inputs[] = {
    {"touch point moves",
     [](QWindow &window) { QTest::touchEvent(&window, touchScreen()).press(0, QPoint(10, 10), &window); },
     [](QWindow &window) { QTest::touchEvent(&window, touchScreen()).move(0, QPoint(20, 20), &window); },
     [](QWindow &window) { QTest::touchEvent(&window, touchScreen()).release(0, QPoint(20, 20), &window); }},
    {"pen moves", nothing,
     [](QWindow &window) {
         QWindowSystemInterface::handleTabletEvent(&window, QPointF(20, 20), window.mapToGlobal(QPoint(20, 20)),
                                                   QTabletEvent::Stylus, QTabletEvent::Pen, Qt::NoButton, 0.5, 0, 0, 0,
                                                   0, 0, 1, Qt::NoModifier);
         QWindowSystemInterface::flushWindowSystemEvents();
     },
     nothing},
    {"drag moves",
     [](QWindow &window) {
         drag(window, {10, 10});
     },
     [](QWindow &window) {
         drag(window, {20, 20});
     },
     [](QWindow &window) {
         drag(window, {20, 20}, true);
     }},
    {"text from an input method", nothing,
     [](QWindow &window) {
         QInputMethodEvent text;
         text.setCommitString("\u00e9");
         QCoreApplication::sendEvent(&window, &text);
     },
     nothing},
    {"press on a frame",
     [](QWindow &window) {
         FramedApplication::frame = &window;
         QVERIFY(os::fakePointerMove(window.geometry().center()));
         QTRY_VERIFY(FramedApplication::moves > 0);
     },
     [](QWindow &) {
         QVERIFY(os::fakeLeftClick());
         QTRY_COMPARE(FramedApplication::taken, 2);
     },
     [](QWindow &) { FramedApplication::frame = nullptr; }},
};

/// Writes its name and the event's index into a shared log.
struct Item : QObject
{
    Item(QString &log, char name, QObject *parent = nullptr)
        : QObject(parent)
        , log(log)
        , name(name)
    {
    }

    bool event(QEvent *event) override
    {
        if (event->type() != ZIdleEvent::EventType)
            return QObject::event(event);
        auto *idle = static_cast<ZIdleEvent *>(event);
        log += name + QString::number(idle->index);
        idle->finished = idle->index >= repeats;
        if (const auto action = std::exchange(once, {}))
            action();
        return true;
    }

    QString &log;
    char name;
    int repeats = 0;
    std::function<void()> once;
};

/// Shows how many items are due.
struct CountedService : ZDrovAppIdleSvr
{
    using ZDrovAppIdleSvr::countOfUpdateQueue;
};

} // namespace

class tst_IdleService : public QObject
{
    Q_OBJECT

    std::unique_ptr<ZDrovAppIdleSvr> m_service;
    QString m_log;

    /// Runs a real, blocking event loop until every item that is due has been served, and returns what they logged.
    QString serve()
    {
        QEventLoop loop;
        QString unused;
        Item last(unused, '.');
        last.repeats = 10;
        connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake, &loop, [&] {
            if (unused.endsWith(".10"))
                loop.quit();
        });
        QTimer::singleShot(test::Patience, &loop, [&] { loop.exit(1); });
        m_service->registerItem(&last, false);
        return loop.exec() == 0 ? std::exchange(m_log, {}) : "stalled";
    }

private slots:
    void init()
    {
        m_service = std::make_unique<ZDrovAppIdleSvr>();
        m_service->start();
    }

    void cleanup() { m_service.reset(); }

    void itemsTakeTurnsOncePerPeriod()
    {
        Item a(m_log, 'a'), b(m_log, 'b');
        a.repeats = 2;
        for (Item *item : {&b, &a, &b})
            m_service->registerItem(item, false);
        QCOMPARE(serve(), "a0b0a1a2");
        QCOMPARE(serve(), "");

        const IDLE_DELAYPLAN tooSoon{3'600'000, 1};
        m_service->resetIdle(&tooSoon);
        QCOMPARE(serve(), "");
        m_service->stop();
        m_service->resetIdle(nullptr);
        QCOMPARE(serve(), "b0a0a1a2");
    }

    void anItemRegisteredAgainIsDueOnce()
    {
        CountedService service;
        Item a(m_log, 'a'), b(m_log, 'b');
        for (Item *item : {&a, &b, &a})
            service.registerItem(item, false);
        QCOMPARE(service.countOfUpdateQueue(), 2);
        service.unregisterItem(&a);
        QCOMPARE(service.countOfUpdateQueue(), 1);
    }

    void onlyTheFirstServiceStartedWatchesTheLoop()
    {
        Item a(m_log, 'a'), b(m_log, 'b');
        {
            ZDrovAppIdleSvr second;
            second.start();
            QVERIFY(second.isRunining());
            second.registerItem(&b, false);
            m_service->registerItem(&a, false);
            QCOMPARE(serve(), "a0");
        }
        // Once the first has gone, a service started anew watches the loop in its place.
        m_service.reset();
        init();
        m_service->registerItem(&b, false);
        QCOMPARE(serve(), "b0");
    }

    void inputBeginsAPeriodButTheProgramsOwnWorkDoesNot()
    {
        QWidget widget;
        Item item(m_log, 'a');
        m_service->registerItem(&item, false);
        QCOMPARE(serve(), "a0");

        QResizeEvent resize({1, 1}, {2, 2});
        QCoreApplication::sendEvent(&widget, &resize);
        QCOMPARE(serve(), "");
        QTest::keyPress(&widget, 'x');
        QCOMPARE(serve(), "a0");
    }

    void everyKindOfInputBeginsAPeriod_data()
    {
        QTest::addColumn<int>("kind");
        for (int kind = 0; kind < int(std::size(Inputs)); ++kind)
            QTest::newRow(Inputs[kind].name) << kind;
    }

    void everyKindOfInputBeginsAPeriod()
    {
        QFETCH(int, kind);
        const Input &input = Inputs[kind];
        // Out of the window manager's hands, nothing but the input itself happens to it.
        InputWindow window;
        window.setFlags(Qt::X11BypassWindowManagerHint | Qt::WindowDoesNotAcceptFocus);
        window.setGeometry(100, 100, 200, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        input.prepare(window);

        Item item(m_log, 'a');
        m_service->registerItem(&item, false);
        QCOMPARE(serve(), "a0");
        input.act(window);
        QCOMPARE(serve(), "a0");
        input.finish(window);
    }

    void visibleOnlyItemsWaitForTheirWidget()
    {
        QWidget window;
        Item inside(m_log, 'i', &window), orphan(m_log, 'o');
        m_service->registerItem(&inside, true);
        m_service->registerItem(&orphan, true);
        QCOMPARE(serve(), "");
        window.show();
        m_service->resetIdle(nullptr);
        const QString served = serve();
        QVERIFY(served.startsWith("i0") && !served.contains('o'));
    }

    void itemsMayLeaveDuringAnEvent()
    {
        Item a(m_log, 'a'), c(m_log, 'c');
        auto b = std::make_unique<Item>(m_log, 'b');
        a.repeats = 5;
        a.once = [&] {
            m_service->unregisterItem(&a);
            b.reset();
        };
        for (Item *item : {&a, b.get(), &c})
            m_service->registerItem(item, false);
        QCOMPARE(serve(), "a0c0");
    }
};

DROV_APP_TEST_MAIN(tst_IdleService, FramedApplication)
#include "tst_idleservice.moc"
