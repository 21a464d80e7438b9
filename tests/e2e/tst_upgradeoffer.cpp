// An offer of a newer version, from the updater's check at a shell's end to the upgrade button and its panel at the
// next start, in an updatable installation of this build.

#include "os/namedmutex.h"
#include "os/process.h"
#include "os/registry.h"
#include "support/desktop.h"
#include "support/downloadserver.h"
#include "support/eventually.h"
#include "support/files.h"
#include "support/recorded.h"
#include "support/shell/look.h"
#include "support/shell/shelllog.h"
#include "support/shell/spokenrun.h"
#include "support/shell/suiterun.h"
#include "support/signing.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "updatableinstall.h"
#include "zipwriter.h"
#include "zrt/dirs.h"

#include <QElapsedTimer>
#include <QRegularExpression>

#include <algorithm>
#include <csignal>

namespace {

constexpr char OldVersion[] = "12.1.0.1";
constexpr char NewVersion[] = "12.1.0.2";
// Cancelled restarts before the one that goes ahead: each is a request of its own.
constexpr int CancelledRestarts = 9;
// What stands between the text of a page of the panel and its buttons, in the toolkit's pixels.
constexpr int ButtonGap = 10;
// Files enough that unpacking the package takes a while.
constexpr int FillerFiles = 20000;
// Longer than a program takes to tell the bus what follows from the event that it has handled.
constexpr int LateReportsMs = 1000;

/// The button states that the shell logged, in order: the pages that its panel went through.
QList<int> loggedButtonStates()
{
    QList<int> states;
    const QString log = qEnvironmentVariable("XDG_DATA_HOME") + "/ardooffice/log/ardo.log";
    const QRegularExpression line("onChangeUpgradeIcon, updateStatus = (\\d+)");
    for (const QString &text : QString::fromUtf8(test::readFile(log)).split('\n')) {
        if (const QRegularExpressionMatch match = line.match(text); match.hasMatch())
            states << match.captured(1).toInt();
    }
    return states;
}

qint64 updaterPid(const test::SuiteRun &run)
{
    // Only this run's: another test on the machine may run an updater of its own, which is not this test's to stop.
    for (const qint64 pid : run.processes()) {
        if (QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid))).fileName() == "ardoupdate")
            return pid;
    }
    return 0;
}

} // namespace

class TestUpgradeOffer : public QObject
{
    Q_OBJECT

    test::UpdatableInstall m_install;

    QString root() const { return m_install.root(); }
    QString installDir(const QString &version) const { return m_install.installDir(version); }
    QString launcher() const { return m_install.launcher(); }

    void writeFeed(const test::SuiteRun &run, const QString &package = "absent.zpkg", qint64 size = 1000)
    {
        test::writeFeed(run.path("feed.json"), NewVersion, package, size);
    }

    /// Offers the installation's package from \a server, which sends it in a hundred slow parts; the package.
    QByteArray offerSlowly(const test::SuiteRun &run, test::DownloadServer &server)
    {
        const QByteArray package = test::readFile(m_install.package());
        server.addRoute("/ardo.zpkg", test::slowRoute(package, package.size() / 100));
        writeFeed(run, server.url("/ardo.zpkg").toString(), package.size());
        return package;
    }

    /// Starts a shell from the installation and closes it again, waiting for the updater that its end runs.
    bool startAndClose(test::SuiteRun &run, const std::function<bool()> &whileOpen)
    {
        QProcess *shell = run.start();
        if (!shell || !run.await("ZDrovTabBar2024"))
            return false;
        const bool seen = whileOpen();
        if (!run.click("ZDrovCloseButton"))
            return false;
        return test::SuiteRun::awaitExit(*shell) == 0 && seen;
    }

    /// After a killed updater: the failed page and the installation as \a before; Retry completes the update and
    /// leaves the old version as it was.
    void expectFailedAndRetryCompletes(const test::SuiteRun &run, const QStringList &before)
    {
        QVERIFY(run.await("ZLiteLabel", "The update failed. Please retry."));
        // The updater said nothing before it was killed, so no reason shows.
        QVERIFY(!run.find("ZDrovUpgradeBtnPopPanel_failed_reason"));
        QCOMPARE(QFile::symLinkTarget(root() + "/current"), root() + "/versions/" + OldVersion);
        QVERIFY(!QFileInfo::exists(root() + "/versions/" + NewVersion));

        QVERIFY(run.click("ZLiteButton", "Retry"));
        E2E_COMPARE(test::updateStatus("ardoUpdateStatus"), QString("FinishedInstall"));
        QVERIFY(run.await("ZLiteLabel", "New Version Installed"));
        QCOMPARE(QFile::symLinkTarget(root() + "/current"), root() + "/versions/" + NewVersion);
        QCOMPARE(test::describeTree(root() + "/versions/" + OldVersion),
                 before.filter(QRegularExpression("^versions/" + QRegularExpression::escape(OldVersion) + "/"))
                     .replaceInStrings("versions/" + QString(OldVersion) + "/", ""));
    }

    /// The pill of the shell \a pid, brought to the front and clicked, shows the installed page again.
    bool reopenInstalledPage(const test::SuiteRun &run, qint64 pid)
    {
        test::Seen pill;
        for (const test::Seen &each : run.findAll("ZUpgradeBtnOnTabBar2024"))
            pill = each.pid == pid ? each : pill;
        if (!pill)
            return false;
        test::xdotool({"windowactivate", "--sync", QString::number(pill.window())});
        test::click(pill.rect.center());
        return bool(run.await("ZLiteButton", "Restart"));
    }

private slots:
    void initTestCase()
    {
        QString error;
        QVERIFY2(m_install.make(&error), qPrintable(error));
        QCOMPARE(test::readFile(installDir(OldVersion) + "/version"), QByteArray(OldVersion) + '\n');
    }

    // Each test begins with the old version alone.
    void init() { m_install.resetToOldVersion(); }

    void anOfferShowsThePillAndPopsItsPanelOnce()
    {
        test::SuiteRun run;
        run.setLauncher(launcher());
        writeFeed(run);

        // The first shell knows of no offer; the updater that its end runs finds one.
        QVERIFY(startAndClose(run, [&] { return !run.find("ZUpgradeBtnOnTabBar2024"); }));
        EVENTUALLY(test::lastUpdaterRun().endsWith("Update Exit."));
        QCOMPARE(test::updateStatus("ardoNewVersion"), QString(NewVersion));
        QCOMPARE(test::updateStatus("RunningPid"), QString("0"));

        QVERIFY(startAndClose(run, [&] {
            const test::Seen pill = run.await("ZUpgradeBtnOnTabBar2024");
            const test::Seen panel = run.await("ZDrovUpgradeBtnPopPanel");
            run.savePicture("upgrade-offer");
            // Below the pill: its text does, round which a compositor may blend the panel's shadow over the pill.
            const test::Seen version = run.find("ZLiteLabel", "ARDO Office 12.1.0.2");
            return pill && pill.text == "Update" && panel && version && panel.rect.contains(version.rect)
                   && version.rect.top() >= pill.rect.bottom();
        }));
        // Within the pop interval the offer only shows its pill.
        QVERIFY(startAndClose(
            run, [&] { return run.await("ZUpgradeBtnOnTabBar2024") && !run.find("ZDrovUpgradeBtnPopPanel"); }));

        // Silenced reminders show nothing of it.
        test::setSwitches({{"SupportCloseAutoUpdateRemind", true}});
        os::Registry(os::Hive::User, test::UpdateInfoKey).setValue("DisableAutoUpdateRemind", 1);
        os::Registry(os::Hive::User, test::UpdateInfoKey).setValue("Pop/PopTime", 0);
        QVERIFY(startAndClose(
            run, [&] { return !run.find("ZUpgradeBtnOnTabBar2024") && !run.find("ZDrovUpgradeBtnPopPanel"); }));
        QCOMPARE(run.errorOutput(), QString());
    }

    void theClassicBarShowsItsButtonOffTheStartPageAndPopsThePanelOnce()
    {
        test::SuiteRun run;
        run.setLauncher(launcher());
        test::setSwitches({{"DrovTabBar2024", true}});
        writeFeed(run);
        QCOMPARE(m_install.check(), 0);
        QCOMPARE(test::updateStatus("ardoNewVersion"), QString(NewVersion));

        test::writeFile(run.path("a.docx"), "old");
        QProcess *shell = run.start({"a.docx"});
        QVERIFY(shell && run.awaitEditing("old") && run.find("ZDrovTabBarImpl"));
        const test::Seen panel = run.await("ZDrovUpgradeBtnPopPanel");
        run.savePicture("upgrade-offer-classic");
        QVERIFY(panel && run.find("ZLiteLabel", "ARDO Office 12.1.0.2"));
        QVERIFY(panel.rect.right() <= run.find("ZDrovMainWindow").rect.right());
        const QList<test::Seen> buttons = run.findAll("ZDrovTabFileListButton");
        QVERIFY(std::any_of(buttons.begin(), buttons.end(), [](const test::Seen &button) {
            return button.details["toolTip"] == "A new version of ARDO Office is available. Have a look";
        }));
        QVERIFY(run.click("ZDrovCloseButton"));
        QCOMPARE(test::SuiteRun::awaitExit(*shell), 0);
    }

    void thePanelKeepsInsideTheWindowAndClosesOnEscape_data() { test::addLooks(); }

    // The offer and its failure, from a server that has no package, each inside the window and gone on Escape. Retry
    // stands apart from the reason above it as every page's buttons stand apart from what it says.
    void thePanelKeepsInsideTheWindowAndClosesOnEscape()
    {
        test::SuiteRun run;
        const test::Look look = test::applyLook(run);
        run.setLauncher(launcher());
        test::DownloadServer server;
        writeFeed(run, server.url("/ardo.zpkg").toString());
        QCOMPARE(m_install.check(), 0);
        QVERIFY(run.start(look.arguments()) && run.await("ZDrovUpgradeBtnPopPanel"));
        const QRect window = run.await("ZDrovMainWindow").rect;
        const auto inside = [&](const test::Seen &seen) { return seen && window.contains(seen.rect); };
        QVERIFY(inside(run.await("ZLiteLabel", "ARDO Office 12.1.0.2")));
        QVERIFY(inside(run.find("ZLiteLabel", "A new version is out. Update for a fresh office experience!")));
        QVERIFY(inside(run.find("ZLiteButton", "Update Now")));
        run.savePicture(QString("finish/upgrade-offer-") + QTest::currentDataTag());
        test::pressKeys("Escape");
        EVENTUALLY(!run.find("ZDrovUpgradeBtnPopPanel"));

        QVERIFY(run.click("ZUpgradeBtnOnTabBar2024") && run.click("ZLiteButton", "Update Now"));
        // The reason under it says what to do.
        const test::Seen text = run.await("ZLiteLabel", "The download failed.");
        QVERIFY(inside(text));
        const test::Seen reason = run.await("ZDrovUpgradeBtnPopPanel_failed_reason");
        const test::Seen retry = run.find("ZLiteButton", "Retry");
        QVERIFY(inside(reason));
        QVERIFY(inside(retry));
        const int gap = retry.rect.top() - reason.rect.bottom() - 1;
        QVERIFY2(gap >= ButtonGap * look.scale,
                 qPrintable(QString("Retry stands %1 pixels below the reason").arg(gap)));
        run.savePicture(QString("finish/upgrade-failed-") + QTest::currentDataTag());
        test::pressKeys("Escape");
        EVENTUALLY(!run.find("ZDrovUpgradeBtnPopPanel"));
    }

    void theKeysFollowThePanelsPages_data()
    {
        QTest::addColumn<bool>("served");
        QTest::addColumn<QString>("said");
        QTest::addColumn<QString>("next");
        QTest::newRow("installed") << true << "New Version Installed The new version is installed. Restart to use it."
                                   << "Restart";
        QTest::newRow("failed") << false
                                << "Update Failed The download failed. The package did not download: the server "
                                   "answered 404. Check the network and retry."
                                << "Retry";
    }

    // A screen reader hears the offer once as it pops, and each page that the update turns to. With the keyboard aid
    // the keys that press Update Now move on with the pages, to the button of the page that the update ends on, which
    // the keys press.
    void theKeysFollowThePanelsPages()
    {
        QFETCH(bool, served);
        QFETCH(QString, said);
        QFETCH(QString, next);
        test::SpokenRun spoken;
        QVERIFY(spoken.ready());
        test::SuiteRun &run = *spoken.run;
        run.setLauncher(launcher());
        test::DownloadServer server;
        if (served) {
            // Slow enough for the download to be seen, in six seconds.
            const QByteArray package = test::readFile(m_install.package());
            server.addRoute("/ardo.zpkg", test::slowRoute(package, package.size() / 6));
            writeFeed(run, server.url("/ardo.zpkg").toString(), package.size());
        } else
            writeFeed(run, server.url("/ardo.zpkg").toString());
        QCOMPARE(m_install.check(), 0);
        spoken.bus->listenForShowing();
        const auto heard = [&](const QString &kind, const QString &role, const QString &name) {
            const QList<test::AccessibleEvent> events = spoken.bus->events();
            return std::any_of(events.begin(), events.end(), [&](const test::AccessibleEvent &event) {
                return event.kind == kind && event.role == role && event.name == name;
            });
        };
        QProcess *shell = run.start();
        QVERIFY(shell && run.await("ZDrovUpgradeBtnPopPanel"));
        const QString offer = "ARDO Office 12.1.0.2 A new version is out. Update for a fresh office experience!";
        E2E_VERIFY(heard("shown", "notification", offer));
        QTest::qWait(LateReportsMs);
        const QList<test::AccessibleEvent> events = spoken.bus->events();
        QCOMPARE(std::count_if(events.begin(), events.end(),
                               [&](const test::AccessibleEvent &event) {
                                   return event.kind == "shown" && event.role == "notification" && event.name == offer;
                               }),
                 1);

        test::pressKeys("F6");
        test::pressKeys("Tab");
        E2E_VERIFY(heard("focused", "push button", "Update Now"));
        spoken.bus->clearEvents();
        test::pressKeys("Return");
        // While the package comes, the button that spins in place of its text is named by what it shows.
        if (served) {
            QVERIFY(run.await("ZLiteLabel", "Downloading the new version…"));
            const auto named = [&](const QString &name) {
                for (const test::AccessibleNode &application : spoken.bus->applications()) {
                    for (const test::AccessibleNode *node : application.all()) {
                        if (node->role == "push button" && node->showing && node->name == name)
                            return true;
                    }
                }
                return false;
            };
            E2E_VERIFY(named("Updating ARDO Office"));
            QVERIFY(!named("drovTabFileListBtn_upgradeBtn"));
            QVERIFY(run.find("ZLiteLabel", "Downloading the new version…"));
        }
        QVERIFY(run.await("ZLiteLabel", served ? "New Version Installed" : "The download failed."));
        E2E_VERIFY(heard("shown", "notification", said));
        E2E_VERIFY(heard("focused", "push button", next));
        run.savePicture("upgrade-keys-" + QString(QTest::currentDataTag()));
        if (!served) {
            test::pressKeys("Escape");
            EVENTUALLY(!run.find("ZDrovUpgradeBtnPopPanel"));
            QVERIFY(run.click("ZDrovCloseButton"));
            QCOMPARE(test::SuiteRun::awaitExit(*shell), 0);
            return;
        }
        test::pressKeys("Return");
        QCOMPARE(test::SuiteRun::awaitExit(*shell), 0);
        E2E_COMPARE(m_install.processesOf(run, NewVersion).size(), 1);
        QVERIFY(run.await("ZDrovTabBar2024"));
    }

    void thePanelHoldsTheKeyboardOverADocument_data()
    {
        QTest::addColumn<QString>("skin");
        QTest::newRow("light") << test::Look::LightSkin;
        QTest::newRow("dark") << test::Look::DarkSkin;
    }

    // Over a document, Escape closes the panel whichever way it came. One that came by itself leaves the typing to the
    // document; the pill's own holds the keyboard while it is up, and the document has it again once it has closed.
    void thePanelHoldsTheKeyboardOverADocument()
    {
        QFETCH(QString, skin);
        test::SuiteRun run;
        run.setLauncher(launcher());
        writeFeed(run);
        QCOMPARE(m_install.check(), 0);
        test::writeFile(run.path("a.docx"), "old");
        QVERIFY(run.start({"a.docx", "/fskin=" + skin}) && run.awaitEditing("old"));
        QVERIFY(run.await("ZDrovUpgradeBtnPopPanel"));
        run.type("1");
        QVERIFY(run.awaitEditing("1old"));
        test::pressKeys("Escape");
        EVENTUALLY(!run.find("ZDrovUpgradeBtnPopPanel"));

        QVERIFY(run.click("ZUpgradeBtnOnTabBar2024") && run.await("ZDrovUpgradeBtnPopPanel"));
        run.savePicture(QString("finish/upgrade-offer-document-") + QTest::currentDataTag());
        run.type("2");
        test::pressKeys("Escape");
        EVENTUALLY(!run.find("ZDrovUpgradeBtnPopPanel"));
        run.type("3");
        QVERIFY(run.awaitEditing("13old"));
    }

    void updateNowWalksThePagesAndRestartStartsTheNewVersion()
    {
        test::SuiteRun run;
        run.setLauncher(launcher());
        test::DownloadServer server;
        const QByteArray package = test::readFile(m_install.package());
        server.addRoute("/ardo.zpkg", test::DownloadRoute(200, package));
        writeFeed(run, server.url("/ardo.zpkg").toString(), package.size());
        QCOMPARE(m_install.check(), 0);
        QCOMPARE(test::updateStatus("ardoNewVersion"), QString(NewVersion));
        const QStringList oldTree = test::describeTree(root() + "/versions/" + OldVersion);

        test::writeFile(run.path("a.docx"), "old");
        QProcess *shell = run.start({"a.docx"});
        QVERIFY(shell && run.awaitEditing("old"));
        run.type("1");
        QVERIFY(run.awaitEditing("1old"));
        QVERIFY(run.await("ZDrovUpgradeBtnPopPanel") && run.click("ZLiteButton", "Update Now"));
        E2E_COMPARE(test::updateStatus("ardoUpdateStatus"), QString("FinishedInstall"));
        // The installed page pops by itself.
        QVERIFY(run.await("ZLiteLabel", "New Version Installed"));
        run.savePicture("upgrade-installed");
        QList<int> states = loggedButtonStates();
        states.erase(std::unique(states.begin(), states.end()), states.end());
        QVERIFY2(states.size() >= 3 && states.mid(states.size() - 3) == (QList<int>{6, 7, 4}),
                 qPrintable(QString("states: %1").arg(QVariant::fromValue(states).toStringList().join(' '))));

        QCOMPARE(QFile::symLinkTarget(root() + "/current"), root() + "/versions/" + NewVersion);
        QCOMPARE(test::readFile(installDir(NewVersion) + "/version"), QByteArray(NewVersion) + '\n');
        QCOMPARE(test::describeTree(root() + "/versions/" + OldVersion), oldTree);

        // Each restart asks about the unsaved document; cancelled, the shell stays and its pill brings the page back.
        const qint64 updated = run.find("ZDrovTabBar2024").pid;
        for (int request = 0; request < CancelledRestarts; ++request) {
            QVERIFY(run.click("ZLiteButton", "Restart") && run.await("QDialog"));
            test::pressKeys("Escape");
            E2E_VERIFY(!run.find("QDialog"));
            QCOMPARE(shell->state(), QProcess::Running);
            QVERIFY(reopenInstalledPage(run, updated));
        }
        // The tenth goes ahead, and one shell of the new version starts.
        QVERIFY(run.click("ZLiteButton", "Restart") && run.await("QDialog"));
        test::pressKeys("alt+d");
        QCOMPARE(test::SuiteRun::awaitExit(*shell), 0);
        E2E_COMPARE(m_install.processesOf(run, NewVersion).size(), 1);
        // The old shell posted its own at its start; the new one's comes last.
        E2E_VERIFY(!test::postedEvents("ardoupdate_restart").isEmpty()
                   && test::postedEvents("ardoupdate_restart").last()["version_after"] == NewVersion);
        const QVariantMap restart = test::postedEvents("ardoupdate_restart").last();
        QCOMPARE(restart["update_result"].toString(), QString("1"));
        QCOMPARE(restart["version_after"].toString(), QString(NewVersion));
        QCOMPARE(restart["source"].toString(), QString("notice_pop"));
        // Once it has started, no other launch has come to it.
        QVERIFY(run.await("ZDrovTabBar2024"));
        QCOMPARE(run.findAll("ZDrovTabBar2024").size(), 1);
        QCOMPARE(m_install.processesOf(run, NewVersion).size(), 1);
    }

    void refusedPackagesShowTheFailedPage_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");
        // What the updater's reason under the text begins with.
        QTest::addColumn<QString>("reason");
        // Whether a retry can help, and the page offers it.
        QTest::addColumn<bool>("retry");
        // Above the updater's reason, which says what to do, the page says only what failed.
        const QString download = "The download failed.";
        const QString untrusted = "The package is not trusted.";
        const QString faulty = "The package is faulty.";
        const QString unpacked = "The package holds an entry that may not be unpacked";
        QTest::newRow("a changed byte") << "changed" << download << "The package's signature does not verify" << true;
        QTest::newRow("an unknown key") << "unknown key" << untrusted
                                        << "The package is signed by a key that this installation does not trust"
                                        << false;
        QTest::newRow("no trailer") << "unsigned" << untrusted << "The package is not signed" << false;
        QTest::newRow("cut short") << "cut" << download << "The package did not download" << true;
        QTest::newRow("above its size") << "large" << download << "The package did not download" << true;
        // Fetched again, a signed package holds the same entries and version.
        QTest::newRow("../x") << "../x" << faulty << unpacked << false;
        QTest::newRow("/x") << "/x" << faulty << unpacked << false;
        QTest::newRow("a link") << "link" << faulty << unpacked << false;
        QTest::newRow("a version not the feed's")
            << "wrong version" << faulty << "The package holds version 12.1.0.3" << false;
        QTest::newRow("a self-signed https server")
            << "self-signed" << download << "The package did not download: SSL handshake failed." << true;
        QTest::newRow("404") << "missing" << download
                             << "The package did not download: the server answered 404. Check the network and retry."
                             << true;
        // A feed in a folder of this machine names a package that is not there: no network takes part.
        QTest::newRow("not in the feed's folder") << "local" << download << "The package could not be copied: " << true;
    }

    void refusedPackagesShowTheFailedPage()
    {
        QFETCH(QString, kind);
        QFETCH(QString, text);
        QFETCH(QString, reason);
        QFETCH(bool, retry);
        test::SuiteRun run;
        run.setLauncher(launcher());
        std::unique_ptr<test::DownloadServer> server;
        if (kind == "self-signed") {
            const test::TestCertificates certificates =
                test::TestCertificates::make(m_install.workPath("certificates"));
            if (!certificates.isValid())
                QSKIP("no openssl program");
            server = std::make_unique<test::DownloadServer>(certificates.selfSigned);
        } else {
            server = std::make_unique<test::DownloadServer>();
        }
        QByteArray package = test::readFile(m_install.package());
        // What its install refuses shows in a small package.
        if (QStringList{"../x", "/x", "link", "wrong version"}.contains(kind)) {
            QList<zpackage::ZipItem> items{
                {"lib/ardooffice/version", QByteArray(kind == "wrong version" ? "12.1.0.3" : NewVersion) + '\n'}};
            if (kind == "link")
                items.append({"lib/ardooffice/link", "/etc/passwd", 0120777, false});
            else if (kind != "wrong version")
                items.append({kind.toUtf8(), "escape"});
            const QString refused = m_install.workPath("refused.zpkg");
            test::writeFile(refused, zpackage::makeZip(items));
            test::signFile(refused);
            package = test::readFile(refused);
        }
        qint64 size = package.size();
        test::DownloadRoute route(200, package);
        if (kind == "changed") {
            package[package.size() / 2] = char(package[package.size() / 2] ^ 1);
            route = test::DownloadRoute(200, package);
        } else if (kind == "unknown key" || kind == "unsigned") {
            const QString resigned = m_install.workPath("resigned.zpkg");
            // The trailer is the last 80 bytes: the payload alone, or signed again with a key that nothing trusts.
            test::writeFile(resigned, package.left(package.size() - 80));
            if (kind == "unknown key")
                test::signFile(resigned, test::SigningKey::Unknown);
            route = test::DownloadRoute(200, test::readFile(resigned));
        } else if (kind == "cut") {
            route = test::DownloadRoute(200, package.left(package.size() / 2), {}, package.size());
        } else if (kind == "large") {
            size = package.size() / 2;
        }
        if (kind != "missing" && kind != "local")
            server->addRoute("/ardo.zpkg", route);
        if (kind == "local")
            writeFeed(run);
        else
            writeFeed(run, server->url("/ardo.zpkg").toString(), size);
        QCOMPARE(m_install.check(), 0);
        const QStringList before = test::describeTree(root());

        QVERIFY(run.start() && run.await("ZDrovUpgradeBtnPopPanel"));
        QVERIFY(run.click("ZLiteButton", "Update Now"));
        E2E_COMPARE(test::updateStatus("ardoUpdateStatus"), QString("UpdateError"));
        QVERIFY(run.await("ZLiteLabel", text));
        const test::Seen said = run.await("ZDrovUpgradeBtnPopPanel_failed_reason");
        QVERIFY2(said.text.startsWith(reason), qPrintable(said.text));
        // Words for a user, who reads the advice once.
        QVERIFY2(!said.text.contains("(code ") && (text + ' ' + said.text).count("retry", Qt::CaseInsensitive) <= 1,
                 qPrintable(said.text));
        // A package copied from a folder of this machine has nothing to do with the network.
        if (kind == "local")
            QVERIFY2(!said.text.contains("network"), qPrintable(said.text));
        if (kind == "unknown key")
            run.savePicture("upgrade-failed-untrusted");
        QCOMPARE(bool(run.find("ZLiteButton", "Retry")), retry);
        QCOMPARE(test::describeTree(root()), before);
        const QDir downloads(zrt::dirs::officeHome() + "/update/down");
        QCOMPARE(downloads.entryList({"*.part", "*.zpkg"}, QDir::Files), QStringList());
        // The updater asks nothing of a server that it does not trust.
        if (kind == "self-signed")
            QCOMPARE(server->requests(), QStringList());
    }

    // The page of a package that is not trusted offers no Retry, which would fetch the same package; closed, it gives
    // way to the offer, so that once the maker serves a sound package the pill updates to it.
    void anUntrustedPackageGivesWayToTheOfferOnceClosed()
    {
        test::SuiteRun run;
        run.setLauncher(launcher());
        test::DownloadServer server;
        const QByteArray package = test::readFile(m_install.package());
        const QString resigned = m_install.workPath("resigned.zpkg");
        test::writeFile(resigned, package.left(package.size() - 80));
        test::signFile(resigned, test::SigningKey::Unknown);
        server.addRoute("/ardo.zpkg", test::DownloadRoute(200, test::readFile(resigned)));
        writeFeed(run, server.url("/ardo.zpkg").toString(), package.size());
        QCOMPARE(m_install.check(), 0);

        QVERIFY(run.start() && run.await("ZDrovUpgradeBtnPopPanel"));
        QVERIFY(run.click("ZLiteButton", "Update Now"));
        QVERIFY(run.await("ZLiteLabel", "The package is not trusted."));
        QVERIFY(!run.find("ZLiteButton", "Retry"));
        test::pressKeys("Escape");
        EVENTUALLY(!run.find("ZDrovUpgradeBtnPopPanel"));

        server.addRoute("/ardo.zpkg", test::DownloadRoute(200, package));
        test::click(run.find("ZUpgradeBtnOnTabBar2024").rect.center());
        QVERIFY2(run.await("ZLiteButton", "Update Now"), qPrintable(run.describeScreen()));
        run.savePicture("upgrade-offered-after-untrusted");
        QVERIFY(run.click("ZLiteButton", "Update Now"));
        E2E_COMPARE(test::updateStatus("ardoUpdateStatus"), QString("FinishedInstall"));
        QVERIFY(run.await("ZLiteButton", "Restart"));
        QCOMPARE(QFile::symLinkTarget(root() + "/current"), root() + "/versions/" + NewVersion);
    }

    // The build's own programs lie in no ROOT/versions/<version> beside a link ROOT/current, and stay so however often
    // the update is tried.
    void anInstallationNotLaidOutForUpdatesOffersNoRetry_data()
    {
        thePanelKeepsInsideTheWindowAndClosesOnEscape_data();
    }

    void anInstallationNotLaidOutForUpdatesOffersNoRetry()
    {
        QFETCH(QString, skin);
        test::SuiteRun run;
        test::DownloadServer server;
        const QByteArray package = test::readFile(m_install.package());
        server.addRoute("/ardo.zpkg", test::DownloadRoute(200, package));
        writeFeed(run, server.url("/ardo.zpkg").toString(), package.size());
        QCOMPARE(QProcess::execute(QCoreApplication::applicationDirPath() + "/ardoupdate",
                                   {"/from:zalend", "/source:zalend"}),
                 0);
        QCOMPARE(test::updateStatus("ardoNewVersion"), QString(NewVersion));

        QVERIFY(run.start({"/fskin=" + skin}) && run.await("ZDrovUpgradeBtnPopPanel"));
        QVERIFY(run.click("ZLiteButton", "Update Now"));
        E2E_COMPARE(test::updateStatus("ardoUpdateStatus"), QString("UpdateError"));
        QVERIFY(run.await("ZLiteLabel", "This installation cannot be updated."));
        const test::Seen said = run.await("ZDrovUpgradeBtnPopPanel_failed_reason");
        QVERIFY2(said.text.startsWith("This installation is updated by whoever installed it"), qPrintable(said.text));
        // The folder that it runs from shows by its name, and whole in the tooltip.
        QVERIFY2(QRegularExpression("runs from \u2026/[^/ ]+\\.$").match(said.text).hasMatch(), qPrintable(said.text));
        QVERIFY2(said.details["toolTip"].toString().contains("runs from /"),
                 qPrintable(said.details["toolTip"].toString()));
        QVERIFY(!run.find("ZLiteButton", "Retry"));
        run.savePicture(QString("upgrade-failed-not-updatable-") + QTest::currentDataTag());
    }

    void thePanelStaysWhereItWasPlacedWhenUpdateNowTurnsItsPage_data()
    {
        thePanelKeepsInsideTheWindowAndClosesOnEscape_data();
    }

    // Over a document the pill stands clear of the window's right edge, so the offer drops from its left end; the
    // spinner that takes its place is narrower, and the download's page comes where the offer was.
    void thePanelStaysWhereItWasPlacedWhenUpdateNowTurnsItsPage()
    {
        QFETCH(QString, skin);
        test::SuiteRun run;
        run.setLauncher(launcher());
        test::DownloadServer server;
        offerSlowly(run, server);
        QCOMPARE(m_install.check(), 0);
        test::writeFile(run.path("a.docx"), "old");
        QVERIFY(run.start({"a.docx", "/fskin=" + skin}) && run.awaitEditing("old"));
        const test::Seen offer = run.await("ZDrovUpgradeBtnPopPanel");
        const QRect window = run.find("ZDrovMainWindow").rect;
        QVERIFY(offer && window.contains(offer.rect));
        const test::Seen pill = run.find("ZUpgradeBtnOnTabBar2024");
        QVERIFY(offer.rect.left() <= pill.rect.left() && offer.rect.right() >= pill.rect.right());

        QVERIFY(run.click("ZLiteButton", "Update Now"));
        E2E_COMPARE(test::updateStatus("ardoUpdateStatus"), QString("StartDownload"));
        QVERIFY(run.await("ZLiteLabel", "Downloading the new version…"));
        EVENTUALLY(run.find("ZUpgradeBtnOnTabBar2024").text.isEmpty());
        const test::Seen spinner = run.find("ZUpgradeBtnOnTabBar2024");
        QVERIFY(spinner.rect.width() < pill.rect.width());
        const test::Seen downloading = run.await("ZDrovUpgradeBtnPopPanel");
        run.savePicture(QString("upgrade-downloading-document-") + QTest::currentDataTag());
        QCOMPARE(downloading.rect.left(), offer.rect.left());
        QVERIFY(window.contains(downloading.rect));

        // The download would go on into the next test.
        E2E_VERIFY(updaterPid(run) > 0);
        QCOMPARE(::kill(pid_t(updaterPid(run)), SIGKILL), 0);
        EVENTUALLY(updaterPid(run) == 0);
    }

    // Update Now keeps its panel, which follows the download and then the install over one bar also once the pointer
    // has left it. Closed, it comes back at a click on the turning ring, and by itself with Restart at the end.
    void aSlowUpdateShowsItsProgressUntilRestart()
    {
        test::SuiteRun run;
        run.setLauncher(launcher());
        test::DownloadServer server;
        const QByteArray package = test::readFile(m_install.package());
        test::DownloadRoute half(200, package);
        half.holdAfter = package.size() / 2;
        // The download fills the first half of the bar, by whole percents of the package.
        const QString halfway = QString("%1%").arg(half.holdAfter * 100 / package.size() / 2);
        server.addRoute("/ardo.zpkg", half);
        writeFeed(run, server.url("/ardo.zpkg").toString(), package.size());
        QCOMPARE(m_install.check(), 0);

        QVERIFY(run.start() && run.await("ZDrovUpgradeBtnPopPanel"));
        QVERIFY(run.click("ZLiteButton", "Update Now"));
        QVERIFY(run.await("ZLiteLabel", "Downloading the new version…"));
        const test::Seen panel = run.find("ZDrovUpgradeBtnPopPanel");
        const QPoint away = panel.rect.bottomLeft() + QPoint(0, 200);
        test::movePointer(panel.rect.center());
        test::movePointer(away);
        EVENTUALLY(run.find("ZLiteProgressBar").text == halfway);
        QVERIFY(run.find("ZLiteLabel", "Downloading the new version…"));
        run.savePicture("upgrade-downloading");

        test::pressKeys("Escape");
        EVENTUALLY(!run.find("ZDrovUpgradeBtnPopPanel"));
        EVENTUALLY(run.find("ZUpgradeBtnOnTabBar2024").text.isEmpty());
        test::click(run.find("ZUpgradeBtnOnTabBar2024").rect.center());
        QVERIFY(run.await("ZLiteLabel", "Downloading the new version…"));
        test::movePointer(away);
        QCOMPARE(run.find("ZLiteProgressBar").text, halfway);

        // Closed while the rest comes, the panel comes back by itself when the install has ended.
        test::pressKeys("Escape");
        EVENTUALLY(!run.find("ZDrovUpgradeBtnPopPanel"));
        server.release();
        E2E_COMPARE(test::updateStatus("ardoUpdateStatus"), QString("FinishedInstall"));
        QVERIFY(run.await("ZLiteLabel", "New Version Installed"));
        QVERIFY(run.await("ZLiteButton", "Restart"));
        run.savePicture("upgrade-installed-after-a-slow-download");
        QCOMPARE(QFile::symLinkTarget(root() + "/current"), root() + "/versions/" + NewVersion);
    }

    void aKilledDownloadFailsAndRetryCompletes()
    {
        test::SuiteRun run;
        run.setLauncher(launcher());
        test::DownloadServer server;
        const QByteArray package = offerSlowly(run, server);
        QCOMPARE(m_install.check(), 0);
        const QStringList before = test::describeTree(root());

        QVERIFY(run.start() && run.await("ZDrovUpgradeBtnPopPanel"));
        QVERIFY(run.click("ZLiteButton", "Update Now"));
        E2E_COMPARE(test::updateStatus("ardoUpdateStatus"), QString("StartDownload"));
        QVERIFY(run.await("ZLiteLabel", "Downloading the new version…"));
        E2E_VERIFY(updaterPid(run) > 0);
        QCOMPARE(::kill(pid_t(updaterPid(run)), SIGKILL), 0);
        server.addRoute("/ardo.zpkg", test::DownloadRoute(200, package));
        expectFailedAndRetryCompletes(run, before);
    }

    void aKilledInstallFailsAndRetryCompletes()
    {
        test::SuiteRun run;
        run.setLauncher(launcher());
        const QString filled = m_install.workPath("filled.zpkg");
        QVERIFY(m_install.makeFilledPackage(filled, FillerFiles));
        test::DownloadServer server;
        m_install.offer(run, server, {}, test::readFile(filled));
        QCOMPARE(m_install.check(), 0);
        const QStringList before = test::describeTree(root());

        QVERIFY(run.start() && run.await("ZDrovUpgradeBtnPopPanel"));
        QVERIFY(run.click("ZLiteButton", "Update Now"));
        const QString partial = root() + "/versions/." + NewVersion + ".partial";
        EVENTUALLY(QFileInfo::exists(partial + "/lib/ardooffice/filler"));
        QCOMPARE(test::updateStatus("ardoUpdateStatus"), QString("StartInstall"));
        const qint64 pid = updaterPid(run);
        QVERIFY(pid > 0);
        QCOMPARE(::kill(pid_t(pid), SIGKILL), 0);
        // The package that Retry fetches unpacks quickly, and the feed names its size.
        const QByteArray quick = test::readFile(m_install.package());
        server.addRoute("/ardo.zpkg", test::DownloadRoute(200, quick));
        test::writeFeed(run.path("feed.json"), NewVersion, server.url("/ardo.zpkg").toString(), quick.size());
        expectFailedAndRetryCompletes(run, before);
        QVERIFY(!QFileInfo::exists(partial));
        QVERIFY(!QFileInfo::exists(installDir(NewVersion) + "/filler"));
    }

    void withoutAFeedNothingShowsAndNothingIsWritten()
    {
        test::SuiteRun run;
        run.setLauncher(launcher());
        QVERIFY(startAndClose(run, [&] {
            for (const qint64 pid : run.processes()) {
                if (test::readFile(QString("/proc/%1/maps").arg(pid)).contains("libQt5Network"))
                    return false;
            }
            return !run.find("ZUpgradeBtnOnTabBar2024");
        }));
        EVENTUALLY(test::lastUpdaterRun().endsWith("Update Exit."));
        QVERIFY(!os::Registry(os::Hive::User, test::UpdateStatusKey).hasGroup());
        QVERIFY(startAndClose(run, [&] { return !run.find("ZUpgradeBtnOnTabBar2024"); }));
    }

    // The offer stands while its feed does: a feed that goes takes the pill and the panel down at once, one that comes
    // back brings them again, and one that goes back to the running version is checked and takes them down too.
    void anOfferGoesWithItsFeed()
    {
        test::SuiteRun run;
        run.setLauncher(launcher());
        writeFeed(run);
        QCOMPARE(m_install.check(), 0);
        QCOMPARE(test::updateStatus("ardoNewVersion"), QString(NewVersion));

        test::writeFile(run.path("a.docx"), "old");
        QProcess *shell = run.start({"a.docx"});
        QVERIFY(shell && run.awaitEditing("old") && run.await("ZDrovUpgradeBtnPopPanel"));
        QVERIFY(run.await("ZUpgradeBtnOnTabBar2024"));
        run.savePicture("offer-before-its-feed-goes");

        os::Registry(os::Hive::User, test::UpdateInfoKey).remove("UpdateFeed");
        E2E_VERIFY(!run.find("ZUpgradeBtnOnTabBar2024") && !run.find("ZDrovUpgradeBtnPopPanel"));
        run.savePicture("offer-after-its-feed-went");

        writeFeed(run);
        QVERIFY(run.await("ZUpgradeBtnOnTabBar2024"));
        // The feed that came back was checked, and offers the version still.
        EVENTUALLY(test::lastUpdaterRun().first().contains("/source:feedchange")
                   && test::lastUpdaterRun().endsWith("Update Exit."));
        QCOMPARE(test::updateStatus("ardoNewVersion"), QString(NewVersion));

        // The setting names another feed, which offers nothing newer.
        test::writeFeed(run.path("older.json"), OldVersion, "absent.zpkg", 1000);
        EVENTUALLY(test::updateStatus("ardoNewVersion").isEmpty());
        E2E_VERIFY(!run.find("ZUpgradeBtnOnTabBar2024") && !run.find("ZDrovUpgradeBtnPopPanel"));
        QVERIFY(run.click("ZDrovCloseButton"));
        QCOMPARE(test::SuiteRun::awaitExit(*shell), 0);
        QCOMPARE(run.errorOutput(), QString());
    }

    // A run of the updater that is under way may have read the feed before it changed: the offer of the earlier feed
    // goes at once, and the new feed is checked once the run has ended.
    void aFeedChangedWhileTheUpdaterRunsIsCheckedAfterIt()
    {
        test::SuiteRun run;
        run.setLauncher(launcher());
        writeFeed(run);
        QCOMPARE(m_install.check(), 0);
        test::writeFile(run.path("a.docx"), "old");
        QProcess *shell = run.start({"a.docx"});
        QVERIFY(shell && run.awaitEditing("old") && run.await("ZUpgradeBtnOnTabBar2024"));

        auto session = std::make_unique<os::NamedMutex>("Global\\_UPD_Session_MutexName_");
        test::writeFeed(run.path("older.json"), OldVersion, "absent.zpkg", 1000);
        // Once the shell has seen the change, the run ends.
        static_cast<void>(QTest::qWaitFor([&] { return !test::shellLines(run, "the update feed changed").isEmpty(); },
                                          test::Patience));
        E2E_VERIFY(!run.find("ZUpgradeBtnOnTabBar2024"));
        QCOMPARE(test::updateStatus("ardoNewVersion"), QString(NewVersion));
        session.reset();
        EVENTUALLY(test::updateStatus("ardoNewVersion").isEmpty());
        E2E_VERIFY(!run.find("ZUpgradeBtnOnTabBar2024") && !run.find("ZDrovUpgradeBtnPopPanel"));
        QVERIFY(test::lastUpdaterRun().first().contains("/source:feedchange"));
        QVERIFY(run.click("ZDrovCloseButton"));
        QCOMPARE(test::SuiteRun::awaitExit(*shell), 0);
    }

    // The setting names another feed while no shell runs: the next start offers nothing that the earlier feed found,
    // and its end checks the new feed, whose offer the start after it shows.
    void anOfferOfAnEarlierFeedIsNotShownAtTheStart()
    {
        test::SuiteRun run;
        run.setLauncher(launcher());
        writeFeed(run);
        QCOMPARE(m_install.check(), 0);
        test::writeFeed(run.path("elsewhere.json"), NewVersion, "absent.zpkg", 1000);

        QVERIFY(startAndClose(run, [&] {
            run.savePicture("offer-of-an-earlier-feed");
            return !run.find("ZUpgradeBtnOnTabBar2024") && !run.find("ZDrovUpgradeBtnPopPanel");
        }));
        EVENTUALLY(test::lastUpdaterRun().endsWith("Update Exit."));
        QCOMPARE(test::updateStatus("ardoNewVersion"), QString(NewVersion));
        QCOMPARE(test::updateStatus("ardoNewVersionFeed"), run.path("elsewhere.json"));
        QVERIFY(startAndClose(run, [&] { return bool(run.await("ZUpgradeBtnOnTabBar2024")); }));
    }

    void withoutTheUpdaterUpdateNowFailsSoon()
    {
        test::SuiteRun run;
        run.setLauncher(launcher());
        writeFeed(run);
        QCOMPARE(m_install.check(), 0);
        const QString updater = installDir(OldVersion) + "/ardoupdate";
        QVERIFY(QFile::rename(updater, updater + ".away"));
        const auto restore = qScopeGuard([&] { QFile::rename(updater + ".away", updater); });

        test::writeFile(run.path("a.docx"), "old");
        QProcess *shell = run.start({"a.docx"});
        QVERIFY(shell && run.awaitEditing("old") && run.await("ZDrovUpgradeBtnPopPanel"));
        QVERIFY(run.click("ZLiteButton", "Update Now"));
        QElapsedTimer clock;
        clock.start();
        QVERIFY(run.await("ZLiteLabel", "The update failed. Please retry."));
        QVERIFY2(clock.elapsed() < 5000 + 2000, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(QDir(zrt::dirs::officeHome() + "/update/down").entryList(QDir::Files).isEmpty());
        QVERIFY(run.click("ZDrovCloseButton"));
        QCOMPARE(test::SuiteRun::awaitExit(*shell), 0);
    }
};

DROV_GUI_TEST_MAIN(TestUpgradeOffer)
#include "tst_upgradeoffer.moc"
