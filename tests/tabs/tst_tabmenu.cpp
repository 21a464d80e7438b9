#include "app/zdrovapplication.h"
#include "dozovov/theme/zliteui.h"
#include "resourcemanagement/host/zdrovprocesshost.h"
#include "style/metrics/zdrovstyle.h"
#include "support/desktop.h"
#include "support/recorded.h"
#include "support/shell/fakeaccount.h"
#include "support/shell/shellapplication.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "tabfixture.h"
#include "tabs/menus/zdrovtabcloseotherwidget.h"
#include "tabs/menus/zdrovtabmenu.h"
#include "tabs/menus/zdrovtabshareaction.h"

#include <QMenu>

#include <QLabel>

using test::ShownTab;

namespace {

QStringList itemsOf(const QMenu &menu)
{
    QStringList names;
    for (const QAction *action : menu.actions()) {
        if (action->isVisible() && action->objectName() != "createFastLinkAction")
            names.append(action->objectName());
    }
    return names;
}

QLabel *label(const QWidget &menu, const QString &spyName)
{
    for (QLabel *candidate : menu.findChildren<QLabel *>()) {
        if (candidate->property("qtspyName") == spyName)
            return candidate;
    }
    return nullptr;
}

/// Right-clicks the tab and calls \a inspect inside the menu's loop. False when no menu opens.
bool withContextMenu(ZDrovTab *tab, const std::function<void(QMenu *)> &inspect)
{
    bool opened = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        const QPointer<QMenu> menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu || std::exchange(opened, true))
            return;
        inspect(menu);
        if (menu)
            menu->close();
    });
    poll.start(10);
    QTest::mouseClick(tab, Qt::RightButton);
    QCoreApplication::sendPostedEvents(tab, QEvent::MetaCall);
    return opened;
}

} // namespace

class TestTabMenu : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setStyle(new ZDrovStyle(nullptr)); }

    void defaultItemsFollowTheTab()
    {
        ShownTab shown;
        const auto items = [&](ZDrovTabMenu::MenuSource source) {
            ZDrovTabMenu menu(shown.tab, shown.tab);
            menu.setMenuSource(source);
            menu.addTabCustomizedAction();
            menu.loadDefaults();
            return itemsOf(menu).join(' ');
        };
        QCOMPARE(items(ZDrovTabMenu::FromTab), "fixedAction standAloneWindowAction closeAction closeOtherWidgetAction");
        QCOMPARE(items(ZDrovTabMenu::FromCrossTerminalPanel), "fixedAction closeAction");
        shown.tab->setLock(true);
        shown.subPage->setClosable(false);
        QCOMPARE(items(ZDrovTabMenu::FromTab), "cancelFixedAction standAloneWindowAction closeOtherWidgetAction");
        shown.tab->hide();
        QCOMPARE(items(ZDrovTabMenu::FromTab), "");
    }

    void rightClickRunsTheMenu()
    {
        ShownTab shown;
        const auto choose = [&](const QString &name) {
            return withContextMenu(shown.tab, [&](QMenu *menu) { menu->findChild<QAction *>(name)->trigger(); });
        };
        QVERIFY(choose("fixedAction") && shown.tab->isLock());
        QVERIFY(choose("cancelFixedAction") && !shown.tab->isLock());
        QVERIFY(!shown.subPage->isOpened());

        shown.tab->setDocViewType(11);
        QVERIFY(!choose("closeAction"));
        shown.tab->setDocViewType(0);
        shown.tab->setAllowContextMenu(false);
        QVERIFY(!choose("closeAction"));
        shown.tab->setAllowContextMenu(true);
        QVERIFY(choose("closeAction"));
        QTRY_VERIFY(!shown.subPage);
    }

    void tabMayBeDeletedUnderItsMenu()
    {
        ShownTab shown;
        QVERIFY(withContextMenu(shown.tab, [&](QMenu *) { delete shown.tab; }));
        QVERIFY(!QApplication::activePopupWidget());
    }

    void documentProcessDisablesItsCommands()
    {
        ShownTab shown;
        QVERIFY(withContextMenu(shown.tab, [](QMenu *menu) {
            QAction *first = menu->addAction("first"), *second = menu->addAction("second");
            first->setProperty("idMso", "FileSave");
            second->setProperty("idMso", "FileSave");
            emit drovApp->processHost()->notifyIdMsoIsDisable("filesave");
            QVERIFY(first->isEnabled());
            emit drovApp->processHost()->notifyIdMsoIsDisable("FileSave");
            QVERIFY(!first->isEnabled() && second->isEnabled());
        }));
    }

    void rowAnswersPointerAndKeys()
    {
        ShownTab shown;
        ZDrovTabMenu menu(shown.tab, shown.tab);
        menu.loadDefaults();
        auto *row = menu.findChild<ZDrovTabCloseOtherWidget *>();
        QStringList chosen;
        connect(&menu, &ZDrovTabMenu::closeOtherTab, this, [&] { chosen << "others"; });
        connect(&menu, &ZDrovTabMenu::closeRightTab, this, [&] { chosen << "right"; });
        connect(&menu, &ZDrovTabMenu::closeAllTab, this, [&] { chosen << "all"; });
        const auto open = [&] {
            QCursor::setPos(0, 0);
            menu.popup({300, 300});
            return QTest::qWaitForWindowExposed(&menu);
        };

        // There is no other tab, so only the last click counts.
        QVERIFY(open());
        for (const char *name : {"DrovTab_closeOtherLabel", "DrovTab_closeRightLabel", "DrovTab_closeAllLabel"})
            test::click(label(menu, name));
        QTRY_COMPARE(chosen.join(' '), "all");
        QVERIFY(!menu.isVisible());

        row->setChoicesEnabled(true, true);
        QVERIFY(open());
        test::click(label(menu, "DrovTab_closeRightLabel"));
        QTRY_COMPARE(chosen.join(' '), "all right");
        QVERIFY(open());
        test::click(row->mapToGlobal(QPoint(5, row->height() / 2)));
        QTRY_COMPARE(chosen.join(' '), "all right others");

        QVERIFY(open());
        test::pressKeys("Up");
        QTRY_VERIFY(menu.activeAction());
        test::savePicture(menu.grab().toImage(), "tabmenu");
        test::pressKeys("Return");
        QTRY_COMPARE(chosen.join(' '), "all right others others");
    }

    // The document-service items that a caller adds: one per service, in groups with a separator above each, and a
    // pick that tells which service and who asked for it.
    void documentServiceItems()
    {
        ZDrovTabMenu menu(nullptr, nullptr);
        QCOMPARE(menu.addTabDocServiceAction(ZDrovTabMenu::NoDocService, "caller"), nullptr);
        QAction *save = menu.addTabDocServiceAction(ZDrovTabMenu::Save, "caller");
        QAction *refresh = menu.addTabDocServiceAction(ZDrovTabMenu::RefreshPage, "caller", "reload it");
        QAction *copy = menu.addTabDocServiceAction(ZDrovTabMenu::CopyLink, "caller");
        QAction *history = menu.addTabDocServiceAction(ZDrovTabMenu::HistoryVersion, "caller");
        QAction *information = menu.addTabDocServiceAction(ZDrovTabMenu::ShowInformation, "other caller");
        QVERIFY(save && refresh && copy && history && information);
        QCOMPARE(save->objectName(), "saveAction");
        QCOMPARE(save->text(), menu.defaultDocServiceText(ZDrovTabMenu::Save));
        QCOMPARE(refresh->text(), "reload it");
        QCOMPARE(menu.tabDocServiceAction(ZDrovTabMenu::CopyLink), copy);
        QCOMPARE(menu.tabDocServiceAction(ZDrovTabMenu::Rename), nullptr);

        QStringList rows;
        for (QAction *action : menu.actions())
            rows.append(action->isSeparator() ? "-" : action->objectName());
        QCOMPARE(rows, (QStringList{"saveAction", "-", "refreshPageAction", "-", "copyLinkAction", "-",
                                    "historyVersionAction", "showInformationAction"}));

        QSignalSpy picked(&menu, &ZDrovTabMenu::docServiceActionTriggered);
        information->trigger();
        QCOMPARE(picked.size(), 1);
        QCOMPARE(picked[0][0].toInt(), int(ZDrovTabMenu::ShowInformation));
        QCOMPARE(picked[0][1].toMap().value(ZLiteUi::Prop_TabFocusText).toString(), "other caller");

        // Adding a service again replaces its item.
        const QPointer<QAction> old(copy);
        QAction *again = menu.addTabDocServiceAction(ZDrovTabMenu::CopyLink, "caller");
        QVERIFY(!old);
        QCOMPARE(menu.tabDocServiceAction(ZDrovTabMenu::CopyLink), again);
        again->trigger();
        QCOMPARE(picked.size(), 2);
        QCOMPARE(picked[1][0].toInt(), int(ZDrovTabMenu::CopyLink));
    }

    // In the new share layout the ways of sharing are one item with a sub-menu, whose picks are counted.
    void sharingServicesShareOneItem()
    {
        test::setSwitches({{"EnableTabNewShare", true}});
        test::FakeAccount account;
        account.user = "7";
        drovApp->getAccountSDK()->attach(std::make_unique<test::FakeAccountSdk>(&account));
        ZDrovTabMenu menu(nullptr, nullptr);
        QAction *share = menu.addTabDocServiceAction(ZDrovTabMenu::ShareFile, "caller");
        QAction *send = menu.addTabDocServiceAction(ZDrovTabMenu::SendFile, "caller");
        QAction *together = menu.addTabDocServiceAction(ZDrovTabMenu::ViewAndEdit, "caller");
        auto *item = menu.findChild<ZDrovTabShareAction *>();
        QVERIFY(item && share && send && together);
        QVERIFY(menu.actions().contains(item));
        QVERIFY(!menu.actions().contains(send));
        QCOMPARE(item->subMenu()->actions(), (QList<QAction *>{send, together}));

        menu.updateTabDocServiceAction(ZDrovTabMenu::ShareFile,
                                       {{"fileInfo", QJsonObject{{"filetype", "docx"}, {"fileownid", "7"}}}});
        QCOMPARE(send->text(), QString("%1 (docx)").arg(ZDrovTabMenu::tr("send file")));
        QSignalSpy picked(&menu, &ZDrovTabMenu::docServiceActionTriggered);
        send->trigger();
        QCOMPARE(picked.size(), 1);
        const QList<QVariantMap> events = test::postedEvents("share_file_cooperater");
        QCOMPARE(events.size(), 1);
        QCOMPARE(events[0].value("operation").toString(), "click_send_local_file");
        QCOMPARE(events[0].value("comp").toString(), "ardo");
        QCOMPARE(events[0].value("iscreator").toString(), "1");
        QCOMPARE(events[0].value("identity").toString(), "person");
        drovApp->getAccountSDK()->attach(nullptr);
    }

    void pageClosesAsAWholeUnlessItHoldsDocuments()
    {
        const QPointer<test::Page> whole = new test::Page(ZDrovPage::pageHelp);
        test::Page partly(ZDrovPage::pageHelp), documents(ZDrovPage::pageArdo);
        ZDrovSubPage *kept = partly.add();
        const QList<QPointer<ZDrovSubPage>> closing{whole->add(), partly.add(), nullptr, documents.add(), whole->add()};

        ZDrovTabMenu::closeSubPages(closing);
        QTRY_COMPARE(closing.count(nullptr), closing.size());
        QTRY_VERIFY(!whole);
        QCOMPARE(partly.subPages()->subPageList(), QList<QPointer<ZDrovSubPage>>{kept});
    }
};

DROV_APP_TEST_MAIN(TestTabMenu, test::ShellApplication)
#include "tst_tabmenu.moc"
