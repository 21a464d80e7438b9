/*
 * Checks a tab's context menu from building its items to what a pick leaves behind. Menus are
 * built for a tab in a given state, built with no tab to hold just the items a caller adds, or
 * opened on the tab through test::withMenu. Picks of document services come back through one
 * signal, docServiceActionTriggered, which carries the service and a map about who asked. Sharing
 * and shortcut items also post usage events, which are read back from the test support. The last
 * slots leave the menu and check saveFastLinkIcon against files on disk and closeSubPages against
 * whole pages.
 */
#include "app/zdrovapplication.h"
#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zliteui.h"
#include "dozovov/widgets/zliteiconwidget.h"
#include "dozovov/widgets/zlitesplitmenuaction.h"
#include "resourcemanagement/host/zdrovprocesshost.h"
#include "style/metrics/zdrovstyle.h"
#include "support/desktop.h"
#include "support/files.h"
#include "support/inplace.h"
#include "support/recorded.h"
#include "support/shell/fakeaccount.h"
#include "support/shell/shellapplication.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "tabfixture.h"
#include "tabs/menus/zdrovtabcloseotherwidget.h"
#include "tabs/menus/zdrovtabmenu.h"
#include "tabs/menus/zdrovtabshareaction.h"
#include "tabs/tab/zdrovtabdelegate.h"
#include "zrt/dirs.h"

#include <QBuffer>
#include <QHBoxLayout>
#include <QImageReader>
#include <QMovie>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <QMenu>

#include <QLabel>

using test::ShownTab;

namespace {

// Gives the object names of the visible actions in menu order. The shortcut item is left out
// because it depends on the page and has a test of its own. Separators are not filtered, so a
// visible one without a name would show up as a double space in the joined text.
QStringList itemsOf(const QMenu &menu)
{
    QStringList names;
    for (const QAction *action : menu.actions()) {
        if (action->isVisible() && action->objectName() != "createFastLinkAction")
            names.append(action->objectName());
    }
    return names;
}

// Finds a label by its "qtspyName" property, which does not change with the language as its text
// may. The first match wins, and the result is null when there is none.
QLabel *label(const QWidget &menu, const QString &spyName)
{
    for (QLabel *candidate : menu.findChildren<QLabel *>()) {
        if (candidate->property("qtspyName") == spyName)
            return candidate;
    }
    return nullptr;
}

/// A page that describes its own desktop shortcut.
class ShortcutSubPage : public ZDrovSubPage
{
public:
    using ZDrovSubPage::ZDrovSubPage;

    // Merges the entries into the caller's map, replacing equal keys and keeping the others. An
    // empty shortcut returns false, which is how the page says that it has none to offer.
    bool getPageFastLinkInfo(QVariantMap &info) override
    {
        for (auto entry = shortcut.cbegin(); entry != shortcut.cend(); ++entry)
            info.insert(entry.key(), entry.value());
        return !shortcut.isEmpty();
    }

    // Changed by the test between two menus, so that one page can give different answers; it
    // starts empty.
    QVariantMap shortcut;
};

/// The share item, with the hook that decorates its buttons open to the test.
class OpenShareAction : public ZDrovTabShareAction
{
public:
    using ZDrovTabShareAction::prepareActionBtn;
    using ZDrovTabShareAction::ZDrovTabShareAction;
};

// Builds a new menu for each question, since the item is decided while the defaults are loaded.
// The menu is a child of the tab but lives on the stack, so it is gone before the tab could delete
// it.
bool offersShortcut(ZDrovTab *tab)
{
    ZDrovTabMenu menu(tab, tab);
    menu.loadDefaults();
    return menu.findChild<QAction *>("createFastLinkAction") != nullptr;
}

// The 32 by 32 size matters: the icon tests read it back from the saved file to tell that the file
// came from this icon.
QIcon paintedIcon()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::darkCyan);
    return QIcon(pixmap);
}

} // namespace

// Qt Test runs the private slots in the order of their declaration, in one process. Each slot
// makes its own tabs and menus, but files under the office home are shared, which is why every
// icon case has its own hash value, from "h1" to "h5".
class TestTabMenu : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // QApplication takes ownership of the style, so nothing here deletes it.
        QApplication::setStyle(new ZDrovStyle(nullptr));
        // For the spies on the picks of document services.
        qRegisterMetaType<ZDrovTab *>();
    }

    void defaultItemsFollowTheTab()
    {
        ShownTab shown;
        // Each call makes a fresh menu, with the source set before any item is added, so the tab's
        // state at that moment decides the list.
        const auto items = [&](ZDrovTabMenu::MenuSource source) {
            ZDrovTabMenu menu(shown.tab, shown.tab);
            menu.setMenuSource(source);
            menu.addTabCustomizedAction();
            menu.loadDefaults();
            return itemsOf(menu).join(' ');
        };
        QCOMPARE(items(ZDrovTabMenu::FromTab), "fixedAction standAloneWindowAction closeAction closeOtherWidgetAction");
        QCOMPARE(items(ZDrovTabMenu::FromCrossTerminalPanel), "fixedAction closeAction");
        // Locking swaps fixedAction for cancelFixedAction, and a sub page that cannot be closed
        // takes closeAction away. Both states stay set for the hidden tab below, which leaves no
        // visible item at all.
        shown.tab->setLock(true);
        shown.subPage->setClosable(false);
        QCOMPARE(items(ZDrovTabMenu::FromTab), "cancelFixedAction standAloneWindowAction closeOtherWidgetAction");
        shown.tab->hide();
        QCOMPARE(items(ZDrovTabMenu::FromTab), "");
    }

    void rightClickRunsTheMenu()
    {
        ShownTab shown;
        // The checks below read the result as whether a menu came up. If none does, nothing is
        // triggered.
        const auto choose = [&](const QString &name) {
            return test::withMenu(shown.tab, [&](QMenu *menu) { menu->findChild<QAction *>(name)->trigger(); });
        };
        // The order around && matters: the pick has to happen before the lock is read.
        QVERIFY(choose("fixedAction") && shown.tab->isLock());
        QVERIFY(choose("cancelFixedAction") && !shown.tab->isLock());
        QVERIFY(!shown.subPage->isOpened());

        // Each obstacle is taken away before the next is set, so that either one alone must keep
        // the menu from opening. The last pick, with both removed, shows that the tab still has a
        // working menu.
        shown.tab->setDocViewType(11);
        QVERIFY(!choose("closeAction"));
        shown.tab->setDocViewType(0);
        shown.tab->setAllowContextMenu(false);
        QVERIFY(!choose("closeAction"));
        shown.tab->setAllowContextMenu(true);
        QVERIFY(choose("closeAction"));
        // Waited for, because the sub page need not be gone yet when the pick returns.
        QTRY_VERIFY(!shown.subPage);
    }

    void tabMayBeDeletedUnderItsMenu()
    {
        ShownTab shown;
        // The tab is deleted while its menu is still open, so the code that runs the menu must not
        // touch the tab afterwards, and no popup may stay behind.
        QVERIFY(test::withMenu(shown.tab, [&](QMenu *) { delete shown.tab; }));
        QVERIFY(!QApplication::activePopupWidget());
    }

    void documentProcessDisablesItsCommands()
    {
        ShownTab shown;
        // A QVERIFY that fails in here returns from the lambda only; the failure is still recorded
        // for the test.
        QVERIFY(test::withMenu(shown.tab, [](QMenu *menu) {
            // The actions are added and given their ids after the menu has opened, so the ids have
            // to be looked up when the signal arrives and not when the menu is built.
            QAction *first = menu->addAction("first"), *other = menu->addAction("other"),
                    *second = menu->addAction("second"), *plain = menu->addAction("plain");
            first->setProperty("idMso", "FileSave");
            other->setProperty("idMso", "FilePrint");
            second->setProperty("idMso", "FileSave");
            // Ids are compared with regard to case: "filesave" disables nothing, while "FileSave"
            // disables both actions that carry it. An action with another id, or with none, stays
            // enabled.
            emit drovApp->processHost()->notifyIdMsoIsDisable("filesave");
            QVERIFY(first->isEnabled() && second->isEnabled());
            emit drovApp->processHost()->notifyIdMsoIsDisable("FileSave");
            QVERIFY(!first->isEnabled() && !second->isEnabled());
            QVERIFY(other->isEnabled() && plain->isEnabled());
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
        // The pointer is parked in the corner, away from the place where the menu opens, so that
        // hovering does not select an item before the test acts. The same menu is opened again
        // each time, and chosen keeps growing across the openings.
        const auto open = [&] {
            QCursor::setPos(0, 0);
            menu.popup({300, 300});
            return QTest::qWaitForWindowExposed(&menu);
        };

        // There is no other tab, so only the last click counts.
        QVERIFY(open());
        // All three clicks go to one opening of the menu: the first two must neither report nor
        // close it, or the third would have nothing to hit.
        for (const char *name : {"DrovTab_closeOtherLabel", "DrovTab_closeRightLabel", "DrovTab_closeAllLabel"})
            test::click(label(menu, name));
        QTRY_COMPARE(chosen.join(' '), "all");
        QVERIFY(!menu.isVisible());

        // Switches on the choices that the clicks above could not use, without building the menu
        // again.
        row->setChoicesEnabled(true, true);
        QVERIFY(open());
        test::click(label(menu, "DrovTab_closeRightLabel"));
        QTRY_COMPARE(chosen.join(' '), "all right");
        QVERIFY(open());
        // This click is aimed at the row itself, near its left edge, and not at one of the labels.
        // It counts as closing the others.
        test::click(row->mapToGlobal(QPoint(5, row->height() / 2)));
        QTRY_COMPARE(chosen.join(' '), "all right others");

        QVERIFY(open());
        // With no item active, Up starts from the bottom of the menu. Return on the row then does
        // the same as a click on the row, hence the second "others".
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
        // There is no tab and loadDefaults is not called, so the menu holds just what is added
        // here.
        ZDrovTabMenu menu(nullptr, nullptr);
        // NoDocService stands for no item, so nothing is made and null comes back.
        QCOMPARE(menu.addTabDocServiceAction(ZDrovTabMenu::NoDocService, "caller"), nullptr);
        QAction *save = menu.addTabDocServiceAction(ZDrovTabMenu::Save, "caller");
        // The third argument takes the place of the default text, which the save item above keeps.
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

        // Five items in four groups give three separators, because none stands above the first
        // group. History and information share the last group, so nothing parts them.
        QStringList rows;
        for (QAction *action : menu.actions())
            rows.append(action->isSeparator() ? "-" : action->objectName());
        QCOMPARE(rows, (QStringList{"saveAction", "-", "refreshPageAction", "-", "copyLinkAction", "-",
                                    "historyVersionAction", "showInformationAction"}));

        QSignalSpy picked(&menu, &ZDrovTabMenu::docServiceActionTriggered);
        information->trigger();
        QCOMPARE(picked.size(), 1);
        // The first argument is the service and the second a map, in which the caller's name sits
        // under Prop_TabFocusText. This item was added by "other caller", which shows that the
        // name is kept for each item and not for the menu.
        QCOMPARE(picked[0][0].toInt(), int(ZDrovTabMenu::ShowInformation));
        QCOMPARE(picked[0][1].toMap().value(ZLiteUi::Prop_TabFocusText).toString(), "other caller");

        // Adding a service again replaces its item.
        const QPointer<QAction> old(copy);
        // The guarded pointer is checked right after the call, with no event loop in between, so
        // the old action must be deleted at once and not later.
        QAction *again = menu.addTabDocServiceAction(ZDrovTabMenu::CopyLink, "caller");
        QVERIFY(!old);
        QCOMPARE(menu.tabDocServiceAction(ZDrovTabMenu::CopyLink), again);
        again->trigger();
        // One pick adds one report, going from 1 to 2. A replaced item that was still connected
        // would add more.
        QCOMPARE(picked.size(), 2);
        QCOMPARE(picked[1][0].toInt(), int(ZDrovTabMenu::CopyLink));
    }

    // Save and save as make one row, whose parts each tell their own service; save as alone is a plain item.
    void saveAndSaveAsShareOneRow()
    {
        ZDrovTabMenu alone(nullptr, nullptr);
        QAction *saveAsAlone = alone.addTabDocServiceAction(ZDrovTabMenu::SaveAs, "caller");
        // Without a save item there is nothing to pair with, so the action sits in the menu
        // directly and keeps its icon.
        QCOMPARE(alone.actions(), QList<QAction *>{saveAsAlone});
        QVERIFY(!saveAsAlone->icon().isNull());

        ZDrovTabMenu menu(nullptr, nullptr);
        menu.addTabDocServiceAction(ZDrovTabMenu::Save, "caller");
        QAction *saveAs = menu.addTabDocServiceAction(ZDrovTabMenu::SaveAs, "caller");
        auto *row = menu.findChild<ZLiteSplitMenuAction *>();
        QVERIFY(row);
        // The split row is now the menu's one action. The save as action still exists behind it,
        // as the value returned to the caller, but it is no longer listed by the menu and has lost
        // its icon.
        QCOMPARE(menu.actions(), QList<QAction *>{row});
        QVERIFY(saveAs->icon().isNull());

        QSignalSpy picked(&menu, &ZDrovTabMenu::docServiceActionTriggered);
        menu.popup({200, 200});
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        // The row's part for save as is found by the text it shares with the action. The count of
        // one below also rules out that the row reports a second service for the same click.
        for (QAbstractButton *button : menu.findChildren<QAbstractButton *>()) {
            if (button->text() == saveAs->text())
                button->click();
        }
        QCOMPARE(picked.size(), 1);
        QCOMPARE(picked[0][0].toInt(), int(ZDrovTabMenu::SaveAs));
    }

    // In the new share layout the ways of sharing are one item with a sub-menu, whose picks are counted.
    void sharingServicesShareOneItem()
    {
        test::setSwitches({{"EnableTabNewShare", true}});
        test::FakeAccount account;
        account.user = "7";
        // The account lives on the stack and the SDK is given its address, so the SDK is detached
        // at the end of the slot, before the account goes away.
        drovApp->getAccountSDK()->attach(std::make_unique<test::FakeAccountSdk>(&account));
        ZDrovTabMenu menu(nullptr, nullptr);
        QAction *share = menu.addTabDocServiceAction(ZDrovTabMenu::ShareFile, "caller");
        QAction *send = menu.addTabDocServiceAction(ZDrovTabMenu::SendFile, "caller");
        QAction *together = menu.addTabDocServiceAction(ZDrovTabMenu::ViewAndEdit, "caller");
        auto *item = menu.findChild<ZDrovTabShareAction *>();
        QVERIFY(item && share && send && together);
        QVERIFY(menu.actions().contains(item));
        QVERIFY(!menu.actions().contains(send));
        // The share action is returned to the caller but is not an entry of the sub-menu, which
        // lists the two other services in the order they were added.
        QCOMPARE(item->subMenu()->actions(), (QList<QAction *>{send, together}));

        // The data is given for ShareFile, yet it reaches its sibling too: the file type "docx" is
        // appended to the text of the send item.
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
        // The user "7" equals the "fileownid" given above, so the pick is counted as one by the
        // file's creator.
        QCOMPARE(events[0].value("iscreator").toString(), "1");
        QCOMPARE(events[0].value("identity").toString(), "person");
        drovApp->getAccountSDK()->attach(nullptr);
    }

    void shareButtonShowsTheAppsSwitchedOn()
    {
        test::setSwitches({{"EnableShareIcon", true},
                           {"EnableTabNewShare", true},
                           {"DocShareThirdApp", QJsonObject{{"SupportMail", true}}}});
        ZDrovTabMenu menu(nullptr, nullptr);
        OpenShareAction item(&menu, true);
        QWidget main, other, bare;
        new QHBoxLayout(&main);
        new QHBoxLayout(&other);
        // Four cases: a button with a layout gets icons, one marked false gets none, one without a
        // layout gets none, and a null button has to be tolerated.
        item.prepareActionBtn(&main, true);
        item.prepareActionBtn(&other, false);
        item.prepareActionBtn(&bare, true);
        item.prepareActionBtn(nullptr, true);
        QVERIFY(other.findChildren<ZLiteIconWidget *>().isEmpty());
        QVERIFY(bare.findChildren<ZLiteIconWidget *>().isEmpty());
        const QList<ZLiteIconWidget *> icons = main.findChildren<ZLiteIconWidget *>();
        // One app switched on gives two icon widgets: the app's own and, after it, one whose
        // icon() is null.
        QCOMPARE(icons.size(), 2);
        QCOMPARE(main.layout()->count(), 2);
        // QIcon has no comparison, so both sides are drawn at the same size and compared as
        // images.
        const auto picture = [](const QIcon &icon) { return icon.pixmap(16, 16).toImage(); };
        QCOMPARE(picture(icons[0]->icon()), picture(ZDrawHelper::loadIcon("tabmenu_share_icon_mail", icons[0])));
        // Shows that different names load different pictures; if they did not, the match above
        // would prove nothing.
        QVERIFY(picture(icons[0]->icon()) != picture(ZDrawHelper::loadIcon("tabmenu_share_icon_wechat", icons[0])));
        QVERIFY(icons[1]->icon().isNull());

        // In a menu that is shown, they sit on the share row's main button, after its text, which makes room for them.
        const auto shareButtonOf = [](ZDrovTabMenu &shown) -> QWidget * {
            shown.addTabDocServiceAction(ZDrovTabMenu::ShareFile, "caller");
            shown.popup({200, 200});
            if (!QTest::qWaitForWindowExposed(&shown))
                return nullptr;
            // The button is known by its default text. The menu is left open because the caller
            // goes on to read positions from it; the caller closes it.
            const QList<QAbstractButton *> buttons = shown.findChildren<QAbstractButton *>();
            const auto main = std::find_if(buttons.cbegin(), buttons.cend(), [&](QAbstractButton *button) {
                return button->text() == shown.defaultDocServiceText(ZDrovTabMenu::ShareFile);
            });
            return main == buttons.cend() ? nullptr : *main;
        };
        ZDrovTabMenu decorated(nullptr, nullptr);
        QWidget *button = shareButtonOf(decorated);
        QVERIFY(button);
        const QList<ZLiteIconWidget *> shown = button->findChildren<ZLiteIconWidget *>();
        QCOMPARE(shown.size(), 2);
        // Just the width of the text, without the margin before it, so the text really ends here
        // or further right. An icon that starts left of this would certainly cover it.
        const int textEnd =
            button->fontMetrics().horizontalAdvance(decorated.defaultDocServiceText(ZDrovTabMenu::ShareFile));
        for (const ZLiteIconWidget *icon : shown) {
            QVERIFY(icon->isVisible());
            QVERIFY(button->rect().contains(icon->geometry()));
            QVERIFY(icon->geometry().left() > textEnd);
        }
        QVERIFY(shown[0]->geometry().right() < shown[1]->geometry().left());
        // A click on an icon is one on the button.
        QSignalSpy picked(&decorated, &ZDrovTabMenu::docServiceActionTriggered);
        // The click goes to the icon widget itself and still has to arrive as exactly one pick of
        // the share service.
        QTest::mouseClick(shown[0], Qt::LeftButton);
        QCOMPARE(picked.size(), 1);
        QCOMPARE(picked[0][0].toInt(), int(ZDrovTabMenu::ShareFile));
        decorated.close();

        // The first menu is closed but not destroyed, so its button and icons can still be
        // measured against the plain button below.
        test::setSwitches({{"EnableShareIcon", false}, {"DocShareThirdApp", QJsonObject{}}});
        ZDrovTabMenu plain(nullptr, nullptr);
        QWidget *bareButton = shareButtonOf(plain);
        QVERIFY(bareButton && bareButton->findChildren<ZLiteIconWidget *>().isEmpty());
        // The size hint must grow by at least both icons, for example by 32 for two icons 16 wide;
        // otherwise the layout would have to squeeze the text.
        QVERIFY(button->sizeHint().width() >= bareButton->sizeHint().width() + shown[0]->width() + shown[1]->width());
        plain.close();
    }

    void shortcutItemFollowsThePage()
    {
        test::setSwitches({{"DrovStandaloneHeaderbarShow", true}});
        ShownTab shown;
        // The fixture's tab is moved over to this page, so every menu built below asks it for its
        // shortcut.
        auto *page = new ShortcutSubPage(shown.page.subPages());
        page->setWindowTitle("/home/a/App");
        shown.page.subPages()->addSubPage(page);
        shown.tab->reAttachSubPage(page);
        QVERIFY(!offersShortcut(shown.tab));

        page->shortcut = {{"hashValue", "h1"}};
        // Events are counted from this point, so earlier ones do not matter. Loading the defaults
        // posts one "show" even though the menu never appears on the screen.
        const int shown0 = test::postedEvents("shortcut_add_entrance").size();
        QVERIFY(offersShortcut(shown.tab));
        const QList<QVariantMap> events = test::postedEvents("shortcut_add_entrance");
        QCOMPARE(events.size(), shown0 + 1);
        QCOMPARE(events.last().value("action").toString(), "show");
        QCOMPARE(events.last().value("position").toString(), "top_tab");
        {
            // The menu is kept in a block of its own so that it is gone before the tab's icon and
            // animation are changed.
            ZDrovTabMenu menu(shown.tab, shown.tab);
            menu.loadDefaults();
            QAction *item = menu.findChild<QAction *>("createFastLinkAction");
            QVERIFY(item);
            QCOMPARE(item->text(), ZDrovTabMenu::tr("Add Shortcut"));
            item->trigger();
        }
        QCOMPARE(test::postedEvents("shortcut_add_entrance").last().value("action").toString(), "click");

        // An application page needs its own icon and no running animation.
        page->shortcut.insert("pageType", 1);
        shown.tab->setIcon(ZDrawHelper::loadFileIconByType("other", false, true));
        QVERIFY(!offersShortcut(shown.tab));
        shown.tab->setIcon(paintedIcon());
        QVERIFY(offersShortcut(shown.tab));
        // The icon is on disk by now, named after the hash value: "h1" gives fastlinkres/h1.ico.
        QVERIFY(QFileInfo(QDir(zrt::dirs::officeHome()).filePath("fastlinkres/h1.ico")).isFile());
        // Two frames of one pixel, played for ever.
        const QByteArray frame = QByteArray::fromHex("21f904000a0000002c0000000001000100000202440100");
        QByteArray gif =
            QByteArray::fromHex("47494638396101000100800000ff0000ffffff21ff0b4e45545343415045322e300301000000") + frame
            + frame + ';';
        QBuffer buffer(&gif);
        // The movie reads from the buffer, and the buffer from the byte array, so both have to
        // live as long as the movie does.
        QMovie movie(&buffer);
        ZDrovTabDelegate *delegate = shown.tab->getDelegate();
        delegate->setMovie(&movie);
        delegate->startMovie();
        QTRY_VERIFY(delegate->isMovieRunning());
        QVERIFY(!offersShortcut(shown.tab));
        // The movie is a local declared after the tab and is destroyed before it. The delegate
        // must let go of it first, or it would be left with a dangling pointer.
        delegate->stopMovie();
        delegate->setMovie(nullptr);
    }

    void shortcutIconsAreKeptByHash()
    {
        QVariantMap info;
        // A good icon without a hash value fails, because the file would have no name. A hash
        // value without an icon fails as well, and a failure must not leave an "iconPath" behind.
        QVERIFY(!saveFastLinkIcon(info, paintedIcon()));
        info.insert("hashValue", "h2");
        QVERIFY(!saveFastLinkIcon(info, QIcon()));
        QVERIFY(!info.contains("iconPath"));

        // An icon of that hash is there already: it stays as it is.
        const QString file = QDir(zrt::dirs::officeHome()).filePath("fastlinkres/h2.ico");
        // A red icon of 8 by 8 differs from the painted one in both colour and size, so
        // overwriting the file would change its bytes.
        QImage other(8, 8, QImage::Format_ARGB32);
        other.fill(Qt::red);
        QVERIFY(QDir().mkpath(QFileInfo(file).path()) && other.save(file, "ICO"));
        const QByteArray before = test::readFile(file);
        QVERIFY(saveFastLinkIcon(info, paintedIcon()));
        QCOMPARE(info.value("iconPath").toString(), file);
        QCOMPARE(test::readFile(file), before);

        // A readable icon file needs nothing; an unreadable one is replaced by a new one.
        QVERIFY(saveFastLinkIcon(info, QIcon()));
        info = {{"hashValue", "h3"}, {"iconPath", QDir(zrt::dirs::officeHome()).filePath("broken.ico")}};
        // The file exists but holds text that is no image, so its mere presence must not count.
        // The call writes h3.ico and points "iconPath" there.
        test::writeFile(info.value("iconPath").toString(), "not a picture");
        QVERIFY(saveFastLinkIcon(info, paintedIcon()));
        QCOMPARE(info.value("iconPath").toString(), QDir(zrt::dirs::officeHome()).filePath("fastlinkres/h3.ico"));
        QCOMPARE(QImageReader(info.value("iconPath").toString()).size(), QSize(32, 32));
    }

    // The icons are the suite's own files in a folder of its own: a link in an icon's place is replaced, never
    // written through, and a link in the place of the suite's folder is left as it is, with nothing written where it
    // leads.
    void shortcutIconsAreNeverWrittenThroughALink()
    {
        QTemporaryDir users;
        const QString shared = users.filePath("Shared");
        test::writeFile(shared + "/notes.txt", "the user's");
        const QString file = QDir(zrt::dirs::officeHome()).filePath("fastlinkres/h4.ico");
        QVERIFY(QDir().mkpath(QFileInfo(file).path()));
        // QFile::link fails when the name is already taken, so any earlier file is removed first.
        QFile::remove(file);
        // The link points to a file that does not exist. Writing through it would create gone.ico
        // in the shared folder, which is checked below.
        QVERIFY(QFile::link(shared + "/gone.ico", file));
        QVariantMap info{{"hashValue", "h4"}};
        QVERIFY(saveFastLinkIcon(info, paintedIcon()));
        QCOMPARE(info.value("iconPath").toString(), file);
        QVERIFY(!QFileInfo(file).isSymLink());
        QCOMPARE(QImageReader(file).size(), QSize(32, 32));
        QVERIFY(!QFileInfo::exists(shared + "/gone.ico"));

        const test::LinkToUsersFolder link(zrt::dirs::officeHome());
        QVERIFY(link.made());
        // A hash value not used before, so no earlier icon could make the call succeed. It has to
        // refuse and leave "iconPath" unset.
        info = {{"hashValue", "h5"}};
        QVERIFY(!saveFastLinkIcon(info, paintedIcon()));
        QVERIFY(!info.contains("iconPath"));
        QVERIFY2(link.leftAsItIs(), qPrintable(link.state()));
    }

    void pageClosesAsAWholeUnlessItHoldsDocuments()
    {
        // This page is on the heap because closing all its sub pages deletes it; the guarded
        // pointer tells when. The other two are on the stack and must outlive the call: one keeps
        // a sub page, the other is of the kind that holds documents.
        const QPointer<test::Page> whole = new test::Page(ZDrovPage::pageHelp);
        test::Page partly(ZDrovPage::pageHelp), documents(ZDrovPage::pageArdo);
        ZDrovSubPage *kept = partly.add();
        // The two sub pages of the first page stand at opposite ends of the list, so pages have to
        // be judged by the whole list and not by neighbours. The null entry stands for a sub page
        // that is already gone.
        const QList<QPointer<ZDrovSubPage>> closing{whole->add(), partly.add(), nullptr, documents.add(), whole->add()};

        ZDrovTabMenu::closeSubPages(closing);
        // One of the five entries is null from the start; the wait ends when all five are.
        QTRY_COMPARE(closing.count(nullptr), closing.size());
        QTRY_VERIFY(!whole);
        QCOMPARE(partly.subPages()->subPageList(), QList<QPointer<ZDrovSubPage>>{kept});
    }
};

DROV_APP_TEST_MAIN(TestTabMenu, test::ShellApplication)
#include "tst_tabmenu.moc"
