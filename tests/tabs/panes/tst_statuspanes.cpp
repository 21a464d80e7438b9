#include "cloud/service/zdrovcloudsvrproxy.h"
#include "docpages/subpage/zdrovardosubpage.h"
#include "dozovov/widgets/zliteclickablelabel.h"
#include "mainwindow/header/zdrovstandalonewindowheaderbar.h"
#include "mainwindow/header/zdrovstandalonewindowtitlebutton.h"
#include "mainwindow/window/zdrovcentralsubpages.h"
#include "os/x11/windows.h"
#include "pages/browser/zdrovbrowsersubpage.h"
#include "resourcemanagement/host/zdrovprocesshost.h"
#include "support/desktop.h"
#include "support/eventually.h"
#include "support/files.h"
#include "support/remoteconfig.h"
#include "support/shell/fakecloudchannel.h"
#include "support/shell/shellapplication.h"
#include "support/shell/tabbedwindow.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "tabs/panes/zdrovdocstandaloneinfopane.h"
#include "tabs/panes/zdrovdoctabstatuspane.h"
#include "tabs/panes/zdrovprocessonfilepane.h"
#include "tabs/panes/zdrovprocessontabstatuspane.h"
#include "tabs/panes/zdrovtabfilepane.h"
#include "tabs/panes/zdrovtipgroup.h"
#include "tabs/panes/zdrovtipsmanage.h"
#include "tabs/panes/zdrovwebappbuttonwidget.h"
#include "tabs/panes/zdrovwebappcontentwidget.h"
#include "tabs/panes/zdrovwebapptabstatuspane.h"
#include "tabs/panes/zlitetiplabel.h"
#include "tabs/tab/zdrovtab.h"
#include "util/widgets/remindertip.h"
#include "util/widgets/zautowraplabel.h"
#include "zrt/settings.h"
#include "zrt/zcc.h"

#include <QAccessible>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <qpa/qwindowsysteminterface.h>

#include <functional>
#include <optional>

namespace {

constexpr int Margin = 10;
/// Long enough for the window manager to have done what it does with a window.
constexpr int WindowManagerMs = 500;
/// How long after a window shows the window manager may still be taking it.
constexpr int LongestMappingMs = 12;
/// What a second line of a pane's text adds to its height.
constexpr int LineHeight = 17;

/// A diagram as the diagram module's page gives it.
class DiagramSubPage : public ZDrovSubPage
{
    Q_OBJECT

public:
    using ZDrovSubPage::ZDrovSubPage;

    Q_INVOKABLE QString getProcessonFileSrc() const { return "Team space / Flows"; }
    Q_INVOKABLE QString getProcessonFileName() const { return "Order flow"; }
};

class TypedPage : public ZDrovPage
{
public:
    TypedPage(QWidget *parent, WidgetType type)
        : ZDrovPage(parent)
        , m_type(type)
    {
        init({});
    }

    WidgetType type() const override { return m_type; }
    QString getPageTitle() const override { return "Page"; }

private:
    WidgetType m_type;
};

/// A real main window whose tabs show sub pages of the kinds that the test makes.
struct Window
{
    template <typename SubPage, typename... Arguments>
    SubPage *add(ZDrovPage::WidgetType type, Arguments... arguments) const
    {
        auto *page = new TypedPage(window->centralArea(), type);
        window->centralArea()->addPage(page);
        auto *subPage = new SubPage(page->subPages(), arguments...);
        subPage->setWindowTitle("Title");
        page->subPages()->addSubPage(subPage);
        window->centralArea()->subPages()->addSubPage(subPage, ZDrovPage::ActivateLast, nullptr);
        if (!QTest::qWaitFor([subPage] { return subPage->getTab() != nullptr; }, test::Patience))
            qFatal("The sub page got no tab");
        QCursor::setPos(0, 0);
        return subPage;
    }

    const test::TabbedWindow window;
};

/// A standalone window that shows a document never saved, or the one saved at \a path.
struct StandaloneWindow
{
    explicit StandaloneWindow(const QString &path = {})
    {
        window = source->findOrCreateMainWindow(ZDrovHeaderBarBase::StandaloneHeaderBar, true);
        ZDrovCentralArea *area = window->centralArea();
        auto *page = new TypedPage(area, ZDrovPage::pageArdo);
        area->addPage(page);
        document = new ZDrovArdoSubPage(page->subPages(), 5);
        document->setWindowTitle("Draft");
        if (path.isEmpty())
            document->setIsNewCreate(true);
        else
            document->setDocPath(path, false);
        page->subPages()->addSubPage(document);
        area->subPages()->addSubPage(document, ZDrovPage::ActivateLast, nullptr);
        window->show();
        window->activateWindow();
        header = window->findChild<ZDrovStandaloneWindowHeaderbar *>();
        if (!QTest::qWaitForWindowActive(window, test::Patience) || !header || header->getArdoSubPage() != document)
            qFatal("The standalone window did not come up with its document");
        button = header->findChild<ZDrovInfoStandAloneWindowButton *>();
    }
    ~StandaloneWindow()
    {
        if (window)
            window->close();
        if (!QTest::qWaitFor([this] { return !window; }, test::Patience))
            qFatal("The standalone window stayed");
    }

    const test::TabbedWindow source;
    QPointer<ZDrovMainWindow> window;
    ZDrovArdoSubPage *document = nullptr;
    ZDrovStandaloneWindowHeaderbar *header = nullptr;
    ZDrovInfoStandAloneWindowButton *button = nullptr;
};

QString describe(const QRect &geometry)
{
    return QString("%1,%2 %3x%4").arg(geometry.x()).arg(geometry.y()).arg(geometry.width()).arg(geometry.height());
}

QPoint belowTab(const ZDrovTab *tab)
{
    return tab->mapToGlobal(QPoint(0, tab->height() + ZDrovTabStatusPane::GapBelowTab)) - QPoint(Margin, Margin);
}

/// Rests the pointer on a widget, which may still be sliding into its place. A move that only enters the window can
/// leave the widget unaware of the pointer, so it moves by a pixel until the widget knows.
[[nodiscard]] bool restPointerOn(const QWidget *widget)
{
    int moves = 0;
    return QTest::qWaitFor(
        [&] {
            test::movePointer(widget->mapToGlobal(widget->rect().center()) + QPoint(moves++ % 2, 0));
            return widget->underMouse();
        },
        test::Patience);
}

/// The pane's slots, for the test to take its connections away.
struct PaneSlots : ZDrovTabStatusPane
{
    using ZDrovTabStatusPane::onContentChanged;
    using ZDrovTabStatusPane::onTabWannaHideForClose;
};

struct StandalonePaneSlots : ZDrovDocStandaloneInfoPane
{
    using ZDrovDocStandaloneInfoPane::onContentChanged;
};

/// Whether a connection existed, which this takes away.
template <typename Sender, typename Signal, typename Receiver, typename Slot>
bool wasConnected(const Sender *sender, Signal signal, const Receiver *receiver, Slot slot)
{
    return QObject::disconnect(sender, signal, receiver, slot);
}

/// Keeps the events that reach the application object.
struct ApplicationEvents : QObject
{
    ApplicationEvents() { qApp->installEventFilter(this); }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == qApp && event->type() == QEvent::ApplicationDeactivate)
            ++deactivations;
        return false;
    }
    int deactivations = 0;
};

/// The names of what a screen reader was told gets the keys, in turn, while it lives.
class HeardFocus
{
public:
    HeardFocus()
    {
        heard().clear();
        QAccessible::installUpdateHandler(&hear);
        // As while a screen reader listens: the toolkit tells of nothing otherwise.
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
    }
    ~HeardFocus()
    {
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(false);
        QAccessible::installUpdateHandler(nullptr);
    }

    QString last() const { return heard().value(heard().size() - 1); }

private:
    static QStringList &heard()
    {
        static QStringList names;
        return names;
    }

    static void hear(QAccessibleEvent *event)
    {
        if (event->type() != QAccessible::Focus)
            return;
        const QAccessibleInterface *control = event->accessibleInterface();
        heard() << (control ? control->text(QAccessible::Name) : QString());
    }
};

} // namespace

class TestStatusPanes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The forms go through the cloud service rather than the account SDK; read once per process.
        ZCCCommonSettings().setValue("usingZalsidEnabled", false);
        zrt::ZArdoCloudSettings().setValue("newComponentLabelPanel", "false");
        test::setSwitches({{"Servers", QJsonObject{{"qaardo", "https://qa.test"}}},
                           {"StandaloneWindowInfo", true},
                           {"CloudDocs", true},
                           {"DrovTipPageWebApp", true},
                           {"AccessibilityKeyboard", true}});
        drovApp->cloudService()->setChannel(std::make_unique<test::FakeCloudChannel>(&m_calls));
    }

    void cleanup()
    {
        ZDrovTipsManage::instance()->destroyTips();
        m_calls.clear();
    }

    void aPaneShowsAfterTheDelayUnderItsTab()
    {
        const Window window;
        ZDrovTab *tab = window.add<DiagramSubPage>(ZDrovPage::pageProcesson_Flow)->getTab();
        ZDrovProcessonTabStatusPane pane(nullptr);
        pane.showForTab(tab);
        QVERIFY(pane.isShowPending() && !pane.isVisible());
        EVENTUALLY(pane.isVisible());
        BECOMES(pane.pos(), belowTab(tab));
        QCOMPARE(pane.width(), 320 + 2 * Margin);
        QCOMPARE(pane.filePane()->fileNameLabel()->sourceText(), "Order flow");
        QCOMPARE(pane.filePane()->sourceLabel()->text(), "Team space / Flows");

        // Leaving hides it a moment later, unless the pointer went onto the pane.
        QCursor::setPos(pane.geometry().center());
        pane.delayHide();
        QTRY_VERIFY(!pane.isHidePending());
        QVERIFY(pane.isVisible());
        QCursor::setPos(0, 0);
        pane.delayHide();
        QTRY_VERIFY(!pane.isVisible());
        QVERIFY(!tab->property("tempProperty").isValid());
    }

    void leavingBeforeTheDelayShowsNothing()
    {
        const Window window;
        ZDrovProcessonTabStatusPane pane(nullptr);
        pane.showForTab(window.add<DiagramSubPage>(ZDrovPage::pageProcesson_Mind)->getTab());
        pane.delayHide();
        QVERIFY(!pane.isShowPending() && pane.isHidePending());
        QTRY_VERIFY(!pane.isHidePending());
        QVERIFY(!pane.isVisible());

        // A page without the diagram's answers gets no pane, and no warning.
        pane.showForTab(window.add<ZDrovSubPage>(ZDrovPage::pageProcesson_Flow)->getTab());
        pane.nondelayShow();
        QVERIFY(!pane.isVisible());
    }

    void aHeldButtonLetsADescribingPaneGoButNotTheWebAppPane()
    {
        const Window window;
        ZDrovTab *diagram = window.add<DiagramSubPage>(ZDrovPage::pageProcesson_Flow)->getTab();
        ZDrovTab *app = window.add<ZDrovBrowserSubPage>(ZDrovPage::pageWebApp)->getTab();
        ZDrovProcessonTabStatusPane describing(nullptr);
        ZDrovWebAppTabStatusPane buttons(nullptr);
        for (const auto &[pane, tab, stays] :
             {std::tuple<ZDrovTabStatusPane *, ZDrovTab *, bool>(&describing, diagram, false), {&buttons, app, true}}) {
            pane->showForTab(tab);
            pane->nondelayShow();
            QVERIFY(pane->isVisible());
            QCursor::setPos(pane->geometry().center());
            QTest::mousePress(pane, Qt::LeftButton, {}, pane->rect().center());
            pane->delayHide();
            QTRY_VERIFY(!pane->isHidePending());
            QCOMPARE(pane->isVisible(), stays);
            QTest::mouseRelease(pane, Qt::LeftButton, {}, pane->rect().center());
            QCursor::setPos(0, 0);
            pane->hide();
        }
    }

    void losingTheActivationHidesThePaneAndGoesNoFurther()
    {
        const Window window;
        ZDrovProcessonTabStatusPane pane(nullptr);
        pane.showForTab(window.add<DiagramSubPage>(ZDrovPage::pageProcesson_Flow)->getTab());
        const ApplicationEvents events;
        pane.nondelayShow();
        QVERIFY(pane.isVisible());
        QEvent deactivate(QEvent::ApplicationDeactivate);
        QApplication::sendEvent(qApp, &deactivate);
        QVERIFY(!pane.isVisible());
        QCOMPARE(events.deactivations, 0);
        // Hidden, it no longer watches.
        QApplication::sendEvent(qApp, &deactivate);
        QCOMPARE(events.deactivations, 1);
    }

    void aSecondTabTakesThePane()
    {
        const Window window;
        ZDrovTab *first = window.add<DiagramSubPage>(ZDrovPage::pageProcesson_Flow)->getTab();
        ZDrovTab *second = window.add<DiagramSubPage>(ZDrovPage::pageProcesson_Flow)->getTab();
        ZDrovProcessonTabStatusPane pane(nullptr);
        pane.showForTab(first);
        pane.showForTab(first);
        pane.nondelayShow();
        QVERIFY(pane.isVisible());

        pane.showForTab(second);
        QVERIFY(!pane.isVisible());
        EVENTUALLY(pane.isVisible());
        BECOMES(pane.pos(), belowTab(second));
        emit first->tabWannaHideForClose();
        QVERIFY(pane.isVisible());
        emit second->tabWannaHideForClose();
        QVERIFY(!pane.isVisible());
        const auto hideSignal = &ZDrovTab::tabWannaHideForClose;
        const auto hideSlot = &PaneSlots::onTabWannaHideForClose;
        QVERIFY(!wasConnected(first, hideSignal, &pane, hideSlot));
        QVERIFY(wasConnected(second, hideSignal, &pane, hideSlot));
        QVERIFY(!wasConnected(second, hideSignal, &pane, hideSlot));
    }

    void aPaneShowsOnlyWhereItsTabIs()
    {
        const Window window;
        ZDrovProcessonTabStatusPane pane(nullptr);
        // Each way a tab can go while its pane waits to show: the pane must not come up where the tab was, nor at a
        // place of its own while the tab has none.
        const std::initializer_list<std::tuple<const char *, void (*)(ZDrovTab *), bool>> goings{
            {"closing", [](ZDrovTab *tab) { emit tab->tabWannaHideForClose(); }, false},
            {"hidden", [](ZDrovTab *tab) { tab->hide(); }, true},
            {"taken out of the bar", [](ZDrovTab *tab) { tab->setParent(nullptr); }, true},
        };
        for (const auto &[how, go, placeless] : goings) {
            std::unique_ptr<ZDrovTab> owned;
            ZDrovTab *tab = window.add<DiagramSubPage>(ZDrovPage::pageProcesson_Flow)->getTab();
            pane.showForTab(tab);
            go(tab);
            if (!tab->parent())
                owned.reset(tab);
            QTest::qWait(ZDelayShowWidget::DefaultShowDelayMs + 200);
            QVERIFY2(!pane.isVisible(), how);
            if (!placeless)
                continue;
            pane.nondelayShow();
            QVERIFY2(!pane.isVisible(), how);
        }

        // Shown, it follows its tab, goes when its window loses the activation, and the shadow band that lies over
        // the tab's lower edge does not keep it.
        ZDrovTab *tab = window.add<DiagramSubPage>(ZDrovPage::pageProcesson_Flow)->getTab();
        QVERIFY(QTest::qWaitForWindowActive(tab->window(), test::Patience));
        pane.showForTab(tab);
        pane.nondelayShow();
        QVERIFY(pane.isVisible());
        QCOMPARE(pane.pos(), belowTab(tab));
        tab->move(tab->pos() + QPoint(30, 0));
        QVERIFY(pane.isVisible());
        QCOMPARE(pane.pos(), belowTab(tab));
        QCursor::setPos(tab->mapToGlobal(QPoint(tab->width() / 2, tab->height() - 3)));
        QVERIFY(pane.frameGeometry().contains(QCursor::pos()));
        pane.delayHide();
        QTRY_VERIFY(!pane.isVisible());
        QCursor::setPos(0, 0);

        pane.nondelayShow();
        QVERIFY(pane.isVisible());
        QWidget other;
        other.setWindowTitle("Other");
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other, test::Patience));
        QVERIFY(!pane.isVisible());
    }

    void aPaneShownOtherwiseThanByItsDelayStandsUnderItsTabOrNowhere()
    {
        const Window window;
        auto *document = window.add<ZDrovArdoSubPage>(ZDrovPage::pageArdo, qint64(5));
        document->setIsNewCreate(true);
        ZDrovTab *tab = document->getTab();
        ZDrovDocTabStatusPane pane(window.window.get());
        pane.anchorAt(tab);
        // Its window brings it back with itself, or a notice shows it, without asking where the tab is.
        pane.show();
        QVERIFY(pane.isVisible());
        QCOMPARE(pane.pos(), belowTab(tab));
        pane.hide();
        tab->hide();
        pane.show();
        QTRY_VERIFY(!pane.isVisible());
        QTest::qWait(50);
        QVERIFY(!pane.isVisible());
    }

    /// The window manager may leave a pop-up at the screen's corner when a change of its content resizes it just as
    /// it maps it, and another program may move or resize it; a pane left elsewhere would lie over whatever is there,
    /// such as the tab bar, and take its clicks, and one of another size would cut its text or show a gap.
    void aPaneStandsUnderItsTabWhereverTheWindowSystemPutsIt()
    {
        const Window window;
        auto *document = window.add<ZDrovArdoSubPage>(ZDrovPage::pageArdo, qint64(8));
        document->setIsNewCreate(true);
        ZDrovTab *tab = document->getTab();
        QVERIFY(QTest::qWaitForWindowActive(tab->window(), test::Patience));
        ZDrovDocTabStatusPane pane(window.window.get());
        // Of the height that it took for its content, whatever size the window system gave it.
        const auto standsUnderTab = [&](const QString &how, int height) {
            QTest::qWait(WindowManagerMs);
            const QRect onScreen = os::windowGeometry(pane.winId());
            const QRect asked(belowTab(tab), QSize(pane.width(), height));
            QVERIFY2(pane.isVisible() && pane.geometry() == asked && onScreen == asked,
                     qPrintable(QString("%1: the pane stands at %2 on the screen and believes itself at %3, it "
                                        "asked for %4")
                                    .arg(how)
                                    .arg(describe(onScreen))
                                    .arg(describe(pane.geometry()))
                                    .arg(describe(asked))));
            pane.hide();
            QTRY_VERIFY(!os::isWindowVisible(pane.winId()));
        };

        // The moment at which the window manager takes the window is not known: the resize comes at each of several.
        const int height = pane.sizeHint().height();
        for (int delay = 0; delay <= LongestMappingMs; ++delay) {
            pane.anchorAt(tab);
            pane.nondelayShow();
            QTest::qWait(delay);
            pane.resize(pane.width(), height + LineHeight);
            standsUnderTab(QString("resized %1 ms after it showed").arg(delay), height + LineHeight);
            if (QTest::currentTestFailed())
                return;
            pane.resize(pane.width(), height);
        }

        pane.anchorAt(tab);
        pane.nondelayShow();
        QTRY_VERIFY(os::isWindowVisible(pane.winId()));
        // Beside the pointer, not under it: the pane that the pointer leaves as it goes back would hide.
        const QPoint elsewhere = (QCursor::pos() + QPoint(40, 40)) * qApp->devicePixelRatio();
        test::xdotool({"windowmove", QString::number(pane.winId()), QString::number(elsewhere.x()),
                       QString::number(elsewhere.y())});
        // What its text needs.
        const int needed = pane.heightForWidth(pane.width());
        standsUnderTab("moved by another program", needed);
        for (const int other : {needed + 3 * LineHeight, needed - LineHeight}) {
            pane.anchorAt(tab);
            pane.nondelayShow();
            QTRY_VERIFY(os::isWindowVisible(pane.winId()));
            QTest::qWait(WindowManagerMs);
            test::xdotool(
                {"windowsize", QString::number(pane.winId()), QString::number(pane.width()), QString::number(other)});
            standsUnderTab(QString("made %1 px tall by another program").arg(other), needed);
            if (QTest::currentTestFailed())
                return;
        }
    }

    /// A window manager may refuse a pop-up the size or the place that it asks for and answer each request with one
    /// that the pop-up asked for earlier. The first such answer may be a late report, which the pane answers by asking
    /// again; after that it gives up rather than ask for ever.
    void aPaneGivesUpOnAWindowManagerThatKeepsItAtAnEarlierSizeOrPlace()
    {
        const Window window;
        auto *document = window.add<ZDrovArdoSubPage>(ZDrovPage::pageArdo, qint64(9));
        document->setIsNewCreate(true);
        ZDrovTab *tab = document->getTab();
        QVERIFY(QTest::qWaitForWindowActive(tab->window(), test::Patience));
        ZDrovDocTabStatusPane pane(window.window.get());
        const std::initializer_list<std::pair<const char *, std::function<void()>>> changes{
            {"a longer title", [&] { pane.filePane()->setNewFile(QString("A title that takes lines ").repeated(6)); }},
            {"its window moved", [&] { window.window->move(window.window->pos() + QPoint(40, 0)); }},
        };
        for (const auto &[what, change] : changes) {
            pane.anchorAt(tab);
            pane.nondelayShow();
            QTRY_VERIFY(os::isWindowVisible(pane.winId()));
            QTest::qWait(WindowManagerMs);
            const QRect kept = pane.geometry();
            change();
            QTRY_VERIFY(pane.geometry() != kept);
            QTest::qWait(WindowManagerMs);
            const QRect asked = pane.geometry();
            int answers = 0;
            while (pane.isVisible() && answers < 3 * ZPopupPlacement::MaxReplacements) {
                QWindowSystemInterface::handleGeometryChange<QWindowSystemInterface::SynchronousDelivery>(
                    pane.windowHandle(), kept);
                QCoreApplication::processEvents();
                if (++answers == 1)
                    QVERIFY2(pane.isVisible() && pane.geometry() == asked, what);
            }
            QVERIFY2(!pane.isVisible() && answers <= ZPopupPlacement::MaxReplacements + 2,
                     qPrintable(QString("%1: the pane %2 after %3 answers")
                                    .arg(what)
                                    .arg(pane.isVisible() ? "still shows" : "gave up")
                                    .arg(answers)));
            QTRY_VERIFY(!os::isWindowVisible(pane.winId()));
        }
    }

    /// A pane that hid and shows beside another tab may be mapped, or moved by another program, where it stood for
    /// the first: that is no place that it asks for now, and it goes back beside the tab that it shows for.
    void aPaneGoesBackBesideItsTabFromWhereItStoodBeforeItHid()
    {
        const Window window;
        ZDrovTab *tabs[2];
        for (ZDrovTab *&tab : tabs) {
            auto *document = window.add<ZDrovArdoSubPage>(ZDrovPage::pageArdo, qint64(20 + (&tab - tabs)));
            document->setIsNewCreate(true);
            tab = document->getTab();
        }
        QVERIFY(QTest::qWaitForWindowActive(tabs[1]->window(), test::Patience));
        ZDrovDocTabStatusPane pane(window.window.get());
        pane.anchorAt(tabs[0]);
        pane.nondelayShow();
        QTRY_VERIFY(os::isWindowVisible(pane.winId()));
        QTest::qWait(WindowManagerMs);
        const QRect before = pane.geometry();
        QCOMPARE(before.topLeft(), belowTab(tabs[0]));
        pane.hide();
        QTRY_VERIFY(!os::isWindowVisible(pane.winId()));

        pane.anchorAt(tabs[1]);
        pane.nondelayShow();
        QTRY_VERIFY(os::isWindowVisible(pane.winId()));
        QTest::qWait(WindowManagerMs);
        // Of the same size, so that the place is the very one that it took before.
        QCOMPARE(pane.size(), before.size());
        QVERIFY(pane.pos() != before.topLeft());
        test::xdotool(
            {"windowmove", QString::number(pane.winId()), QString::number(before.x()), QString::number(before.y())});
        QTest::qWait(WindowManagerMs);
        const QPoint onScreen = os::windowGeometry(pane.winId()).topLeft();
        QVERIFY2(pane.isVisible() && pane.pos() == belowTab(tabs[1]) && onScreen == belowTab(tabs[1]),
                 qPrintable(QString("the pane stands at %1,%2 on the screen, the first tab's at %3,%4")
                                .arg(onScreen.x())
                                .arg(onScreen.y())
                                .arg(before.x())
                                .arg(before.y())));
    }

    /// A pane that the screen would cut is kept whole on it beside its tab, above the tab at the screen's bottom. The
    /// window manager would otherwise keep it on the screen by a place of its own, which the pane would fight and
    /// then give up, or leave it cut.
    void aPaneStaysWholeOnTheScreenBesideItsTab()
    {
        const Window window;
        auto *document = window.add<ZDrovArdoSubPage>(ZDrovPage::pageArdo, qint64(8));
        document->setIsNewCreate(true);
        ZDrovTab *tab = document->getTab();
        ZDrovDocTabStatusPane pane(window.window.get());
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        const QString longTitle = QString("A title long enough to take a few lines in the pane ").repeated(3);
        struct Place
        {
            const char *where;
            QPoint window;
            bool above;
            bool sideways;
        };
        const std::initializer_list<Place> places{
            {"away from the edges", {100, 100}, false, false},
            {"near the right edge", {screen.right() - 350, 100}, false, true},
            {"partly off the left edge", {-200, 100}, false, true},
            {"at the bottom", {100, screen.bottom() - 80}, true, false},
            {"at the bottom right corner", {screen.right() - 150, screen.bottom() - 60}, true, true},
        };
        for (const Place &place : places) {
            // The window manager may keep the window a pixel or two from where it was asked to be.
            window.window->move(place.window);
            QTest::qWait(WindowManagerMs);
            QTRY_COMPARE(os::windowGeometry(window.window->winId()).topLeft(), window.window->geometry().topLeft());
            window.window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(window.window.get(), test::Patience));
            // A change of content moves a pane above its tab as it resizes it, each time: none of it is the window
            // system's doing.
            for (int change = 0; change <= ZPopupPlacement::MaxReplacements + 1; ++change) {
                if (change == 0) {
                    pane.anchorAt(tab);
                    pane.nondelayShow();
                } else {
                    pane.filePane()->setNewFile(change % 2 ? longTitle : QString("Title"));
                }
                // The next change comes before the window system has answered the last, as a busy one may: the
                // pane then still comes to stand where it belongs.
                QTest::qWait(change == 0 ? WindowManagerMs : 50);
                QRect onScreen;
                const QRect under(tab->mapToGlobal(QPoint()), tab->size());
                const auto standsBeside = [&] {
                    onScreen = os::windowGeometry(pane.winId());
                    const QRect box = onScreen - (QMargins() + Margin);
                    const bool beside = place.above ? box.bottom() + 1 == under.top() - ZDrovTabStatusPane::GapBelowTab
                                                    : box.top() == under.bottom() + 1 + ZDrovTabStatusPane::GapBelowTab;
                    const bool along = place.sideways ? box.left() <= under.right() && box.right() >= under.left()
                                                      : box.left() == under.left();
                    // Its height is what its text needs, neither cut nor with a gap.
                    const bool fits = onScreen.height() == pane.heightForWidth(pane.width());
                    return pane.isVisible() && onScreen == pane.geometry() && fits && screen.contains(onScreen)
                           && beside && along && !box.intersects(under);
                };
                QVERIFY2(QTest::qWaitFor(standsBeside, test::Patience),
                         qPrintable(QString("%1, change %2: the pane %3 at %4 on the screen and believes itself at "
                                            "%5, the tab at %6,%7, its text needs %8")
                                        .arg(place.where)
                                        .arg(change)
                                        .arg(pane.isVisible() ? "stands" : "is hidden")
                                        .arg(describe(onScreen))
                                        .arg(describe(pane.geometry()))
                                        .arg(under.x())
                                        .arg(under.y())
                                        .arg(pane.heightForWidth(pane.width()))));
            }
            pane.hide();
            QTRY_VERIFY(!os::isWindowVisible(pane.winId()));
        }
    }

    void theDocumentPaneHearsOnlyTheDocumentItShows()
    {
        const Window window;
        auto *first = window.add<ZDrovArdoSubPage>(ZDrovPage::pageArdo, qint64(1));
        auto *second = window.add<ZDrovArdoSubPage>(ZDrovPage::pageArdo, qint64(2));
        first->setIsNewCreate(true);
        second->setIsNewCreate(true);
        ZDrovDocTabStatusPane pane(window.window.get());
        QCOMPARE(pane.width(), 364 + 2 * Margin);
        for (ZDrovArdoSubPage *shown : {first, first, second, second}) {
            pane.showForTab(shown->getTab());
            pane.nondelayShow();
            QVERIFY(pane.isVisible());
        }
        const auto info = &ZDrovArdoSubPage::docInfoUpdated;
        const auto slot = &ZDrovTabFilePane::onQueryDocInfoUpdated;
        QVERIFY(!wasConnected(first, info, pane.filePane(), slot));
        QVERIFY(wasConnected(second, info, pane.filePane(), slot));
        QVERIFY(!wasConnected(second, info, pane.filePane(), slot));
        const auto changed = &ZDrovTabFilePane::contentChanged;
        QVERIFY(wasConnected(pane.filePane(), changed, &pane, &PaneSlots::onContentChanged));
        QVERIFY(!wasConnected(pane.filePane(), changed, &pane, &PaneSlots::onContentChanged));
        // Nothing was saved.
        QVERIFY(!pane.isAfterSaveMode());
    }

    void aSavedLocalDocumentMakesThePaneHideByItself()
    {
        const QTemporaryDir folder;
        const QString path = folder.filePath("Notes.docx");
        test::writeFile(path, "words");
        const Window window;
        auto *document = window.add<ZDrovArdoSubPage>(ZDrovPage::pageArdo, qint64(3));
        document->setDocPath(path, false);
        ZDrovDocTabStatusPane pane(window.window.get());
        pane.showForTab(document->getTab());
        pane.nondelayShow();
        QVERIFY(pane.isVisible() && pane.isAfterSaveMode());
        QTRY_VERIFY_WITH_TIMEOUT(!pane.isVisible(), ZDrovDocTabStatusPane::AfterSaveShowMs + test::Patience);

        // It stays so for a later, new document, and shows only while a window of the application is active.
        auto *fresh = window.add<ZDrovArdoSubPage>(ZDrovPage::pageArdo, qint64(4));
        fresh->setIsNewCreate(true);
        pane.showForTab(fresh->getTab());
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        window.window->hide();
        QApplication::setActiveWindow(nullptr);
        pane.nondelayShow();
        QVERIFY(pane.isAfterSaveMode() && !pane.isVisible());
        window.window->show();
    }

    void theDocumentPaneShowsTheCloudStateOfTheDocumentItShows()
    {
        const QTemporaryDir folder;
        const QString path = folder.filePath("Plan.docx");
        test::writeFile(path, "words");
        const Window window;
        auto *document = window.add<ZDrovArdoSubPage>(ZDrovPage::pageArdo, qint64(6));
        document->setDocPath(path, false);
        emit drovApp->processHost()->cloudFileStateChanged(
            path, {{"fileId", "9"}, {"fileState", "1"}, {"uploadPercent", "40"}, {"fileSize", "5"}});
        ZDrovDocTabStatusPane pane(window.window.get());
        pane.showForTab(document->getTab());
        pane.nondelayShow();
        QVERIFY(pane.isVisible() && !pane.isAfterSaveMode());
        const auto lines = [&pane] {
            QStringList texts;
            const auto *group = pane.filePane()->findChild<ZDrovTipGroup *>();
            for (const ZLiteTipLabel *line : group->tipLabels().mid(0, group->usedCount()))
                texts << line->text();
            return texts.join('|');
        };
        QVERIFY2(lines().contains("Syncing cloud documents"), qPrintable(lines()));

        // A measured size is shown only for the document that the pane still shows.
        const QMap<QString, QString> saved{{"fileId", "9"}, {"fileState", "2"}, {"lastModify", "1700000000"}};
        pane.onItemFileSizeCalculateFinished(folder.filePath("Other.docx"), saved);
        QVERIFY(lines().contains("Syncing cloud documents"));
        pane.onItemFileSizeCalculateFinished(path, saved);
        QVERIFY2(lines().contains("Recent save:"), qPrintable(lines()));

        // A file too large to upload is measured first, and its record shown then.
        const QString large = folder.filePath("Large.docx");
        test::writeFile(large, "many words");
        auto *measured = window.add<ZDrovArdoSubPage>(ZDrovPage::pageArdo, qint64(7));
        measured->setDocPath(large, false);
        emit drovApp->processHost()->cloudFileStateChanged(large,
                                                           {{"fileId", "10"}, {"fileState", "3"}, {"errorCode", "19"}});
        pane.showForTab(measured->getTab());
        pane.nondelayShow();
        QVERIFY2(lines().contains("Recent save:"), qPrintable(lines()));
        EVENTUALLY(lines().contains("Upload failed"));
    }

    void webAppFormsCarryEachValueWholeAndNoLoginKey()
    {
        ZLumoIpcLoginCache login;
        login.isLogined = true;
        login.userID = "7";
        login.ardoKey = "secret-key";
        drovApp->cloudService()->setLoginInfo(login);

        const QString name = "Notes & co=1 %26 #top 100%+";
        const QString address = ZDrovWebAppTabStatusPane::formAddress("/feedback/front", name);
        QVERIFY2(address.startsWith("https://qa.test/feedback/front?product_name="), qPrintable(address));
        const QUrlQuery query(QUrl(address).query(QUrl::FullyEncoded));
        QCOMPARE(query.queryItems().size(), 5);
        QVERIFY(ZDrovWebAppTabStatusPane::formAddress("/feedback/front", {}).contains("?product_name=&app_type="));
        QCOMPARE(query.queryItemValue("product_name", QUrl::FullyDecoded), name);
        QCOMPARE(query.queryItemValue("app_type"), "client");
        QCOMPARE(query.queryItemValue("app_name", QUrl::FullyDecoded), QCoreApplication::applicationName());
        QVERIFY(!address.contains("ardoid") && !address.contains("secret-key"));
        QVERIFY(ZDrovWebAppTabStatusPane::formAddress("/report/front", name)
                    .startsWith("https://qa.test/report/front?product_name="));
        drovApp->cloudService()->setLoginInfo({});
    }

    void webAppButtonsOpenTheFormOrReloadAndHide()
    {
        const Window window;
        ZDrovTab *app = window.add<ZDrovBrowserSubPage>(ZDrovPage::pageWebApp)->getTab();
        ZDrovWebAppTabStatusPane pane(nullptr);
        QCOMPARE(pane.width(), 250 + 2 * Margin);
        pane.showForTab(app);
        pane.nondelayShow();
        QVERIFY(pane.isVisible());
        QTest::mouseClick(pane.content()->feedbackButton(), Qt::LeftButton);
        QVERIFY(!pane.isVisible());
        const QVector<test::SentCall> opened = test::callsTo(m_calls, "openVipAutoLoginUrl");
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened[0].record.toStringList().size(), 1);
        QVERIFY2(opened[0].record.toStringList().value(0).startsWith("https://qa.test/feedback/front?product_name="),
                 qPrintable(opened[0].record.toString() + opened[0].record.typeName()));

        // A page that is no web page is only let go.
        pane.showForTab(window.add<ZDrovSubPage>(ZDrovPage::pageWebApp)->getTab());
        pane.nondelayShow();
        QTest::mouseClick(pane.content()->refreshButton(), Qt::LeftButton);
        QVERIFY(!pane.isVisible());
        pane.nondelayShow();
        QTest::mouseClick(pane.content()->reportButton(), Qt::LeftButton);
        QVERIFY(pane.isVisible());
        QCOMPARE(test::callsTo(m_calls, "openVipAutoLoginUrl").size(), 1);

        // Not shown while no window of the application is active.
        pane.hide();
        window.window->hide();
        QApplication::setActiveWindow(nullptr);
        pane.nondelayShow();
        QVERIFY(!pane.isVisible());
        window.window->show();
    }

    void aWebAppButtonShadesUnderThePointer()
    {
        QWidget window;
        window.resize(200, 100);
        auto *button = new ZDrovWebAppButtonWidget("refresh page", &window);
        button->setGeometry(0, 0, 200, 27);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QImage plain = button->grab().toImage();
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(button, &enter);
        QVERIFY(button->isHovered());
        const QImage hovered = button->grab().toImage();
        QTest::mousePress(button, Qt::LeftButton);
        QVERIFY(button->isPressed());
        const QImage pressed = button->grab().toImage();
        QTest::mouseRelease(button, Qt::LeftButton);
        QVERIFY(plain != hovered && hovered != pressed && !button->isPressed());
    }

    void pointingAtATabShowsThePaneOfItsKind()
    {
        // The manager takes its mode from the change notices that reach it.
        ZDrovTipsManage::instance();
        QVERIFY(test::deliverRemoteGroup(29716, {{"useNewDetalPane", false}}));
        const Window window;
        auto *document = window.add<ZDrovArdoSubPage>(ZDrovPage::pageArdo, qint64(8));
        document->setIsNewCreate(true);
        ZDrovTab *tab = document->getTab();
        QVERIFY(restPointerOn(tab));
        const auto *pane = window.window->findChild<ZDrovDocTabStatusPane *>();
        QVERIFY(pane && !pane->isVisible());
        EVENTUALLY(pane->isVisible());
        BECOMES(pane->pos(), belowTab(tab));
        test::movePointer({0, 0});
        EVENTUALLY(!pane->isVisible());

        // A web app's tab gets the pane of its buttons, made without a parent.
        ZDrovTab *app = window.add<ZDrovBrowserSubPage>(ZDrovPage::pageWebApp)->getTab();
        QVERIFY(restPointerOn(app));
        const auto isAppPane = [](QWidget *widget) { return qobject_cast<ZDrovWebAppTabStatusPane *>(widget); };
        const QWidgetList shown = QApplication::topLevelWidgets();
        const auto found = std::find_if(shown.begin(), shown.end(), isAppPane);
        QVERIFY(found != shown.end());
        EVENTUALLY((*found)->isVisible());
        BECOMES((*found)->pos(), belowTab(app));
    }

    // A screen reader hears a tab described by what the pane of its kind tells: a diagram's name and source, a web
    // app's commands, a document never saved that it is not.
    void aTabIsDescribedByWhatItsPaneTells()
    {
        const Window window;
        const ZDrovTab *diagram = window.add<DiagramSubPage>(ZDrovPage::pageProcesson_Flow)->getTab();
        QCOMPARE(diagram->accessibleDescriptionNow(), QString("Order flow, Team space / Flows"));
        const ZDrovTab *app = window.add<ZDrovBrowserSubPage>(ZDrovPage::pageWebApp)->getTab();
        QCOMPARE(app->accessibleDescriptionNow(), QString("Refresh Page, Send Feedback, Report"));
        auto *document = window.add<ZDrovArdoSubPage>(ZDrovPage::pageArdo, qint64(9));
        document->setIsNewCreate(true);
        QCOMPARE(document->getTab()->accessibleDescriptionNow(), QString("Not saved"));
    }

    void aPanesControlsFollowItsTabInTheOrderOfTab_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QStringList>("controls");
        QTest::newRow("a diagram's source") << int(ZDrovPage::pageProcesson_Flow) << QStringList{"Team space / Flows"};
        QTest::newRow("a web app's buttons")
            << int(ZDrovPage::pageWebApp) << QStringList{"Refresh Page", "Send Feedback", "Report"};
    }

    // Must show: the keys that reach a tab reach the links and buttons of its pane after it, each heard as they come;
    // Shift+Tab before the first goes back to the tab, Tab after the last on to what follows the tab, Escape in the
    // pane takes it and leaves the keys on the tab, and the pane stays while they are in it.
    void aPanesControlsFollowItsTabInTheOrderOfTab()
    {
        QFETCH(int, type);
        QFETCH(QStringList, controls);
        ZDrovTipsManage::instance();
        QVERIFY(test::deliverRemoteGroup(29716, {{"useNewDetalPane", false}}));
        const Window window;
        ZDrovTab *tab = type == ZDrovPage::pageWebApp
                            ? window.add<ZDrovBrowserSubPage>(ZDrovPage::pageWebApp)->getTab()
                            : window.add<DiagramSubPage>(ZDrovPage::WidgetType(type))->getTab();
        // A control after the tab, for Tab to go on to.
        window.add<DiagramSubPage>(ZDrovPage::pageProcesson_Mind);
        // The page that came to the front takes the keys once it is shown.
        EVENTUALLY(QApplication::focusWidget() && !qobject_cast<ZDrovTab *>(QApplication::focusWidget()));
        const auto shownPane = [tab]() -> ZDrovTabStatusPane * {
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                auto *pane = qobject_cast<ZDrovTabStatusPane *>(widget);
                if (pane && pane->isVisible() && pane->tab() == tab)
                    return pane;
            }
            return nullptr;
        };
        const HeardFocus heard;
        // As the keys reach the header's controls.
        window.window->enableFocusNavigation(true);
        tab->setFocus(Qt::TabFocusReason);
        EVENTUALLY(shownPane());
        ZDrovTabStatusPane *pane = shownPane();
        const QImage ringed = tab->grab().toImage();

        for (const QString &control : controls) {
            test::pressKeys("Tab");
            EVENTUALLY(ZReminderTip::hasKeys(pane));
            BECOMES(heard.last(), control);
        }
        QVERIFY(tab->hasFocus() && pane->isVisible());
        // Only the pane's control that has the keys shows a ring.
        QVERIFY(tab->grab().toImage() != ringed);
        // The pointer is nowhere near; the keys keep it.
        pane->delayHide();
        QTest::qWait(3 * ZDelayShowWidget::DefaultHideDelayMs);
        QVERIFY(pane->isVisible());
        for (int back = controls.size() - 2; back >= 0; --back) {
            test::pressKeys("shift+Tab");
            BECOMES(heard.last(), controls.at(back));
        }
        test::pressKeys("shift+Tab");
        BECOMES(heard.last(), tab->accessibleName());
        QVERIFY(tab->hasFocus() && pane->isVisible());
        BECOMES(tab->grab().toImage(), ringed);

        test::pressKeys("Tab");
        BECOMES(heard.last(), controls.first());
        test::pressKeys("Escape");
        EVENTUALLY(!pane->isVisible());
        QVERIFY(tab->hasFocus());
        QCOMPARE(heard.last(), tab->accessibleName());

        // Brought back by the keys, it is left for what follows the tab by Tab after its last control.
        test::pressKeys("shift+Tab");
        EVENTUALLY(!tab->hasFocus());
        test::pressKeys("Tab");
        EVENTUALLY(tab->hasFocus());
        EVENTUALLY(shownPane());
        for (int press = 0; press <= controls.size(); ++press)
            test::pressKeys("Tab");
        EVENTUALLY(!tab->hasFocus());
        EVENTUALLY(!pane->isVisible());
        QVERIFY(!controls.contains(heard.last()));
    }

    void theStandalonePaneFollowsThePointerAndTheKeyboard()
    {
        const StandaloneWindow standalone;
        const QPointer<ZDrovMainWindow> &window = standalone.window;
        ZDrovArdoSubPage *document = standalone.document;
        ZDrovStandaloneWindowHeaderbar *header = standalone.header;

        ZDrovTipsManage *tips = ZDrovTipsManage::instance();
        tips->popupDocStandaloneInfoPane(nullptr, 0);
        QVERIFY(!tips->standaloneInfoPane());
        tips->popupDocStandaloneInfoPane(header, ZDrovDocStandaloneInfoPane::PointerMode);
        ZDrovDocStandaloneInfoPane *pane = tips->standaloneInfoPane();
        QVERIFY(pane && pane->isShowPending() && !pane->isVisible());
        EVENTUALLY(pane->isVisible());
        const QPoint corner = header->mapToGlobal(QPoint());
        QCOMPARE(pane->pos(), QPoint(corner.x() + header->width() - pane->width() - Margin,
                                     corner.y() + header->height() - Margin + 2));
        tips->hideDocStandaloneInfoPane();
        QVERIFY(pane->isHidePending());
        QTRY_VERIFY(!pane->isVisible());

        // The information button calls it up while the pointer rests on it.
        const ZDrovInfoStandAloneWindowButton *button = standalone.button;
        QVERIFY(button && button->isVisible());
        QVERIFY(restPointerOn(button));
        QVERIFY(pane->isShowPending());
        EVENTUALLY(pane->isVisible());
        test::movePointer({0, 0});
        EVENTUALLY(!pane->isVisible());

        tips->popupDocStandaloneInfoPane(header, ZDrovDocStandaloneInfoPane::KeyboardMode);
        QVERIFY(pane->isVisible());
        QTest::keyClick(pane, Qt::Key_Escape);
        QVERIFY(!pane->isVisible());
        QVERIFY(header->hasFocus());

        // Reached by the keyboard, the button keeps the focus while the pane shows, and the Escape typed then closes
        // the pane.
        const_cast<ZDrovInfoStandAloneWindowButton *>(button)->setFocus(Qt::TabFocusReason);
        QVERIFY(pane->isVisible() && button->hasFocus());
        test::pressKeys("Escape");
        EVENTUALLY(!pane->isVisible());
        QVERIFY(header->hasFocus());
        const_cast<ZDrovInfoStandAloneWindowButton *>(button)->setFocus(Qt::TabFocusReason);
        QVERIFY(pane->isVisible());
        test::pressKeys("Tab");
        EVENTUALLY(!button->hasFocus());
        QVERIFY(!pane->isVisible());
        tips->popupDocStandaloneInfoPane(header, ZDrovDocStandaloneInfoPane::KeyboardMode);
        tips->hideDocStandaloneInfoPane();
        QVERIFY(!pane->isVisible() && !pane->isHidePending());

        // The destroyTips of a window's close leaves it.
        tips->destroyTips();
        QCOMPARE(tips->standaloneInfoPane(), pane);

        // A document never saved has no folder, so the header asks again later.
        ZDrovDocStandaloneInfoPane &own = *ZDrovDocStandaloneInfoPane::create(header);
        QString name = "unset";
        QString folder = "unset";
        QVERIFY(!own.setSubPage(nullptr, name, folder));
        QCOMPARE(name, "unset");
        QVERIFY(!own.setSubPage(header, name, folder));
        QVERIFY(name != "unset" && folder != "unset");
        // Asked again, it listens to its document and its file pane once.
        QVERIFY(!own.setSubPage(header, name, folder));
        const auto info = &ZDrovArdoSubPage::docInfoUpdated;
        const auto infoSlot = &ZDrovTabFilePane::onQueryDocInfoUpdated;
        QVERIFY(wasConnected(document, info, own.filePane(), infoSlot));
        QVERIFY(!wasConnected(document, info, own.filePane(), infoSlot));
        const auto changed = &ZDrovTabFilePane::contentChanged;
        QVERIFY(wasConnected(own.filePane(), changed, &own, &StandalonePaneSlots::onContentChanged));
        QVERIFY(!wasConnected(own.filePane(), changed, &own, &StandalonePaneSlots::onContentChanged));

        // A window partly off the screen's right edge: the pane stands whole on the screen under the header bar.
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        window->move(screen.right() - header->width() / 2, window->y());
        QTest::qWait(WindowManagerMs);
        QTRY_COMPARE(os::windowGeometry(window->winId()).topLeft(), window->geometry().topLeft());
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window, test::Patience));
        tips->popupDocStandaloneInfoPane(header, ZDrovDocStandaloneInfoPane::KeyboardMode);
        QVERIFY(pane->isVisible());
        QTest::qWait(WindowManagerMs);
        const QRect onScreen = os::windowGeometry(pane->winId());
        QVERIFY(pane->isVisible());
        QCOMPARE(onScreen, pane->geometry());
        QVERIFY(screen.contains(onScreen));
        QCOMPARE(onScreen.y(), header->mapToGlobal(QPoint()).y() + header->height() - Margin + 2);
    }

    // Must show: Tab on the information button of a document's window of its own takes the keys into its pane, to
    // the document's folder, which a screen reader hears; Escape there takes the pane and leaves the keys on the
    // button, which it hears again.
    void theStandalonePanesEscapeLeavesTheKeysOnItsButton()
    {
        const QTemporaryDir folder;
        const QString path = folder.filePath("Notes.docx");
        test::writeFile(path, "words");
        const StandaloneWindow standalone(path);
        ZDrovInfoStandAloneWindowButton *button = standalone.button;
        QVERIFY(button && button->isVisible() && !button->accessibleName().isEmpty());
        const HeardFocus heard;
        standalone.window->enableFocusNavigation(true);
        button->setFocus(Qt::TabFocusReason);
        ZDrovDocStandaloneInfoPane *pane = nullptr;
        EVENTUALLY((pane = ZDrovTipsManage::instance()->standaloneInfoPane()) && pane->isVisible());
        BECOMES(heard.last(), button->accessibleName());

        test::pressKeys("Tab");
        EVENTUALLY(ZReminderTip::hasKeys(pane));
        QVERIFY(button->hasFocus() && pane->isVisible());
        BECOMES(heard.last(), QDir::toNativeSeparators(folder.path()));
        test::pressKeys("Escape");
        EVENTUALLY(!pane->isVisible());
        QVERIFY(button->hasFocus());
        QCOMPARE(heard.last(), button->accessibleName());
    }

    void aClickInAPaneLeavesTheActivationWithItsWindow_data()
    {
        QTest::addColumn<bool>("standalone");
        QTest::newRow("a tab's pane") << false;
        QTest::newRow("a standalone window's pane") << true;
    }

    // Must show: the pop-ups that show without activating keep the activation off themselves whatever the window
    // manager does, and where it hands it to them all the same, give it back and stay.
    void aClickInAPaneLeavesTheActivationWithItsWindow()
    {
        QFETCH(bool, standalone);
        std::optional<Window> tabbed;
        std::optional<StandaloneWindow> separate;
        ZDelayShowWidget *pane = nullptr;
        QWidget *window = nullptr;
        if (standalone) {
            separate.emplace();
            window = separate->window;
            ZDrovTipsManage::instance()->popupDocStandaloneInfoPane(separate->header,
                                                                    ZDrovDocStandaloneInfoPane::PointerMode);
            pane = ZDrovTipsManage::instance()->standaloneInfoPane();
            QVERIFY(pane);
        } else {
            tabbed.emplace();
            window = tabbed->window.get();
            auto *own = new ZDrovProcessonTabStatusPane(nullptr);
            own->setAttribute(Qt::WA_DeleteOnClose);
            own->showForTab(tabbed->add<DiagramSubPage>(ZDrovPage::pageProcesson_Flow)->getTab());
            pane = own;
        }
        const QPointer<ZDelayShowWidget> shown = pane;
        pane->nondelayShow();
        QVERIFY(pane->isVisible() && QTest::qWaitForWindowExposed(pane));
        const QPoint inBox = pane->mapToGlobal(QPoint(Margin + 4, Margin + 4));
        QVERIFY(pane->isActiveWindow() == false && window->isActiveWindow());

        test::click(inBox);
        QTest::qWait(WindowManagerMs);
        QVERIFY(shown && pane->isVisible());
        QVERIFY(window->isActiveWindow());
        QCOMPARE(os::activeWindow(), window->winId());

        // A window manager that hands it the keyboard all the same, as one may under load.
        QVERIFY(os::setFocusWindow(pane->winId()));
        QTest::qWait(WindowManagerMs);
        QVERIFY(shown && pane->isVisible());
        QVERIFY(window->isActiveWindow());
        QVERIFY(os::isSameOrInside(os::focusWindow(), window->winId()));
        if (!standalone)
            pane->close();
    }

private:
    QVector<test::SentCall> m_calls;
};

DROV_APP_TEST_MAIN(TestStatusPanes, test::ShellApplication)
#include "tst_statuspanes.moc"
