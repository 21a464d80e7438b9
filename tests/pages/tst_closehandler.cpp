/*
 * Runs chains of close handlers over stub sub-pages and real tabs, and checks in which order the
 * targets are asked and closed. The stubs write each call to one shared list, which is emptied
 * before every test and compared with the expected sequence. A target that does not answer at once
 * holds the chain until its own handler is finished or aborted. Some effects come only through the
 * event loop, so several checks wait instead of reading the list straight after the run.
 */
#include "mainwindow/window/zdrovcentralsubpages.h"
#include "pages/close/closeevents.h"
#include "pages/close/zdrovclosehandler.h"
#include "pages/close/zdrovdoclosescopeobj.h"
#include "pages/model/zdrovstartpageproxysubpage.h"
#include "pages/model/zdrovsubpage.h"
#include "support/shell/shellapplication.h"
#include "support/shell/tabbedwindow.h"
#include "support/testmain.h"
#include "util/settings/zdrovsettings.h"

namespace {

QStringList history;

/// Records what the chain does to it, and answers at once unless it is slow.
class Target : public ZDrovSubPage
{
public:
    explicit Target(const QString &name, bool slow = false)
        : ZDrovSubPage(nullptr)
        , m_slow(slow)
    {
        setObjectName(name);
    }

    // The chain's handler for this target is a child of it, so this is null before the target is
    // asked and again after its handler has gone.
    ZDrovCloseHandler *handler() const { return findChild<ZDrovCloseHandler *>(); }

protected:
    void queryCloseEvent(QEvent *event) override
    {
        history << "ask " + objectName();
        // An ignored query means that the answer comes later, through finish(), abort() or
        // abortSelf() on the handler.
        event->setAccepted(!m_slow);
    }
    void doClose() override { history << "close " + objectName(); }

private:
    const bool m_slow;
};

/// The titles of the tabs that refuse to close.
QStringList refusing;

/// A tab of a window that agrees to close at once, or refuses.
class Tab : public ZDrovSubPage
{
public:
    using ZDrovSubPage::ZDrovSubPage;

protected:
    void queryCloseEvent(QEvent *event) override
    {
        history << "ask " + windowTitle();
        if (refusing.contains(windowTitle())) {
            event->ignore();
            // Ignoring the event alone would leave the chain waiting; the abort turns it into a
            // refusal.
            findChild<ZDrovCloseHandler *>()->abort();
        }
    }
    void doClose() override
    {
        // doClose() also reaches a tab that had agreed when a later one refuses. The property
        // tells the two cases apart.
        history << "close " + windowTitle() + (property("closeHandlerAbort").toBool() ? " refused" : "");
    }
};

class TabPage : public ZDrovPage
{
public:
    TabPage(QWidget *parent, const QString &title)
        : ZDrovPage(parent)
        , m_title(title)
    {
    }

    WidgetType type() const override { return pageHelpDetail; }
    QString getPageTitle() const override { return m_title; }
    ZDrovSubPage *createSubPage(ZDrovSubPages *list) override { return new Tab(list); }

private:
    const QString m_title;
};

} // namespace

class TestCloseHandler : public QObject
{
    Q_OBJECT

private slots:
    void init() { history.clear(); }

    void lateAnswerDecidesTheRest_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("aborted");
        QTest::addColumn<QStringList>("rest");
        // The column holds only what follows the late answer: b agrees, so c is asked, and then
        // both are closed. The close of a has been checked before that.
        QTest::newRow("agrees") << "finish" << false << QStringList{"ask c", "close b", "close c"};
        QTest::newRow("refuses") << "abort" << true << QStringList();
        // Only b drops out: c is still asked and closed, and the chain does not count as aborted.
        QTest::newRow("withdraws") << "abortSelf" << false << QStringList{"ask c", "close c"};
        QTest::newRow("chain aborted") << "root abort" << true << QStringList();
        // On the root there is no wider chain to carry on, so withdrawing counts as an abort.
        QTest::newRow("chain withdrawn") << "root abortSelf" << true << QStringList();
        QTest::newRow("asked again") << "query" << true << QStringList();
    }

    void lateAnswerDecidesTheRest()
    {
        QFETCH(QString, answer);
        Target a("a"), b("b", true), c("c");
        // A mode other than NotClosing, so that the last check can see whether it was reset.
        b.setCloseMode(ZDrovSubPage::ClosedByMenuAllTabs);
        // The guarded pointer turns null when the root is deleted, which the test later waits for.
        const QPointer<ZDrovCloseHandler> root = new ZDrovCloseHandler({}, {&a, &b, &c});
        QSignalSpy ends(root, &ZDrovCloseHandler::finished);
        root->run();
        QCoreApplication::sendPostedEvents();
        // Emptying the list here separates the calls before the answer from those after it. a is
        // already closed while b still has to answer.
        QCOMPARE(std::exchange(history, {}), (QStringList{"ask a", "ask b", "close a"}));

        ZDrovCloseHandler *waiting = b.handler();
        const QHash<QString, std::function<void()>> answers = {
            {"finish", [&] { waiting->finish(); }},
            {"abort", [&] { waiting->abort(); }},
            {"abortSelf", [&] { waiting->abortSelf(); }},
            {"root abort", [&] { root->abort(); }},
            {"root abortSelf", [&] { root->abortSelf(); }},
            {"query", [&] { QVERIFY(!ZDrovDoCloseScopeObj::query(&b)); }},
        };
        answers[answer]();
        // An answer that comes after the end must not close what was refused.
        waiting->finish();

        QTRY_VERIFY(!root);
        QTEST(history, "rest");
        QCOMPARE(ends.count(), 1);
        QTEST(ends.first().first().toBool(), "aborted");
        QVERIFY(!b.handler() && !c.handler());
        // A tab that stays is no longer closing, as it was asked to.
        QCOMPARE(b.getCloseMode(),
                 history.contains("close b") ? ZDrovSubPage::ClosedByMenuAllTabs : ZDrovSubPage::NotClosing);
    }

    void windowAsksItsTabsAndClosesThemOnlyWithItself()
    {
        const test::TabbedWindow window;
        if (ZDrovSubPage *placeholder = window->centralArea()->startPageProxySubPage())
            window->centralArea()->subPages()->removeSubPage(placeholder);
        for (const QString &title : {"a", "b", "c"}) {
            auto *page = new TabPage(window->centralArea(), title);
            window->centralArea()->addPage(page);
            page->init({});
            page->newDocument({}, {}, ZDrovPage::ActivateLast, nullptr, {});
        }
        // b is asked first and agrees, then c refuses, so the chain ends before it reaches a. That
        // is why a is missing from the expected history.
        refusing = QStringList{"c"};
        // The list outlives the test and init() does not clear it. The guard also runs when a
        // failed check returns early, and before the window is destroyed.
        const auto giveIn = qScopeGuard([] { refusing.clear(); });
        auto *handler = new ZDrovCloseHandler(window.get(), true);
        QSignalSpy ends(handler, &ZDrovCloseHandler::finished);
        handler->run();

        // The tab activated longest ago is asked last. One that agreed is closed only with the window, which here is
        // never asked, and learns that the close was refused.
        QTRY_COMPARE(history, (QStringList{"ask b", "ask c", "close b refused"}));
        QCOMPARE(ends, (QList<QVariantList>{{true}}));
        QCOMPARE(window->centralArea()->pageCount(), 3);
    }

    void finalCloseLeavesAWaitingHandlerAlone()
    {
        Target target("a", true);
        (new ZDrovCloseHandler(&target))->run();
        // While this object lives, a query succeeds although the target is slow. Without it, the
        // same query fails and ends the waiting chain, as in the "asked again" row.
        const ZDrovDoCloseScopeObj finalClose(&target);
        QVERIFY(ZDrovDoCloseScopeObj::query(&target));
        QVERIFY(!target.handler()->hasEnded());
    }

    void destroyedTargetIsSkipped()
    {
        Target a("a", true), c("c");
        auto b = std::make_unique<Target>("b");
        (new ZDrovCloseHandler({}, {&a, b.get(), nullptr, &c}))->run();
        // b goes while a still holds the chain, so the chain has yet to reach it. The null entry
        // in the list must be passed over in the same way.
        b.reset();
        a.handler()->finish();
        QTRY_COMPARE(history, (QStringList{"ask a", "ask c", "close a", "close c"}));
    }

    void missingWindowHasNothingToClose()
    {
        // The cast picks the window overload. The handler has to end inside run(), as nothing here
        // waits for the event loop.
        auto *handler = new ZDrovCloseHandler(static_cast<ZDrovMainWindow *>(nullptr), true);
        handler->run();
        QVERIFY(handler->hasEnded() && !handler->isAbort());
    }

    void longChainGoesOnFromTheEventLoop()
    {
        ZDrovCommonSettings().setValue("enableCloseDrovInvoke", true);
        QObject owner;
        QList<ZDrovSubPage *> targets;
        for (int i = 0; i < 150; ++i) {
            targets << new Target("x");
            targets.last()->setParent(&owner);
        }
        // The count is shared by all handlers, so what earlier tests left in it would shift the
        // number expected below.
        ZDrovCloseHandler::resetRunRecursionCount();
        (new ZDrovCloseHandler({}, targets))->run();
        // The targets answer at once, so each answer leads straight to the next question. After
        // 101 of the 150 the chain leaves the call stack, and the other 49 are asked from the
        // event loop.
        QCOMPARE(history.count("ask x"), 101);
        QTRY_COMPARE(history.count("close x"), 150);
    }
};

DROV_APP_TEST_MAIN(TestCloseHandler, test::ShellApplication)
#include "tst_closehandler.moc"
