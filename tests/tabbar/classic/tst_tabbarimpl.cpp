/*
 * Runs a tab bar inside a real window and checks how it orders, closes, drags and sizes its tabs
 * and where its popups open. init() builds a new window for each test and takes its bar; cleanup()
 * destroys them, so that tests share only the process, its switches and its settings. Tests fill
 * the bar through open() and then find tabs by letter with tab(), which reads the strip anew at
 * each call. Pointer input and animations take effect later, so their results are awaited with
 * EVENTUALLY, while a plain check demands its result at once.
 */
#include "docpages/subpage/zdrovardosubpage.h"
#include "dozovov/theme/zliteui.h"
#include "dozovov/widgets/zscrollwidget.h"
#include "dozovov/widgets/zscrollwidgetarrow.h"
#include "mainwindow/header/zdrovcollapsablewidget.h"
#include "mainwindow/window/zdrovcentralsubpages.h"
#include "resourcemanagement/host/zdrovprocesshost.h"
#include "style/metrics/zdrovstyle.h"
#include "style/metrics/zdrovstyleoptions.h"
#include "support/atscale.h"
#include "support/desktop.h"
#include "support/remoteconfig.h"
#include "support/shell/shellapplication.h"
#include "support/shell/tabbedwindow.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "tabbar/classic/popupplacement.h"
#include "tabbar/classic/zdrovtabbarimpl.h"
#include "tabbar/common/dragpicture.h"
#include "tabbar/common/tabbarutil.h"
#include "tabbar/subtabbar/zdrovsubtabbar.h"
#include "tabbar/subtabbar/zdrovsubtabbarlayout.h"
#include "tabs/buttons/zdrovnewtabbutton.h"
#include "tabs/buttons/zdrovwhatsnewtabbutton.h"
#include "tabs/tab/zdrovcompressmorphsupport.h"
#include "tabs/tab/zdrovtab.h"
#include "util/settings/zdrovutils.h"
#include "util/widgets/zdrovtabfilelistbutton.h"
#include "zrt/settings.h"
#include "zrt/zcc.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QVBoxLayout>

// Runs the event loop and tests the condition again until it holds or the time is up. On failure
// it returns from the function around it, which therefore has to return void; inside open() or a
// lambda it ends only that helper, and the test goes on.
#define EVENTUALLY(condition) QTRY_VERIFY_WITH_TIMEOUT(condition, test::Patience)

namespace {

class ClassicApplication : public test::ShellApplication
{
public:
    // The comma expression runs chooseClassicBar() before the base class is constructed, yet still
    // yields argc itself for the base to take by reference. In the constructor's body the settings
    // would come after the application had started.
    ClassicApplication(int &argc, char **argv)
        : ShellApplication((chooseClassicBar(), argc), argv)
    {
    }

private:
    static void chooseClassicBar()
    {
        test::setSwitches({{"DrovTabBar2024", true}});
        ZCCCommonSettings().setValue("tabBarCommercialCollapsable", true);
    }
};

// The picture is a window of its own, hence the search among the top-level ones. One that exists
// but is hidden does not count.
DragPicture *shownDragPicture()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (auto *picture = qobject_cast<DragPicture *>(window); picture && picture->isVisible())
            return picture;
    }
    return nullptr;
}

/// The place of the last move that reached a widget, and whether a release has; read once its own handler has run too.
class MoveWatch : public QObject
{
public:
    explicit MoveWatch(QWidget *widget) { widget->installEventFilter(this); }

    QPoint last;
    bool released = false;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseMove)
            last = static_cast<QMouseEvent *>(event)->globalPos();
        released = released || event->type() == QEvent::MouseButtonRelease;
        // False passes the event on; true would keep presses and moves from the widget, and no
        // drag would start.
        return false;
    }
};

class DocumentPage : public ZDrovPage
{
public:
    using ZDrovPage::ZDrovPage;
    WidgetType type() const override { return pageArdo; }
    QString getPageTitle() const override { return "d"; }
};

} // namespace

/// Each tab is named by one letter.
class TabBarImplTest : public QObject
{
    Q_OBJECT

    void open(const QString &names)
    {
        for (const QChar name : names)
            m_window->addTab(name);
        // Adding may go on after addTab() has returned; waiting here lets a test read order()
        // straight afterwards.
        EVENTUALLY(!m_bar->hasPendingAddTabs());
    }

    /// Gives an existing sub page a new tab, as if \a opener had opened it in the background.
    void reopenFrom(const QString &name, const QString &opener)
    {
        // Fetched first, since tab(name) no longer finds the tab once its sub page has been
        // removed.
        ZDrovSubPage *subPage = tab(name)->subPage();
        m_bar->removeSubPage(subPage);
        // Carries out deletions that the removal has posted, so that no old tab is left waiting
        // when its sub page is announced again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        emit(*m_window)->centralArea()->subPages()->subPageAdded(subPage, ZDrovPage::ActivateNone,
                                                                 tab(opener)->subPage());
    }

    // A letter's index in order() is its tab's index in the strip only because each text is one
    // character long. The bar's own indexes differ by one or more, as they count the fixed tabs
    // too.
    ZDrovTab *tab(const QString &name) const { return m_bar->scrollTabBar()->tabAt(order().indexOf(name)); }

    QString order() const
    {
        QString names;
        for (const ZDrovTab *tab : m_bar->scrollTabBar()->tabs())
            names += tab->text();
        return names;
    }

    // Optional, so that a test can replace the window after changing switches. emplace() destroys
    // the old window first, which leaves m_bar dangling until it is fetched again.
    std::optional<test::TabbedWindow> m_window;
    ZDrovTabBarImpl *m_bar = nullptr;

    // The list's button among the bar's other buttons of its kind, the upgrade button's among them.
    ZDrovTabFileListButton *fileListButton() const
    {
        for (auto *button : m_bar->findChildren<ZDrovTabFileListButton *>()) {
            if (button->property(ZLiteUi::Prop_QtSpyName).toString() == "DrovTabBar_fileListBtn")
                return button;
        }
        return nullptr;
    }

private slots:
    void init()
    {
        test::movePointer({0, 0});
        m_window.emplace();
        m_bar = qobject_cast<ZDrovTabBarImpl *>((*m_window)->tabBar());
        QVERIFY(m_bar);
        // The one fixed tab is the start tab at index 0, so the first tab from open() has the bar
        // index 1.
        QCOMPARE(m_bar->fixedTabCount(), 1);
    }

    void cleanup() { m_window.reset(); }

    void newTabButtonFollowsTheLastTab()
    {
        open("a");
        const QWidget *button = m_bar->commercialButton("DROV_HEADER_NEW_TAB_BUTTON");
        // QRect::right() is left + width - 1, so a button that touches the tab is already 1 away:
        // a tab at 100, 80 wide, ends at 179 and the button begins at 180.
        EVENTUALLY(qAbs(globalRect(button).left() - globalRect(tab("a")).right()) <= 2);
    }

    void movesKeepToTheScrollingStrip()
    {
        open("abc");
        const int first = m_bar->fixedTabCount();
        // The start tab is 0, a, b and c are 1 to 3, and count() is 4. A move from 0 or from 4 is
        // refused, as neither is a place in the strip; a move from 1 to 3 gives "bca".
        QVERIFY(!m_bar->moveTab(first - 1, first + 1));
        QVERIFY(!m_bar->moveTab(m_bar->count(), first));
        QVERIFY(m_bar->moveTab(first, first + 2));
        QCOMPARE(order(), "bca");
        tab("a")->activate();
        // Now that a is last, there is no next tab unless the search may wrap round to the start
        // tab.
        QCOMPARE(m_bar->nextTab(false), nullptr);
        QCOMPARE(m_bar->nextTab(true), m_bar->tabAt(0));
        QCOMPARE(m_bar->previousTab(false), tab("c"));
    }

    void lockedTabsStayInFront()
    {
        open("abcd");
        // Each newly locked tab goes in front of those locked before it: "cabd", "dcab", "bdca".
        for (const char *name : {"c", "d", "b"})
            tab(name)->setLock(true);
        QCOMPARE(order(), "bdca");
        // Once unlocked, b goes right behind the tabs that are still locked, not back to its old
        // place.
        tab("b")->setLock(false);
        QCOMPARE(order(), "dcba");
        QCOMPARE(m_bar->firstUnlockedFixedTabIndex(), m_bar->indexOf(tab("b")));
    }

    void openedTabsFollowTheirOpenerAndReturnToIt()
    {
        open("xyab");
        // Each goes behind its opener and the siblings already there: "yaxb" after x, "axyb" after
        // y.
        reopenFrom("x", "a");
        reopenFrom("y", "a");
        QCOMPARE(order(), "axyb");

        tab("y")->activate();
        m_bar->removeSubPage(tab("y")->subPage());
        QCOMPARE(m_bar->currentTab(), tab("x"));
        // This way out has to leave the group too.
        emit tab("x")->tabWannaClose();
        QCOMPARE(m_bar->currentTab(), tab("a"));
    }

    void tabThatGoesWhileItSlidesLeavesNothingBehind()
    {
        open("abc");
        ZDrovSubTabBar *strip = m_bar->scrollTabBar();
        QSignalSpy slid(strip, &ZDrovSubTabBar::slideFinished);
        static_cast<ZDrovSubTabBarLayout *>(strip->layout())->moveItem(0, 2, false);
        // Taking the first item three times empties the layout while the slide is under way. The
        // slide must still report its end, or whoever waits for that signal would wait for ever.
        for (int left = 3; left > 0; --left)
            delete strip->layout()->takeAt(0);
        EVENTUALLY(!slid.isEmpty());
    }

    void dragEndsWhenItsTabGoes()
    {
        open("abc");
        const QPoint grip = globalRect(tab("b")).center();
        test::movePointer(grip);
        test::xdotool({"mousedown", "1"});
        // Runs on each way out of the test, also when a check fails; a button left pressed would
        // disturb the tests that follow.
        const auto release = qScopeGuard([] { test::xdotool({"mouseup", "1"}); });
        EVENTUALLY(m_bar->currentTab() == tab("b"));
        test::movePointer(grip + QPoint(30, 0));
        EVENTUALLY(shownDragPicture());
        m_bar->removeSubPage(tab("b")->subPage());
        // Not awaited, because the picture has to be gone by the time the removal returns.
        QVERIFY(!shownDragPicture());
    }

    void dragPictureRestsWhileThePointerIsBackNearThePress()
    {
        open("abc");
        // The strip moves while the start tab gives way.
        EVENTUALLY(m_bar->tabAt(0)->isIconOnly());
        QCoreApplication::processEvents();
        const QPoint grip = globalRect(tab("b")).center();
        MoveWatch moves(m_bar->scrollTabBar());
        // Waits until the strip has received the move to exactly this place; a picture's position
        // read earlier could still belong to the move before.
        const auto moveTo = [&](int across) {
            test::movePointer(grip + QPoint(across, 0));
            EVENTUALLY(moves.last == grip + QPoint(across, 0));
        };
        test::movePointer(grip);
        test::xdotool({"mousedown", "1"});
        const auto release = qScopeGuard([] { test::xdotool({"mouseup", "1"}); });
        EVENTUALLY(m_bar->currentTab() == tab("b"));
        // The picture appears on the first of these; the window system has answered for it by the second.
        moveTo(15);
        moveTo(30);
        QVERIFY(shownDragPicture());
        const int placed = shownDragPicture()->x();

        // Within the drag distance of the press the picture does not follow the pointer but stays
        // where 30 had put it.
        moveTo(QApplication::startDragDistance());
        QCOMPARE(shownDragPicture()->x(), placed);
        // Beyond that distance it follows pixel for pixel again: 20 lies 10 to the left of 30,
        // hence placed - 10.
        moveTo(20);
        QCOMPARE(shownDragPicture()->x(), placed - 10);
    }

    void clickAfterADragEndsWithTheHiddenPictureSlidingBack()
    {
        open("abc");
        EVENTUALLY(m_bar->tabAt(0)->isIconOnly());
        const QPoint grip = globalRect(tab("b")).center();
        test::drag(grip, grip + QPoint(40, 0));
        EVENTUALLY(!shownDragPicture());

        qRegisterMetaType<ZDrovTab *>();
        QSignalSpy finished(m_bar, &ZDrovTabBarImpl::tabMoveFinished);
        MoveWatch events(m_bar->scrollTabBar());
        test::click(globalRect(tab("c")).center());
        EVENTUALLY(events.released);
        // The click has reached the strip in full, yet no end of a move is announced. That comes
        // once, later, and names c, the tab clicked, rather than b, the tab dragged before.
        QCOMPARE(finished.count(), 0);
        EVENTUALLY(finished.count() == 1);
        QCOMPARE(finished.first().first().value<ZDrovTab *>(), tab("c"));
    }

    void widthsAreHeldWhileTabsCloseUnderThePointer()
    {
        open("abcdef");
        tab("b")->activate();
        // The start tab gives way to so many tabs.
        EVENTUALLY(m_bar->tabAt(0)->isIconOnly());
        QCoreApplication::processEvents();
        const int held = tab("a")->width();
        // The click leaves the pointer over the bar, and that is what keeps the widths held.
        test::click(tab("b")->closeBtn());
        EVENTUALLY(order() == "acdef");
        QVERIFY(m_bar->scrollTabBar()->isDelayResizing());
        QCOMPARE(tab("a")->width(), held);

        test::movePointer({0, 0});
        EVENTUALLY(tab("a")->width() > held);
    }

    // In a strip scrolled towards its end, a tab closed by its button hands the hover to its left neighbour, which
    // slides into its place; to none when that neighbour leaves the strip while the tab goes.
    void hoverGoesToTheLeftNeighbourWhileItStays_data()
    {
        QTest::addColumn<QString>("neighbour");
        QTest::newRow("stays") << "stays";
        QTest::newRow("removed") << "removed";
        QTest::newRow("deleted") << "deleted";
    }

    void hoverGoesToTheLeftNeighbourWhileItStays()
    {
        QFETCH(QString, neighbour);
        open("abcdefghijklmnopqrstuvwxyz");
        EVENTUALLY(m_bar->isScrollPrevArrowVisible());
        ZDrovSubTabBar *strip = m_bar->scrollTabBar();
        const QPointer<ZDrovTab> closed = tab("y");
        const QPointer<ZDrovTab> left = tab("x");
        // Ends the connection before the locals that the slot refers to go out of scope.
        QObject context;
        connect(strip, &ZDrovSubTabBar::tabAboutToRemove, &context, [&](ZDrovTab *going) {
            // Acts on y alone: x is removed from inside this slot, and an announcement of that
            // removal must not start another.
            if (going != closed || neighbour == "stays")
                return;
            m_bar->removeSubPage(left->subPage());
            // Runs the posted deletion now, so that x is destroyed while the bar is still busy
            // removing y. In the row "removed" it has left the strip but still exists.
            if (neighbour == "deleted")
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        });
        closed->subPage()->setCloseMode(ZDrovSubPage::ClosedByButton);
        m_bar->removeSubPage(closed->subPage());
        QCOMPARE(bool(left), neighbour != "deleted");

        QList<ZDrovTab *> tabs = strip->tabs();
        // A removed tab is missing from the strip's list but could still carry the hover, so it is
        // added by hand.
        if (left && !tabs.contains(left))
            tabs << left;
        QStringList hovered;
        for (const ZDrovTab *each : qAsConst(tabs)) {
            if (each->testAttribute(Qt::WA_UnderMouse))
                hovered << each->text();
        }
        QCOMPARE(hovered, neighbour == "stays" ? QStringList{"x"} : QStringList());
    }

    void scrollAreaTakesItsOwnSizeAsItsBackArrowGoes()
    {
        open("abcdef");
        emit(*m_window)->centralArea()->subPages()->subPageRemoved(tab("f")->subPage());
        auto *scroll = m_bar->findChild<ZScrollWidget *>();
        // The size has to be out of date here; otherwise the comparison at the end would hold
        // without the hide event having done anything.
        QVERIFY(scroll && scroll->size() != scroll->sizeHint());
        QHideEvent hidden;
        QCoreApplication::sendEvent(scroll->prevArrowWidget(), &hidden);
        QCOMPARE(scroll->size(), scroll->sizeHint());
    }

    void compactionNoLongerWantedWhenItEndsIsUndoneAtOnce()
    {
        const QString morph = ZDrovCompressMorphSupport::compressMorphName();
        ZDrovTab *start = m_bar->tabAt(0);
        auto *morphs = dynamic_cast<ZDrovCompressMorphSupport *>(start);
        QVERIFY(morphs);
        open("abcdef");
        // The wait also ends if the compaction is already over, so that the next check can name
        // that case instead of a mere timeout.
        EVENTUALLY(morphs->isMorphRunning(morph) || start->isIconOnly());
        QVERIFY2(!start->isIconOnly(), "The compaction ended before the test could act");
        // With only a left there is room for the full start tab again, which makes the running
        // compaction unwanted.
        for (const QString &name : {"f", "e", "d", "c", "b"})
            m_bar->removeSubPage(tab(name)->subPage());
        morphs->stopMorph(morph, true);
        QVERIFY(!start->isIconOnly());
    }

    // The bar reckons with the room that the style gives a compacted tab of the page.
    void compactedWhatsNewButtonTakesTheRoomOfItsKind()
    {
        ZDrovCollapsableWidget<ZDrovWhatsNewTabButton> button("whatsnew", m_bar, ZLiteButton::LargeSize);
        button.setText("New version introduction");
        button.setIconName("update_normal_zd");
        const int expanded = button.sizeHint().width();
        button.setCollapsed(true);

        ZDrovStyleTab option;
        option.pageType = ZDrovPage::pageWhatsNew;
        const int compacted = ZDrovStyle::pixelMetric(button.style(), ZDrovStyle::PM_DrovTabMinWidth, &option);
        const QMargins reach = ZDrovStyle::marginsMetric(button.style(), ZDrovStyle::MM_DrovTabBackground);
        QVERIFY(compacted < expanded);
        // The style's width leaves out the background's margins, and the button has to add them: a
        // width of 36 with margins of 4 and 4 would give 44.
        QCOMPARE(button.subControlSizeHint(1).width(), compacted + reach.left() + reach.right());
    }

    // The running style stays for this process; a new one shows from the next start.
    void remoteButtonStyleIsKeptForTheNextStart()
    {
        constexpr qint64 styleGroup = 27514;
        constexpr qint64 project = ZLantrel::DefaultProject + 1;
        const QString key = "isNewTabBtnUsingSplittedStyle";
        const bool running = ZDrovUtils::isNewTabBtnUsingSplittedStyle();
        const zrt::ZCommonSettings settings;

        // The running style needs no record, so the key must stay unset. A value left in the
        // settings from before would fail the check too.
        QVERIFY(test::deliverRemoteGroup(styleGroup, {{key, running}}, project));
        // Gives a store that was merely queued the chance to happen before its absence is checked.
        QCoreApplication::processEvents();
        QVERIFY(!settings.value(key).isValid());
        QVERIFY(test::deliverRemoteGroup(styleGroup, {{key, !running}}, project));
        EVENTUALLY(settings.value(key).isValid());
        QCOMPARE(settings.value(key).toBool(), !running);
        const auto *button = qobject_cast<ZDrovNewTabButton *>(m_bar->commercialButton("drov_header_new_tab_button"));
        QCOMPARE(button->isSplittedStyle(), running);
    }

    void listClosedByAPressOnItsButtonOpensAtTheNext()
    {
        test::setSwitches({{"CrossTerminalBtn", true}, {"FileListButtonInWorkSpace", true}});
        const auto restore = qScopeGuard([] {
            test::setSwitches({{"CrossTerminalBtn", false}, {"FileListButtonInWorkSpace", false}});
        });
        // The window from init() was built before the switches were set, so the test needs a new
        // one, and m_bar has to be fetched again.
        m_window.emplace();
        m_bar = qobject_cast<ZDrovTabBarImpl *>((*m_window)->tabBar());
        open("abcdefghijklmnopq");
        const auto *button = fileListButton();
        QVERIFY(button);
        EVENTUALLY(button->isVisible());

        const auto listShown = [this] {
            const QList<QMenu *> menus = m_bar->findChildren<QMenu *>();
            return std::any_of(menus.cbegin(), menus.cend(), std::mem_fn(&QWidget::isVisible));
        };
        // The second round shows that the press which closed the list has left nothing behind to
        // swallow the next one.
        for (int round = 0; round < 2; ++round) {
            test::click(button);
            EVENTUALLY(listShown() && button->isDown());
            test::click(button);
            EVENTUALLY(!listShown() && !button->isDown());
        }
        // The pointer rests on the button meanwhile.
        test::click(button);
        EVENTUALLY(listShown());
        // Escape closes the list without a press on the button, so the single click that follows
        // has to open it and must not be taken for the press that closed it.
        test::pressKeys("Escape");
        EVENTUALLY(!listShown());
        test::click(button);
        EVENTUALLY(listShown());
    }

    void listButtonCountsTheVisibleTabsThatStay()
    {
        test::setSwitches({{"CrossTerminalBtn", true}});
        const auto restore = qScopeGuard([] { test::setSwitches({{"CrossTerminalBtn", false}}); });
        m_window.emplace();
        m_bar = qobject_cast<ZDrovTabBarImpl *>((*m_window)->tabBar());
        open("abc");
        const auto *button = fileListButton();
        QVERIFY(button);
        tab("c")->subPage()->setVisible(false);
        QCOMPARE(button->text(), "2");

        // c was hidden and already left out of the count, so its removal must not lower the number
        // a second time; b was counted, and its removal does.
        m_bar->removeSubPage(tab("c")->subPage());
        QCOMPARE(button->text(), "2");
        m_bar->removeSubPage(tab("b")->subPage());
        QCOMPARE(button->text(), "1");
    }

    // A torn-off tab is moved into its window before that is shown.
    void listButtonCountsTabsAddedWhileItsWindowWasHidden()
    {
        test::setSwitches({{"CrossTerminalBtn", true}});
        const auto restore = qScopeGuard([] { test::setSwitches({{"CrossTerminalBtn", false}}); });
        m_window.emplace();
        m_bar = qobject_cast<ZDrovTabBarImpl *>((*m_window)->tabBar());
        const auto *button = fileListButton();
        QVERIFY(button);
        ZDrovMainWindow *window = m_window->get();
        // No widget of a hidden window is visible, so a count that went by that alone would stay
        // at 0 for a tab added now.
        window->hide();
        open("a");
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window, test::Patience));
        QCOMPARE(button->text(), "1");
    }

    void documentsRequestForANewTabIsServedByTheCurrentWindowOnly()
    {
        const test::TabbedWindow other;
        for (ZDrovMainWindow *current : {other.get(), m_window->get()}) {
            drovApp->bringFrontMainWindow(current);
            const int tabs = m_bar->count() + other->tabBar()->count();
            const int ownTabs = current->tabBar()->count();
            emit drovApp->processHost()->newDefaultTab();
            EVENTUALLY(current->tabBar()->count() == ownTabs + 1);
            // One tab more in total, and one more in the current window, proves that the other
            // window opened none.
            QCOMPARE(m_bar->count() + other->tabBar()->count(), tabs + 1);
        }
    }

    void onlyADocumentTabWithThatIdMayTakeOverAWindow()
    {
        auto *page = new DocumentPage((*m_window)->centralArea());
        (*m_window)->centralArea()->addPage(page);
        page->init({});
        auto *document = new ZDrovArdoSubPage(page->subPages(), 0);
        page->subPages()->addSubPage(document);
        (*m_window)->centralArea()->subPages()->addSubPage(document, ZDrovPage::ActivateNone, nullptr);
        EVENTUALLY(document->getTab() != nullptr);
        ZDrovTab *documentTab = document->getTab();

        // A document that has no id yet answers to none.
        emit drovApp->processHost()->requestChangeTabReAttachEnable(1, 0, {});
        QVERIFY(!documentTab->isAllowReAttachSubwindow());
        emit drovApp->processHost()->requestChangeTabReAttachEnable(1, 8, {});
        QVERIFY(!documentTab->isAllowReAttachSubwindow());
        document->setID(7);
        emit drovApp->processHost()->requestChangeTabReAttachEnable(1, 7, {});
        QVERIFY(documentTab->isAllowReAttachSubwindow());
    }

    // Near the screen's bottom the new-tab button's menu and its create-new panel open above the button rather than
    // over it; where neither side has room for them they stay on the screen.
    void newTabPopupsOpenAboveTheButtonNearTheScreensBottom_data()
    {
        QTest::addColumn<bool>("panel");
        QTest::addColumn<bool>("tall");
        QTest::addColumn<QString>("scale");
        for (const QString &scale : {QString(), QString("2")}) {
            const QString at = scale.isEmpty() ? QString() : QString(" at 2 x");
            QTest::newRow(qPrintable("the menu" + at)) << false << false << scale;
            QTest::newRow(qPrintable("the menu with room on neither side" + at)) << false << true << scale;
            QTest::newRow(qPrintable("the panel" + at)) << true << false << scale;
            QTest::newRow(qPrintable("the panel with room on neither side" + at)) << true << true << scale;
        }
    }
    void newTabPopupsOpenAboveTheButtonNearTheScreensBottom()
    {
        QFETCH(bool, panel);
        QFETCH(bool, tall);
        QFETCH(QString, scale);
        // Qt reads this variable when the application starts, so a running process cannot change
        // its own scale.
        RERUN_AT_SCALE(test::thisRow(), "QT_SCALE_FACTOR", scale);
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QWidget button(nullptr, Qt::FramelessWindowHint);
        // On a screen whose bottom is 1079 the button covers 1019 to 1048, which leaves 31 pixels
        // below it.
        button.setGeometry(screen.center().x() - 200, screen.bottom() - 60, 80, 30);
        button.show();
        QVERIFY(QTest::qWaitForWindowExposed(&button));
        const QRect anchor = globalRect(&button);
        // A height of 200 fits above the button but not below it. The tall one, 1040 on a screen
        // 1080 high, fits on neither side, though still on the screen.
        const QSize size(300, tall ? screen.height() - 40 : 200);

        QRect shown;
        if (panel) {
            // The panel is placed by its size hint, as a module's panel gives one from its layout.
            QWidget popup(nullptr, Qt::Tool | Qt::FramelessWindowHint);
            auto *layout = new QVBoxLayout(&popup);
            layout->setContentsMargins({});
            auto *content = new QWidget;
            content->setFixedSize(size);
            layout->addWidget(content);
            popup.resize(size);
            showCreateNewPanel(&popup, &button, screen);
            QVERIFY(QTest::qWaitForWindowExposed(&popup));
            shown = popup.geometry();
        } else {
            shown = QRect(newMenuPosition(anchor, size, screen), size);
        }
        QVERIFY2(screen.contains(shown), qPrintable(QString("%1 reaches %2").arg(shown.bottom()).arg(screen.bottom())));
        // A tall popup cannot keep clear of the button, so staying on the screen is all that is
        // asked of it.
        if (!tall) {
            QVERIFY2(shown.bottom() < anchor.top(),
                     qPrintable(QString("%1 over %2").arg(shown.bottom()).arg(anchor.top())));
        }
    }

    void panelStaysInItsWindow_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("placed");
        QTest::addColumn<bool>("fits");
        // The window reaches from 0 to 1000 and the button is 40 wide. Beginning at the button's
        // left edge, the panel ends at 100 + 300 = 400, so it stays there.
        QTest::newRow("after the button") << 100 << 300 << 100 << true;
        // 900 + 300 passes 1000, so the panel ends at the button's right edge instead: 900 + 40 -
        // 300 = 640.
        QTest::newRow("before it") << 900 << 300 << 640 << true;
        // Neither edge will do: 480 + 800 = 1280 and 480 + 40 - 800 = -280. Centred on 500, the
        // middle of the button as well as of the window, it begins at 500 - 400 = 100.
        QTest::newRow("centred") << 480 << 800 << 100 << true;
        // Centred likewise, at 500 - 600 = -100: the panel is still given a place, but the result
        // is false.
        QTest::newRow("too wide") << 480 << 1200 << -100 << false;
    }

    void panelStaysInItsWindow()
    {
        QFETCH(int, x);
        QFETCH(int, width);
        QPoint position(x, 0);
        QTEST(placePanelHorizontally({0, 0, 1000, 600}, 40, width, position), "fits");
        QTEST(position.x(), "placed");
    }
};

DROV_APP_TEST_MAIN(TabBarImplTest, ClassicApplication)
#include "tst_tabbarimpl.moc"
