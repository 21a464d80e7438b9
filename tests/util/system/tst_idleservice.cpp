#include "support/peer.h"
#include "support/testmain.h"
#include "util/system/zdrovappidlesvr.h"

#include <QWidget>

namespace {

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

DROV_GUI_TEST_MAIN(tst_IdleService)
#include "tst_idleservice.moc"
