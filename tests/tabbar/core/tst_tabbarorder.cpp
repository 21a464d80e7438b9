/*
 * Checks the order of the tabs in a bar with a fixed and a flexible area, and which tab becomes
 * current as others close. init() shows a new main window for each test, and cleanup() deletes it
 * along with the bar. build() and open() add tabs through real pages, and tab() finds them again
 * by name. Most tests then compare order(), which reads both layouts and also reports when the
 * bar's own list disagrees with them. Slides and deletions end later and are awaited; the other
 * checks expect the bar to be in step at once.
 */
#include "docpages/subpage/zdrovardosubpage.h"
#include "dozovov/app/zapplicationevents.h"
#include "dozovov/widgets/zlitebutton.h"
#include "dozovov/widgets/zseparatorline.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/window/zdrovcentralsubpages.h"
#include "mainwindow/zdrovmainwindow.h"
#include "pages/model/zdrovsubpage.h"
#include "support/shell/shellapplication.h"
#include "support/testmain.h"
#include "tabbar/common/tabbarutil.h"
#include "tabbar/core/zdrovtabbar2024_p.h"
#include "tabbar/layout/zdrovscrollarea.h"
#include "tabs/tab/zdrovtab.h"

#include <QAbstractButton>
#include <QRandomGenerator>

namespace {

using Bar = ZDrovTabBar2024;
using Private = ZDrovTabBar2024Private;

class NamedPage : public ZDrovPage
{
public:
    NamedPage(const QString &name, WidgetType type, QWidget *parent)
        : ZDrovPage(parent)
        , m_name(name)
        , m_type(type)
    {
        // Called in the body, when m_name and m_type are already set, so that type() and
        // getPageTitle() can answer if they are asked during it.
        init({});
    }

    WidgetType type() const override { return m_type; }
    QString getPageTitle() const override { return m_name; }

private:
    const QString m_name;
    const WidgetType m_type;
};

QString nameOf(const ZDrovTab *tab)
{
    return tabSubPageType(tab) == ZDrovPage::pageStartPage ? "^" : tab->text();
}

} // namespace

/// Each tab is named by one letter, and "^" is the start tab. An order reads "^A|BC": the fixed area, then the
/// flexible.
class TabBarOrderTest : public QObject
{
    Q_OBJECT

    NamedPage *makePage(const QString &name, ZDrovPage::WidgetType type = ZDrovPage::pageHelp)
    {
        auto *page = new NamedPage(name, type, m_window->centralArea());
        m_window->centralArea()->addPage(page);
        return page;
    }

    void open(ZDrovPage *page, ZDrovTab *opener = nullptr)
    {
        page->newDocument({}, {}, ZDrovPage::ActivateLast, opener ? opener->subPage() : nullptr, {});
    }

    /// Upper-case letters are locked.
    void build(const QString &names)
    {
        for (const QChar name : names) {
            open(makePage(name));
            // The tab has to exist as soon as open() returns. Locking moves it to the end of the
            // fixed area, so "bC" reads "^C|b".
            tab(name)->setLock(name.isUpper());
        }
    }

    ZLiteButton *addButton(int index, Bar::CurrentLayout layout)
    {
        auto *button = new ZLiteButton(m_bar);
        d()->insertWidget(index, button, layout);
        return button;
    }

    ZDrovTab *tab(const QString &name) const
    {
        return d()->findTabIf([&](ZDrovTab *tab) { return nameOf(tab) == name; });
    }

    void close(ZDrovTab *closing)
    {
        // Turns null when the tab is destroyed, which may be after tryClose() has returned; until
        // then the tab could still turn up in a layout.
        const QPointer<ZDrovTab> guard = closing;
        closing->tryClose();
        QTRY_VERIFY(!guard);
    }

    /// Read from the layouts. Says so when the bar's own list, or the separator's place, disagrees with them.
    QString order() const
    {
        // Collects the tabs of the fixed layout and then of the flexible one, which is the order
        // that tabQueue must have. A mismatch becomes part of the returned text, so any comparison
        // with a plain order fails and shows the reason.
        QList<ZDrovTab *> tabs;
        QStringList areas;
        for (const Bar::CurrentLayout layout : {Bar::FixedLayout, Bar::FlexibleLayout}) {
            QString names;
            bool pastSeparator = false;
            for (QWidget *widget : widgetsIn(d()->subLayout(layout))) {
                // Stays set for the rest of this layout, so each tab behind the separator is
                // marked. It starts afresh for the next layout.
                pastSeparator |= widget == d()->fixedLayoutSeparator;
                if (auto *tab = qobject_cast<ZDrovTab *>(widget)) {
                    tabs.append(tab);
                    names += pastSeparator ? "(past the separator)" + nameOf(tab) : nameOf(tab);
                }
            }
            areas.append(names);
        }
        return areas.join('|') + (tabs == d()->tabQueue ? "" : " (the list is out of step)");
    }

    Private *d() const { return Private::get(m_bar); }

    ZDrovMainWindow *m_window = nullptr;
    Bar *m_bar = nullptr;

private slots:
    void initTestCase() { qRegisterMetaType<ZDrovTab *>(); }

    void init()
    {
        m_window = drovApp->newDrovMainWindow();
        m_bar = qobject_cast<Bar *>(m_window->tabBar());
        QVERIFY(m_bar);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
    }

    void cleanup() { delete m_window; }

    void move_data()
    {
        QTest::addColumn<bool>("buttons");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("expected");

        // Positions count tabs alone, from the start tab at 0: A and B are 1 and 2, c to f are 3
        // to 6. Buttons must not shift them, so both passes expect the same orders.
        for (const bool buttons : {false, true}) {
            const auto row = [buttons](const char *name) -> QTestData & {
                return QTest::addRow("%s%s", name, buttons ? ", with buttons" : "") << buttons;
            };
            row("one place right") << 3 << 4 << "^AB|dcef";
            row("two places left") << 6 << 4 << "^AB|cfde";
            // The target 9 is held to the last place, 6.
            row("beyond the end") << 3 << 9 << "^AB|defc";
            row("among the locked") << 1 << 2 << "^BA|cdef";
            // A locked tab keeps to places 1 and 2: a target of 0 becomes 1, and in the next row 3
            // becomes 2.
            row("locked, before the start tab") << 2 << 0 << "^BA|cdef";
            row("locked, towards the others") << 1 << 3 << "^BA|cdef";
            // An unlocked tab gets no further forward than 3, the first place behind the locked
            // ones.
            row("unlocked, towards the locked") << 5 << 2 << "^AB|ecdf";
            row("to its own place") << 4 << 4 << "^AB|cdef";
            row("the start tab") << 0 << 2 << "^AB|cdef";
        }
    }

    void move()
    {
        QFETCH(bool, buttons);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, expected);
        if (buttons) {
            addButton(-1, Bar::FixedLayout);
            addButton(0, Bar::FlexibleLayout);
        }
        build("ABcdef");
        // A row whose expected order is the present one describes a refused move, which must
        // return false and announce nothing.
        const bool changes = expected != order();
        const QSignalSpy moved(m_bar, &Bar::tabMoveFinished);

        QCOMPARE(m_bar->moveTab(from, to), changes);
        QCOMPARE(order(), expected);
        QCOMPARE(moved.size(), int(changes));
    }

    void slidingMoveEndsInStep()
    {
        addButton(0, Bar::FlexibleLayout);
        build("abcd");
        // Given a tab instead of an index, the move slides, so its order is awaited. a goes from 1
        // to 3, which gives "bcad".
        QVERIFY(m_bar->moveTab(tab("a"), 3));
        QTRY_COMPARE(order(), QString("^|bcad"));

        // A removal in mid-slide must still take the right tab.
        QVERIFY(m_bar->moveTab(tab("b"), 4));
        // The slide of b is heading for "cadb"; without c that leaves "adb", and it has to read so
        // at once.
        m_bar->removeTab(tab("c"));
        QCOMPARE(order(), QString("^|adb"));
    }

    void aMoveIsAnnouncedAndEndsWithTheListInStep()
    {
        build("abc");
        QStringList heard;
        const QObject context;
        connect(m_bar, &Bar::tabAboutToBeMoved, &context, [&](ZDrovTab *tab) { heard << "about " + nameOf(tab); });
        connect(m_bar, &Bar::tabMoved, &context, [&](ZDrovTab *) {
            QString names;
            for (const ZDrovTab *tab : d()->tabQueue)
                names += nameOf(tab);
            heard << "moved " + names;
        });

        QVERIFY(m_bar->moveTab(tab("a"), 3));
        QVERIFY(d()->runningAnimations & Private::MoveAnimation);
        // By the time tabMoved is emitted the list already has the new order, although the slide
        // is still running.
        QCOMPARE(heard, QStringList({"about a", "moved ^bca"}));
        QTRY_COMPARE(order(), QString("^|bca"));

        // A tab that has left its area is announced, and stays out.
        heard.clear();
        // Takes b out of its layout behind the list's back. The move is then announced but returns
        // false, and no "moved" follows.
        d()->takeAt(d()->indexInLayout(tab("b")), Bar::FlexibleLayout, false);
        QVERIFY(!m_bar->moveTab(tab("b"), 2));
        QCOMPARE(heard, QStringList{"about b"});
    }

    void aWidgetTakenOutWithAnimationLeavesAtOnce()
    {
        build("A");
        // The test owns the button, because takeAt() hands it back and the bar no longer keeps it
        // in a layout.
        const std::unique_ptr<ZLiteButton> button(addButton(0, Bar::FlexibleLayout));
        QTRY_VERIFY(d()->fixedLayoutSeparator && !d()->fixedLayoutSeparator->isHidden());
        QCOMPARE(d()->takeAt(0, Bar::FlexibleLayout, true), button.get());
        QVERIFY(d()->fixedLayoutSeparator->isHidden());
    }

    void neighboursOfNoTabStartAtTheEnds()
    {
        build("abc");
        tab("b")->hide();
        // Without a tab to start from, the search begins outside the bar: forwards it meets the
        // start tab first, backwards c. Starting from c and skipping hidden tabs it passes over b,
        // and before the start tab there is nothing.
        QCOMPARE(m_bar->nextTab(nullptr, false, {}), m_bar->tabAt(0));
        QCOMPARE(m_bar->previousTab(nullptr, false, {}), tab("c"));
        QCOMPARE(m_bar->previousTab(tab("c"), false, Bar::SkipHidden), tab("a"));
        QCOMPARE(m_bar->previousTab(m_bar->tabAt(0), false, {}), nullptr);
    }

    void lockingMovesBetweenTheAreas()
    {
        build("Abc");
        addButton(-1, Bar::FixedLayout);
        QTRY_VERIFY(tab("c")->isVisible());

        tab("c")->setLock(true);
        QCOMPARE(order(), QString("^Ac|b"));
        QVERIFY(tab("c")->isVisible());
        QVERIFY(tab("c")->subPage()->isRelativeTabLocked());

        // A newly locked tab joins the end of the fixed area, but an unlocked one goes to the
        // front of the flexible area.
        tab("A")->setLock(false);
        QCOMPARE(order(), QString("^c|Ab"));
        // The fixed area shows both the start tab and c, yet this count is 1, so it is not the
        // number of tabs in that area.
        QCOMPARE(m_bar->fixedTabCount(), 1);
        QCOMPARE(m_bar->flexibleTabCount(), 2);
    }

    void anySequenceMatchesAPlainList()
    {
        addButton(-1, Bar::FixedLayout);
        addButton(0, Bar::FlexibleLayout);
        // The constant seed makes each run take the same steps, so a failure can be repeated.
        QRandomGenerator random(5);
        QString areas[2];
        char16_t nextName = u'\u0430';

        for (int step = 0; step < 150; ++step) {
            const bool locked = random.bounded(3) == 0;
            QString &area = areas[locked ? 0 : 1];
            // The bar index of the area's first tab: 1 behind the start tab, or behind the locked
            // tabs as well. With "AB" locked the flexible area begins at 3.
            const int first = locked ? 1 : 1 + areas[0].size();
            const int at = area.isEmpty() ? -1 : random.bounded(area.size());
            // An empty area has nothing to lock, move or close, so a tab is opened instead.
            const int action = at < 0 ? 0 : random.bounded(4);
            if (action == 0) {
                areas[1] += QChar(nextName);
                open(makePage(QChar(nextName++)));
            } else {
                const QChar name = area.at(at);
                area.remove(at, 1);
                if (action == 1) {
                    // Mirrors the bar's rule: an unlocked tab goes to the front of the flexible
                    // area, a locked one to the end of the fixed area.
                    areas[locked ? 1 : 0].insert(locked ? 0 : areas[0].size(), name);
                    tab(name)->setLock(!locked);
                } else if (action == 2) {
                    // The name has already been taken out, so there is one more place than
                    // letters, and the place counts without the moved tab. With "AB|cde", d moved
                    // to the front goes from 4 to 3.
                    const int to = random.bounded(area.size() + 1);
                    area.insert(to, name);
                    m_bar->moveTab(first + at, first + to);
                } else {
                    close(tab(name));
                }
            }
            QCOMPARE(order(), '^' + areas[0] + '|' + areas[1]);
        }
    }

    void newTabFollowsItsOpenerWithinTheArea()
    {
        addButton(0, Bar::FlexibleLayout);
        // The opener is in the fixed area and the new tab is not locked, so it goes to the front
        // of the flexible area.
        open(makePage("a"), tab("^"));
        QCOMPARE(order(), QString("^|a"));

        build("bC");
        open(makePage("d"), tab("a"));
        QCOMPARE(order(), QString("^C|adb"));

        for (const auto &[name, position] : {std::pair{"e", 1}, {"f", 40}}) {
            NamedPage *page = makePage(name, ZDrovPage::pageBrowser);
            // Set before the page is opened, as the place is chosen then. Place 1 puts e behind a,
            // and 40 is held to the end, which gives "aedbf"; g then goes in front because of its
            // page type.
            page->setProperty("tabPos", position);
            open(page);
        }
        open(makePage("g", ZDrovPage::pagePlexa));
        QCOMPARE(order(), QString("^C|gaedbf"));
    }

    // A place among the tabs counts the area's other widgets before them; the education app's page goes first.
    void aPlaceAmongTheTabsIsAPlaceInTheLayout()
    {
        addButton(0, Bar::FlexibleLayout);
        addButton(0, Bar::FlexibleLayout);
        build("abcd");
        // The two buttons stand before the tabs, so place 3 is 2 + 3 = 5 in the layout. In the
        // whole bar the start tab comes first, which makes it 1 + 3 = 4.
        const ItemLocation last = d()->tabLocationFor(tab("d"), tab("d")->subPage(), 3);
        QCOMPARE(QList<int>({last.layout, last.relativeIndex, last.globalIndex}),
                 QList<int>({Bar::FlexibleLayout, 5, 4}));
        const ItemLocation second = d()->tabLocationFor(tab("d"), tab("d")->subPage(), 1);
        QCOMPARE(QList<int>({second.relativeIndex, second.globalIndex}), QList<int>({3, 2}));

        NamedPage *education = makePage("e", ZDrovPage::pageWebApp);
        education->setProperty("webAppId", "eduworkbench");
        open(education);
        QCOMPARE(order(), QString("^|eabcd"));
    }

    void lockedSubPageStaysBetweenStartTabAndSeparator()
    {
        build("Abcd");
        for (const auto &[name, index] : {std::pair{"E", 0}, {"F", 30}}) {
            NamedPage *page = makePage(name);
            // Created without being opened, so that it can be marked as locked before it is
            // inserted. The mark outweighs the layout passed to insertPage(); 0 is held behind the
            // start tab and 30 before the separator.
            ZDrovSubPage *subPage = page->createSubPage(page->subPages());
            subPage->setWindowTitle(name);
            subPage->setRelativeTabLocked(true);
            QVERIFY(m_bar->insertPage(index, subPage, Bar::FlexibleLayout));
        }
        QCOMPARE(order(), QString("^EAF|bcd"));
    }

    // An area lists only its tabs; a place in it counts every widget of its layout, both ways.
    void areaListsOnlyItsTabs()
    {
        addButton(0, Bar::FlexibleLayout);
        build("Abc");
        QCOMPARE(m_bar->tabsOf(Bar::FlexibleLayout), (QList{tab("b"), tab("c")}));
        QCOMPARE(m_bar->relativeIndexOf(tab("b")), 1);
        QCOMPARE(m_bar->tabAt(1, Bar::FlexibleLayout), tab("b"));
        QCOMPARE(m_bar->tabAt(2, Bar::FlexibleLayout), tab("c"));
        QCOMPARE(m_bar->tabAt(m_bar->relativeIndexOf(tab("A")), Bar::FixedLayout), tab("A"));
        // Place 0 holds the button, which is no tab, and 3 is past the end. Negative places count
        // from the end: -1 is c, and -3 is the button again.
        QVERIFY(!m_bar->tabAt(0, Bar::FlexibleLayout));
        QVERIFY(!m_bar->tabAt(3, Bar::FlexibleLayout));
        QCOMPARE(m_bar->tabAt(-1, Bar::FlexibleLayout), tab("c"));
        QVERIFY(!m_bar->tabAt(-3, Bar::FlexibleLayout));
    }

    void closingShowsTheVisibleNeighbour()
    {
        build("abcd");
        QTRY_VERIFY(tab("d")->isVisible());
        tab("c")->subPage()->setVisible(false);
        tab("b")->activate();
        QTRY_COMPARE(m_bar->currentTab(), tab("b"));

        // The neighbour on the right comes first, but c is hidden, so d is next. When d goes,
        // nothing is left on its right, and the search to the left passes over c to a.
        close(tab("b"));
        QCOMPARE(m_bar->currentTab(), tab("d"));
        close(tab("d"));
        QCOMPARE(m_bar->currentTab(), tab("a"));
        QCOMPARE(order(), QString("^|ac"));
    }

    // Tabs opened from one tab in the background follow it in order, and closing one of them hands over to the
    // nearest of the others, then to the tab that they were opened from.
    void tabsOpenedFromATabHandOverWithinTheirGroup()
    {
        build("ab");
        for (const QString name : {"c", "d"})
            makePage(name)->newDocument({}, {}, ZDrovPage::ActivateNone, tab("a")->subPage(), {});
        QCOMPARE(order(), QString("^|acdb"));

        tab("d")->activate();
        QTRY_COMPARE(m_bar->currentTab(), tab("d"));
        close(tab("d"));
        QCOMPARE(m_bar->currentTab(), tab("c"));
        close(tab("c"));
        QCOMPARE(m_bar->currentTab(), tab("a"));
        close(tab("a"));
        QCOMPARE(m_bar->currentTab(), tab("b"));

        // A tab opened from elsewhere starts the groups afresh.
        build("e");
        makePage("f")->newDocument({}, {}, ZDrovPage::ActivateNone, tab("b")->subPage(), {});
        // Opened without an opener, g clears the group of b and f. Closing f then leads to its
        // right neighbour e and not back to b.
        open(makePage("g"));
        tab("f")->activate();
        QTRY_COMPARE(m_bar->currentTab(), tab("f"));
        close(tab("f"));
        QCOMPARE(m_bar->currentTab(), tab("e"));
    }

    void hiddenSubPageBecomesCurrentOnceVisible()
    {
        build("ab");
        ZDrovSubPage *hidden = tab("a")->subPage();
        hidden->setVisible(false);
        // An activation that arrives while the sub page is hidden is remembered, not dropped:
        // showing the page later is enough to make it current.
        hidden->emitActivated(true);
        QCOMPARE(m_bar->currentTab(), tab("b"));

        hidden->setVisible(true);
        QCOMPARE(m_bar->currentTab(), tab("a"));
        QCOMPARE(m_bar->previousCurrentTab(), tab("b"));
    }

    void onlyAWaitingDocumentTabIsTakenOver()
    {
        // Calls the slot by name and returns only whether the call could be made. Whether the tab
        // was granted anything has to be checked separately.
        const auto allowReAttach = [this](qint64 id) {
            return QMetaObject::invokeMethod(m_bar, "onChangeTabReattachEnableRequested", Q_ARG(qint64, 0),
                                             Q_ARG(qint64, id), Q_ARG(QString, {}));
        };
        QVERIFY(allowReAttach(0));
        // Nor does the start tab, which shows no document.
        QVERIFY(!m_bar->tabAt(0)->isAllowReAttachSubwindow());

        // A document that has no id yet answers to none.
        ZDrovPage *page = makePage("d", ZDrovPage::pageArdo);
        auto *document = new ZDrovArdoSubPage(page->subPages(), 0);
        page->subPages()->addSubPage(document);
        m_window->centralArea()->subPages()->addSubPage(document, ZDrovPage::ActivateNone, nullptr);
        ZDrovTab *documentTab = m_bar->findTab(document);
        QVERIFY(documentTab);
        QVERIFY(allowReAttach(0));
        QVERIFY(!documentTab->isAllowReAttachSubwindow());
        document->setID(7);
        QVERIFY(allowReAttach(7));
        QVERIFY(documentTab->isAllowReAttachSubwindow());
        m_bar->removeTab(documentTab);

        build("ab");
        QCOMPARE(order(), QString("^|ab"));

        // The next page to be opened moves into this tab instead of getting one of its own, so the
        // tab object and its place stay while its name changes from a to c.
        ZDrovTab *waiting = tab("a");
        waiting->setAllowReAttachSubwindow(true);
        open(makePage("c"));
        QCOMPARE(order(), QString("^|cb"));
        QCOMPARE(tab("c"), waiting);
    }

    void refusedTabLeavesNothingBehind()
    {
        NamedPage *page = makePage("a", ZDrovPage::invalidWidgetType);
        ZDrovSubPage *subPage = page->createSubPage(page->subPages());
        const QSignalSpy added(m_bar, &Bar::tabAddFinished);

        QVERIFY(!m_bar->addPage(-1, subPage));
        QVERIFY(added.isEmpty());
        QVERIFY(d()->insertingTabs.isEmpty());
        QVERIFY(!subPage->getTab());
        // The start tab is the only one left; a refused tab must not linger as a hidden child of
        // the bar.
        QCOMPARE(m_bar->findChildren<ZDrovTab *>().size(), 1);
    }

    void destroyedWidgetsAreForgotten()
    {
        ZLiteButton *button = addButton(0, Bar::FlexibleLayout);
        build("abc");
        // Deleted directly, without the bar being asked to remove it, and possibly while it is
        // still being inserted.
        delete tab("b");
        delete button;

        QCOMPARE(order(), QString("^|ac"));
        QCOMPARE(d()->countNonTabWidgets(Bar::FlexibleLayout), 0);
        QTRY_VERIFY(d()->insertingTabs.isEmpty());
    }

    void widthsAreHeldUntilThePointerLeaves()
    {
        // Enough tabs to squeeze them below their natural width, and few enough that all of them stay in view: a
        // tab that the bar has scrolled away cannot be under the pointer.
        m_window->setGeometry(0, 0, 1260, 700);
        build("abcdefgh");
        QTRY_VERIFY(d()->insertingTabs.isEmpty());
        QTRY_COMPARE(d()->flexibleTabsArea->horizontalScrollBar()->maximum(), 0);
        QCoreApplication::processEvents();
        const int width = tab("b")->width();
        // Only tabs that are squeezed have room to grow, so the last check of this test depends on
        // it.
        QVERIFY(width < tab("b")->sizeHint().width());
        QCursor::setPos(globalRect(tab("e")).center());
        QTRY_VERIFY(tab("e")->underMouse());

        // Each closing brings the next tab under the resting pointer. click() triggers the button
        // without moving the pointer.
        for (const char *name : {"e", "f", "g"}) {
            const QPointer<ZDrovTab> closing = tab(name);
            closing->closeBtn()->click();
            QTRY_VERIFY(!closing);
            QVERIFY(m_bar->isResizingDelayed());
            QCOMPARE(tab("b")->width(), width);
        }

        QCursor::setPos(globalRect(m_window).center());
        QTRY_VERIFY(!m_bar->isResizingDelayed());
        QTRY_VERIFY(tab("b")->width() > width);
    }

    void currentTabOfAHundredIsInView()
    {
        for (int number = 0; number < 100; ++number)
            open(makePage(QString::number(number)));
        QTRY_VERIFY(d()->insertingTabs.isEmpty());

        const auto inView = [this](const char *name) {
            return globalRect(d()->flexibleTabsArea).contains(globalRect(tab(name)).center());
        };
        QTRY_VERIFY(inView("99"));
        // Shows that activating the first tab really has to scroll the area.
        QVERIFY(!inView("0"));
        tab("0")->activate();
        QTRY_VERIFY(inView("0"));
    }

    void emptyPartsActAsTheCaption()
    {
        for (const bool disabled : {false, true}) {
            m_bar->setDisableNCHitTest(disabled);
            // A new event for each pass, so that the result of the first is not read again in the
            // second.
            ZNcHitTestEvent hit({});
            QCoreApplication::sendEvent(m_bar, &hit);
            QCOMPARE(hit.result == ZNcHitTestEvent::Caption, !disabled);
        }
    }
};

DROV_APP_TEST_MAIN(TabBarOrderTest, test::ShellApplication)
#include "tst_tabbarorder.moc"
