/*
 * Tests the entry buttons around the 2024 bar's tabs, along with the pop-ups, promotion tabs and
 * stored settings that go with them. Many tests put a plain button into one of the bar's private
 * entries with addEntry, then call a private handler or emit a proxy's signal and look at the
 * button afterwards. init builds a new window for each test and cleanup destroys it, so m_bar is
 * valid only between the two. Switches are set before the step that depends on them.
 */
#include "dozovov/widgets/zlitepopupwidget.h"
#include "dozovov/widgets/zseparatorline.h"
#include "mainwindow/header/zdrovcollapsablewidget.h"
#include "mainwindow/zdrovmainwindow.h"
#include "nearbottom.h"
#include "plugins/panels/zdrovcrossterminalpanelproxy.h"
#include "support/eventually.h"
#include "support/remoteconfig.h"
#include "support/shell/shellapplication.h"
#include "support/shell/tabbedwindow.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "tabbar/common/tabbarutil.h"
#include "tabbar/common/tablistmenu.h"
#include "tabbar/core/zdrovtabbar2024_p.h"
#include "tabbar/entries/upgradebuttongroup.h"
#include "tabbar/entries/whatsnewpage.h"
#include "tabs/buttons/zdrovfixedtabbutton.h"
#include "tabs/tab/zdrovtab.h"
#include "zrt/settings.h"

#include <QApplication>
#include <QScreen>

namespace {
using Bar = ZDrovTabBar2024;
using Private = ZDrovTabBar2024Private;
} // namespace

class TabBarEntriesTest : public QObject
{
    Q_OBJECT

    Private *d() const { return Private::get(m_bar); }

    // Takes the entry by reference, so the bar's own slot points at the new button and its
    // handlers find it there. The bar is the button's parent and deletes it with the window.
    ZLiteButton *addEntry(QPointer<QWidget> &entry) const
    {
        auto *button = new ZLiteButton(m_bar);
        button->setText("Entry");
        entry = button;
        d()->insertWidget(-1, button, Bar::CommercialLayout);
        button->show();
        return button;
    }

    std::optional<test::TabbedWindow> m_window;
    Bar *m_bar = nullptr;

private slots:
    void init() { m_bar = qobject_cast<Bar *>(m_window.emplace()->tabBar()); }
    void cleanup() { m_window.reset(); }

    void upgradeSeparatorComesAndGoesWithItsButton()
    {
        auto *group = new UpgradeButtonGroup(m_bar, true);
        group->boxLayout()->addWidget(group->button());
        group->boxLayout()->addWidget(group->separator());
        d()->insertWidget(-1, group, Bar::CommercialLayout);
        EVENTUALLY(group->separator()->isVisible());
        // The group must ask for more than its button and separator together, which leaves room
        // for margins or spacing around them.
        QVERIFY(group->minimumSizeHint().width()
                > group->button()->minimumSizeHint().width() + group->separator()->width());

        // A collapsed button hides, and so does the pill, which does not collapse.
        if (auto *collapsable = ZDrovCollapsableStaticPrivate::collapsableOf(group->button()))
            collapsable->collapse();
        else
            group->button()->hide();
        // The separator must follow its button at once, without a turn of the event loop.
        QVERIFY(group->separator()->isHidden());
        QCOMPARE(group->minimumSizeHint(), group->sizeHint());
    }

    void tabListStandsInForAPanelThatFails()
    {
        ZDrovCrossTerminalPanelProxy proxy;
        ZLiteButton *button = addEntry(d()->entries.crossTerminalButton);
        d()->connectCrossTerminalButton(button, &proxy);
        // The spy counts clicks on the tab list's button, which is how the bar opens the list in
        // place of the failed panel.
        const QSignalSpy listOpened(addEntry(d()->entries.tabFileListButton), &QAbstractButton::clicked);

        // The spy's count runs on over both passes. Without the list the button stays and there
        // are 0 clicks; with it the button hides and the total is 1.
        for (const bool hasList : {false, true}) {
            test::setSwitches({{"TabFileListButton", hasList}});
            emit proxy.sigCrossTerminalPanelInitFailed();
            QCOMPARE(button->isHidden(), hasList);
            QCOMPARE(listOpened.size(), int(hasList));
        }
    }

    void withdrawnCrossTerminalEntryFallsToTheEntryControl()
    {
        ZDrovCrossTerminalPanelProxy proxy;
        ZLiteButton *button = addEntry(d()->entries.crossTerminalButton);
        d()->connectCrossTerminalButton(button, &proxy);
        // Withdrawing comes first, so the second pass also proves that the entry can come back,
        // and it leaves the button visible for the check of the setting below.
        for (const bool available : {false, true}) {
            emit proxy.sigCrossTerminalPanelEntryUpdated(available);
            QCOMPARE(button->isVisible(), available);
        }
        zrt::ZCommonSettings().setValue("EntryControl/entry/crossTerminalBtn/hide", true);
        // No proxy signal announces the stored setting, so the test waits for the bar to take it
        // up.
        EVENTUALLY(button->isHidden());
    }

    void betaTipOpensBelowItsButton()
    {
        const ZLiteButton *button = addEntry(d()->entries.betaButton);
        auto *tip = new ZLitePopupWidget(m_bar);
        tip->setContentWidget(new ZLiteButton);
        d()->entries.betaToolTip = tip;

        d()->showBetaToolTip();
        QVERIFY(tip->isVisible());
        // The tip has to start more than 200 pixels to the left of its button: for a button at x =
        // 900, its left edge must be below 700.
        QVERIFY(globalRect(tip).left() < globalRect(button).left() - 200);
        tip->hidePopup();
    }

    void storeButtonTakesOnlyItsShare()
    {
        auto *button = new ZDrovCollapsableWidget<ZDrovFixedTabButton>("store", m_bar, ZLiteButton::MediumSize);
        button->setText("The template store");
        d()->entries.plexaTabButton = button;
        d()->insertWidget(0, button, Bar::FlexibleLayout);
        QList<ZDrovSubPage *> pages;
        // Twenty tabs crowd the bar enough that the button can no longer have its full width.
        while (pages.size() < 20)
            pages << m_window->addTab("page");
        // QWIDGETSIZE_MAX is Qt's maximum for a widget without a limit, so any smaller value means
        // the bar has capped the button.
        EVENTUALLY(button->maximumWidth() < QWIDGETSIZE_MAX);

        // qAsConst keeps the loop from detaching the list. Once the tabs are closed the cap must
        // be lifted again, not just widened.
        for (ZDrovSubPage *page : qAsConst(pages))
            page->getTab()->tryClose();
        BECOMES(button->maximumWidth(), QWIDGETSIZE_MAX);
    }

    void templateLibraryTabIsProtected()
    {
        // The template library's tab is for an edition without accounts.
        test::setSwitches({{"TemplateLibFixedTab", true}, {"Account", false}});
        const QPointer<QWidget> button = addEntry(d()->entries.templateLibraryButton);
        ZDrovPage *page = m_window->addTab("New", ZDrovPage::pageNewDocs)->page();
        ZDrovSubPage *subPage = page->createSubPage(page->subPages());
        // This property is what marks the page as the template library's, so it is set before
        // addPage hands the page to the bar.
        subPage->setProperty("from", "templateLib_fixed_tab");

        ZDrovTab *tab = m_bar->addPage(-1, subPage);
        // The tab is added with index -1 and still has to stand in the fixed area, at index 1.
        QCOMPARE(m_bar->tabAt(1, Bar::FixedLayout), tab);
        QVERIFY(tab->isLock() && !tab->isAllowContextMenu() && !subPage->canRemove());
        EVENTUALLY(!button);
    }

    // Of three tabs one is locked, so the button reads 2. Closing the locked one leaves it at 2,
    // and closing an unlocked one brings it down to 1.
    void listButtonCountsTheUnlockedTabsThatStay()
    {
        test::setSwitches({{"TabFileListButtonCount", true}});
        d()->ensureTabFileListButton();
        const auto *button = qobject_cast<QAbstractButton *>(d()->entries.tabFileListButton);
        QVERIFY(button);
        const QPointer<ZDrovTab> locked = m_window->addTab("locked")->getTab();
        const QPointer<ZDrovTab> unlocked = m_window->addTab("unlocked")->getTab();
        m_window->addTab("other");
        locked->setLock(true);
        QCOMPARE(button->text(), "2");

        locked->tryClose();
        // Waits until the tab is really deleted, so that the count is read after the closing has
        // run its course.
        EVENTUALLY(!locked);
        QCOMPARE(button->text(), "2");
        unlocked->tryClose();
        EVENTUALLY(!unlocked);
        QCOMPARE(button->text(), "1");
    }

    // A torn-off tab is moved into its window before that is shown.
    void listButtonCountsTabsAddedWhileItsWindowWasHidden()
    {
        test::setSwitches({{"TabFileListButtonCount", true}});
        d()->ensureTabFileListButton();
        const auto *button = qobject_cast<QAbstractButton *>(d()->entries.tabFileListButton);
        QVERIFY(button);
        ZDrovMainWindow *window = m_window->get();
        window->hide();
        m_window->addTab("moved in");
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window, test::Patience));
        // init adds no tab of its own, so the 1 is the tab that was added while the window was
        // hidden.
        QCOMPARE(button->text(), "1");
    }

    // Near the screen's bottom the list of the tabs opens above its button, not over it.
    void theTabListOpensAboveItsButtonNearTheScreensBottom()
    {
        ZLiteButton *button = addEntry(d()->entries.tabFileListButton);
        for (const char *name : {"one", "two", "three"})
            m_window->addTab(name);
        ZDrovMainWindow *window = m_window->get();
        QVERIFY(moveNearTheScreensBottom(window, button));
        // Taken in global coordinates, because the list is a top-level widget and its geometry is
        // in those too.
        const QRect anchor(button->mapToGlobal(QPoint()), button->size());

        // The bar's own list, or the work areas' where they stand in for it.
        d()->onTabFileListButtonClicked();
        // Looks through the top-level widgets by type, so it finds the list whoever owns it.
        // Hidden ones are passed over, since a menu can live on after it closes.
        const auto shownList = [] {
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                if (qobject_cast<TabListMenu *>(widget) && widget->isVisible())
                    return widget;
            }
            // The cast gives both return statements the type QWidget *, without which the lambda's
            // return type could not be deduced.
            return static_cast<QWidget *>(nullptr);
        };
        QTRY_VERIFY(shownList());
        const QRect menu = shownList()->geometry();
        // QRect::bottom() is top + height - 1. With a button at y = 1000, a list 300 high starting
        // at 700 ends at 999 and passes; starting at 701 it would reach 1000 and cover the
        // button's first row.
        QVERIFY2(menu.bottom() < anchor.top(),
                 qPrintable(QString("%1 reaches %2").arg(menu.bottom()).arg(anchor.top())));
        shownList()->hide();
    }

    void pressOnTheAnchorOfAPopUpIsNotReplayed()
    {
        ZLiteButton *anchor = addEntry(d()->entries.appMarketButton);
        QWidget popup;
        d()->registerPopupWidget(&popup, anchor);
        for (const bool onAnchor : {false, true}) {
            // bottomRight() is the last pixel inside the rectangle, so one pixel further down is
            // just outside. An anchor at y = 100 and 30 high is hit at 129 and missed at 130.
            const QPoint point = globalRect(anchor).bottomRight() + QPoint(0, onAnchor ? 0 : 1);
            QMouseEvent press(QEvent::MouseButtonPress, {}, point, Qt::LeftButton, Qt::LeftButton, {});
            // Qt delivers a press outside an open pop-up to the pop-up itself, so that is where
            // this one is sent. WA_NoMouseReplay then stops Qt from passing the press on to the
            // anchor, which would open the pop-up again.
            QCoreApplication::sendEvent(&popup, &press);
            QCOMPARE(popup.testAttribute(Qt::WA_NoMouseReplay), onAnchor);
        }
    }

    void promotionWithoutTitleOrAddressIsRefused() { QVERIFY(!m_bar->createPromotionTab({{"id", "spring"}})); }

    void closingAPromotionsTabIsReported()
    {
        ZDrovTab *tab = m_window->addTab("Offer")->getTab();
        d()->watchPromotionTab(tab, "spring");
        const QSignalSpy reports(m_bar, &Bar::promotionTabClicked);
        // Closing alone must send the report; nothing has clicked the tab or the promotion before.
        tab->tryClose();
        QCOMPARE(reports.size(), 1);
        QCOMPARE(reports[0][0].toMap(),
                 (QVariantMap{{"id", "spring"}, {"action", "close"}, {"alreadyActivate", true}}));
    }

    void coworkRequestForAnotherDocumentIsRefused()
    {
        m_window->addTab("/home/a/Report.docx");
        // Text that is not JSON counts as meant for this bar, while the request below, which names
        // a file, is refused.
        QVERIFY(d()->isCoworkRequestForThisBar("not JSON"));
        QVERIFY(!d()->isCoworkRequestForThisBar(R"({"halvernEntryFilePath": "/home/a/Report.docx"})"));
    }

    void whatsNewKeepsItsConfigurationWhenTheGroupIsEmpty()
    {
        QVERIFY(test::deliverRemoteGroup(2, {{"title", "New"}}, 1));
        // Group 2 was delivered above and is stored. Group 3 was not, so the second call has
        // nothing to store and must leave the first result in place.
        storeWhatsNewConfig(1, 2);
        storeWhatsNewConfig(1, 3);
        const zrt::ZPluginsSettings settings;
        QCOMPARE(settings.value("zwhatsnewpage/config").toByteArray(), R"({"title":"New"})");
        QVERIFY(!settings.value("zwhatsnewpage/competitor").isValid());
    }
};

DROV_APP_TEST_MAIN(TabBarEntriesTest, test::ShellApplication)
#include "tst_tabbarentries.moc"
