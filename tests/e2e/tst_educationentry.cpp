#include "os/programs.h"
#include "support/files.h"
#include "support/shell/shelllog.h"
#include "support/shell/suiterun.h"
#include "support/signing.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "zrt/settings.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

constexpr char EducationText[] = "Education Workbench";

QByteArray sha256(const QString &path)
{
    return QCryptographicHash::hash(test::readFile(path), QCryptographicHash::Sha256).toHex();
}

/// Gives the run's installation an app "eduworkbench" of the test app's library, which the test key signs, with a
/// payload large enough that its check takes several turns of the shell's event loop.
void installEducationApp(test::SuiteRun &run)
{
    run.uninstall("modules/libtestapp.so");
    const QString modules = run.path("../installation/modules");
    const QString library = modules + "/libtestapp.so";
    QVERIFY(QFile::copy(os::modulesDir() + "/libtestapp.so", library));
    test::signFile(library);
    const QString folder = modules + "/eduworkbench";
    QVERIFY(QDir().mkpath(folder));
    test::writeFile(folder + "/payload.bin", QByteArray(2 * 1024 * 1024, 'e'));
    const QJsonObject files{{"libtestapp.so", QString(sha256(library))},
                            {"payload.bin", QString(sha256(folder + "/payload.bin"))}};
    const QJsonObject description{{"name", "Education"},
                                  {"library", "testapp"},
                                  {"properties", QJsonObject{}},
                                  {"entry", QJsonObject{}},
                                  {"files", files}};
    test::writeFile(folder + "/app.json", QJsonDocument(description).toJson());
}

/// The entry's switch and setting, in the run's user folders.
void showEducationEntry()
{
    test::setSwitches({{"AutoOpenEduWorkbench", true}});
    zrt::ZPluginsSettings().setValue("zeduworkbench/eduworkbenchtabshow", true);
}

} // namespace

/// The 2024 bar's education entry, shown at start by its switch and setting: its click opens the workspace of the app
/// "eduworkbench" once the app has loaded, and the button goes either way.
class TestEducationEntry : public QObject
{
    Q_OBJECT

private slots:
    void withoutTheAppAClickOpensNothing()
    {
        test::SuiteRun run;
        showEducationEntry();
        QVERIFY(run.start());
        const QStringList tabs = run.tabs();
        QVERIFY(run.click("ZDrovFixedTabButton", EducationText));
        E2E_VERIFY(!run.find("ZDrovFixedTabButton", EducationText));
        E2E_VERIFY(!test::shellLines(run, "`ZAppMgr::getApp` returns nullptr.").isEmpty());
        QCOMPARE(run.tabs(), tabs);
    }

    void aClickOpensTheWorkspaceOnceTheAppHasLoaded()
    {
        test::SuiteRun run({"educationpage"});
        showEducationEntry();
        installEducationApp(run);
        QVERIFY(run.start());
        QVERIFY(run.click("ZDrovFixedTabButton", EducationText));
        E2E_VERIFY(!run.find("ZDrovFixedTabButton", EducationText));
        E2E_COMPARE(run.currentTab(), QString("App eduworkbench"));
        QVERIFY(test::shellLines(run, "App is not loaded.").isEmpty());
    }

    void anAppThatFailsItsCheckOpensNothing()
    {
        test::SuiteRun run({"educationpage"});
        showEducationEntry();
        installEducationApp(run);
        test::writeFile(run.path("../installation/modules/eduworkbench/payload.bin"), QByteArray(2 * 1024 * 1024, 'x'));
        QVERIFY(run.start());
        const QString start = run.currentTab();
        QVERIFY(run.click("ZDrovFixedTabButton", EducationText));
        E2E_VERIFY(!test::shellLines(run, "App is not loaded.").isEmpty());
        QVERIFY(!run.find("ZDrovFixedTabButton", EducationText));
        QCOMPARE(run.currentTab(), start);
        QVERIFY(!run.tabs().contains("App eduworkbench"));
    }
};

DROV_GUI_TEST_MAIN(TestEducationEntry)
#include "tst_educationentry.moc"
