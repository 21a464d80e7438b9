#include "os/process.h"
#include "os/programs.h"
#include "support/desktop.h"
#include "support/files.h"
#include "support/shell/shelllog.h"
#include "support/shell/suiterun.h"
#include "support/switches.h"
#include "support/testmain.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QSocketNotifier>

#include <functional>
#include <memory>

#include <sys/inotify.h>
#include <unistd.h>

namespace {

// The optional modules that the shell reaches by name, none of which it needs for a start, and the web engine.
const QStringList OptionalLibraries = {"libzdrovappmarket.so",      "libzskerrit.so",         "libzcefpreload.so",
                                       "libzembeddrovpage.so",      "libzcreatefilepanel.so", "libphoto2pdf.so",
                                       "libzwebintegratedpanel.so", "libpanelstandin.so",     "libQt5WebEngineCore.so"};
constexpr char Photos[] = "Pictures to PDF";
constexpr char SearchBox[] = "ZStartPage-Search";
constexpr char AppEntry[] = "ZNewDocsAppEntry";

QStringList mappedOptionalLibraries(qint64 pid)
{
    const QByteArray maps = test::readFile(QString("/proc/%1/maps").arg(pid));
    QStringList mapped;
    for (const QString &library : OptionalLibraries) {
        if (maps.contains("/" + library.toUtf8()))
            mapped << library;
    }
    return mapped;
}

QString tabListCount(const test::SuiteRun &run)
{
    return run.find("ZDrovTabFileListButton").text;
}

/// Counts the opens of an app description in one folder, whichever process makes them. Each open is noted as it
/// comes, while the test waits, with the time since the watch began and the programs that \a programs names then, so
/// that a failure tells who may have read it.
class DescriptionReads
{
public:
    DescriptionReads(const QString &folder, std::function<QString()> programs)
        : m_inotify(::inotify_init1(IN_CLOEXEC | IN_NONBLOCK))
        , m_programs(std::move(programs))
    {
        m_watching = m_inotify >= 0 && ::inotify_add_watch(m_inotify, qPrintable(folder), IN_OPEN | IN_ONLYDIR) >= 0;
        m_clock.start();
        if (m_watching) {
            m_notifier = std::make_unique<QSocketNotifier>(m_inotify, QSocketNotifier::Read);
            QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this] { takeEvents(); });
        }
    }
    ~DescriptionReads()
    {
        m_notifier.reset();
        ::close(m_inotify);
    }
    DescriptionReads(const DescriptionReads &) = delete;
    DescriptionReads &operator=(const DescriptionReads &) = delete;

    bool isWatching() const { return m_watching; }

    int count()
    {
        takeEvents();
        return m_opens.size();
    }

    /// One line for each open so far.
    QString opens() const { return m_opens.join('\n'); }

private:
    void takeEvents()
    {
        alignas(inotify_event) char buffer[4096];
        for (ssize_t size; (size = ::read(m_inotify, buffer, sizeof buffer)) > 0;) {
            for (ssize_t at = 0; at < size;) {
                const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
                if (event->len > 0 && qstrcmp(event->name, "app.json") == 0)
                    m_opens
                        << QString("opened by %1 ms, while the run had %2").arg(m_clock.elapsed()).arg(m_programs());
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
    }

    int m_inotify;
    bool m_watching = false;
    std::function<QString()> m_programs;
    QElapsedTimer m_clock;
    std::unique_ptr<QSocketNotifier> m_notifier;
    QStringList m_opens;
};

/// The run's live programs with their arguments.
QString runPrograms(const test::SuiteRun &run)
{
    QStringList programs;
    for (const qint64 pid : run.processes())
        programs << QString("%1 (%2)").arg(pid).arg(os::processArguments(pid).join(' '));
    return programs.isEmpty() ? "no program" : programs.join(", ");
}

/// The run's installation with a real folder for the app (a link would lead the reads to the build's folder, which
/// other tests read too), holding \a description.
QString ownAppFolder(test::SuiteRun &run, const QString &appId, const QByteArray &description)
{
    run.uninstall("modules/" + appId);
    const QString folder = run.path("../installation/modules/" + appId);
    QDir().mkpath(folder);
    test::writeFile(folder + "/app.json", description);
    return folder;
}

/// Takes modules out of the run's installation, beside what an earlier uninstall() took.
void removeModules(const test::SuiteRun &run, const QStringList &entries)
{
    for (const QString &entry : entries)
        QVERIFY(QFile::remove(run.path("../installation/modules/" + entry)));
}

} // namespace

class TestAbsentModules : public QObject
{
    Q_OBJECT

private slots:
    void theShellRunsWithoutItsOptionalModules_data()
    {
        QTest::addColumn<bool>("shipped");
        QTest::newRow("shipped") << true;
        QTest::newRow("without zcreatefilepanel and photo2pdf") << false;
    }

    void theShellRunsWithoutItsOptionalModules()
    {
        QFETCH(bool, shipped);
        test::SuiteRun run;
        // The tab list's button shows its count as a number.
        test::setSwitches({{"TabFileListButtonCount", true}});
        test::writeFile(run.path("a.docx"), "a");
        // Without the pictures app, an app of its own shows that the catalogue has been read.
        const QString appName = shipped ? Photos : "Pictograms";
        const QString folder =
            shipped
                ? ownAppFolder(run, "photo2pdf", test::readFile(os::modulesDir() + "/photo2pdf/app.json"))
                : ownAppFolder(
                    run, "pictograms",
                    QJsonDocument(QJsonObject{{"name", appName}, {"library", "pictograms"}, {"files", QJsonObject{}}})
                        .toJson());
        if (!shipped)
            removeModules(run, {"photo2pdf", "libphoto2pdf.so", "zcreatefilepanel", "libzcreatefilepanel.so"});
        DescriptionReads reads(folder, [&run] { return runPrograms(run); });
        QVERIFY(reads.isWatching());
        QProcess *shell = run.start();
        QVERIFY(shell && run.await("ZStartPage"));
        QVERIFY(run.await("ZDrovTabFileListButton"));

        // The cross-device entry's delayed attempt comes after 2 s, the preload at the first idle moment: by 10 s
        // either would have loaded its module.
        QTest::qWait(10'000);
        QCOMPARE(mappedOptionalLibraries(shell->processId()), QStringList());
        QVERIFY2(reads.count() == 0, qPrintable(reads.opens()));
        QCOMPARE(run.tabs(), QStringList());
        QCOMPARE(tabListCount(run), "");
        run.savePicture(shipped ? "absent-modules-start" : "absent-modules-start-without-apps");

        QCOMPARE(run.awaitExit(run.launch({"a.docx"})), 0);
        QVERIFY(run.awaitEditing("a"));
        E2E_COMPARE(tabListCount(run), "1");
        QVERIFY2(reads.count() == 0, qPrintable(reads.opens()));

        // The search reads the catalogue.
        const auto tabs = run.findAll("ZDrovTab");
        QVERIFY(!tabs.isEmpty());
        test::click(tabs.first().rect.center());
        QVERIFY(run.click(SearchBox));
        run.type("pict");
        QVERIFY(run.await("Row", appName));
        QCOMPARE(bool(run.find("Row", Photos)), shipped);
        QVERIFY(reads.count() > 0);
        test::pressKeys("Escape");

        QVERIFY(run.click("ZDrovNewTabButton") && run.await("ZNewDocsPage"));
        QVERIFY(run.await(AppEntry, appName));
        QCOMPARE(bool(run.find(AppEntry, Photos)), shipped);
        run.savePicture(shipped ? "absent-modules-newdocs" : "absent-modules-newdocs-without-apps");
        QVERIFY(run.click("new-calq") && run.awaitEditing(""));
        E2E_COMPARE(run.tabs(), QStringList({"a.docx", "Workbook1"}));
        E2E_COMPARE(tabListCount(run), "2");
        run.savePicture(shipped ? "absent-modules-documents" : "absent-modules-documents-without-apps");

        // A page of the embedded-page module is asked for and not made.
        QCOMPARE(run.awaitExit(run.launch({"plugin://embedDrovPage?x=1"})), 0);
        E2E_VERIFY(!test::shellLines(run, "ZEmbedDrovPageProxy::supportCreatePage, error managerImpl=Null").isEmpty());
        QCOMPARE(run.tabs(), QStringList({"a.docx", "Workbook1"}));
        QCOMPARE(mappedOptionalLibraries(shell->processId()), QStringList());

        QVERIFY(run.click("ZDrovCloseButton"));
        QCOMPARE(run.awaitExit(*shell), 0);
    }
};

DROV_GUI_TEST_MAIN(TestAbsentModules)
#include "tst_absentmodules.moc"
