// An offer of a newer version, from the updater's check at a shell's end to the upgrade button and its panel at the
// next start, in an updatable installation of this build.

#include "os/registry.h"
#include "support/eventually.h"
#include "support/files.h"
#include "support/shell/suiterun.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "zrt/dirs.h"

#include <QDirIterator>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

constexpr char OldVersion[] = "12.1.0.1";
constexpr char NewVersion[] = "12.1.0.2";
constexpr char StatusKey[] = "Software/Tolvane/Rizoze/6.0/Common/updateinfo/cacheStatusInfo";
constexpr char UpdateInfoKey[] = "Software/Tolvane/Rizoze/6.0/Common/updateinfo";

QString statusValue(const QString &name)
{
    return os::Registry(os::Hive::User, StatusKey).value(name).toString();
}

QString lastUpdaterLogLine()
{
    const QDir folder(zrt::dirs::officeHome() + "/update/log");
    const QStringList logs = folder.entryList({"ardoupdate_*.log"}, QDir::Files, QDir::Name);
    if (logs.isEmpty())
        return {};
    return QString::fromUtf8(test::readFile(folder.filePath(logs.last())).trimmed().split('\n').last());
}

} // namespace

class TestUpgradeOffer : public QObject
{
    Q_OBJECT

    QTemporaryDir m_work;

    QString root() const { return m_work.filePath("root"); }
    QString launcher() const { return root() + "/current/bin/ardo"; }

    void writeFeed(const test::SuiteRun &run)
    {
        const QJsonObject feed{
            {"version", NewVersion},
            {"package", "absent.zpkg"},
            {"size", 1000},
            {"notice", QJsonObject{{"title", "New"}, {"content", "Faster"}, {"buttonContent", "Go"}}}};
        test::writeFile(run.path("feed.json"), QJsonDocument(feed).toJson());
        os::Registry(os::Hive::User, UpdateInfoKey).setValue("UpdateFeed", run.path("feed.json"));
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

private slots:
    void initTestCase()
    {
        const QString prefix = root() + "/versions/" + OldVersion;
        QProcess install;
        install.setProcessChannelMode(QProcess::MergedChannels);
        install.start(DROV_CMAKE, {"--install", DROV_BUILD_DIR, "--prefix", prefix});
        QVERIFY(install.waitForFinished(test::Patience * 4));
        QVERIFY2(install.exitStatus() == QProcess::NormalExit && install.exitCode() == 0, install.readAll());
        QVERIFY(QFile::link("versions/" + QString(OldVersion), root() + "/current"));
        QDirIterator manifests(prefix, {"version"}, QDir::Files, QDirIterator::Subdirectories);
        QVERIFY(manifests.hasNext());
        QCOMPARE(test::readFile(manifests.next()), QByteArray(OldVersion) + '\n');
    }

    void anOfferShowsThePillAndPopsItsPanelOnce()
    {
        test::SuiteRun run;
        run.setLauncher(launcher());
        writeFeed(run);

        // The first shell knows of no offer; the updater that its end runs finds one.
        QVERIFY(startAndClose(run, [&] { return !run.find("ZUpgradeBtnOnTabBar2024"); }));
        EVENTUALLY(lastUpdaterLogLine().endsWith("Update Exit."));
        QCOMPARE(statusValue("ardoNewVersion"), QString(NewVersion));
        QCOMPARE(statusValue("RunningPid"), QString("0"));

        QVERIFY(startAndClose(run, [&] {
            const test::Seen pill = run.await("ZUpgradeBtnOnTabBar2024");
            const test::Seen panel = run.await("ZDrovUpgradeBtnPopPanel");
            run.savePicture("upgrade-offer");
            return pill && pill.text == "Upgrade" && panel && run.find("ZLiteLabel", "Update Available")
                   && panel.rect.top() >= pill.rect.bottom();
        }));
        // Within the pop interval the offer only shows its pill.
        QVERIFY(startAndClose(
            run, [&] { return run.await("ZUpgradeBtnOnTabBar2024") && !run.find("ZDrovUpgradeBtnPopPanel"); }));

        // Silenced reminders show nothing of it.
        test::setSwitches({{"SupportCloseAutoUpdateRemind", true}});
        os::Registry(os::Hive::User, UpdateInfoKey).setValue("DisableAutoUpdateRemind", 1);
        os::Registry(os::Hive::User, UpdateInfoKey).setValue("Pop/PopTime", 0);
        QVERIFY(startAndClose(
            run, [&] { return !run.find("ZUpgradeBtnOnTabBar2024") && !run.find("ZDrovUpgradeBtnPopPanel"); }));
        QCOMPARE(run.errorOutput(), QString());
    }
};

DROV_GUI_TEST_MAIN(TestUpgradeOffer)
#include "tst_upgradeoffer.moc"
