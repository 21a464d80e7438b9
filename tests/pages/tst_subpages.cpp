/*
 * Checks sub-pages, the pages that hold them and the tabs that show them, from a bare list up to a
 * whole tabbed window. The list tests build a list with null arguments and fill it through the
 * private helper at the end of the class. The factory test makes a page by its kind, which works
 * only while a factory item for that kind exists, so the item sits in a block of its own. The last
 * tests drive the central area of a test window and watch sub-pages through guarded pointers,
 * because closing or replacing a tab may delete them.
 */
#include "mainwindow/window/zdrovcentralsubpages.h"
#include "pages/close/closeevents.h"
#include "pages/model/zdrovpage.h"
#include "pages/model/zdrovstartpageproxysubpage.h"
#include "pages/model/zdrovsubpage.h"
#include "pages/model/zdrovsubpages.h"
#include "pages/plugin/zdrovpluginwidgetfactory.h"
#include "pages/plugin/zdrovpluginwidgetfactoryitem.h"
#include "support/eventually.h"
#include "support/shell/shellapplication.h"
#include "support/shell/tabbedwindow.h"
#include "support/testmain.h"
#include "tabs/tab/zdrovtab.h"

using SubPageList = QList<QPointer<ZDrovSubPage>>;

class HelpPage : public ZDrovPage
{
    Q_OBJECT

public:
    using ZDrovPage::ZDrovPage;
    WidgetType type() const override { return pageHelp; }
    QString getPageTitle() const override { return "Help"; }

public slots:
    // No property of this name is declared, so the text lands in a dynamic one, which the factory
    // test reads back to see that the message arrived with its argument.
    void search(const QString &text) { setProperty("searched", text); }
};

class TestSubPages : public QObject
{
    Q_OBJECT

private slots:
    void listKeepsBothOrders()
    {
        ZDrovSubPages list(nullptr, nullptr);
        ZDrovSubPage *a = add(list), *b = add(list), *c = add(list);
        QCOMPARE(list.currentSubPage(), a);
        // Activation order ends with the current entry. The first one added stays current and
        // later ones go in front: c, b, a. Activating c gives b, a, c, and activating b then gives
        // a, c, b.
        QCOMPARE(list.subPageList(ZDrovSubPages::ActivationOrder), (SubPageList{c, b, a}));

        c->activate();
        b->activate();
        QCOMPARE(list.currentSubPage(), b);
        QCOMPARE(list.subPageList(ZDrovSubPages::ActivationOrder), (SubPageList{a, c, b}));
        QCOMPARE(list.subPageList(), (SubPageList{a, b, c}));

        // With b gone, the entry activated before it takes over. Activating a sub-page that is no
        // longer in the list must not bring it back.
        list.removeSubPage(b);
        b->activate();
        QCOMPARE(list.currentSubPage(), c);
    }

    void destroyedEntryStaysUntilRemoved()
    {
        ZDrovSubPages list(nullptr, nullptr);
        ZDrovSubPage *kept = add(list);
        // Deleted behind the list's back: its guarded pointer turns null but keeps its place in
        // the order of adding, while the activation order drops it at once. Code that walks the
        // default order must expect null entries.
        delete add(list);
        QCOMPARE(list.subPageList(), (SubPageList{kept, nullptr}));
        QCOMPARE(list.subPageList(ZDrovSubPages::ActivationOrder), SubPageList{kept});
        list.removeAllSubPage();
        QCOMPARE(list.count(), 0);
    }

    void tabShowsOnlyWhenNoPartyHidesIt()
    {
        ZDrovSubPages list(nullptr, nullptr);
        ZDrovSubPage *subPage = add(list);
        const auto other = ZDrovMultiControlBool::registerControlType("test");
        // The name is no key: registering the same one again gives the next number, so a party
        // must keep the number that it was given.
        QCOMPARE(ZDrovMultiControlBool::registerControlType("test"), other + 1);
        QSignalSpy changes(subPage, &ZDrovSubPage::visibleChanged);

        subPage->setVisible(false);
        subPage->setVisible(other, false);
        subPage->setVisible(true);
        QVERIFY(!subPage->isVisible());
        subPage->setVisible(other, true);
        subPage->setVisible(ZDrovSubPage::ControlType(32), false);
        // Only changes of the combined state are signalled. The first hiding gives false; the
        // second hiding, and the first party's change of mind, give nothing; the second party's
        // consent gives true. Hiding under number 32 has no effect.
        QCOMPARE(QList<QVariantList>(changes), (QList<QVariantList>{{false}, {true}}));
    }

    void factoryServesAKindWhileItsItemLives()
    {
        {
            const ZDrovPluginWidgetFactoryItem<HelpPage> item(ZDrovPage::pageHelp);
            QVERIFY(ZDrovPage::isMethodExists(ZDrovPage::pageHelp, "search"));
            QVERIFY(!ZDrovPage::isMethodExists(ZDrovPage::pageHelp, "sear"));

            // Declared after the item, so the parent and the page that it owns are destroyed
            // before the kind is withdrawn.
            QWidget parent;
            auto *page = qobject_cast<HelpPage *>(ZDrovPage::createInstance(ZDrovPage::pageHelp, &parent));
            QVERIFY(page);
            page->init({});
            QVERIFY(page->newDocument({}, {}, ZDrovPage::ActivateNone, nullptr, {}));
            QVERIFY(page->newDocument({}, {}, ZDrovPage::ActivateNone, nullptr, {}));
            // The second request for a document is met by the sub-page of the first and still
            // counts as a success.
            QCOMPARE(page->subPages()->count(), 1);
            QCOMPARE(page->initialSubPage()->windowTitle(), "Help");
            QVERIFY(!page->initialSubPage()->isOpened());
            QVERIFY(page->handleMsg("search", "tables"));
            QCOMPARE(page->property("searched"), "tables");
        }
        QVERIFY(!ZDrovPage::createInstance(ZDrovPage::pageHelp, nullptr));
    }

    void missingModuleGivesNoPage()
    {
        QVERIFY(!ZDrovPage::createInstance(ZDrovPage::pageCloudDocs, nullptr));
        QVERIFY(!ZDrovPage::createInstance("name", "nosuchmodule", nullptr));
    }

    void startTabKeepsItsPlaceholderWhenNoPageCanBeMade()
    {
        // Loaded first, so that the clearing also removes what the load registers, and the window
        // finds nothing that can make a start page.
        ZDrovPage::loadLibrary(ZDrovPage::pageStartPage);
        ZDrovPluginWidgetFactory::clearFactory();
        const test::TabbedWindow window;
        const QPointer<ZDrovSubPage> placeholder = window->centralArea()->startPageProxySubPage();
        EVENTUALLY(placeholder && placeholder->getTab());
        const ZDrovTab *tab = placeholder->getTab();

        placeholder->activate();
        QCOMPARE(window->centralArea()->pageCount(), 0);
        // The guarded pointer would be null had the activation deleted the placeholder, so this
        // also shows that it survived.
        QCOMPARE(tab->subPage(), placeholder);
    }

    void finalCloseOfATab_data()
    {
        QTest::addColumn<bool>("closable");
        QTest::addColumn<bool>("removable");
        // The title of the page shown afterwards; empty stands for a tab that is really closed.
        QTest::addColumn<QString>("shown");
        QTest::newRow("closes") << true << true << QString();
        QTest::newRow("not closable: nothing happens") << false << true << "second";
        QTest::newRow("not removable: the first page shows") << true << false << "first";
    }

    void finalCloseOfATab()
    {
        QFETCH(bool, closable);
        QFETCH(bool, removable);
        QFETCH(QString, shown);
        const test::TabbedWindow window;
        ZDrovCentralArea *area = window->centralArea();
        window.addTab("first");
        const QPointer<ZDrovSubPage> tab = window.addTab("second");
        tab->setClosable(closable);
        tab->setCanRemove(removable);
        // Counted rather than assumed, as the window may hold tabs besides the two added here.
        const int tabs = area->subPages()->count();

        ZEventArg1<QByteArray> doClose(DoCloseEvent, {});
        QCoreApplication::sendEvent(tab, &doClose);
        // Sending the posted deletions by their type carries them out now, without a return to the
        // event loop; otherwise the pointer could still be set for a tab that has been closed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const bool stays = !shown.isEmpty();
        QCOMPARE(!tab.isNull(), stays);
        QCOMPARE(area->subPages()->count(), stays ? tabs : tabs - 1);
        if (stays)
            QCOMPARE(area->currentPage()->getPageTitle(), shown);
    }

private:
    static ZDrovSubPage *add(ZDrovSubPages &list)
    {
        auto *subPage = new ZDrovSubPage(&list);
        list.addSubPage(subPage);
        return subPage;
    }
};

DROV_APP_TEST_MAIN(TestSubPages, test::ShellApplication)
#include "tst_subpages.moc"
