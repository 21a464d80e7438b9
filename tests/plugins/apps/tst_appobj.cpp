/*
 * Follows an app from its description to a running instance, then checks the catalogue that holds
 * the shipped apps. A temporary folder gets a payload, and the hashes of that payload and of the
 * test library go into the description; a case may then damage the payload before it asks for a
 * load. Loading is driven by the event loop, so the cases attach signal spies first, call load and
 * wait for success, failure or cancellation. The catalogue is one object for the whole process,
 * and its case expects to be the first to initialise it.
 */
#include "dozovov/app/zappmgr.h"
#include "dozovov/app/zappobj.h"
#include "dozovov/plugin/zappcontext.h"
#include "os/programs.h"
#include "support/testmain.h"

#include <QCryptographicHash>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {

constexpr qint64 MiB = 1024 * 1024;
constexpr char TestLibrary[] = "libtestapp.so";

// Gives the digest as hexadecimal text, or an empty array when the file cannot be opened.
QByteArray sha256(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&file);
    return hash.result().toHex();
}

// An app folder whose description lists a payload and the test app's library.
struct AppFolder
{
    // Records the hashes at once, so whatever a case does to the payload later no longer agrees
    // with the description. The payload is closed before it is hashed, because sha256 opens it
    // anew and would miss bytes still held in the write buffer.
    explicit AppFolder(qint64 payloadBytes)
    {
        QFile payload(path("payload.bin"));
        payload.open(QIODevice::WriteOnly);
        payload.write(QByteArray(int(payloadBytes), 'p'));
        payload.close();
        files = {{"payload.bin", sha256(path("payload.bin"))},
                 {TestLibrary, sha256(os::modulesDir() + '/' + TestLibrary)}};
    }

    QString path(const QString &name) const { return folder.filePath(name); }

    // Builds a new app object from the stored hashes without reading the files again, so it can be
    // called after the payload has been damaged. The temporary folder is deleted with this struct,
    // which must therefore outlive the app.
    std::unique_ptr<ZAppObj> app() const
    {
        const QVariantMap description{{"name", "Test App"},
                                      {"library", "testapp"},
                                      {"properties", QVariantMap{{"launcherType", "dialog"}}},
                                      {"entry", QVariantMap{{"note", "from entry"}}},
                                      {"files", files}};
        return std::make_unique<ZAppObj>("testapp", description, folder.path());
    }

    QTemporaryDir folder;
    QVariantMap files;
};

// The payload consists of "p" alone, so writing "q" in the middle changes one byte and keeps the
// size. ReadWrite does not truncate: with 300 KiB the byte at offset 153,600 changes and the rest
// stays.
void changeOneByte(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadWrite);
    file.seek(file.size() / 2);
    file.write("q");
}

} // namespace

// An app's load: its files checked step by step against their hashes, then its library and instance.
class TestAppObj : public QObject
{
    Q_OBJECT

private slots:
    void loadsInStepsAndRuns()
    {
        const AppFolder folder(MiB + 1);
        const auto app = folder.app();
        QVERIFY(app->isAvailable());
        QVERIFY(!app->isLoaded());
        QCOMPARE(app->appProperty("launcherType").toString(), "dialog");
        QCOMPARE(app->entry().value("note").toString(), "from entry");

        QSignalSpy progress(app.get(), &ZAppObj::loadProgress);
        QSignalSpy succeeded(app.get(), &ZAppObj::loadSuccess);
        app->load(0, 0);
        // Nothing is read before the event loop turns.
        QVERIFY(app->isLoading());
        QCOMPARE(progress.count(), 0);
        QVERIFY(succeeded.wait());
        QVERIFY(app->isLoaded());
        QVERIFY(app->isRunnable());
        QVERIFY(app->instanceObject());

        // A mebibyte and a byte take five steps of 256 KiB, and the library some more.
        QVERIFY(progress.count() >= 6);
        // Progress must never fall and must end at exactly 1, whatever the number of steps.
        double last = 0;
        for (const QList<QVariant> &step : progress) {
            QVERIFY(step[0].toDouble() >= last);
            last = step[0].toDouble();
        }
        QCOMPARE(last, 1.0);

        ZAppContext context;
        context.appId = "testapp";
        context.source = "unit";
        QVERIFY(app->run(context));
        // The test app's run returns false when its switches hold "fail", so this shows that run
        // passes on the app's own result.
        context.switches.insert("fail", true);
        QVERIFY(!app->run(context));

        // A loaded app is not loaded again.
        app->load(0, 0);
        QVERIFY(!app->isLoading());
    }

    void refusesWhatWasNotShipped_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("one byte changed") << "changed";
        QTest::newRow("payload missing") << "missing";
        QTest::newRow("payload unreadable") << "unreadable";
        QTest::newRow("no instance") << "noinstance";
    }

    void refusesWhatWasNotShipped()
    {
        QFETCH(QString, fault);
        const AppFolder folder(300 * 1024);
        // The damage is done after the hashes were taken and before the app object is made, so
        // that isAvailable below already sees it.
        if (fault == "changed")
            changeOneByte(folder.path("payload.bin"));
        else if (fault == "missing")
            QFile::remove(folder.path("payload.bin"));
        else if (fault == "unreadable")
            QFile::setPermissions(folder.path("payload.bin"), {});
        // Permissions do not stop root from reading, so the file would load normally and the row
        // would prove nothing.
        if (fault == "unreadable" && QFile(folder.path("payload.bin")).open(QIODevice::ReadOnly))
            QSKIP("root reads every file");
        // The library is loaded into this same process, so it sees the variable. It has to stay
        // set until the failure has arrived and is then removed for the cases that follow.
        if (fault == "noinstance")
            qputenv("TESTAPP_NO_INSTANCE", "1");
        const auto app = folder.app();
        // Availability depends on the files being present, not on their content: a changed or
        // unreadable payload is still available and fails only on loading.
        QCOMPARE(app->isAvailable(), fault != "missing");

        QSignalSpy failed(app.get(), &ZAppObj::loadFailed);
        QSignalSpy succeeded(app.get(), &ZAppObj::loadSuccess);
        app->load(0, 0);
        QVERIFY(failed.wait());
        qunsetenv("TESTAPP_NO_INSTANCE");
        QCOMPARE(succeeded.count(), 0);
        QVERIFY(!app->isLoaded());
        QVERIFY(!app->isLoading());
        ZAppContext context;
        QVERIFY(!app->run(context));
    }

    void aCancelEndsTheLoadAndALaterLoadSucceeds()
    {
        // At 256 KiB a step, 4 MiB needs 16 steps, so the load is far from finished when the first
        // progress arrives.
        const AppFolder folder(4 * MiB);
        const auto app = folder.app();
        QSignalSpy progress(app.get(), &ZAppObj::loadProgress);
        QSignalSpy canceled(app.get(), &ZAppObj::loadCanceled);
        QSignalSpy succeeded(app.get(), &ZAppObj::loadSuccess);
        app->load(0, 0);
        QVERIFY(progress.wait());
        app->cancelLoad();
        QVERIFY(canceled.wait());
        // Still one: no further step was reported between the cancel and its signal.
        QCOMPARE(progress.count(), 1);
        QVERIFY(!app->isLoading());
        QVERIFY(!app->isLoaded());

        app->load(0, 0);
        QVERIFY(succeeded.wait());
        QCOMPARE(canceled.count(), 1);
    }

    // The catalogue of this build's installation.
    void theCatalogueListsTheShippedApps()
    {
        ZAppMgr *manager = ZAppMgr::getInstance();
        QVERIFY(!manager->isLoaded());
        QVERIFY(!manager->getApp("photo2pdf"));
        QSignalSpy loaded(manager, &ZAppMgr::loadFinished);
        manager->init();
        QVERIFY(manager->isInited());
        // init marks the catalogue as initialised at once, but the loading itself finishes later,
        // from the event loop.
        QVERIFY(!manager->isLoaded());
        QVERIFY(loaded.wait());
        QVERIFY(manager->isLoaded());
        manager->init();
        // A second init must not load again, so no further signal may arrive within 100 ms.
        QVERIFY(!loaded.wait(100));

        ZAppObj *photos = manager->getApp("photo2pdf");
        QVERIFY(photos);
        QCOMPARE(photos->name(), "Pictures to PDF");
        QVERIFY(photos->isAvailable());
        QVERIFY(!manager->getApp("testapp"));

        const QString found = R"([{"appId":"photo2pdf","name":"Pictures to PDF"}])";
        // The search ignores case and looks at both name and id: "PICT" matches the name, while
        // "2pdf" occurs only in the id. A blank text matches nothing instead of everything.
        QCOMPARE(manager->appSearch("PICT", "startpage", 0), found);
        QCOMPARE(manager->appSearch("2pdf", {}, 0), found);
        QCOMPARE(manager->appSearch("", {}, 0), "[]");
        QCOMPARE(manager->appSearch("  ", {}, 0), "[]");
        QCOMPARE(manager->appSearch("spreadsheet", {}, 0), "[]");
    }
};

DROV_TEST_MAIN(TestAppObj)
#include "tst_appobj.moc"
