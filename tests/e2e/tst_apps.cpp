#include "dozovov/plugin/zappcontext.h"
#include "os/programs.h"
#include "os/registry.h"
#include "startup/core/channelformat.h"
#include "startup/core/zdrovstartupsignal.h"
#include "support/accessibilitybus.h"
#include "support/desktop.h"
#include "support/files.h"
#include "support/pageserver.h"
#include "support/shell/focuswalk.h"
#include "support/shell/look.h"
#include "support/shell/suiterun.h"
#include "support/signing.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "util/system/instancenames.h"
#include "util/system/zdrovsharedmemory.h"
#include "zrt/settings.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

constexpr char Photos[] = "photo2pdf";

QByteArray sha256(const QString &path)
{
    return QCryptographicHash::hash(test::readFile(path), QCryptographicHash::Sha256).toHex();
}

/// Hands an app command to the running shell as the launcher does, which knows more markers than a command line.
void handOverAppAction(const QString &encoded)
{
    const QString key = InstanceNames::sharedStartupObject();
    ZDrovSharedMemory channel(key);
    QVERIFY(channel.attach());
    channel.appendList(Channel::encodeItems({":appaction", encoded}), Channel::Separator);
    ZDrovStartupSignal::raise(key);
}

QString appAction(const QString &appId, const QVariantMap &arguments)
{
    const QString command = ZAppContext::switchMapToString(
        {{"appId", appId}, {"src", "e2e"}, {"arguments", ZAppContext::switchMapToString(arguments)}});
    return QString::fromLatin1(command.toUtf8().toBase64());
}

QList<QVariantMap> shellEvents(const test::SuiteRun &run, const QString &name)
{
    QList<QVariantMap> events;
    for (const QByteArray &line : test::readFile(run.path("../data/ardooffice/statistics/events.jsonl")).split('\n')) {
        const QJsonObject record = QJsonDocument::fromJson(line).object();
        if (record["name"] == name)
            events << record["fields"].toObject().toVariantMap();
    }
    return events;
}

QStringList monitorResults(const test::SuiteRun &run)
{
    QStringList results;
    for (const QVariantMap &event : shellEvents(run, "vas_apprun_monitor"))
        results << event["result"].toString();
    return results;
}

void writePicture(const QString &path)
{
    QImage picture(320, 200, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    QVERIFY(picture.save(path));
}

int pageObjects(const QByteArray &pdf)
{
    return pdf.count("/Type /Page") - pdf.count("/Type /Pages");
}

/// The run's installation with its own folder for an app, beside links to every other module.
QString ownAppFolder(test::SuiteRun &run, const QString &appId)
{
    run.uninstall("modules/" + appId);
    const QString folder = run.path("../installation/modules/" + appId);
    QDir().mkpath(folder);
    return folder;
}

void writeDescription(const QString &folder, const QJsonObject &description)
{
    test::writeFile(folder + "/app.json", QJsonDocument(description).toJson());
}

QJsonObject testAppDescription(const QString &name, const QJsonObject &files, const QJsonObject &entry = {})
{
    return {{"name", name}, {"library", "testapp"}, {"properties", QJsonObject{}}, {"entry", entry}, {"files", files}};
}

QStringList appRuns(const test::SuiteRun &run)
{
    return QString::fromUtf8(test::readFile(run.path("testapp-runs.txt"))).split('\n', Qt::SkipEmptyParts);
}

void makeSparse(const QString &path, qint64 size)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.resize(size));
}

void changeOneByte(const QString &path, char value)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite) && file.seek(1000) && file.write(&value, 1) == 1);
}

/// A payload that no machine hashes before a test is done with its load, for a test that must find the load still
/// running, however slow the machine: far longer than the one that the app lists, and other bytes at its start, so
/// that no load of it ever runs the app. A load that the test lets run is of the payload put back in its place.
constexpr qint64 UnendingPayloadBytes = 64LL * 1024 * 1024 * 1024;

void holdLoads(const QString &app)
{
    makeSparse(app + "/payload.bin", UnendingPayloadBytes);
    changeOneByte(app + "/payload.bin", 'x');
}

/// Puts back the payload that addTestApp() made and the app lists.
void releaseLoads(const QString &app, qint64 payloadBytes)
{
    makeSparse(app + "/payload.bin", payloadBytes);
}

/// Whether a program of the run has the file open, as a load has the file that it hashes.
bool isOpenInRun(const test::SuiteRun &run, const QString &path)
{
    const QString file = QFileInfo(path).canonicalFilePath();
    for (const qint64 pid : run.processes()) {
        const QDir descriptors(QString("/proc/%1/fd").arg(pid));
        for (const QString &descriptor :
             descriptors.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
            if (QFile::symLinkTarget(descriptors.filePath(descriptor)) == file)
                return true;
        }
    }
    return false;
}

/// The run's installation with test apps of its own, beside every module that it ships. Their library is the test
/// app's, which the test key signs.
QString appsFolder(test::SuiteRun &run)
{
    run.uninstall("modules/libtestapp.so");
    const QString modules = run.path("../installation/modules");
    QFile::copy(os::modulesDir() + "/libtestapp.so", modules + "/libtestapp.so");
    test::signFile(modules + "/libtestapp.so");
    return modules;
}

/// An app of the test library with a payload of that size, added to the catalogue's folder.
QString addTestApp(const QString &modules, const QString &appId, qint64 payloadBytes, const QJsonObject &entry = {})
{
    const QString testLibrary = modules + "/libtestapp.so";
    const QString folder = modules + '/' + appId;
    QDir().mkpath(folder);
    makeSparse(folder + "/payload.bin", payloadBytes);
    writeDescription(folder, testAppDescription(appId,
                                                QJsonObject{{"libtestapp.so", QString(sha256(testLibrary))},
                                                            {"payload.bin", QString(sha256(folder + "/payload.bin"))}},
                                                entry));
    return folder;
}

/// The percentages that the load dialog shows until it goes.
QList<int> watchPercentages(const test::SuiteRun &run)
{
    QList<int> seen;
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < test::Patience && (seen.isEmpty() || run.find("ZDrovPluginLoadWidget"))) {
        const QString text = run.find("percentLabel").text;
        if (text.endsWith(" %") && (seen.isEmpty() || seen.last() != text.chopped(2).toInt()))
            seen << text.chopped(2).toInt();
        QCoreApplication::processEvents();
    }
    return seen;
}

} // namespace

/// The suite's apps: run from a later launch, loaded from the new-documents page behind the load dialog.
class TestApps : public QObject
{
    Q_OBJECT

private slots:
    void picturesToPdfFromALaterLaunch()
    {
        test::SuiteRun run;
        zrt::ZPluginsSettings().setValue("zappmgr/isNeedReport", true);
        writePicture(run.path("a.png"));
        writePicture(run.path("b.png"));
        QVERIFY(run.start());

        handOverAppAction(appAction(Photos, {{"file", run.path("a.png")}}));
        QVERIFY(run.await("ZPhoto2PdfDialog"));
        QVERIFY(run.await("Row", "a.png"));
        QVERIFY(run.click("QPushButton", "Add Pictures..."));
        QVERIFY(run.chooseFile("b.png"));
        QVERIFY(run.await("Row", "b.png"));
        run.savePicture("photo2pdf-dialog");
        QVERIFY(run.click("QPushButton", "Make PDF"));
        E2E_VERIFY(QFile::exists(run.path("a.pdf")));
        const QByteArray pdf = test::readFile(run.path("a.pdf"));
        QVERIFY(pdf.startsWith("%PDF-"));
        QCOMPARE(pageObjects(pdf), 2);
        E2E_VERIFY(run.tabs().contains("a.pdf"));

        const QList<QVariantMap> events = shellEvents(run, "vas_apprun_monitor");
        QCOMPARE(monitorResults(run),
                 QStringList({"success, load app manager", "success, start load app object",
                              "success, load app object success", "success, start run app object"}));
        for (const QVariantMap &event : events) {
            QCOMPARE(event["sessionid"], events.first()["sessionid"]);
            QCOMPARE(event["appid"], Photos);
        }

        // Neither an app that the catalogue lacks nor a command that is no Base64 runs anything.
        handOverAppAction(appAction("nosuchapp", {}));
        E2E_VERIFY(monitorResults(run).contains("failed, app object is null"));
        handOverAppAction("%%not base64%%");
        handOverAppAction(appAction("nosuchapp2", {}));
        E2E_COMPARE(monitorResults(run).count("failed, app object is null"), 2);
        QCOMPARE(monitorResults(run).size(), 6);
        QVERIFY(!run.find("ZPhoto2PdfDialog"));
    }

    void picturesToPdfInEitherSkinAndScale_data() { test::addLooks(); }

    // Pictures to PDF opened without a picture stands over the middle of its window, on a small screen too, and offers
    // no PDF until it lists one; neither it nor its file dialog has a bar of the window manager's along its bottom,
    // which would be light in the dark skin.
    void picturesToPdfInEitherSkinAndScale()
    {
        test::SuiteRun run;
        const test::Look look = test::applyLook(run);
        writePicture(run.path("a.png"));
        QVERIFY(run.start(look.arguments()) && run.await("ZStartPage"));
        // Below a window: its border's line and the window manager's frame, then what lies behind it. The frame is
        // no thicker there than at its sides, as it would be with a bar of the window manager's.
        const auto darkBelow = [&](const test::Seen &window) {
            const QMargins frame = test::frameMargins(window.window());
            return frame.bottom() <= frame.left()
                   && test::meanLightness(
                          QRect(window.rect.left(), window.rect.bottom() + frame.bottom() + 2, window.rect.width(), 3))
                          < 128;
        };
        const auto picture = [&](const QString &what) {
            test::movePointer({0, 0});
            run.savePicture(look.pictureName("finish/photo2pdf-" + what));
        };

        handOverAppAction(appAction(Photos, {}));
        const test::Seen dialog = run.await("ZPhoto2PdfDialog");
        QVERIFY(dialog);
        // In the middle of the window, which at double scale fills the screen; the window manager's title bar above it
        // moves it down a little.
        const QPoint offCentre = dialog.rect.center() - run.find("ZDrovMainWindow").rect.center();
        QVERIFY2(qAbs(offCentre.x()) <= 2 * look.scale && offCentre.y() >= 0 && offCentre.y() <= 30,
                 qPrintable(QString("%1, %2").arg(offCentre.x()).arg(offCentre.y())));
        QVERIFY(!run.await("QPushButton", "Make PDF").is("enabled"));
        picture("empty");
        QCOMPARE(darkBelow(dialog), look.isDark());

        QVERIFY(run.click("QPushButton", "Add Pictures..."));
        const test::Seen files = run.await("QFileDialog");
        QVERIFY(files);
        E2E_VERIFY(run.find("fileNameEdit").is("focused"));
        picture("files");
        QCOMPARE(darkBelow(files), look.isDark());
        QVERIFY(run.chooseFile("a.png"));
        QVERIFY(run.await("Row", "a.png"));
        E2E_VERIFY(run.find("QPushButton", "Make PDF").is("enabled"));
        picture("listed");
        test::pressKeys("Escape");
        E2E_VERIFY(!run.find("ZPhoto2PdfDialog"));
    }

    void aChangedPayloadIsNotLoaded()
    {
        test::SuiteRun run;
        zrt::ZPluginsSettings().setValue("zappmgr/isNeedReport", true);
        const QString folder = ownAppFolder(run, Photos);
        test::writeFile(folder + "/payload.bin", QByteArray(300 * 1024, 'x'));
        const QString library = os::modulesDir() + "/libphoto2pdf.so";
        writeDescription(folder, {{"name", "Pictures to PDF"},
                                  {"library", Photos},
                                  {"files", QJsonObject{{"libphoto2pdf.so", QString(sha256(library))},
                                                        {"payload.bin", QString(sha256(folder + "/payload.bin"))}}}});
        QFile payload(folder + "/payload.bin");
        QVERIFY(payload.open(QIODevice::ReadWrite) && payload.seek(1000) && payload.write("y") == 1);
        payload.close();
        QVERIFY(run.start());

        handOverAppAction(appAction(Photos, {}));
        E2E_VERIFY(monitorResults(run).contains("failed, load app object failed"));
        QCOMPARE(monitorResults(run).last(), "failed, load app object failed");
        QVERIFY(!run.find("ZPhoto2PdfDialog"));
    }

    void theNewDocumentsPageLoadsAnAppOnce()
    {
        test::SuiteRun run;
        const QString modules = appsFolder(run);
        // Large enough, if sparse, that its steps can be watched.
        addTestApp(modules, "slowapp", 512 * 1024 * 1024, {{"note", "from its entry"}});
        const QString broken = addTestApp(modules, "brokenapp", 300 * 1024);
        changeOneByte(broken + "/payload.bin", 'b');
        QVERIFY(run.start());
        QVERIFY(run.click("ZDrovNewTabButton") && run.await("ZNewDocsPage"));

        QVERIFY(run.click("ZNewDocsAppEntry", "slowapp"));
        const QList<int> percentages = watchPercentages(run);
        QVERIFY2(percentages.size() >= 2, qPrintable(QString::number(percentages.size())));
        QVERIFY(std::is_sorted(percentages.begin(), percentages.end()));
        E2E_VERIFY(!run.find("ZDrovPluginLoadWidget"));
        E2E_COMPARE(appRuns(run).size(), 1);
        // The entry's properties reach the app's instance.
        QVERIFY(appRuns(run)[0].startsWith("slowapp pdf_co_newpdf"));
        QVERIFY(appRuns(run)[0].endsWith("from its entry"));

        // The entry ran its app; a second pick runs nothing, though the broken app's load shows that the page goes on.
        QVERIFY(run.click("ZNewDocsAppEntry", "slowapp"));
        QVERIFY(run.click("ZNewDocsAppEntry", "brokenapp"));
        QVERIFY(run.await("failedPanel"));
        run.savePicture("loadwidget-failed");
        QCOMPARE(appRuns(run).size(), 1);

        // Put right, the payload loads at the retry.
        changeOneByte(broken + "/payload.bin", '\0');
        QVERIFY(run.click("QPushButton", "Retry"));
        E2E_COMPARE(appRuns(run).size(), 2);
        QVERIFY(appRuns(run)[1].startsWith("brokenapp "));
        E2E_VERIFY(!run.find("ZDrovPluginLoadWidget"));
    }

    // The failure takes the place of the wait in the load's window, which has the keys: a screen reader hears it, and
    // the keys are on Retry, which Space presses.
    void aFailedLoadIsHeardAndRetriedFromTheKeys()
    {
        test::AccessibilityBus bus;
        QVERIFY2(bus.isReady(), qPrintable(bus.failure()));
        test::SuiteRun run;
        bus.addTo(run.environment());
        const QString broken = addTestApp(appsFolder(run), "brokenapp", 300 * 1024);
        changeOneByte(broken + "/payload.bin", 'b');
        QVERIFY(run.start());
        QVERIFY(run.click("ZDrovNewTabButton") && run.await("ZNewDocsPage"));
        bus.listenForAnnouncements();
        QVERIFY(run.click("ZNewDocsAppEntry", "brokenapp"));
        const auto heard = [&](const QString &kind, const QString &words) {
            const QList<test::AccessibleEvent> events = bus.events();
            return std::any_of(events.begin(), events.end(), [&](const test::AccessibleEvent &event) {
                return event.kind == kind && event.name.startsWith(words);
            });
        };
        QVERIFY(run.await("failedPanel"));
        const auto events = [&] {
            QStringList heard;
            for (const test::AccessibleEvent &event : bus.events())
                heard << QString("%1 %2 '%3'").arg(event.kind, event.role, event.name);
            return heard.join(", ");
        };
        QVERIFY2(
            QTest::qWaitFor([&] { return heard("announced", "The plug-in could not be loaded."); }, test::Patience),
            qPrintable(events()));
        E2E_VERIFY(heard("focused", "Retry"));
        QCOMPARE(appRuns(run).size(), 0);
        changeOneByte(broken + "/payload.bin", '\0');
        test::pressKeys("space");
        E2E_COMPARE(appRuns(run).size(), 1);
        E2E_VERIFY(!run.find("ZDrovPluginLoadWidget"));
    }

    void theLoadDialogsCloseButtonCancelsTheLoad()
    {
        test::SuiteRun run;
        constexpr qint64 PayloadBytes = 512 * 1024 * 1024;
        const QString app = addTestApp(appsFolder(run), "slowapp", PayloadBytes);
        holdLoads(app);
        QVERIFY(run.start());
        QVERIFY(run.click("ZDrovNewTabButton") && run.await("ZNewDocsPage"));
        QVERIFY(run.click("ZNewDocsAppEntry", "slowapp"));
        QVERIFY(run.await("percentLabel"));
        run.savePicture("loadwidget-loading");
        E2E_VERIFY(isOpenInRun(run, app + "/payload.bin"));
        QVERIFY(run.click("closeButton"));
        E2E_VERIFY(!run.find("ZDrovPluginLoadWidget"));
        E2E_VERIFY(!isOpenInRun(run, app + "/payload.bin"));
        QCOMPARE(appRuns(run).size(), 0);

        // Nothing ran, and the cancelled load has let go of the payload: the next pick loads it from its start, and
        // that load runs it.
        releaseLoads(app, PayloadBytes);
        QVERIFY(run.click("ZNewDocsAppEntry", "slowapp"));
        E2E_COMPARE(appRuns(run).size(), 1);
        E2E_VERIFY(!run.find("ZDrovPluginLoadWidget"));
    }

    void theLoadDialogTakesTheKeyboardInEitherSkin_data()
    {
        QTest::addColumn<QString>("skin");
        QTest::newRow("light") << "2019white";
        QTest::newRow("dark") << "2019white_dark";
    }

    // Both faces speak the user's language, name themselves, keep their close button in the corner and close on
    // Escape; the failed face offers no link that leads nowhere.
    void theLoadDialogTakesTheKeyboardInEitherSkin()
    {
        QFETCH(QString, skin);
        test::SuiteRun run;
        const QString modules = appsFolder(run);
        holdLoads(addTestApp(modules, "slowapp", 512 * 1024 * 1024));
        changeOneByte(addTestApp(modules, "brokenapp", 300 * 1024) + "/payload.bin", 'b');
        QVERIFY(run.start({"/fskin=" + skin}));
        QVERIFY(run.click("ZDrovNewTabButton") && run.await("ZNewDocsPage"));

        QVERIFY(run.click("ZNewDocsAppEntry", "slowapp"));
        QVERIFY(run.await("QLabel", "Loading the plug-in…"));
        QCOMPARE(run.find("ZDrovPluginLoadWidget").text, "Loading the plug-in…");
        run.savePicture(QString("finish/loadwidget-loading-") + QTest::currentDataTag());
        test::pressKeys("Escape");
        E2E_VERIFY(!run.find("ZDrovPluginLoadWidget"));

        QVERIFY(run.click("ZNewDocsAppEntry", "brokenapp"));
        QVERIFY(run.await("failedPanel"));
        const test::Seen dialog = run.find("ZDrovPluginLoadWidget");
        QCOMPARE(dialog.text, "The plug-in could not be loaded.");
        QVERIFY(run.find("QLabel", "The plug-in could not be loaded. "));
        QVERIFY(!run.find("ZLiteClickableLabel"));
        const QRect close = run.find("closeButton").rect;
        QVERIFY2(close.right() > dialog.rect.right() - 40 && close.top() < dialog.rect.top() + 40,
                 qPrintable(QString("close button at %1,%2 of a dialog that ends at %3")
                                .arg(close.right())
                                .arg(close.top())
                                .arg(dialog.rect.right())));
        run.savePicture(QString("finish/loadwidget-failed-") + QTest::currentDataTag());
        test::pressKeys("Escape");
        E2E_VERIFY(!run.find("ZDrovPluginLoadWidget"));
        QCOMPARE(appRuns(run).size(), 0);
    }

    void theNewDocumentsPageShowsWhereTabGoes_data()
    {
        QTest::addColumn<QString>("skin");
        QTest::newRow("light") << "2019white";
        QTest::newRow("dark") << "2019white_dark";
    }

    // Tab goes round the kinds of document and the apps below them, and each shows that it has the focus.
    void theNewDocumentsPageShowsWhereTabGoes()
    {
        QFETCH(QString, skin);
        test::SuiteRun run;
        QVERIFY(run.start({"/fskin=" + skin}));
        QVERIFY(run.click("ZDrovNewTabButton") && run.await("ZNewDocsPage") && run.await("ZNewDocsAppEntry"));
        const test::Seen page = run.find("ZNewDocsPage");
        test::movePointer(page.rect.bottomRight() - QPoint(10, 10));
        const test::FocusWalk walk = test::walkFocus(run, run.find("ZDrovMainWindow").rect, 16);
        QVERIFY2(walk.failure.isEmpty(), qPrintable(walk.failure));
        QVERIFY2(walk.stops.contains("Document") && walk.stops.contains("Pictures to PDF"),
                 qPrintable(walk.stops.join(", ")));
    }

    void theFailedCardIsReadableInEitherSkin_data()
    {
        QTest::addColumn<QString>("skin");
        QTest::addColumn<bool>("international");
        QTest::newRow("light") << "2019white" << false;
        QTest::newRow("dark") << "2019white_dark" << false;
        QTest::newRow("international, light") << "2019white" << true;
        QTest::newRow("international, dark") << "2019white_dark" << true;
    }

    // The card of the load dialog keeps its white in every skin, and its link stands out on it; the international
    // dialog's card is in the skin's colours, and nothing black surrounds it.
    void theFailedCardIsReadableInEitherSkin()
    {
        QFETCH(QString, skin);
        QFETCH(bool, international);
        const bool dark = skin.endsWith("_dark");
        test::SuiteRun run;
        changeOneByte(addTestApp(appsFolder(run), "brokenapp", 300 * 1024) + "/payload.bin", 'b');
        // The domestic card's link to the feedback page, which a feedback address brings.
        test::setSwitches({{"DrovPluginLoadWidgetCustomize", international},
                           {"Servers", QJsonObject{{"feedback", "https://feedback.invalid/?"}}}});
        QVERIFY(run.start({"/fskin=" + skin}));
        QVERIFY(run.click("ZDrovNewTabButton") && run.await("ZNewDocsPage"));
        QVERIFY(run.click("ZNewDocsAppEntry", "brokenapp"));
        QVERIFY(run.await("failedPanel"));
        run.savePicture(QString("finish/loadwidget-card-") + QTest::currentDataTag());

        const test::Seen card = run.find(international ? "card" : "container");
        QVERIFY(card);
        const int cardLightness = test::meanLightness(card.rect);
        QVERIFY2((cardLightness < 128) == (international && dark), qPrintable(QString::number(cardLightness)));
        if (international) {
            // A desktop without a compositing manager shows the window's clear parts black: none is left around the
            // card there.
            const QRect window = run.find("ZDrovPluginLoadWidget_ostrel").rect;
            const QImage picture = test::grabScreen(window);
            for (const QPoint corner : {QPoint(3, 3), QPoint(picture.width() - 4, picture.height() - 4)})
                QVERIFY2(picture.pixelColor(corner).lightness() > 20, qPrintable(picture.pixelColor(corner).name()));
            return;
        }
        const test::Seen link = run.find("ZLiteClickableLabel");
        QVERIFY(link && card.rect.contains(link.rect));
        const QImage picture = test::grabScreen(link.rect);
        int darkest = 255;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x)
                darkest = qMin(darkest, QColor(picture.pixel(x, y)).lightness());
        }
        QVERIFY2(darkest < 150, qPrintable(QString::number(darkest)));
    }

    void anEntrysAddressStandsInForAnAppThatFails_data()
    {
        QTest::addColumn<bool>("opensAddress");
        QTest::newRow("PluginDownloadFailOpenUrl on") << true;
        QTest::newRow("PluginDownloadFailOpenUrl off") << false;
    }

    void anEntrysAddressStandsInForAnAppThatFails()
    {
        QFETCH(bool, opensAddress);
        test::PageServer pages;
        // The page's title is the query that it was opened with.
        pages.addPage("/fallback.html", "<html><head><title>Fallback</title></head><body>app<script>"
                                        "document.title = location.search;</script></body></html>");
        test::SuiteRun run;
        test::setSwitches({{"PluginDownloadFailOpenUrl", opensAddress}});
        os::Registry(os::Hive::User, os::Registry::productKey("6.0/Common"))
            .setValues({{"DistSrc", "0012.0034"}, {"Version", "12.1.0"}});
        const QString url = pages.trustedUrl("/fallback.html").toString() + "?from=newdocs";
        const QString broken = addTestApp(appsFolder(run), "urlapp", 300 * 1024, {{"url", url}});
        changeOneByte(broken + "/payload.bin", 'u');
        QVERIFY(run.start());
        QVERIFY(run.click("ZDrovNewTabButton") && run.await("ZNewDocsPage"));
        QVERIFY(run.click("ZNewDocsAppEntry", "urlapp"));
        if (opensAddress) {
            E2E_COMPARE(pages.requests("/fallback.html"), 1);
            E2E_VERIFY(run.tabs().contains("?from=newdocs&chan=12.34&ver=12.1.0"));
            QVERIFY(!run.find("failedPanel"));
        } else {
            QVERIFY(run.await("failedPanel"));
            QCOMPARE(pages.requests("/fallback.html"), 0);
        }
        QCOMPARE(appRuns(run).size(), 0);
    }

    void descriptionsThatAreLeftOut_data()
    {
        QTest::addColumn<QByteArray>("description");
        const QByteArray valid = QJsonDocument(QJsonObject{{"name", "Pictures to PDF"},
                                                           {"library", Photos},
                                                           {"files", QJsonObject{{"libphoto2pdf.so", ""}}}})
                                     .toJson();
        QTest::newRow("does not parse") << valid.left(valid.size() / 2);
        QByteArray large = valid;
        large.insert(1, QByteArray(1024 * 1024, ' '));
        QTest::newRow("1 MiB") << large;
        QTest::newRow("names ../x") << QJsonDocument(QJsonObject{{"name", "Pictures to PDF"},
                                                                 {"library", Photos},
                                                                 {"files", QJsonObject{{"../x", ""}}}})
                                           .toJson();
    }

    void descriptionsThatAreLeftOut()
    {
        QFETCH(QByteArray, description);
        test::SuiteRun run;
        zrt::ZPluginsSettings().setValue("zappmgr/isNeedReport", true);
        test::writeFile(ownAppFolder(run, Photos) + "/app.json", description);
        QVERIFY(run.start());
        handOverAppAction(appAction(Photos, {}));
        E2E_VERIFY(monitorResults(run).contains("failed, app object is null"));
        QVERIFY(!run.find("ZPhoto2PdfDialog"));
    }
};

DROV_GUI_TEST_MAIN_ON_SCREEN(TestApps, 1600, 1000)
#include "tst_apps.moc"
