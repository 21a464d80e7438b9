/*
 * Exercises the base panel class without a dock container: where a panel comes from, how a
 * requested state becomes a signal and a visible page, and how the loading and error pages send
 * the panel back to an earlier state. The tests of states and pages build a small subclass
 * directly, as a child of one host window that stays shown for the whole run. The factory and the
 * outcome of a plug-in load outlive a single test, so the order of the test slots matters. The
 * last test needs a full main window, because event handlers are kept by that window's dock
 * utility.
 */
#include "dockpanel/panels/titleactionbutton.h"
#include "dockpanel/panels/zdrovdockpanel.h"
#include "dockpanel/panels/zdrovdockpanelerrorpage.h"
#include "dockpanel/panels/zdrovdockpanelfactory.h"
#include "dockpanel/panels/zdrovdockpanelloadingpage.h"
#include "dockpanel/panels/zdrovdockpanelpagetitlebar.h"
#include "dockpanel/panels/zdrovdockpanelretrybutton.h"
#include "dockpanel/panels/zdrovwebdockpanel.h"
#include "dockpanel/utility/zdrovdockpanelutility.h"
#include "dozovov/widgets/zlitelabel.h"
#include "dozovov/widgets/zliteprogressring.h"
#include "mainwindow/zdrovmainwindow.h"
#include "support/shell/shellapplication.h"
#include "support/testmain.h"

#include <QPointer>
#include <QSignalSpy>
#include <QStackedLayout>

namespace {

/// A panel that counts its reloads and answers nothing.
class Panel : public ZDrovDockPanel
{
public:
    using ZDrovDockPanel::onReloadPluginButtonClicked;
    using ZDrovDockPanel::registerEventHandler;
    using ZDrovDockPanel::unRegisterEventHandler;
    using ZDrovDockPanel::ZDrovDockPanel;

    // Both reload paths, the error page's retry button and a direct call of
    // onReloadPluginButtonClicked, arrive here, so the count tells a real reload from a mere
    // change of state. The base version still runs.
    void initPanel(const QVariantMap &params) override
    {
        ++reloads;
        ZDrovDockPanel::initPanel(params);
    }
    void notify(const ZDrovPanel::drovPanelMsg &) override {}
    void handleEvent(ZDrovPanel::DockEvent, const ZDrovPanel::BaseEventData *) override {}

    // Stays 0 while the panel is built, as a constructor of the base cannot reach the override;
    // one click on retry then gives exactly 1.
    int reloads = 0;
};

// Gives null while the panel has no layout yet, since the stack of pages is built when a page is
// first needed; the cast passes that null on.
QWidget *currentPage(ZDrovDockPanel *panel)
{
    auto *stack = qobject_cast<QStackedLayout *>(panel->layout());
    return stack ? stack->currentWidget() : nullptr;
}

using States = QList<QPair<int, int>>;

// Reduces each recorded signal to a pair of old and new state, so one comparison covers the
// number, order and content of the changes.
States statesOf(const QSignalSpy &spy)
{
    States states;
    for (const QList<QVariant> &call : spy)
        states.append({call.at(0).toInt(), call.at(1).toInt()});
    return states;
}

} // namespace

// Lets the enum be a column of the test table below; it has to stand at global scope and before
// the first use of the type as a column.
Q_DECLARE_METATYPE(ZDrovPanel::eDockPanelType)

// The base of the dock panels: where a panel comes from, its page states and pages, and its loading and error pages.
class TestDockPanel : public QObject
{
    Q_OBJECT

    QWidget m_host;

private slots:
    void initTestCase()
    {
        // The signal spies keep arguments as variants, so the enum must be registered before the
        // first spy is made, or statesOf could not read the states back.
        qRegisterMetaType<ZDrovDockPanel::PageState>();
        m_host.resize(400, 500);
        // A child widget becomes visible only inside a visible parent, and the pages' show
        // handling and the loading timer depend on that.
        m_host.show();
    }

    // Must stay ahead of the test with the missing plug-in, whose failure sticks to the web type;
    // Qt Test runs the slots in the order they are declared.
    void factoryMakesTheWebPanel()
    {
        // The shell's own web panel is registered for type 1 at load, and needs no plug-in.
        QVERIFY(ZDrovDockPanelFactory::findDockPanelPlugin(ZDrovPanel::WebPanel));
        // The panel has a parent as well as this owner; it goes at the end of the scope, long
        // before the host, and a deleted child leaves its parent's list, so it is not deleted
        // twice.
        std::unique_ptr<ZDrovDockPanel> panel(
            ZDrovDockPanel::createDockPanel(&m_host, ZDrovPanel::WebPanel, "web", QString(), {{"url", "x"}}));
        QVERIFY(qobject_cast<ZDrovWebDockPanel *>(panel.get()));
        QCOMPARE(panel->objectName(), "web");
        QCOMPARE(panel->getType(), ZDrovPanel::WebPanel);
        QCOMPARE(panel->pageState(), ZDrovDockPanel::Initial);
        QVERIFY(!panel->layout());
        // Without a parent the item makes none.
        QVERIFY(!ZDrovDockPanelFactory::createDockPanelWidget(nullptr, ZDrovPanel::WebPanel, "web", {}));
        // Neither a plug-in name nor a factory item for this type: the answer is null, not an
        // empty panel.
        QVERIFY(!ZDrovDockPanel::createDockPanel(&m_host, ZDrovPanel::WidgetPanel, "none", QString(), {}));
    }

    void aPluginThatDoesNotLoadMakesNoPanel()
    {
        // Even though the factory has an item for the type, the failed plug-in wins.
        QVERIFY(!ZDrovDockPanel::createDockPanel(&m_host, ZDrovPanel::WebPanel, "web", "zdrovnosuchpanel", {}));
        // The type keeps that path for the rest of the run.
        QVERIFY(!ZDrovDockPanel::createDockPanel(&m_host, ZDrovPanel::WebPanel, "web", QString(), {}));
    }

    // Items register themselves when constructed and unregister when destroyed, by type and not by
    // identity. With two items on one type, deleting the second empties the entry although the
    // first is still alive, and the first is then destroyed with nothing left to remove.
    void unregisteringRemovesWhicheverItemHoldsTheType()
    {
        QVERIFY(!ZDrovDockPanelFactory::findDockPanelPlugin(ZDrovPanel::CoworkPanel));
        {
            ZDrovDockPanelFactoryItem<Panel> first(ZDrovPanel::CoworkPanel);
            auto *second = new ZDrovDockPanelFactoryItem<Panel>(ZDrovPanel::CoworkPanel);
            std::unique_ptr<ZDrovDockPanel> panel(
                ZDrovDockPanelFactory::createDockPanelWidget(&m_host, ZDrovPanel::CoworkPanel, "cowork", {}));
            QVERIFY(dynamic_cast<Panel *>(panel.get()));
            delete second;
            QVERIFY(!ZDrovDockPanelFactory::findDockPanelPlugin(ZDrovPanel::CoworkPanel));
        }
        // An item for the invalid type can be constructed, but it is not registered and makes no
        // panel even when asked directly.
        ZDrovDockPanelFactoryItem<Panel> none(ZDrovPanel::InvalidPanel);
        QVERIFY(!ZDrovDockPanelFactory::findDockPanelPlugin(ZDrovPanel::InvalidPanel));
        QVERIFY(!none.create(&m_host, ZDrovPanel::InvalidPanel, "x", {}));
    }

    // Each row gives a type, the states asked for in order, the expected pairs of old and new
    // state, and the object name of the page left on top. The type matters because some panels
    // have a separate ready state and others end at Loaded.
    void pageStates_data()
    {
        QTest::addColumn<ZDrovPanel::eDockPanelType>("type");
        QTest::addColumn<QList<int>>("asked");
        QTest::addColumn<States>("emitted");
        QTest::addColumn<QString>("shown");

        using P = ZDrovDockPanel;
        // Of four requests one counts: Initial is already the state, Loading is the change, the
        // second Loading is a repeat, and going back to Initial is ignored.
        QTest::newRow("initial and repeats change nothing")
            << ZDrovPanel::WidgetPanel << QList<int>{P::Initial, P::Loading, P::Loading, P::Initial}
            << States{{P::Initial, P::Loading}} << "drovPanelLoadingWidget";
        // A web panel has no ready state, so the request for Ready is reported as Loaded and
        // brings up the content.
        QTest::newRow("ready without the ready state is loaded")
            << ZDrovPanel::WebPanel << QList<int>{P::Loading, P::Ready}
            << States{{P::Initial, P::Loading}, {P::Loading, P::Loaded}} << "content";
        QTest::newRow("loaded keeps the loading page until ready")
            << ZDrovPanel::OmbrelPanel << QList<int>{P::Loading, P::Loaded}
            << States{{P::Initial, P::Loading}, {P::Loading, P::Loaded}} << "drovPanelLoadingWidget";
        QTest::newRow("ready shows the content")
            << ZDrovPanel::CoworkPanel << QList<int>{P::Loading, P::Loaded, P::Ready}
            << States{{P::Initial, P::Loading}, {P::Loading, P::Loaded}, {P::Loaded, P::Ready}} << "content";
        QTest::newRow("failed shows the error page") << ZDrovPanel::WebIMPanel << QList<int>{P::Failed}
                                                     << States{{P::Initial, P::Failed}} << "drovPanelErrorWidget";
    }

    void pageStates()
    {
        QFETCH(ZDrovPanel::eDockPanelType, type);
        QFETCH(QList<int>, asked);
        QFETCH(States, emitted);
        QFETCH(QString, shown);

        Panel panel(&m_host, type, "panel", {});
        auto *content = new QWidget(&panel);
        // Named before it is handed over: an unnamed content page gets the panel's default name,
        // and the last comparison goes by name.
        content->setObjectName("content");
        panel.setContentPage(content);
        QSignalSpy changes(&panel, &ZDrovDockPanel::pageStateChanged);
        for (int state : asked)
            panel.setPageState(ZDrovDockPanel::PageState(state));
        QCOMPARE(statesOf(changes), emitted);
        QVERIFY(currentPage(&panel));
        QCOMPARE(currentPage(&panel)->objectName(), shown);
    }

    void contentPageIsReplacedWithoutBeingDeleted()
    {
        Panel panel(&m_host, ZDrovPanel::WebPanel, "panel", {});
        // The guarded pointer turns null if the panel deletes the widget, which is how the check
        // after the removal can tell.
        QPointer<QWidget> content = new QWidget(&panel);
        panel.setContentPage(content);
        QCOMPARE(content->objectName(), "drovDockPanelContentPage");
        auto *stack = qobject_cast<QStackedLayout *>(panel.layout());
        QVERIFY(stack);
        QCOMPARE(stack->indexOf(content), 0);
        panel.setContentPage(nullptr);
        QVERIFY(content);
        QCOMPARE(stack->indexOf(content), -1);
        QVERIFY(!panel.contentPage());
        // The other direction: when the content is deleted from outside, the panel must forget it
        // instead of keeping a dangling pointer.
        panel.setContentPage(content);
        delete content;
        QVERIFY(!panel.contentPage());
    }

    void titleButtonsOnlyForLoadingAndFailed()
    {
        Panel panel(&m_host, ZDrovPanel::WebPanel, "panel", {});
        QVERIFY(!panel.getPageTitleActionButton(ZDrovDockPanel::Loaded, ZDrovDockPanelBasicPage::CloseButton));
        QVERIFY(!panel.layout());
        // Asking for a button builds the error page on demand, but leaves the panel's state as it
        // was, as the check of Initial below shows.
        QWidget *close = panel.getPageTitleActionButton(ZDrovDockPanel::Failed, ZDrovDockPanelBasicPage::CloseButton);
        QVERIFY(close);
        QCOMPARE(close->property("qtspyName").toString(), "dockpanel_title_close_button");
        QVERIFY(!panel.getPageTitleActionButton(ZDrovDockPanel::Failed, ZDrovDockPanelBasicPage::None));
        QCOMPARE(panel.pageState(), ZDrovDockPanel::Initial);

        // The close button of either page is relayed as the panel's.
        QSignalSpy clicked(&panel, &ZDrovDockPanel::titleButtonClicked);
        // The getter returns a plain widget, so the cast is needed to reach click(), which emits
        // before it returns.
        static_cast<QAbstractButton *>(close)->click();
        static_cast<QAbstractButton *>(
            panel.getPageTitleActionButton(ZDrovDockPanel::Loading, ZDrovDockPanelBasicPage::CloseButton))
            ->click();
        QCOMPARE(clicked.size(), 2);
        QCOMPARE(clicked.at(0).at(0).toInt(), int(ZDrovDockPanelBasicPage::CloseButton));
    }

    void titleBarOfTheMessageCentreSitsLower()
    {
        Panel panel(&m_host, ZDrovPanel::MsgCenterPanel, "msg", {});
        Panel web(&m_host, ZDrovPanel::WebPanel, "web", {});
        panel.setPageState(ZDrovDockPanel::Loading);
        web.setPageState(ZDrovDockPanel::Loading);
        // Both panels get the same size, so a difference in the title bars' position can come only
        // from the panel type.
        panel.resize(300, 400);
        web.resize(300, 400);
        ZDrovDockPanelLoadingPage *page = panel.loadingPage();
        QCOMPARE(page->panelType(), ZDrovPanel::MsgCenterPanel);
        QVERIFY(page->titleBar()->y() > web.loadingPage()->titleBar()->y());
        QCOMPARE(page->titleBar()->width(), page->width());
        auto *close = qobject_cast<ZLiteButton *>(page->titleActionButton(ZDrovDockPanelBasicPage::CloseButton));
        QCOMPARE(close->roundFlags(), int(ZDrawHelper::RoundAll));
        // A round button inside the group's rounded ring.
        QVERIFY(close->isCapsuleMode());
        // The button is added once.
        page->setTitleButtonVisible(ZDrovDockPanelBasicPage::CloseButton, true);
        QCOMPARE(page->findChildren<TitleActionButton *>().size(), 1);
    }

    void errorPageTextsAndRetry()
    {
        Panel panel(&m_host, ZDrovPanel::WebPanel, "panel", {{"url", "a"}});
        QSignalSpy changes(&panel, &ZDrovDockPanel::pageStateChanged);
        panel.showErrorPage("Nothing here");
        // An empty message restores the default text, and since the panel has already failed, no
        // second signal follows.
        panel.showErrorPage(QString());
        QCOMPARE(statesOf(changes), (States{{ZDrovDockPanel::Initial, ZDrovDockPanel::Failed}}));
        ZDrovDockPanelErrorPage *page = panel.errorPage();
        QCOMPARE(page->errorText(), "Failed to load, please try again");
        QCOMPARE(currentPage(&panel), page);

        // The column is built on the first show: stretch, icon, message, retry button, stretch.
        panel.resize(300, 400);
        panel.show();
        QVERIFY(page->retryButton());
        QCOMPARE(page->layout()->count(), 5);
        QCOMPARE(page->layout()->itemAt(3)->widget(), page->retryButton());

        page->retryButton()->click();
        QCOMPARE(panel.reloads, 1);
        QCOMPARE(panel.pageState(), ZDrovDockPanel::Loading);
        QCOMPARE(currentPage(&panel), panel.loadingPage());
        // Already loading: nothing is emitted, yet the panel loads again.
        changes.clear();
        panel.onReloadPluginButtonClicked();
        QCOMPARE(panel.reloads, 2);
        QVERIFY(changes.isEmpty());
        panel.hide();

        // A page that belongs to no panel has nobody to ask for a reload; returning from the call
        // is the whole check.
        ZDrovDockPanelErrorPage bare;
        bare.onReloadButtonClicked();
    }

    void errorMessageBreaksInsideWords()
    {
        // The message keeps to its narrow column: long words break where the line ends, not before them.
        Panel panel(&m_host, ZDrovPanel::WebPanel, "panel", {});
        panel.resize(300, 400);
        panel.showErrorPage(QString());
        panel.show();
        auto *message = panel.errorPage()->findChild<ZLiteLabel *>();
        QVERIFY(message);
        QString word;
        // The word grows to three fifths of the column. In a 200 pixel column with 10 pixel
        // letters it is 120 wide: two words do not fit on one line, so wrapping at spaces takes
        // three lines, while breaking anywhere fits some 360 pixels into two. The label must be
        // laid out by now, since its width sets the length.
        while (message->fontMetrics().horizontalAdvance(word) < message->width() * 3 / 5)
            word += 'w';
        const QString text = word + ' ' + word + ' ' + word;
        panel.showErrorPage(text);
        QCOMPARE(message->text(), text);

        const auto heightWhenWrapping = [&](bool anywhere) {
            ZLiteLabel reference(panel.errorPage());
            reference.setText(text);
            reference.setFixedWidth(message->width());
            if (anywhere)
                reference.setWrapAnywhere(true);
            else
                reference.setWordWrap(true);
            return reference.heightForWidth(message->width());
        };
        // Proves first that the text tells the two ways of wrapping apart; without this the next
        // comparison could pass for either.
        QVERIFY(heightWhenWrapping(true) < heightWhenWrapping(false));
        QCOMPARE(message->heightForWidth(message->width()), heightWhenWrapping(true));
        panel.hide();
    }

    void loadingPageTimesOutOnlyWhileShown()
    {
        Panel panel(&m_host, ZDrovPanel::WebPanel, "panel", {});
        // Gives Loaded a page to switch to, so that the loading page is really hidden later on.
        panel.setContentPage(new QWidget(&panel));
        panel.resize(300, 400);
        panel.hide();
        panel.setPageState(ZDrovDockPanel::Loading);
        ZDrovDockPanelLoadingPage *page = panel.loadingPage();
        QCOMPARE(page->loadingText(), "Loading...");
        QVERIFY(!page->isTimerRunning());
        // Hidden, the new time-out waits for the page to show.
        panel.setLoadingTimeout(150);
        QCOMPARE(page->loadingTimeout(), 150);
        QVERIFY(!page->isTimerRunning());

        QSignalSpy timeouts(page, &ZDrovDockPanelLoadingPage::timeout);
        panel.show();
        QVERIFY(page->isTimerRunning());
        QTRY_COMPARE(panel.pageState(), ZDrovDockPanel::Failed);
        QCOMPARE(timeouts.size(), 1);
        QVERIFY(!page->isTimerRunning());

        // Shown again, it waits afresh; hidden before the end, it stays silent.
        panel.setPageState(ZDrovDockPanel::Loading);
        QVERIFY(page->isTimerRunning());
        panel.setPageState(ZDrovDockPanel::Loaded);
        QVERIFY(!page->isTimerRunning());
        // Twice the time-out of 150, so a timer left running would have fired by now.
        QTest::qWait(300);
        QCOMPARE(timeouts.size(), 1);
        QCOMPARE(panel.pageState(), ZDrovDockPanel::Loaded);

        ZDrovDockPanelLoadingPage empty;
        empty.setLoadingText(QString());
        QVERIFY(!empty.findChild<ZLiteProgressRingGroup *>());
    }

    void eventsRegisterWithThePanelsWindow()
    {
        ZDrovMainWindow window;
        ZDrovDockPanelUtility *utility = window.getDockPanelUtility();
        QVERIFY(utility);
        // Made on the heap so that it can be deleted before its window does so.
        auto *panel = new Panel(&window, ZDrovPanel::WebPanel, "panel", {});
        panel->registerEventHandler(ZDrovPanel::DockEvent::TabClosed);
        // Registering twice for one event keeps a single handler, so one unregistering is enough
        // to remove it.
        panel->registerEventHandler(ZDrovPanel::DockEvent::TabClosed);
        panel->registerEventHandler(ZDrovPanel::DockEvent::PageActivated);
        QCOMPARE(utility->eventHandlers(ZDrovPanel::DockEvent::TabClosed).size(), 1);
        panel->unRegisterEventHandler(ZDrovPanel::DockEvent::TabClosed);
        QVERIFY(utility->eventHandlers(ZDrovPanel::DockEvent::TabClosed).isEmpty());
        // A panel that goes leaves no handler behind.
        delete panel;
        QVERIFY(utility->eventHandlers(ZDrovPanel::DockEvent::PageActivated).isEmpty());
    }
};

DROV_APP_TEST_MAIN(TestDockPanel, test::ShellApplication)
#include "tst_dockpanel.moc"
