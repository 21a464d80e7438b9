/*
 * Runs one guide page from two places, a file in the resource directory and a foreign origin of
 * the test server, and compares what its script is answered. The script chains two calls and
 * writes both answers into the title as a JSON array, which loadedTitle() waits for and returns.
 * initTestCase() puts the page in both places before the tests run, and each test clears the
 * roaming setting before its load.
 */
#include "dozovov/web/zxwebviewcontainer.h"
#include "pages/browser/zdrovbrowserwidgetbase.h"
#include "plugins/guide/znewguideostreljsapi.h"
#include "support/eventually.h"
#include "support/files.h"
#include "support/pageserver.h"
#include "support/shell/browsers.h"
#include "support/shell/shellapplication.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "zrt/dirs.h"
#include "zrt/settings.h"

#include <QDir>

namespace {

constexpr char RoamingKey[] = "usercenter/enableGlobalAutoRoaming";

// A guide page that asks for the window mode and turns roaming on, and puts both answers into its title.
const QByteArray GuidePage = R"(<!doctype html><title>loading</title><script>
drov.call("getArdoMode", {}, {}).then(function (mode) {
    drov.call("setGlobalAutoRoamingState", {state: true}, {}).then(function (set) {
        document.title = JSON.stringify([mode, set]);
    });
});
</script>)";

} // namespace

/// The guide page's script object answers a page of the installation, and a page of any other origin gets "error".
class TestGuidePage : public QObject
{
    Q_OBJECT

    test::PageServer m_server;
    QWidget m_parent;
    // Holds the process id in its name, so that runs at the same time do not overwrite or remove
    // each other's page.
    QString m_installedPage;

    QString loadedTitle(const QUrl &url)
    {
        ZDrovBrowserWidgetBase *browser = test::makeBrowser(&m_parent, ZxJsApiHandlerObject, {400, 300});
        if (!browser)
            return "no browser";
        auto *api = new ZNewGuideOstrelJsApi(browser, browser->webViewContainer());
        // Set before the load, because the page's script calls the object as soon as it is parsed.
        browser->webViewContainer()->setJsObject(api);
        browser->webViewContainer()->load(url);
        (void)QTest::qWaitFor(
            [&] {
                // The title starts as "loading" and gets its leading '[' only once the second call
                // is answered.
                const QString title = browser->webViewContainer()->title();
                return browser->webViewContainer()->url() == url && title.startsWith('[');
            },
            test::Patience);
        // After a timeout this is still the unfinished title, such as "loading", which the
        // caller's check then prints.
        return browser->webViewContainer()->title();
    }

private slots:
    void initTestCase()
    {
        test::setSwitches({{"Servers", QJsonObject{{"root", m_server.trustedUrl("/").toString()}}}});
        test::trustOrigins({m_server.trustedUrl().toString()});
        m_server.addPage("/guide.html", GuidePage);
        m_installedPage =
            QDir(zrt::dirs::resources()).filePath(QString("guide-%1.html").arg(QCoreApplication::applicationPid()));
        test::writeFile(m_installedPage, GuidePage);
    }

    void cleanupTestCase() { QFile::remove(m_installedPage); }

    void aPageOfTheInstallationIsAnswered()
    {
        zrt::ZArdoCloudSettings().remove(RoamingKey);
        const QString title = loadedTitle(QUrl::fromLocalFile(m_installedPage));
        // The second answer is an empty object, so only the stored setting below shows that the
        // call took effect.
        QCOMPARE(title, R"([{"result":{"multiple":false}},{}])");
        QCOMPARE(zrt::ZArdoCloudSettings().value(RoamingKey), true);
    }

    void aForeignPageGetsAnErrorAndChangesNothing()
    {
        zrt::ZArdoCloudSettings().remove(RoamingKey);
        const QString title = loadedTitle(m_server.foreignUrl("/guide.html"));
        QVERIFY2(title.contains(R"("callstatus":"error")"), qPrintable(title));
        // Checks for the key itself, so that even a stored false would fail.
        QVERIFY(!zrt::ZArdoCloudSettings().contains(RoamingKey));
    }
};

DROV_APP_TEST_MAIN(TestGuidePage, test::ShellApplication)
#include "tst_guidepage.moc"
