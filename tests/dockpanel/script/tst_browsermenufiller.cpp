#include "dockpanel/script/idrovbrowsermenuitemmgr.h"
#include "dockpanel/script/zdrovbrowsermenufiller.h"
#include "dockpanel/script/zdrovbrowsermenumgrins.h"
#include "pages/browser/zdrovbrowsersubpage.h"
#include "pages/model/zdrovsubpages.h"
#include "support/shell/shellapplication.h"
#include "support/testmain.h"
#include "tabs/menus/zdrovtabmenu.h"
#include "tabs/tab/zdrovtab.h"

#include <QAction>

class TestBrowserMenuFiller : public QObject
{
    Q_OBJECT

private slots:
    void emptyFillerLeavesTheMenuAlone()
    {
        ZDrovSubPages list(nullptr, nullptr);
        ZDrovSubPage subPage(&list);
        ZDrovBrowserMenuFiller filler(&subPage);
        ZDrovTabMenu menu(nullptr, nullptr);
        QVERIFY(!filler.fillMenu(&menu, "caller"));
        QVERIFY(menu.actions().isEmpty());
        QVERIFY(!filler.fillMenu(nullptr, "caller"));
        QCOMPARE(filler.subPage(), &subPage);
    }

    void pickedItemRunsItsCallbackWithItsKey()
    {
        ZDrovSubPages list(nullptr, nullptr);
        ZDrovSubPage subPage(&list);
        ZDrovBrowserMenuFiller filler(&subPage);
        QStringList picked;
        const auto record = [&picked](const char *tag) {
            return [&picked, tag](ZDrovTab *, const QString &key, const QJsonValue &description) {
                picked << QString("%1 %2 %3").arg(tag, key).arg(description.toObject().value("isEnable").toBool());
            };
        };
        filler.addMenuItemData(QJsonObject{{"DS_CopyLink", QJsonObject{{"isEnable", false}}}}, record("old"), {});
        // The same key again replaces the description and both callbacks.
        filler.addMenuItemData(QJsonObject{{"DS_CopyLink", QJsonObject{{"isEnable", true}}}}, record("new"), {});
        filler.addMenuItemData(QJsonObject{{"DS_Save", true}}, {}, {});
        filler.addMenuItem(ZDrovTabMenu::RefreshPage, false, true, record("refresh"), {});
        QCOMPARE(filler.menuItemsJson().value("DS_RefreshPage").toObject(),
                 (QJsonObject{{"isEnable", false}, {"isNeedActive", true}}));

        ZDrovTabMenu menu(nullptr, nullptr);
        QVERIFY(filler.fillMenu(&menu, "caller"));
        QVERIFY(filler.fillMenu(&menu, "caller"));
        // Only handed on to the callbacks, never read.
        ZDrovTab *tab = reinterpret_cast<ZDrovTab *>(&menu);
        emit menu.docServiceActionTriggered(ZDrovTabMenu::CopyLink, {}, tab);
        emit menu.docServiceActionTriggered(ZDrovTabMenu::Save, {}, tab);
        filler.triggerMenuItem(ZDrovTabMenu::RefreshPage, {}, nullptr);
        filler.triggerMenuItem(ZDrovTabMenu::RefreshPage, {}, tab);
        // One connection however often the same menu is filled.
        QCOMPARE(picked, (QStringList{"new DS_CopyLink 1", "refresh DS_RefreshPage 0"}));
    }

    void registryItemsReachEveryFillerAndPageDataIsFoundBySubPage()
    {
        IDrovBrowserMenuItemMgr *manager = ZDrovBrowserMenuMgrIns::instantce();
        QVERIFY(manager);
        ZDrovSubPages list(nullptr, nullptr);
        ZDrovBrowserSubPage early(&list);
        manager->addMenuItemData(QJsonObject{{"DS_Share", QJsonObject()}}, {}, {});
        ZDrovBrowserSubPage late(&list);
        const auto fillerOf = [](QObject *subPage) { return subPage->findChild<IZDrovBrowserMenuFiller *>(); };
        QVERIFY(fillerOf(&early)->menuItemsJson().contains("DS_Share"));
        QVERIFY(fillerOf(&late)->menuItemsJson().contains("DS_Share"));

        ZDrovSubPage plain(&list);
        QVERIFY(manager->pageDataOfSubPage(&plain).isEmpty());
        fillerOf(&late)->setPageData({{"fileName", "a.docx"}});
        QCOMPARE(manager->pageDataOfSubPage(&late).value("fileName"), QVariant("a.docx"));
        QVERIFY(manager->pageDataOfSubPage(&early).isEmpty());

        const int fillers = manager->menuFillers().size();
        delete fillerOf(&early);
        QCOMPARE(manager->menuFillers().size(), fillers - 1);
    }
};

DROV_APP_TEST_MAIN(TestBrowserMenuFiller, test::ShellApplication)
#include "tst_browsermenufiller.moc"
