#include "entryinstall.h"
#include "os/paths.h"
#include "servedcloud.h"
#include "signedin.h"
#include "support/desktop.h"
#include "support/files.h"
#include "support/shell/suiterun.h"
#include "support/switches.h"
#include "support/testmain.h"

/// The 2024 bar's template-store button, which comes with each signed-in user until the user turns it off.
class TestBar2024TemplateStore : public QObject
{
    Q_OBJECT

private slots:
    void theStoreFollowsTheUserUntilTurnedOff()
    {
        test::SuiteRun run;
        QVERIFY(test::installModule(run, "zplexapage"));
        test::setSwitches({{"Account", true}, {"AccountSDK", true}, {"DrovPlexaTabButton", true}});
        QVERIFY(test::runCloudService({"account", "add", "alice"}, "secret\n"));
        QVERIFY(test::runCloudService({"account", "add", "carol"}, "secret\n"));
        test::writeFile(run.path("a.docx"), "a");
        QVERIFY(run.start({"a.docx"}) && run.awaitEditing("a") && run.find("ZDrovTabBar2024"));
        const auto signIn = [&](const QString &account) {
            test::signInFromAvatar(run, account);
            E2E_VERIFY(test::namesASignedInAccount(run.find("ZDrovHeaderAvatar").details["accessibleName"].toString()));
        };
        const auto signOut = [&] {
            QVERIFY(test::runCloudService({"logout"}));
            E2E_VERIFY(
                !test::namesASignedInAccount(run.find("ZDrovHeaderAvatar").details["accessibleName"].toString()));
        };
        const auto stores = [&] { return run.findAll("ZDrovPlexaTabButton").size(); };

        // The button comes with an account, and the next user gets it too.
        QCOMPARE(stores(), 0);
        signIn("alice");
        E2E_COMPARE(stores(), 1);
        signOut();
        signIn("carol");
        E2E_COMPARE(stores(), 1);

        // Turned off in its menu, it stays away for every later user.
        const test::Seen store = run.find("ZDrovPlexaTabButton");
        test::click(store.rect.topLeft() + QPoint(store.rect.width() / 3, store.rect.height() / 2), Qt::RightButton);
        QVERIFY(run.await("ZPlexaFakeBtnTabMenu"));
        QVERIFY(run.click("ZPlexaCloseTipsWidget"));
        E2E_VERIFY(!run.find("ZPlexaFakeBtnTabMenu"));
        E2E_COMPARE(stores(), 0);
        signOut();
        signIn("alice");
        QCOMPARE(stores(), 0);
    }

    void withoutTheStoresLibraryNoButtonComes_data()
    {
        QTest::addColumn<QJsonObject>("bar");
        QTest::newRow("2024") << QJsonObject{};
        QTest::newRow("classic") << QJsonObject{{"DrovTabBar2024", true}};
    }

    // An installation without the store's library has no page to open, so neither bar offers a button whose click,
    // by the pointer or by the keys, would open nothing.
    void withoutTheStoresLibraryNoButtonComes()
    {
        QFETCH(QJsonObject, bar);
        test::SuiteRun run;
        bar.insert("Account", true);
        bar.insert("AccountSDK", true);
        bar.insert("DrovPlexaTabButton", true);
        test::setSwitches(bar);
        QVERIFY(test::runCloudService({"account", "add", "alice"}, "secret\n"));
        test::writeFile(run.path("a.docx"), "a");
        QVERIFY(run.start({"a.docx"}) && run.awaitEditing("a"));
        test::signInFromAvatar(run, "alice");
        E2E_VERIFY(test::namesASignedInAccount(run.find("ZDrovHeaderAvatar").details["accessibleName"].toString()));
        // The bar asks for the button again as the account arrives, and is told that there is nothing to offer.
        const auto shellLog = [] { return QString::fromUtf8(test::readFile(os::dataDir() + "/log/ardo.log")); };
        const auto stores = [&] { return run.findAll("ZDrovPlexaTabButton").size(); };
        E2E_VERIFY(stores() > 0 || shellLog().contains("the store's page is not installed, source: loginStatusChange"));
        QCOMPARE(stores(), 0);
    }
};

DROV_GUI_TEST_MAIN(TestBar2024TemplateStore)
#include "tst_bar2024templatestore.moc"
