#include "servedcloud.h"
#include "support/desktop.h"
#include "support/files.h"
#include "support/recorded.h"
#include "support/shell/recentfiles.h"
#include "support/shell/shelllog.h"
#include "support/shell/suiterun.h"
#include "support/testmain.h"
#include "zrt/dirs.h"
#include "zrt/settings.h"

#include <QClipboard>
#include <QGuiApplication>

#include <utility>

namespace {

constexpr char SearchBox[] = "ZStartPage-Search";
constexpr char SearchResults[] = "ZStartPage-SearchResults";
constexpr char Loading[] = "Loading the page...";

/// Puts the text in the search box in place of what it held.
bool search(const test::SuiteRun &run, const QString &text)
{
    if (!run.click(SearchBox))
        return false;
    test::pressKeys("ctrl+a");
    test::pressKeys("BackSpace");
    if (!text.isEmpty())
        run.type(text);
    return true;
}

/// Opens the cloud service's root address from the search box, and waits for its tab.
bool openServiceRoot(const test::SuiteRun &run)
{
    const QString root = test::recordedServerAddress("root") + "/";
    if (!search(run, root) || !run.await("Row", "Open " + root))
        return false;
    test::pressKeys("Return");
    return QTest::qWaitFor([&] { return run.tabs() == QStringList{"Cloud service"}; }, test::Patience);
}

bool backToStartPage(const test::SuiteRun &run)
{
    const QList<test::Seen> tabs = run.findAll("ZDrovTab");
    if (tabs.isEmpty())
        return false;
    test::click(tabs.first().rect.center());
    return bool(run.await(SearchBox));
}

QString writeExecutable(const QString &path, const QString &script)
{
    test::writeFile(path, script.toUtf8());
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

/// The icons of the file types and the mark of the current row are the only coloured things on a row.
int colouredPixels(const test::Seen &row)
{
    const QImage picture = test::grabScreen(row.rect);
    int count = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            count += picture.pixelColor(x, y).hsvSaturation() > 100;
    }
    return count;
}

/// Whether the picture is all of one colour, as a page that has not yet drawn anything is.
bool isBlank(const QImage &picture)
{
    const QRgb first = picture.pixel(0, 0);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (picture.pixel(x, y) != first)
                return false;
        }
    }
    return true;
}

/// What the area shows once it has drawn something and held still for a moment, as a page that is loading or taking
/// its colours does not (one still loading on a busy machine stands blank for longer than that); a null picture when it
/// never did.
QImage stillPicture(const QRect &area)
{
    constexpr int StillMs = 300;
    QImage last = test::grabScreen(area);
    QImage now;
    const bool still = QTest::qWaitFor(
        [&] {
            QTest::qWait(StillMs);
            now = test::grabScreen(area);
            return std::exchange(last, now) == now && !now.isNull() && !isBlank(now);
        },
        test::Patience);
    return still ? now : QImage();
}

/// A picture of the page that \a view shows, once it holds still; null while the shell's notice that the page is
/// loading may be in its place. The notice stands as still as a page while the shell is busy, but shows at most once
/// for a load: a picture that stays the same across a moment without the notice is the page's.
QImage pagePicture(const test::SuiteRun &run, const QRect &view)
{
    const QImage first = stillPicture(view);
    if (first.isNull() || run.find("QLabel", Loading))
        return {};
    const QImage again = stillPicture(view);
    return again == first ? again : QImage();
}

} // namespace

class TestStartPageSearch : public QObject
{
    Q_OBJECT

private slots:
    void recentFilesAreFoundAndOpened()
    {
        test::SuiteRun run;
        const QString report = run.path("Quarterly report.docx");
        test::writeFile(report, "report");
        const QString notes = run.path("notes.xyz");
        test::writeFile(notes, "notes");
        const QString script = writeExecutable(run.path("tidy.xyz"), "#!/bin/sh\ntouch \"$HOME/ran\"\n");
        writeExecutable(run.path("opener"), "#!/bin/sh\necho \"$1\" >> \"$HOME/opened\"\n");
        run.environment().insert("ARDOOFFICE_OPENER", run.path("opener"));
        test::recordRecentFiles({report, notes, script});

        QVERIFY(run.start() && run.await("ZStartPage"));
        QVERIFY(search(run, "ARTERLY"));
        QVERIFY(run.await("Row", "Quarterly report.docx"));
        run.savePicture("start-page-search");
        test::pressKeys("Return");
        QVERIFY(run.awaitEditing("report"));
        QCOMPARE(run.tabs(), QStringList{"Quarterly report.docx"});
        // The search that opened it is done with.
        QVERIFY(backToStartPage(run));
        QCOMPARE(run.find(SearchBox).text, QString());
        QVERIFY(!run.find(SearchResults));

        // The suite opens neither; the desktop gets the one that runs no code.
        QVERIFY(search(run, "tidy"));
        QVERIFY(run.await("Row", "tidy.xyz"));
        test::pressKeys("Return");
        E2E_VERIFY(!test::shellLines(run, "checkLocalFileSafe failed, filePath: " + script).isEmpty());
        QVERIFY(search(run, "notes"));
        QVERIFY(run.await("Row", "notes.xyz"));
        test::pressKeys("Return");
        E2E_VERIFY(test::readFile(run.path("opened")).contains("notes.xyz"));
        QVERIFY(!test::readFile(run.path("opened")).contains("tidy"));
        QVERIFY(!QFile::exists(run.path("ran")));
        QCOMPARE(run.tabs(), QStringList{"Quarterly report.docx"});
    }

    void appsRunFromTheSearch()
    {
        test::SuiteRun run;
        zrt::ZPluginsSettings(QSettings::UserScope).setValue("zappmgr/isNeedReport", true);
        QVERIFY(run.start() && run.await("ZStartPage"));
        QVERIFY(search(run, "pict"));
        QVERIFY(run.await("Row", "Pictures to PDF"));
        test::pressKeys("Return");
        QVERIFY(run.await("ZPhoto2PdfDialog"));
        const auto fromSearch = [] {
            const QList<QVariantMap> events = test::postedEvents("vas_apprun_monitor");
            return std::any_of(events.begin(), events.end(), [](const QVariantMap &event) {
                return event.value("appid") == "photo2pdf" && event.value("source") == "public_startpage_search"
                       && event.value("operation") == "search app handler run app";
            });
        };
        E2E_VERIFY(fromSearch());
    }

    void resultsShowTheirKindAndEscapeClearsThem()
    {
        test::SuiteRun run;
        const QString report = run.path("Quarterly report.docx");
        const QString figures = run.path("Quarterly figures.xlsx");
        test::writeFile(report, "report");
        test::writeFile(figures, "figures");
        test::recordRecentFiles({report, figures});
        QVERIFY(run.start() && run.await("ZStartPage"));
        QVERIFY(search(run, "quarterly"));
        const test::Seen current = run.await("Row", "Quarterly report.docx");
        const test::Seen other = run.await("Row", "Quarterly figures.xlsx");
        QVERIFY(current && other);
        // Each row shows its document's icon; the row that Enter opens is ringed besides.
        E2E_VERIFY(colouredPixels(current) > current.rect.width());
        QVERIFY(colouredPixels(other) > 0 && colouredPixels(other) < other.rect.width());
        run.savePicture("start-page-search");

        test::pressKeys("Escape");
        E2E_VERIFY(!run.find("Row", "Quarterly report.docx"));
        QCOMPARE(run.find(SearchBox).text, QString());
        QVERIFY(run.find(SearchBox).is("focused"));
        QVERIFY(run.tabs().isEmpty());
    }

    void serviceRootOpensAsAPage_data()
    {
        QTest::addColumn<QString>("skin");
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << "2019white" << false;
        QTest::newRow("dark") << "2019white_dark" << true;
    }

    // The page that the service serves there is in the colours of the shell's skin.
    void serviceRootOpensAsAPage()
    {
        QFETCH(QString, skin);
        QFETCH(bool, dark);
        test::SuiteRun run;
        test::OwnProcess service = test::serveCloud(run);
        QVERIFY(service);
        E2E_VERIFY(!test::recordedServerAddress("root").isEmpty());
        QVERIFY(run.start({"/fskin=" + skin}) && run.await("ZStartPage"));
        // The cloud documents' own page is not installed; the service serves a page of its own there.
        QVERIFY(openServiceRoot(run));
        const test::Seen view = run.await("QWebEngineView");
        QVERIFY(view);
        E2E_COMPARE(test::meanLightness(view.rect) < 128, dark);
        run.savePicture(QString("finish/serviceroot-") + QTest::currentDataTag());
    }

    // The root page names the account signed in, and follows a sign-in and a sign-out without being reloaded by hand.
    void serviceRootFollowsTheAccount()
    {
        test::SuiteRun run({"cloudprobe"});
        const test::OwnProcess service = test::serveWithAlice(run);
        QVERIFY(service);
        E2E_VERIFY(!test::recordedServerAddress("root").isEmpty());
        QVERIFY(run.start() && run.await("ZStartPage"));
        QVERIFY(openServiceRoot(run));
        const test::Seen view = run.await("QWebEngineView");
        QVERIFY(view);
        QImage nobody;
        QVERIFY2(QTest::qWaitFor([&] { return !(nobody = pagePicture(run, view.rect)).isNull(); }, test::Patience),
                 "the page did not show");

        QVERIFY(!test::signInFromShell(run, "alice", "secret").isEmpty());
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         const QImage now = pagePicture(run, view.rect);
                         return !now.isNull() && now != nobody;
                     },
                     test::Patience),
                 "the page still shows what it showed before the sign-in");
        run.savePicture("finish/serviceroot-signedin");

        QVERIFY(test::runCloudService({"logout"}));
        E2E_COMPARE(test::lastLogin(run), QString("login -"));
        QImage last;
        const bool signedOut =
            QTest::qWaitFor([&] { return (last = pagePicture(run, view.rect)) == nobody; }, test::Patience);
        if (!signedOut) {
            test::savePicture(nobody, QString("failed-serviceroot-%1/before").arg(QCoreApplication::applicationPid()));
            test::savePicture(last, QString("failed-serviceroot-%1/after").arg(QCoreApplication::applicationPid()));
        }
        QVERIFY2(signedOut, "the page does not show the sign-out");
    }

    void addressesOpenNewBrowserPages()
    {
        test::SuiteRun run;
        QVERIFY(run.start() && run.await("ZStartPage"));
        // None of these is an address with a host; the last one is far longer than the box takes.
        for (const QString &text : {QString("   "), QString("file:/etc/passwd"), QString("javascript:x")}) {
            QVERIFY(search(run, text));
            test::pressKeys("Return");
            // Nothing opened, so the text stays for the user to mend.
            QCOMPARE(run.find(SearchBox).text, text);
        }
        QGuiApplication::clipboard()->setText("http:" + QString(100000, 'a'));
        QVERIFY(search(run, {}));
        test::pressKeys("ctrl+v");
        test::pressKeys("Return");

        const QString address = "http://127.0.0.1:9/search";
        QVERIFY(search(run, address));
        QVERIFY(run.await("Row", "Open " + address));
        test::pressKeys("Return");
        E2E_COMPARE(run.tabs().size(), 1);
        // The opened address and its row are gone from the start page.
        QVERIFY(backToStartPage(run));
        QCOMPARE(run.find(SearchBox).text, QString());
        QVERIFY(!run.find(SearchResults));
        QVERIFY(search(run, address));
        QVERIFY(run.click("Row", "Open " + address));
        E2E_COMPARE(run.tabs().size(), 2);
        QVERIFY(backToStartPage(run));
        QCOMPARE(run.find(SearchBox).text, QString());
        QVERIFY(!run.find(SearchResults));
        QVERIFY(run.find("ZDrovTab", run.tabs().first()));
    }
};

DROV_GUI_TEST_MAIN(TestStartPageSearch)
#include "tst_startpagesearch.moc"
