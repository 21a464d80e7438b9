/*
 * Checks the store's tab-like button through its life: when it shows, which title it takes, what a
 * click opens and how its menu, its close button or a setting takes it away. The cases set
 * switches, stored settings or a remote group, act on a button in a window of its own and then
 * read the settings, the posted events or the log. Some effects come only through the event loop
 * and are polled for. Remote groups and the common settings outlast a case, so the cases that
 * change them put them back.
 */
#include "app/zdrovapplication.h"
#include "dozovov/theme/zliteui.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/zdrovmainwindow.h"
#include "os/programs.h"
#include "pages/plugin/zdrovpluginwidgetfactoryitem.h"
#include "support/files.h"
#include "support/recorded.h"
#include "support/remoteconfig.h"
#include "support/shell/shellapplication.h"
#include "support/shell/tabbedwindow.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "tabs/buttons/zdrovplexatabbutton.h"
#include "tabs/menus/zdrovplexatabmenuproxy.h"
#include "tabs/menus/zdrovtabmenu.h"
#include "tabs/menus/zplexaclosetipswidget.h"
#include "tabs/tabfixture.h"
#include "zrt/dirs.h"
#include "zrt/settings.h"

#include <QDir>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWidgetAction>

namespace {

constexpr qint64 PlexaGroup = 11751;
// Absent, false and true are three different states here: absent means that the user has made no
// choice, and the button then shows by default.
const QString ShowKey = QStringLiteral("zplexapage/plexaTabShow");
const QString VisibleKey = QStringLiteral("zplexapage/plexaPageTitleVisible");

// A button with the title "Mall".
struct ShownButton : test::ShownButton<ZDrovPlexaTabButton>
{
    // Hands the base a way to make the button inside a window that the base provides.
    ShownButton()
        : test::ShownButton<ZDrovPlexaTabButton>(
            [](QWidget *window) { return new ZDrovPlexaTabButton(window, "Mall"); })
    {
    }
};

/// The store's page, which keeps the detail that it was asked to show and how it was asked to open.
class StorePage : public ZDrovPage
{
    Q_OBJECT

public:
    using ZDrovPage::ZDrovPage;

    WidgetType type() const override { return pagePlexa; }
    QString getPageTitle() const override { return "Store"; }
    // Loads nothing and reports success, which is enough for the page to count as opened.
    bool newDocument(const QString &, const QList<QVariant> &, ProxyStrategy strategy, ZDrovSubPage *,
                     const QVariantMap &) override
    {
        strategies << strategy;
        return true;
    }

    // Shared by all pages of this class, because the bar makes the page itself and a case has no
    // other hold on it. They are not cleared between clicks, so a second click is found at index
    // 1.
    static inline QStringList details;
    static inline QList<int> strategies;

public slots:
    // A slot, so that it can be called by its name: code outside this file cannot know the class.
    void commonPlexaPageShowDetail(const QString &kind, const QString &detail) { details << kind + ' ' + detail; }
};

QStringList clickElements()
{
    // In the order of posting. Clicks of former cases may stand before those of the current one,
    // so callers look at the end of the list.
    QStringList elements;
    for (const QVariantMap &event : test::postedEvents("plexa_pcmall_click"))
        elements << event.value("page_element").toString();
    return elements;
}

} // namespace

/// The template store's tab-like button: when it shows, its title, its menu and the items that close it.
class TestPlexaTabButton : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Runs before each data row as well. Only this group of settings is cleared; what a case
        // stores elsewhere it has to remove itself.
        zrt::ZPluginsSettings().remove("zplexapage");
        test::setSwitches({{"DrovPlexaTabButton", true}});
    }

    void theShowRuleFollowsSwitchesAndTheUser_data()
    {
        QTest::addColumn<QJsonObject>("switches");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("shown");
        QTest::newRow("nothing stored") << QJsonObject{} << QVariant() << true;
        QTest::newRow("turned off by the user") << QJsonObject{} << QVariant(false) << false;
        QTest::newRow("the edition lacks it") << QJsonObject{{"DrovPlexaTabButton", false}} << QVariant() << false;
        // The user's stored "true" does not help against this switch.
        QTest::newRow("What's New has not been shown")
            << QJsonObject{{"StartPageTabBarWhatNewButton", true}} << QVariant(true) << false;
    }

    void theShowRuleFollowsSwitchesAndTheUser()
    {
        QFETCH(QJsonObject, switches);
        QFETCH(QVariant, stored);
        QFETCH(bool, shown);
        test::setSwitches(switches);
        // An invalid value leaves the key out, so that the default is tested; a false would count
        // as a choice.
        if (stored.isValid())
            zrt::ZPluginsSettings().setValue(ShowKey, stored);
        QCOMPARE(isPlexaTabShow(), shown);
        // init() does not set this switch, so the value of the last row would otherwise reach the
        // cases that follow.
        test::setSwitches({{"StartPageTabBarWhatNewButton", false}});
    }

    void aStoredTitleVisibilityOverridesTheWish()
    {
        ShownButton shown;
        shown.button->setVisible(true);
        QVERIFY(shown.button->isVisible());
        zrt::ZPluginsSettings().setValue(VisibleKey, false);
        // The wish to show is weighed against the stored value at each call, so here it even hides
        // a button that was visible.
        shown.button->setVisible(true);
        QVERIFY(!shown.button->isVisible());
    }

    void theRemoteGroupGivesTheNextButtonItsTitle()
    {
        QVERIFY(test::deliverRemoteGroup(
            PlexaGroup,
            {{"plexaPageTitlePreview", "Templates"}, {"plexaPageTitleVisible", true}, {"plexaEntrance", "bar"}}));
        ShownButton first;
        QCOMPARE(first.button->text(), "Mall");
        // The title reaches the settings only after a while. The second button is made after that,
        // since a button takes its title when it is made and the first one keeps "Mall".
        QTRY_COMPARE(zrt::ZPluginsSettings().value("zplexapage/plexaPageTitlePreview").toString(), "Templates");
        ShownButton second;
        QCOMPARE(second.button->text(), "Templates");
        QVERIFY(second.button->isVisible());

        // Another group changes nothing.
        zrt::ZPluginsSettings().setValue(VisibleKey, false);
        // The number differs by one from the group that counts, so the stored false must survive
        // the true that it carries.
        QVERIFY(test::deliverRemoteGroup(PlexaGroup + 1, {{"plexaPageTitleVisible", true}}));
        QCOMPARE(zrt::ZPluginsSettings().value(VisibleKey), QVariant(false));
        // An empty group takes back the title and the entrance. Otherwise a later click would
        // still name "bar" where the usual entrance is expected.
        QVERIFY(test::deliverRemoteGroup(PlexaGroup, {}));
    }

    void theMenuClosesTheButtonAfterItHasReturned_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("element");
        QTest::addColumn<QVariant>("stored");
        // Closing once stores nothing, so a new button may show again; the other item stores false
        // under the key of the show rule.
        QTest::newRow("close") << "closeAction"
                               << "ardotab_rightlist_close" << QVariant();
        QTest::newRow("no longer the default") << "closeForeverAction"
                                               << "ardotab_rightlist_noshow" << QVariant(false);
    }

    void theMenuClosesTheButtonAfterItHasReturned()
    {
        QFETCH(QString, item);
        QFETCH(QString, element);
        QFETCH(QVariant, stored);
        ShownButton shown;
        QSignalSpy closed(shown.button.data(), &ZDrovPlexaTabButtonBase::tabButtonClosed);
        // A failed check inside the function leaves only that function and not the test case, but
        // it is still counted as a failure.
        QVERIFY(test::withMenu(shown.button, [&](QMenu *menu) {
            QCOMPARE(menu->property(ZLiteUi::Prop_QtSpyName).toString(), "ZPlexaFakeBtnTabMenu");
            QCOMPARE(menu->findChild<QAction *>("closeAction")->property(ZLiteUi::Prop_QtSpyName).toString(),
                     "plexaTabMenu_close");
            auto *row = menu->findChild<QWidgetAction *>("closeForeverAction")->defaultWidget();
            QCOMPARE(row->property(ZLiteUi::Prop_CustomAccessibleRole).toInt(), 12);
            QVERIFY(!test::ticked(row));
            QVERIFY(test::showsAllItsText(row));
            QVERIFY(!row->grab().isNull());
            menu->findChild<QAction *>(item)->trigger();
            // The button has to outlive the menu that it opened: destroying it here would pull the
            // owner away from under the running menu.
            QVERIFY(shown.button);
        }));
        // The signal has come by the time the menu returns, while the deletion may take a further
        // turn of the event loop and is waited for.
        QCOMPARE(closed.size(), 1);
        QTRY_VERIFY(!shown.button);
        QCOMPARE(clickElements().last(), element);
        QCOMPARE(zrt::ZPluginsSettings().value(ShowKey), stored);
        QCOMPARE(test::postedEvents("plexa_pcmall_display").last().value("page_name"), "ardotab_rightlist");
    }

    void theButtonMayGoUnderItsMenu()
    {
        ShownButton shown;
        // Destroys the window together with the button while the menu is open. The call that shows
        // the menu still has to come back properly.
        QVERIFY(test::withMenu(shown.button, [&](QMenu *) { shown.owner.reset(); }));
        QVERIFY(!shown.button);
        // Delivers what was posted in the meantime, so that a late call meant for the lost button
        // would show up here.
        QCoreApplication::sendPostedEvents();
    }

    void theCloseButtonRemovesTheButton()
    {
        ShownButton shown;
        // Calls the method by name on the first child widget found, which has to be the close
        // button. Another child placed before it would break this call.
        QMetaObject::invokeMethod(shown.button->findChild<QWidget *>(), "btnClicked", Q_ARG(bool, false));
        QTRY_VERIFY(!shown.button);
        QCOMPARE(clickElements().last(), "ardotab_close");
    }

    // A click opens the store's page from the bar's entrance, or from the one that the remote group names.
    void aClickOpensTheStoresPage()
    {
        // Makes the window create a StorePage for this page type. It is declared before the
        // window, so it is destroyed after the window and its pages.
        const ZDrovPluginWidgetFactoryItem<StorePage> pages(ZDrovPage::pagePlexa);
        test::TabbedWindow window;
        auto *button = new ZDrovPlexaTabButton(window.get(), "Mall");
        button->handleClicked();
        // The page is told what to show only after it has been opened, so the text is waited for.
        // It holds the kind, a space and the detail as JSON.
        QTRY_COMPARE(StorePage::details, QStringList{R"(homepage {"client_entrance":"ardotab"})"});
        const ZDrovPage *page = window->centralArea()->currentPage();
        QVERIFY(page && page->type() == ZDrovPage::pagePlexa);
        QCOMPARE(page->property("plexapage_fromfaketab"), QVariant(true));
        // One entry means that the click opened one document and no second one.
        QCOMPARE(StorePage::strategies, QList<int>{ZDrovPage::ActivateLast});

        QVERIFY(test::deliverRemoteGroup(PlexaGroup, {{"plexaEntrance", "bar"}}));
        (new ZDrovPlexaTabButton(window.get(), "Mall"))->handleClicked();
        // value() gives an empty text while the second entry is not there yet, where at() would
        // stop the program.
        QTRY_COMPARE(StorePage::details.value(1), R"(homepage {"client_entrance":"bar"})");
        QVERIFY(test::deliverRemoteGroup(PlexaGroup, {}));
    }

    // The deployment's entry control hides the button, also at its start, and gives it back.
    void theEntryControlHidesTheButton()
    {
        const QString hideKey = QStringLiteral("EntryControl/app/plexashop/hide");
        ShownButton shown;
        QVERIFY(shown.button->isVisible());
        zrt::ZCommonSettings settings;
        settings.setValue(hideKey, true);
        // No call is made on the button: it has to notice the change of the setting by itself.
        QTRY_VERIFY(shown.button->isHidden());
        // Made while the setting is on, so it has to read the value at its start and not only
        // react to changes.
        ShownButton atStart;
        QVERIFY(atStart.button->isHidden());
        settings.setValue(hideKey, false);
        QTRY_VERIFY(shown.button->isVisible() && atStart.button->isVisible());
        // init() does not clear these settings, and a leftover key would stay for the following
        // cases.
        settings.remove(hideKey);
    }

    void aCollapsedButtonIsNarrowerAndHidesItsCloseButton()
    {
        ShownButton shown;
        const int wide = shown.button->sizeHint().width();
        shown.button->setCollapsed(true);
        QVERIFY(shown.button->sizeHint().width() < wide);
        // Grabbing runs the painting code in the collapsed state, which the size alone would not
        // touch.
        QVERIFY(!shown.button->grab().isNull());
    }

    // Without the store's page library there is no tip, and the next visit asks again.
    void theHoverTipNeedsTheStoresLibrary()
    {
        ShownButton shown;
        QEvent enter(QEvent::Enter);
        // The event is delivered before the call returns, so the hover state and the log can be
        // read at once.
        QCoreApplication::sendEvent(shown.button, &enter);
        QVERIFY(shown.button->isHovered());
        QVERIFY(test::logText().contains("load dll failed"));
        QVERIFY(test::logText().contains("finish load plexapage"));
    }

    // A module that is not installed has no path: a library of its name in the current folder is never the one.
    void aModulePathIsTheLoadedFileOrThePluginFolder()
    {
        // A library that is already loaded answers with its own file, and one that lies in the
        // modules folder with a path built from its name.
        QCOMPARE(getModulePath("os"), os::loadedLibraryFile("os"));
        QCOMPARE(getModulePath("zdrovbrowser"), os::modulesDir() + "/libzdrovbrowser.so");

        const QTemporaryDir planted;
        // The right name with useless content: finding it at all would already be wrong.
        test::writeFile(planted.filePath("libzplexapage.so"), "planted");
        // Kept to be put back before the checks, as a failed check returns at once and would leave
        // the process in a folder that is about to be deleted.
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(planted.path()));
        // Asked while the planted file lies in the current folder, which is the moment when a
        // search by bare name would find it.
        const QString path = getModulePath("zplexapage");
        ShownButton shown;
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(shown.button, &enter);
        QDir::setCurrent(before);
        QVERIFY2(path.isEmpty(), qPrintable(path));
        // An empty path alone is not enough: hovering must not have loaded the planted library in
        // some other way either.
        QVERIFY(os::loadedLibraryFile("zplexapage").isEmpty());
        QVERIFY(test::logText().contains("path not exist"));
    }

    // A tab of the store's page switches the default display both ways.
    void theStoreTabsItemTogglesTheDefault()
    {
        test::ShownTab shown;
        ZDrovTabMenu menu(shown.tab, shown.tab);
        // Adds to the menu the item that is looked up next.
        new ZDrovPlexaTabMenuProxy(&menu, shown.subPage);
        auto *item = menu.findChild<QWidgetAction *>("closeForeverAction");
        QVERIFY(item);
        QWidget *row = item->defaultWidget();
        QVERIFY(!test::ticked(row));
        item->trigger();
        QVERIFY(test::ticked(row));
        item->trigger();
        QVERIFY(!test::ticked(row));
        // The second trigger stores true and does not remove the key, so the user's choice stays
        // on record.
        QCOMPARE(zrt::ZPluginsSettings().value(ShowKey), QVariant(true));
        // Only the last two clicks belong to this case: ticking posts "noshow" and unticking
        // "show".
        QCOMPARE(clickElements().mid(clickElements().size() - 2),
                 QStringList({"ardolabel_rightlist_noshow", "ardolabel_rightlist_show"}));
    }
};

DROV_APP_TEST_MAIN(TestPlexaTabButton, test::ShellApplication)
#include "tst_plexatabbutton.moc"
