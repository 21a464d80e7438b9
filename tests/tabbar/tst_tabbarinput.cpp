/*
 * Drives the tab bar of a real window with pointer and key events and compares what is drawn with
 * a short text such as "^|a[b]c". Each case opens tabs in a fresh window, acts through click(),
 * pointAtCloseButton(), chooseFromMenu() or the keyboard, and then waits for the expected text or
 * tab. The helpers that aim at a tab call settle() first, because a place read while tabs still
 * move would be out of date when the click arrives. The private part of the bar is read for
 * animations, held widths and the two areas.
 */
#include "support/desktop.h"
#include "support/eventually.h"
#include "support/shell/shellapplication.h"
#include "support/shell/tabbedwindow.h"
#include "support/testmain.h"
#include "tabbar/common/tabbarutil.h"
#include "tabbar/core/zdrovtabbar2024_p.h"
#include "tabbar/layout/zdrovscrollarea.h"
#include "tabbar/layout/zdrovtabsview.h"
#include "tabs/buttons/zdrovnewtabbutton.h"
#include "tabs/tab/zdrovtab.h"
#include "tabs/tab/zdrovtabdelegateclosebutton.h"

#include <QMenu>
#include <QRandomGenerator>
#include <QScrollBar>

#include <optional>

namespace {

using Bar = ZDrovTabBar2024;
using Private = ZDrovTabBar2024Private;

// A screen position that has to lie inside the window and below the bar. The case that holds
// widths puts its window at 0, 100 with a size of 1260 by 600, which keeps this point within it.
constexpr QPoint OnThePage(600, 500);

/// \a name is that of an action, or of a choice within a row. Nothing when the item is disabled.
std::optional<QPoint> centerOfItem(const QMenu *menu, const QString &name)
{
    // A matching action ends the search, even when it is disabled. Child widgets are looked at
    // only when no action has the name, since several choices can share the row of one action.
    if (auto *action = menu->findChild<QAction *>(name)) {
        if (!action->isEnabled())
            return {};
        return menu->mapToGlobal(menu->actionGeometry(action).center());
    }
    for (const QWidget *choice : menu->findChildren<QWidget *>()) {
        if (choice->property("qtspyName") == name)
            return choice->isEnabled() ? std::optional(globalRect(choice).center()) : std::nullopt;
    }
    qFatal("The menu has no such item");
}

} // namespace

/// The bar under a real pointer and keyboard. Each tab is named by one letter, and "^" is the start tab. What is on the
/// screen reads "^a|[b]c": the fixed area, then the flexible one, with the current tab in brackets.
class TabBarInputTest : public QObject
{
    Q_OBJECT

    Private *d() const { return Private::get(m_bar); }
    // Null when no tab has this text. The cases use that to wait until a closed tab is gone.
    ZDrovTab *tab(const QString &name) const
    {
        return d()->findTabIf([&](ZDrovTab *tab) { return tab->text() == name; });
    }

    void open(const QString &names)
    {
        for (const QChar name : names)
            m_window->addTab(name);
        settle();
    }

    // Names each tab by the number of tabs before it, the start tab included: in a fresh window
    // the first two are "1" and "2".
    void open(int count)
    {
        while (count-- > 0)
            m_window->addTab(QString::number(m_bar->count()));
        settle();
    }

    /// Waits until nothing in the bar moves any more, nor will: widths held after a close while the pointer has gone
    /// elsewhere are let go at the hold's next tick, and the tabs then grow.
    void settle() const
    {
        constexpr int StillMs = 60;
        QList<QRect> places;
        // Two looks in a row have to agree. The first one compares with an empty list, so with a
        // tab on screen it cannot pass, and at least two rounds of the wait are needed.
        const auto isStill = [&] {
            QTest::qWait(StillMs);
            const QList<QRect> before = std::exchange(places, {});
            for (const ZDrovTab *shown : tabsOnScreen())
                places << globalRect(shown);
            // Held widths count as settled while the pointer rests over the last tabs. Once it has
            // left them the hold is about to end, and a growth that has not begun yet would be
            // missed.
            const bool holdEnds = d()->tabWidthsHold.isHeld() && !d()->isPointerOverLastTabs();
            return places == before && !d()->runningAnimations && d()->insertingTabs.isEmpty() && !holdEnds;
        };
        QVERIFY(QTest::qWaitFor(isStill, test::Patience));
    }

    /// From left to right, by where they are drawn.
    QList<ZDrovTab *> tabsOnScreen() const
    {
        QList<ZDrovTab *> tabs;
        for (ZDrovTab *candidate : m_bar->findChildren<ZDrovTab *>()) {
            if (candidate->isVisible())
                tabs << candidate;
        }
        // The first half of the pair puts fixed tabs before flexible ones, as false sorts before
        // true. The left edge alone would not do: a flexible tab that is scrolled out can lie
        // further left than the fixed area.
        const auto place = [this](ZDrovTab *tab) { return std::pair(!isFixed(tab), globalRect(tab).left()); };
        std::sort(tabs.begin(), tabs.end(), [&](ZDrovTab *a, ZDrovTab *b) { return place(a) < place(b); });
        return tabs;
    }

    // Goes by the view that holds the tab and not by its lock, so a locked tab in the wrong area
    // would show up.
    bool isFixed(const ZDrovTab *tab) const { return d()->fixedTabsView->isAncestorOf(tab); }
    // The whole tab has to lie in the area; one that is cut off at an edge does not count.
    bool isInView(const QWidget *tab) const { return globalRect(d()->flexibleTabsArea).contains(globalRect(tab)); }

    QString screen() const
    {
        QString fixed;
        QString flexible;
        for (const ZDrovTab *shown : tabsOnScreen()) {
            const QString name = tabSubPageType(shown) == ZDrovPage::pageStartPage ? "^" : shown->text();
            const ZDrovPage *page = shown->subPage() ? shown->subPage()->page() : nullptr;
            // Brackets need both a checked tab and a visible page, so a switch that changes only
            // the bar or only the page does not pass.
            const bool pageShows = page && page->isVisible();
            (isFixed(shown) ? fixed : flexible) += shown->isChecked() && pageShows ? '[' + name + ']' : name;
        }
        return fixed + '|' + flexible;
    }

    /// On the title's start, clear of the close button.
    void click(const ZDrovTab *target, Qt::MouseButton button = Qt::LeftButton) const
    {
        settle();
        const QRect rect = globalRect(target);
        test::click({rect.left() + rect.width() / 3, rect.center().y()}, button);
    }

    void pointAtCloseButton(const ZDrovTab *target) const
    {
        settle();
        test::movePointer(globalRect(target).center());
        // The close button may appear only under the pointer, so its place is read after the tab
        // has been entered and the button is visible.
        EVENTUALLY(target->underMouse() && target->closeBtn()->isVisible());
        test::movePointer(globalRect(target->closeBtn()).center());
        EVENTUALLY(target->closeBtn()->underMouse());
    }

    // The menu runs a loop of its own, so the second click has to come from a timer. A disabled item closes the menu.
    void chooseFromMenu(const ZDrovTab *target, const QString &item) const
    {
        constexpr int PollMs = 50;
        bool chosen = false;
        bool enabled = false;
        QTimer poll;
        poll.callOnTimeout([&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            // The order matters: "chosen" is set only once the menu is on the screen. Later ticks
            // find it set and leave the menu alone, so there is one click at most.
            if (!menu || !menu->windowHandle()->isExposed() || std::exchange(chosen, true))
                return;
            const std::optional<QPoint> place = centerOfItem(menu, item);
            enabled = place.has_value();
            if (place)
                test::click(*place);
            else
                menu->close();
        });
        // Started before the right click, because the menu may keep control until it closes, and
        // then nothing after the click would run in time.
        poll.start(PollMs);
        click(target, Qt::RightButton);
        EVENTUALLY(chosen && !QApplication::activePopupWidget());
        // Checked after the menu has gone, so a disabled item does not leave a popup open for the
        // next case.
        QVERIFY2(enabled, qPrintable(item + " is disabled"));
    }

    std::optional<test::TabbedWindow> m_window;
    Bar *m_bar = nullptr;

private slots:
    void init()
    {
        // The pointer stays where the last case left it. Moving it away first keeps a tab of the
        // new window from being hovered at its start.
        test::movePointer(OnThePage);
        // The bar belongs to the window, so this pointer is good only until cleanup() or the next
        // init().
        m_bar = qobject_cast<Bar *>(m_window.emplace()->tabBar());
        QVERIFY(m_bar);
    }

    void cleanup() { m_window.reset(); }

    void clicksSwitchAndClose()
    {
        open("abcde");
        QCOMPARE(screen(), "^|abcd[e]");
        click(m_bar->tabAt(0));
        BECOMES(screen(), "[^]|abcde");
        click(tab("b"));
        BECOMES(screen(), "^|a[b]cde");

        pointAtCloseButton(tab("b"));
        test::xdotool({"click", "1"});
        // Closing the current tab passes to its right neighbour, here from "b" to "c". At the end
        // of the row there is none, and "e" gives way to "d" further down.
        BECOMES(screen(), "^|a[c]de");
        click(tab("a"), Qt::MiddleButton);
        BECOMES(screen(), "^|[c]de");

        click(tab("e"));
        BECOMES(screen(), "^|cd[e]");
        chooseFromMenu(tab("e"), "closeAction");
        BECOMES(screen(), "^|c[d]");
        // "c" is closed while "d" is current, so the current tab must stay as it is.
        pointAtCloseButton(tab("c"));
        test::xdotool({"click", "1"});
        BECOMES(screen(), "^|[d]");
        click(tab("d"), Qt::MiddleButton);
        // With the last ordinary tab gone the start tab takes over, and the window stays open.
        BECOMES(screen(), "[^]|");
    }

    void manyTabsShrinkAndThenScrollWithTheCurrentOne()
    {
        open(2);
        const int fullWidth = m_bar->tabAt(1)->width();
        open(28);
        // Down to the room for the start of its name.
        QVERIFY(m_bar->tabAt(1)->width() < fullWidth / 2);
        // The 30 tabs opened so far have reached their least width, so further ones can only be
        // fitted in by scrolling.
        QCOMPARE(m_bar->tabAt(1)->width(), m_bar->tabAt(1)->minimumSizeHint().width());
        EVENTUALLY(isInView(m_bar->currentTab()));

        open(70);
        ZDrovTab *first = m_bar->tabAt(1);
        ZDrovTab *last = m_bar->lastTab();
        EVENTUALLY(isInView(last) && !isInView(first));
        (*m_window)->resize((*m_window)->minimumWidth(), (*m_window)->height());
        settle();
        EVENTUALLY(isInView(last));

        const QScrollBar *scrollBar = d()->flexibleTabsArea->horizontalScrollBar();
        test::movePointer(globalRect(d()->flexibleTabsArea).center());
        // Button 4 is one step of the wheel upwards, which scrolls towards the first tabs. The
        // value stays above 0, so one step does not run all the way back.
        test::xdotool({"click", "4"});
        EVENTUALLY(!isInView(last));
        settle();
        QVERIFY(scrollBar->value() > 0);

        // Locking takes the tab out of the flexible row, and unlocking puts it back at the front,
        // at index 1 behind the start tab. The view has to follow it there.
        last->setLock(true);
        last->setLock(false);
        EVENTUALLY(m_bar->tabAt(1) == last && isInView(last));
        test::pressKeys("ctrl+shift+Tab");
        // The current tab stands at index 1, and the step back goes to the far end: the start tab
        // at index 0 is passed over.
        BECOMES(m_bar->currentTab(), m_bar->lastTab());
        settle();
        EVENTUALLY(isInView(m_bar->currentTab()));
    }

    void widthsAreHeldUnderARestingPointer()
    {
        (*m_window)->setGeometry(0, 100, 1260, 600);
        open("abcdefgh");
        const int narrow = tab("a")->width();
        pointAtCloseButton(tab("e"));

        // The pointer is not moved between the clicks. After each close the next tab must slide
        // along until its own close button lies under the pointer, which works only while the
        // widths are held.
        for (const char *name : {"e", "f", "g"}) {
            EVENTUALLY(tab(name)->closeBtn()->isVisible()
                       && globalRect(tab(name)->closeBtn()).contains(QCursor::pos()));
            test::xdotool({"click", "1"});
            EVENTUALLY(!tab(name));
            settle();
            QCOMPARE(tab("a")->width(), narrow);
        }
        QCOMPARE(screen(), "^|abcd[h]");

        test::movePointer(OnThePage);
        // Five of the eight tabs remain, so an even share would make each about 1.6 times as wide.
        // A quarter more is enough to tell that the hold has ended.
        EVENTUALLY(!d()->runningAnimations && tab("a")->width() > narrow * 5 / 4);
    }

    void lockedTabStays()
    {
        open("abc");
        chooseFromMenu(tab("c"), "fixedAction");
        BECOMES(screen(), "^[c]|ab");

        // The second click shows that the first has been dealt with.
        click(tab("c"), Qt::MiddleButton);
        click(tab("a"));
        BECOMES(screen(), "^c|[a]b");

        // Closing to the right of "c" and then closing all from "a" both spare the locked "c",
        // which becomes current again.
        chooseFromMenu(tab("c"), "DrovTab_closeRightLabel");
        BECOMES(screen(), "^[c]|");
        open("ab");
        chooseFromMenu(tab("a"), "DrovTab_closeAllLabel");
        BECOMES(screen(), "^[c]|");
        chooseFromMenu(tab("c"), "cancelFixedAction");
        BECOMES(screen(), "^|[c]");
    }

    void newTabButtonIsUnderThePointerOnlyWhileShown()
    {
        open("ab");
        test::movePointer(globalRect(d()->newTabButton).center());
        d()->updateNewTabButtonHoverState();
        QVERIFY(d()->newTabButton->testAttribute(Qt::WA_UnderMouse));

        // The hidden window keeps its place, so the pointer still lies where the button would be.
        (*m_window)->hide();
        // Called by hand, as no pointer event has to arrive when a window hides under a resting
        // pointer.
        d()->updateNewTabButtonHoverState();
        QVERIFY(!d()->newTabButton->testAttribute(Qt::WA_UnderMouse));
    }

    void keysFollowTheOrderOnScreen()
    {
        // A fixed seed makes each run take the same steps, so a failure can be repeated.
        QRandomGenerator random(7);
        char nextName = 'f';
        open("abcde");
        for (int round = 0; round < 3; ++round) {
            // Gives 1 up to the last index, which leaves out the start tab at 0. The count is read
            // at each call, since tabs come and go between the calls.
            const auto anyIndex = [&] { return random.bounded(1, m_bar->count()); };
            for (int step = 0; step < 4; ++step) {
                m_window->addTab(QChar(nextName++));
                ZDrovTab *toggled = m_bar->tabAt(anyIndex());
                toggled->setLock(!toggled->isLock());
                const int from = anyIndex();
                m_bar->moveTab(from, anyIndex());
                // The pick takes no notice of locks, so a locked tab has to close here too. Each
                // step adds one tab and closes one, which keeps five beside the start tab.
                const QPointer<ZDrovTab> closing = m_bar->tabAt(anyIndex());
                closing->tryClose();
                EVENTUALLY(!closing);
            }
            settle();

            const QList<ZDrovTab *> tabs = tabsOnScreen().mid(1);
            const int count = tabs.size();
            click(tabs.first());
            BECOMES(m_bar->currentTab(), tabs.first());
            // From the first tab one step back wraps to the last, and the countdown ends on the
            // first again. The keys are to follow the places on screen, whatever the locks and
            // moves did to the order.
            for (int index = count - 1; index >= 0; --index) {
                test::pressKeys("ctrl+shift+Tab");
                BECOMES(m_bar->currentTab(), tabs.at(index));
            }
            test::xdotool({"keydown", "ctrl"});
            // Lets go of Ctrl on any way out of the round, an early return included. A key left
            // down would turn the clicks and keys that follow into other commands.
            const auto release = qScopeGuard([] { test::xdotool({"keyup", "ctrl"}); });
            for (int index = 1; index <= count; ++index) {
                test::pressKeys("Tab");
                // The remainder closes the circle: with five tabs the fifth step gives 5 % 5, the
                // first tab.
                BECOMES(m_bar->currentTab(), tabs.at(index % count));
            }
        }
    }
};

DROV_APP_TEST_MAIN(TabBarInputTest, test::ShellApplication)
#include "tst_tabbarinput.moc"
