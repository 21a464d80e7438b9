#include "entryinstall.h"
#include "servedcloud.h"
#include "support/desktop.h"
#include "support/files.h"
#include "support/shell/suiterun.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "zrt/settings.h"

#include <QX11Info>

#include <csignal>
#include <cstdlib>
#include <cstring>

#include <xcb/xcb.h>

namespace {

const QString NoLongerShown = QStringLiteral("No longer the default display (the plexa mall updates the template, "
                                             "picture and other materials from time to time)");

/// One of the two store buttons: the template shop's of the Japanese interface, and the template store's.
struct StoreButton
{
    QString kind;
    QString menu;
    QString row;
    /// The key of the plug-in settings that its menu's second item turns off.
    QString key;
};

const StoreButton Shop{"ZDrovTempleteShopTabButton", "ZTempleteShopFakeBtnTabMenu", "ZTempleteShopCloseTipsWidget",
                       "templeteShopTabShow"};
const StoreButton Store{"ZDrovPlexaTabButton", "ZPlexaFakeBtnTabMenu", "ZPlexaCloseTipsWidget", "plexaTabShow"};

QString registryFile(const test::SuiteRun &run)
{
    return run.path("../config/ardooffice/registry.json");
}

/// The value that the user's registry file holds under the key, in whichever group; undefined when it holds none.
QJsonValue storedValue(const test::SuiteRun &run, const QString &key)
{
    const QJsonObject groups = QJsonDocument::fromJson(test::readFile(registryFile(run))).object();
    for (const QJsonValue &group : groups) {
        if (group.toObject().contains(key))
            return group.toObject().value(key);
    }
    return QJsonValue(QJsonValue::Undefined);
}

/// The Japanese interface of an edition with the template shop, and the template store with its library, for alice;
/// the shop's library is there unless \a shopLibrary is false.
test::OwnProcess prepare(test::SuiteRun &run, bool classic, bool shopLibrary = true)
{
    if (!test::installModule(run, "zplexapage") || (shopLibrary && !test::installModule(run, "zdrovtempleteshop")))
        return {};
    test::OwnProcess service = test::serveWithAlice(run);
    test::askForForcedLogin();
    QJsonObject switches{{"TempleteShop", QJsonObject{{"value", 1}}}, {"DrovPlexaTabButton", true}};
    if (classic)
        switches.insert("DrovTabBar2024", true);
    test::setSwitches(switches);
    zrt::ZCommonSettings().setValue("languages", "ja_JP");
    return service;
}

/// Starts the shell and signs alice in with the form that its start asks for; the shell, or null when that failed.
QProcess *startShell(test::SuiteRun &run)
{
    QProcess &shell = run.launch();
    test::signInWithLoginForm(run);
    return QTest::currentTestFailed() ? nullptr : &shell;
}

/// Asks the shell for its orderly end and waits for it; whether it ended well.
bool endShell(QProcess *shell)
{
    test::signalProcess(*shell, SIGTERM);
    return test::SuiteRun::awaitExit(*shell) == 0;
}

xcb_atom_t internAtom(xcb_connection_t *connection, const char *name)
{
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, false, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : XCB_ATOM_NONE;
    std::free(reply);
    return atom;
}

/// Asks the window to close, as the window manager's close button does.
void requestClose(quint32 window)
{
    xcb_connection_t *connection = QX11Info::connection();
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = internAtom(connection, "WM_PROTOCOLS");
    event.data.data32[0] = internAtom(connection, "WM_DELETE_WINDOW");
    event.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(connection, false, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&event));
    xcb_flush(connection);
}

/// The text of the labels in the close-forever row.
QString rowText(const test::SuiteRun &run, const test::Seen &row)
{
    QString text;
    for (const test::Seen &label : run.findAll("QLabel")) {
        if (label.pid == row.pid && row.rect.contains(label.rect))
            text += label.text;
    }
    return text;
}

/// Right-clicks the button away from its middle; the menu that opens, or nothing.
test::Seen openMenu(const test::SuiteRun &run, const StoreButton &button, QPoint *pointer)
{
    const test::Seen seen = run.await(button.kind);
    if (!seen)
        return {};
    *pointer = seen.rect.topLeft() + QPoint(seen.rect.width() / 3, seen.rect.height() / 2);
    test::click(*pointer, Qt::RightButton);
    return run.await(button.menu);
}

/// The shell of a row's configuration, alice signed in, and the row's store button.
struct StoreRun
{
    /// Whether the shell started and shows the button.
    bool start()
    {
        QFETCH(bool, shop);
        QFETCH(bool, classic);
        button = shop ? &Shop : &Store;
        other = shop ? &Store : &Shop;
        service = prepare(run, classic);
        shell = service ? startShell(run) : nullptr;
        return shell && run.await(button->kind);
    }

    test::SuiteRun run;
    test::OwnProcess service;
    QProcess *shell = nullptr;
    const StoreButton *button = nullptr;
    const StoreButton *other = nullptr;
};

} // namespace

/// The store buttons' right-click menus in a real shell: where they open, what their items keep on disk, and a window
/// that goes while one is open.
class TestStoreButtons : public QObject
{
    Q_OBJECT

    static void buttons_data()
    {
        QTest::addColumn<bool>("shop");
        QTest::addColumn<bool>("classic");
        for (const bool classic : {false, true}) {
            const QString bar = classic ? "classic bar" : "2024 bar";
            QTest::newRow(qPrintable("shop, " + bar)) << true << classic;
            QTest::newRow(qPrintable("store, " + bar)) << false << classic;
        }
    }

private slots:
    // Without the shop's library there is no page for its button to open, so neither bar offers it, while the store's
    // button, whose library is there, still comes.
    void withoutItsLibraryTheShopIsNotOffered_data()
    {
        QTest::addColumn<bool>("classic");
        QTest::newRow("2024 bar") << false;
        QTest::newRow("classic bar") << true;
    }

    void withoutItsLibraryTheShopIsNotOffered()
    {
        QFETCH(bool, classic);
        test::SuiteRun run;
        const test::OwnProcess service = prepare(run, classic, false);
        QVERIFY(service);
        QProcess *shell = startShell(run);
        QVERIFY(shell);
        QVERIFY(run.await(Store.kind));
        QVERIFY(run.findAll(Shop.kind).isEmpty());
        QVERIFY(endShell(shell));
    }

    // Chosen in the menu, the second item turns the button off for good: it goes once the menu has closed, the
    // user's file says so, and the next start brings it no more, while the other button still comes.
    void noLongerTheDefaultDisplay_data() { buttons_data(); }
    void noLongerTheDefaultDisplay()
    {
        StoreRun store;
        QVERIFY(store.start());
        test::SuiteRun &run = store.run;
        const StoreButton &button = *store.button;
        const StoreButton &other = *store.other;
        QVERIFY(run.await(other.kind));

        // The classic bar's cowork entry is a store button too, which the same switch shows.
        const qsizetype shown = run.findAll(button.kind).size();
        QPoint pointer;
        const test::Seen menu = openMenu(run, button, &pointer);
        QVERIFY2(menu, qPrintable(run.describeScreen()));
        // The menu opens at the pointer, its shadow around it.
        QVERIFY2((menu.rect.topLeft() - pointer).manhattanLength() <= 24,
                 qPrintable(QString("menu at %1,%2").arg(menu.rect.x()).arg(menu.rect.y())));
        QVERIFY(run.find("MenuItem", "Close"));
        const test::Seen row = run.find(button.row);
        QVERIFY(row);
        QVERIFY(!rowText(run, row).isEmpty());
        QCOMPARE(rowText(run, row), NoLongerShown);
        run.savePicture("store-menu-" + QString(QTest::currentDataTag()).replace(", ", "-").replace(' ', '-'));
        QVERIFY(storedValue(run, button.key).isUndefined());

        test::click(row.rect.center());
        E2E_VERIFY(!run.find(button.menu));
        E2E_COMPARE(run.findAll(button.kind).size(), shown - 1);
        QCOMPARE(storedValue(run, button.key), QJsonValue(false));
        QVERIFY(run.find(other.kind));

        // The account stays signed in across the restart.
        QVERIFY(endShell(store.shell));
        QVERIFY(run.start());
        QVERIFY(run.await(other.kind));
        QVERIFY(run.findAll(button.kind).isEmpty());
        QCOMPARE(storedValue(run, button.key), QJsonValue(false));
    }

    // "Close" takes the button away and writes nothing.
    void closeLeavesTheFileAsItWas_data() { buttons_data(); }
    void closeLeavesTheFileAsItWas()
    {
        StoreRun store;
        QVERIFY(store.start());
        test::SuiteRun &run = store.run;
        const StoreButton &button = *store.button;
        const qsizetype shown = run.findAll(button.kind).size();
        QPoint pointer;
        QVERIFY2(openMenu(run, button, &pointer), qPrintable(run.describeScreen()));
        const QByteArray before = test::readFile(registryFile(run));
        QVERIFY(run.click("MenuItem", "Close"));
        E2E_VERIFY(!run.find(button.menu));
        E2E_COMPARE(run.findAll(button.kind).size(), shown - 1);
        QCOMPARE(test::readFile(registryFile(run)), before);
    }

    // The window is closed while the menu is open: the window and the button go under the menu, and nothing touches
    // them afterwards.
    void theWindowClosesUnderTheMenu_data() { buttons_data(); }
    void theWindowClosesUnderTheMenu()
    {
        StoreRun store;
        QVERIFY(store.start());
        test::SuiteRun &run = store.run;
        const StoreButton &button = *store.button;
        QPoint pointer;
        QVERIFY2(openMenu(run, button, &pointer), qPrintable(run.describeScreen()));
        requestClose(run.find("ZDrovMainWindow").window());
        QCOMPARE(test::SuiteRun::awaitExit(*store.shell), 0);
        QVERIFY(!run.errorOutput().contains("Sanitizer"));
        QVERIFY(storedValue(run, button.key).isUndefined());
    }
};

DROV_GUI_TEST_MAIN(TestStoreButtons)
#include "tst_storebuttons.moc"
