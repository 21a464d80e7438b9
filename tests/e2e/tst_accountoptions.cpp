#include "os/paths.h"
#include "servedcloud.h"
#include "suite/cloudservice/serviceclient.h"
#include "support/desktop.h"
#include "support/files.h"
#include "support/recorded.h"
#include "support/remoteconfig.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "zrt/settings.h"
#include "zrt/zcc.h"

#include <QJsonDocument>

// The options that follow the account, with the real shell, document processes and cloud service: the global auto-save
// switch set in one document reaches the others, and a double click closes a tab when the account's options say so.

namespace {

const QString AutoSaveItem = QStringLiteral("Auto-save all documents");
const QString EnableKey = QStringLiteral("AutoSaveGlobalSettingEnable");

using test::lastLogin;
using test::signedInUser;

class OptionsRun : public test::SuiteRun
{
public:
    explicit OptionsRun(const QJsonObject &switches)
        : SuiteRun({"cloudprobe"})
    {
        test::setSwitches(switches);
        madeAccount = test::runCloudService({"account", "add", "alice"}, "secret\n");
    }

    bool madeAccount = false;

    /// Signs in from the shell; the user's id.
    QString signIn() const { return test::signInFromShell(*this, "alice", "secret"); }

    /// Whether the File menu of the document in that tab shows the switch ticked; the menu is closed again.
    std::optional<bool> autoSaveTicked(const QString &tab) const
    {
        if (!click("ZDrovTab", tab) || !awaitEditing(tab) || !click("QAbstractButton", "File"))
            return std::nullopt;
        const test::Seen item = await("MenuItem", AutoSaveItem);
        test::pressKeys("Escape");
        if (!item || !QTest::qWaitFor([&] { return !find("MenuItem", AutoSaveItem); }, test::Patience))
            return std::nullopt;
        return item.is("checked");
    }

    [[nodiscard]] bool quit(QProcess *shell) const { return click("ZDrovCloseButton") && awaitExit(*shell) == 0; }
};

void doubleClick(const test::Seen &seen)
{
    test::movePointer(seen.rect.center());
    test::xdotool({"click", "--repeat", "2", "--delay", "60", "1"});
}

} // namespace

class TestAccountOptions : public QObject
{
    Q_OBJECT

private slots:
    // Must show: the item ticked in the writer reaches the spreadsheet and the presentation; signing out clears it.
    void theAutoSaveSwitchReachesEveryDocument()
    {
        OptionsRun run({{"Account", true}, {"AccountSDK", true}, {"AutoSaveGlobalSetting", true}});
        QVERIFY(run.madeAccount);
        zrt::zcc::flushWrite(EnableKey, true);
        for (const char *name : {"a.docx", "b.xlsx", "c.pptx"})
            test::writeFile(run.path(name), name);
        QProcess *shell = run.start({"a.docx", "b.xlsx", "c.pptx"});
        QVERIFY(shell);
        E2E_COMPARE(run.sortedTabs(), (QStringList{"a.docx", "b.xlsx", "c.pptx"}));
        const QString user = run.signIn();
        QVERIFY(!user.isEmpty());
        QCOMPARE(run.autoSaveTicked("a.docx"), false);
        // The account has made no choice yet.
        E2E_VERIFY(!test::postedEvents("cloud_autosave_globalsettings").isEmpty());
        QCOMPARE(test::postedEvents("cloud_autosave_globalsettings").last(),
                 (QVariantMap{{"action", "start"},
                              {"switch_state", "unavailable"},
                              {"account_type", "personal"},
                              {"vip_type", "0"}}));

        QVERIFY(run.click("QAbstractButton", "File") && run.click("MenuItem", AutoSaveItem));
        const QString cached = os::cacheDir() + "/znc/" + user + "/autosave_global_switch.json";
        E2E_COMPARE(QJsonDocument::fromJson(test::readFile(cached)).object(),
                    QJsonObject({{"switch_state", true}, {"user_has_clicked", true}}));
        for (const char *tab : {"b.xlsx", "c.pptx", "a.docx"})
            E2E_COMPARE(run.autoSaveTicked(tab), true);

        QVERIFY(test::runCloudService({"logout"}));
        E2E_COMPARE(lastLogin(run), QString("login -"));
        for (const char *tab : {"a.docx", "b.xlsx"})
            E2E_COMPARE(run.autoSaveTicked(tab), false);
        QVERIFY(run.quit(shell));
        // The remote value never came, so the flag stays for the next run.
        QCOMPARE(zrt::zcc::flushRead(EnableKey), QVariant(true));
    }

    void theRemoteValueIsKeptForTheNextRun()
    {
        OptionsRun run({{"AutoSaveGlobalSetting", true}});
        zrt::zcc::flushWrite(EnableKey, true);
        test::writeRemoteGroup(79649, {{"enable", false}});
        QProcess *shell = run.start();
        QVERIFY(shell);
        QVERIFY(run.quit(shell));
        QCOMPARE(zrt::zcc::flushRead(EnableKey), QVariant(false));
    }

    // Must show: with the options following the account, its {"TabCloseByDblClick": true} lets a double click close
    // a tab.
    void theAccountsOptionLetsADoubleClickCloseATab()
    {
        OptionsRun run({{"Account", true}, {"AccountSDK", true}, {"CfgFromZNC", true}});
        QVERIFY(run.madeAccount);
        test::OwnProcess service = test::serveCloud(run);
        {
            test::cloud::Client client;
            QVERIFY(QTest::qWaitFor([&] { return client.connect(); }, test::Patience));
            QCOMPARE(client.signIn("alice", "secret"), 0);
            QCOMPARE(client
                         .lumoIpc("setNCData", {{"name", "pc_option_center"},
                                                {"version", "1.0"},
                                                {"data", R"({"TabCloseByDblClick":true})"}})
                         .value("errorCode"),
                     0);
            client.signOut();
        }
        for (const char *name : {"a.docx", "b.docx"})
            test::writeFile(run.path(name), name);
        QProcess *shell = run.start({"a.docx", "b.docx"});
        QVERIFY(shell);
        E2E_COMPARE(run.sortedTabs(), (QStringList{"a.docx", "b.docx"}));

        // Signed out, the local option holds: a double click only activates the tab.
        doubleClick(run.await("ZDrovTab", "a.docx"));
        QVERIFY(run.awaitEditing("a.docx"));
        QCOMPARE(run.sortedTabs(), (QStringList{"a.docx", "b.docx"}));

        QVERIFY(!run.signIn().isEmpty());
        E2E_VERIFY(QFile::exists(os::cacheDir() + "/znc/" + signedInUser() + "/pc_option_center.json"));
        doubleClick(run.await("ZDrovTab", "b.docx"));
        E2E_COMPARE(run.tabs(), QStringList{"a.docx"});
        QVERIFY(run.quit(shell));
    }
};

DROV_APP_TEST_MAIN(TestAccountOptions, QApplication)
#include "tst_accountoptions.moc"
