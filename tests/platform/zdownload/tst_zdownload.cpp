/*
 * Runs downloads against a test::DownloadServer and judges them by the signals the task emitted,
 * the files left in a temporary folder and the requests the server saw. Most tests add routes,
 * build parameters with params() and construct a Download, which creates, attaches and runs the
 * task at once. Its end() then turns the event loop until an outcome has come and the connections
 * are closed. The folder and the certificates are shared by the test functions, so these work on
 * differing file names, and rows that reuse a name depend on nothing being left from the row
 * before.
 */
#include "support/downloadserver.h"
#include "support/eventually.h"
#include "support/files.h"
#include "support/inplace.h"
#include "support/peer.h"
#include "support/testmain.h"
#include "zdownload/zdownloadmgr.h"
#include "zdownload/zdownloadparams.h"
#include "zdownload/zdownloadtask.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QSignalSpy>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>

// Lets QTest::addColumn() and QFETCH carry a route through a data table by its metatype.
Q_DECLARE_METATYPE(test::DownloadRoute)

namespace {

// Repeats the alphabet, so that bytes(28) ends in "zab". Content that is cut, or shifted by
// anything but a multiple of 26, no longer compares equal.
QByteArray bytes(int size)
{
    // The bytes may start uninitialized because the loop writes each of them.
    QByteArray data(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        data[i] = char('a' + i % 26);
    return data;
}

// A file that cannot be opened and an empty one both give an empty array; where the difference
// matters, the tests ask QFile::exists() as well.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// One download and what its task reported.
struct Download
{
    // The spies are connected before run(), so a signal emitted from within run() would be
    // recorded too. An id of InvalidTaskId is attached and run like any other, which
    // makesNoTaskForOtherAddresses() relies on.
    explicit Download(const ZDownloadParams &params)
        : id(ZDownloadMgr::defaultInstance()->createTask(params))
        , progress(&task, &ZDownloadTask::onProgress)
        , succeeded(&task, &ZDownloadTask::onSuccess)
        , failed(&task, &ZDownloadTask::onError)
    {
        task.attach(id);
        task.run();
    }

    /// Waits for its end, and a while longer for anything that should not come; whether exactly one end came.
    bool end(const test::DownloadServer &server)
    {
        // Counts successes and errors together, so an unexpected kind of end stops the wait at
        // once instead of using up the time limit.
        const auto ended = [this] { return succeeded.size() + failed.size() > 0; };
        // The second wait starts only after the first has succeeded, and each has the full limit,
        // so a slow run may take about twice test::Patience.
        const bool closed = QTest::qWaitFor(ended, test::Patience)
                            && QTest::qWaitFor([&server] { return server.openConnections() == 0; }, test::Patience);
        QTest::qWait(50);
        // A success followed by an error makes 2 and fails here, as does a second signal of the
        // same kind.
        return closed && succeeded.size() + failed.size() == 1;
    }

    // Gives 0 when no error was reported. A spy keeps a signal's arguments in order, so for
    // onError the id is at 0 and the error information at 1.
    ZDownloadErrorInfo::Code error() const
    {
        return failed.isEmpty() ? ZDownloadErrorInfo::Code(0) : failed[0][1].value<ZDownloadErrorInfo>().code();
    }

    // Has to stay above the spies: members are constructed in the order of declaration and
    // destroyed in reverse, so the task exists before they connect to it and outlives them.
    ZDownloadTask task;
    TASKID id;
    QSignalSpy progress;
    QSignalSpy succeeded;
    QSignalSpy failed;
};

} // namespace

class TestDownload : public QObject
{
    Q_OBJECT

    QTemporaryDir folder;
    // Stays as default constructed without TLS support; the https tests look at isValid() and skip
    // themselves then.
    test::TestCertificates certificates;

    // The name may hold subfolders, as in "deep/er/file.bin"; nothing is created here.
    ZDownloadParams params(const QUrl &url, const QString &name = "file.bin") const
    {
        return ZDownloadParams().setUrl(url.toString()).setSavePath(folder.filePath(name));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(folder.isValid());
        if (QSslSocket::supportsSsl())
            certificates = test::TestCertificates::make(folder.filePath("certificates"));
        // The authority is trusted as a system's would be; nothing the test does sets the transfer's own checks.
        if (certificates.isValid()) {
            // The default configuration holds for the whole process, so this has to happen before
            // the first https transfer. The test authority is added to the present ones, and a
            // certificate that it did not sign, such as the self-signed one, gains nothing by it.
            QSslConfiguration trusting = QSslConfiguration::defaultConfiguration();
            trusting.setCaCertificates(trusting.caCertificates() << certificates.authority);
            QSslConfiguration::setDefaultConfiguration(trusting);
        }
    }

    void fetchesTheWholeFileIntoItsPlace()
    {
        test::DownloadServer server;
        const QByteArray body = bytes(300'000);
        server.addRoute("/file", {200, body});
        // An older file already stands at the target, so the test covers replacing a file as well
        // as fetching one.
        QFile older(folder.filePath("deep/er/file.bin"));
        QVERIFY(QDir().mkpath(folder.filePath("deep/er")) && older.open(QIODevice::WriteOnly) && older.write("old"));
        older.close();

        Download download(params(server.url("/file"), "deep/er/file.bin").setHeader("X-Test", "1"));
        QVERIFY(download.id != InvalidTaskId);
        QVERIFY(download.end(server));
        QCOMPARE(download.succeeded.size(), 1);
        QCOMPARE(download.succeeded[0][0].value<TASKID>(), download.id);
        QCOMPARE(download.succeeded[0][1].toString(), older.fileName());
        QCOMPARE(contents(older.fileName()), body);
        QVERIFY(!QFile::exists(older.fileName() + ".part"));
        QVERIFY(!download.progress.isEmpty());
        // Argument 1 is the count received and argument 2 the total; the last report must give
        // 300,000 for both.
        QCOMPARE(download.progress.last()[1].toLongLong(), qint64(body.size()));
        QCOMPARE(download.progress.last()[2].toLongLong(), qint64(body.size()));
    }

    void reportsOnTheTasksThread()
    {
        test::DownloadServer server;
        server.addRoute("/file", {200, bytes(50'000)});
        QThread worker;
        worker.start();
        // Made without a parent, because QObject::moveToThread() refuses an object that has one.
        auto *task = new ZDownloadTask;
        task->moveToThread(&worker);
        // Guards the list because the handlers run on whichever thread emits, which is the very
        // thing under test.
        QMutex mutex;
        QList<QThread *> threads;
        std::atomic_bool ended{false};
        const auto note = [&] {
            const QMutexLocker locker(&mutex);
            threads << QThread::currentThread();
        };
        // Without a context the handlers run where the task emits.
        connect(task, &ZDownloadTask::onProgress, [&](TASKID, qint64, qint64) { note(); });
        // The comma runs note() first, so the last thread is in the list before the waiting test
        // can see ended as true.
        connect(task, &ZDownloadTask::onSuccess, [&](TASKID, const QString &) { note(), ended = true; });
        connect(task, &ZDownloadTask::onError, [&](TASKID, const ZDownloadErrorInfo &) { note(), ended = true; });
        const TASKID id = ZDownloadMgr::defaultInstance()->createTask(params(server.url("/file"), "threaded.bin"));
        // The task lives in the worker, so the call is queued to that thread's event loop, and
        // both attach() and run() happen there.
        QMetaObject::invokeMethod(task, [task, id] {
            task->attach(id);
            task->run();
        });
        QTRY_VERIFY_WITH_TIMEOUT(ended, test::Patience);
        // Posted before quit(), so that the task is deleted in its own thread while that thread
        // winds up.
        task->deleteLater();
        worker.quit();
        // Once the worker has finished no handler can run, so the list can be read below without
        // the mutex, and the locals that the handlers captured by reference may go.
        QVERIFY(worker.wait(test::Patience));
        QCOMPARE(contents(folder.filePath("threaded.bin")).size(), 50'000);
        // At least one progress report and the end; without this an empty list would satisfy the
        // next comparison.
        QVERIFY(threads.size() >= 2);
        QCOMPARE(threads.count(&worker), threads.size());
    }

    void failsWithoutAFile_data()
    {
        QTest::addColumn<test::DownloadRoute>("route");
        QTest::addColumn<qint64>("maxSize");
        QTest::addColumn<int>("error");
        const QByteArray body = bytes(5000);
        QTest::newRow("not found") << test::DownloadRoute{404, "gone"} << qint64(0)
                                   << int(ZDownloadErrorInfo::HttpStatus);
        QTest::newRow("server error") << test::DownloadRoute{500, "no"} << qint64(0)
                                      << int(ZDownloadErrorInfo::HttpStatus);
        // Announces 9,000 bytes but has a body of 5,000, so the connection ends before the
        // promised length is reached.
        QTest::newRow("cut short") << test::DownloadRoute{200, body, {}, 9000} << qint64(0)
                                   << int(ZDownloadErrorInfo::Network);
        // The body is one byte over the limit, 5,000 against 4,999.
        QTest::newRow("announced too large")
            << test::DownloadRoute{200, body} << qint64(4999) << int(ZDownloadErrorInfo::TooLarge);
        // With no size announced, the limit can only be noticed from the bytes that arrive.
        QTest::newRow("unannounced too large")
            << test::DownloadRoute{200, body, {}, -2} << qint64(4999) << int(ZDownloadErrorInfo::TooLarge);
        // The first request goes over plain http as well, so this row shows that a redirect to
        // http is refused even when it gives up no encryption. Redirects over https are followed,
        // as followsFiveRedirectsOverHttps() checks.
        QTest::newRow("redirect to http")
            << test::DownloadRoute{302, {}, "/file"} << qint64(0) << int(ZDownloadErrorInfo::Redirect);
        QTest::newRow("redirect to ftp") << test::DownloadRoute{301, {}, "ftp://127.0.0.1/file"} << qint64(0)
                                         << int(ZDownloadErrorInfo::Redirect);
    }

    void failsWithoutAFile()
    {
        QFETCH(test::DownloadRoute, route);
        QFETCH(qint64, maxSize);
        QFETCH(int, error);
        test::DownloadServer server;
        server.addRoute("/get", route);
        // A target that works: if the redirect were followed, the download would succeed and
        // "/file" would appear among the requests, which must hold "/get" alone.
        server.addRoute("/file", {200, "redirected"});
        ZDownloadParams request = params(server.url("/get"), "failed.bin");
        // A limit of 0 in a row means that none is set, so the parameters keep their default.
        if (maxSize > 0)
            request.setMaxSize(maxSize);

        Download download(request);
        QVERIFY(download.end(server));
        QCOMPARE(int(download.error()), error);
        QCOMPARE(download.failed[0][0].value<TASKID>(), download.id);
        QVERIFY(!QFile::exists(folder.filePath("failed.bin")));
        QVERIFY(!QFile::exists(folder.filePath("failed.bin.part")));
        QCOMPARE(server.requests(), QStringList{"/get"});
    }

    // Two downloads of one file at once, as two shells fetch the same picture, each put a whole file in place, and the
    // one that ends last stays there; the later one had emptied the partial file that the first still wrote and put
    // its own bytes through it, so that the file in place mixed the two and the first failed. A partial file of the
    // kind that the later one writes, left by a download that was killed, goes with the next download of the file.
    void twoDownloadsOfOneFileEachPutItWhole()
    {
        test::DownloadServer server;
        const QByteArray first = bytes(20'000);
        // A letter repeated throughout, unlike the alphabet of the first body, so a file mixed
        // from both equals neither.
        const QByteArray second(20'000, 'z');
        // The last value lets 5,000 of the 20,000 bytes out and holds the rest until
        // server.release(), which keeps this download open while the other runs from start to end.
        server.addRoute("/first", {200, first, {}, -1, 5'000});
        server.addRoute("/second", {200, second});
        const QString path = folder.filePath("shared.bin");
        const QString killed = path + ".4321-1.part";
        test::writeFile(killed, "left behind");

        Download held(params(server.url("/first"), "shared.bin"));
        // Progress shows that the first download has received data, so the second really starts in
        // the middle of it.
        QTRY_VERIFY_WITH_TIMEOUT(!held.progress.isEmpty(), test::Patience);
        Download later(params(server.url("/second"), "shared.bin"));
        // Waits for the signal and not with end(), which also wants the server's connections
        // closed; the held one is still open here.
        QTRY_COMPARE_WITH_TIMEOUT(later.succeeded.size(), 1, test::Patience);
        QCOMPARE(contents(path), second);

        server.release();
        QVERIFY(held.end(server));
        QCOMPARE(held.succeeded.size(), 1);
        // The held download ends last, so its bytes replace those of the second.
        QCOMPARE(contents(path), first);
        // The pattern takes in partial files under whatever name they were given, hidden ones
        // included, so one entry means that both downloads and the killed one left nothing behind.
        QCOMPARE(QDir(folder.path()).entryList({"shared.bin*"}, QDir::Files | QDir::Hidden), QStringList{"shared.bin"});
        QVERIFY(!QFile::exists(killed));
    }

    // The partial file is the download's own: a link in its place to a file of the user's is not written through, and
    // a pipe there is not waited for. The download fails, and the user's file is as it was.
    void whatIsInThePartialFilesPlaceIsNotWrittenTo_data()
    {
        QTest::addColumn<test::InPlace>("inPlace");
        QTest::newRow("a link to a file of the user's") << test::InPlace::LinkToUsersFile;
        QTest::newRow("a pipe") << test::InPlace::Pipe;
    }

    void whatIsInThePartialFilesPlaceIsNotWrittenTo()
    {
        QFETCH(test::InPlace, inPlace);
        test::DownloadServer server;
        server.addRoute("/file", {200, "the download"});
        const test::UsersThings users(folder.filePath("home"));
        const QString partial = folder.filePath("placed/file.bin.part");
        // The rows share this path, so what the row before put there has to go first. Removing a
        // link leaves the file it points to alone.
        QFile::remove(partial);
        QVERIFY(test::putInPlace(partial, inPlace, users));

        Download download(params(server.url("/file"), "placed/file.bin"));
        QVERIFY(download.end(server));
        QCOMPARE(int(download.error()), int(ZDownloadErrorInfo::File));
        QVERIFY2(users.unchanged(), qPrintable(users.state()));
        QVERIFY(!QFileInfo(folder.filePath("placed/file.bin")).isFile());
    }

    // The first four rows vary the address with a usable path; the last has a usable address and
    // an empty path.
    void makesNoTaskForOtherAddresses_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("path");
        QTest::newRow("empty") << ""
                               << "x";
        QTest::newRow("file") << "file:///etc/passwd"
                              << "x";
        QTest::newRow("ftp") << "ftp://127.0.0.1/x"
                             << "x";
        QTest::newRow("no host") << "http:///x"
                                 << "x";
        QTest::newRow("no path") << "http://127.0.0.1/x"
                                 << "";
    }

    void makesNoTaskForOtherAddresses()
    {
        QFETCH(QString, url);
        QFETCH(QString, path);
        // An empty path is passed on as it is, because folder.filePath() would turn it into the
        // path of the folder, which is not empty.
        Download download(ZDownloadParams().setUrl(url).setSavePath(path.isEmpty() ? path : folder.filePath(path)));
        QCOMPARE(download.id, InvalidTaskId);
        // Its task still reports, from the event loop.
        QVERIFY(download.failed.isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(download.failed.size(), 1, test::Patience);
        QCOMPARE(int(download.error()), int(ZDownloadErrorInfo::NoTask));
        QVERIFY(download.succeeded.isEmpty());
    }

    void nothingComesAfterACancel()
    {
        test::DownloadServer server;
        // Lets 1,000 of 10,000 bytes out and holds the rest, so the cancel falls in the middle of
        // the transfer.
        server.addRoute("/slow", {200, bytes(10'000), {}, -1, 1000});
        Download download(params(server.url("/slow"), "cancelled.bin"));
        QTRY_VERIFY_WITH_TIMEOUT(!download.progress.isEmpty(), test::Patience);
        // Without this the check after the cancel would also pass if there had never been a
        // partial file.
        QVERIFY(QFile::exists(folder.filePath("cancelled.bin.part")));
        download.task.cancel();
        // No event loop runs in between, so the file must be gone by the time cancel() returns.
        QVERIFY(!QFile::exists(folder.filePath("cancelled.bin.part")));
        const int reports = download.progress.size();
        // Lets the held bytes go after the cancel, so that a transfer still listening would have
        // something to report.
        server.release();
        QTRY_COMPARE_WITH_TIMEOUT(server.openConnections(), 0, test::Patience);
        QTest::qWait(50);
        QCOMPARE(download.progress.size(), reports);
        QVERIFY(download.succeeded.isEmpty() && download.failed.isEmpty());
        QVERIFY(!QFile::exists(folder.filePath("cancelled.bin")));

        // Cancelled before it started: it never asks.
        Download early(params(server.url("/slow"), "early.bin"));
        // The constructor has called run(), but the event loop has not turned since. The single
        // request counted below is that of the first download.
        early.task.cancel();
        QTest::qWait(50);
        QCOMPARE(server.requests().size(), 1);
        QVERIFY(early.succeeded.isEmpty() && early.failed.isEmpty());
        // Its number is gone with it.
        ZDownloadParams taken;
        QVERIFY(!ZDownloadMgr::defaultInstance()->takeTask(early.id, &taken));
    }

    void aSilentServerTimesOut()
    {
        test::DownloadServer server;
        // Sends 10 of 100 bytes and then falls silent, so the timeout has to work on a transfer
        // that has already begun.
        server.addRoute("/stalls", {200, bytes(100), {}, -1, 10});
        const int seconds = 1;
        // Made by hand because Download runs its task in the constructor, which leaves no moment
        // to set an option before run().
        ZDownloadTask task;
        QVERIFY(task.setOption(ZDownloadTask::TransferTimeoutSeconds, &seconds));
        // An option number that the task does not know is refused with false.
        QVERIFY(!task.setOption(ZDownloadTask::TransferTimeoutSeconds + 1, &seconds));
        QSignalSpy failed(&task, &ZDownloadTask::onError);
        task.attach(ZDownloadMgr::defaultInstance()->createTask(params(server.url("/stalls"), "stalls.bin")));
        task.run();
        QTRY_COMPARE_WITH_TIMEOUT(failed.size(), 1, test::Patience);
        QCOMPARE(int(failed[0][1].value<ZDownloadErrorInfo>().code()), int(ZDownloadErrorInfo::Network));
        QVERIFY(!QFile::exists(folder.filePath("stalls.bin.part")));
        server.release();
    }

    // The rows with encryption off expect the same results as those with it on:
    // setEnableSSL(false) must not loosen the checks on an https address.
    void httpsVerifiesCertificateAndHost_data()
    {
        QTest::addColumn<QString>("certificate");
        QTest::addColumn<bool>("enableSsl");
        QTest::addColumn<bool>("fetched");
        QTest::newRow("trusted") << "loopback" << true << true;
        QTest::newRow("trusted, encryption off") << "loopback" << false << true;
        QTest::newRow("another host") << "otherhost" << true << false;
        QTest::newRow("another host, encryption off") << "otherhost" << false << false;
        QTest::newRow("self-signed, encryption off") << "selfsigned" << false << false;
    }

    void httpsVerifiesCertificateAndHost()
    {
        if (!certificates.isValid())
            QSKIP("no TLS or no openssl program to make certificates");
        QFETCH(QString, certificate);
        QFETCH(bool, enableSsl);
        QFETCH(bool, fetched);
        const QHash<QString, test::TestCertificate> named{{"loopback", certificates.loopback},
                                                          {"otherhost", certificates.otherHost},
                                                          {"selfsigned", certificates.selfSigned}};
        test::DownloadServer server(named.value(certificate));
        server.addRoute("/file", {200, "secret"});
        Download download(params(server.url("/file"), "tls.bin").setEnableSSL(enableSsl));
        QVERIFY(download.end(server));
        // The flag becomes the expected count, 1 for a fetch and 0 for a refusal; end() has
        // already made sure that a refusal was reported as one error.
        QCOMPARE(download.succeeded.size(), int(fetched));
        QCOMPARE(contents(folder.filePath("tls.bin")), fetched ? QByteArray("secret") : QByteArray());
        // The rows share this name, so a file left by a trusted row would look like a fetch in a
        // row that must be refused.
        QFile::remove(folder.filePath("tls.bin"));
    }

    void followsFiveRedirectsOverHttps_data()
    {
        QTest::addColumn<int>("redirects");
        QTest::newRow("five") << 5;
        QTest::newRow("six") << 6;
    }

    // Chains the routes so that each leads to the next and the last to "/file". With five, "/r0"
    // to "/r4" answer with redirects, which makes six requests with the file's own.
    void followsFiveRedirectsOverHttps()
    {
        if (!certificates.isValid())
            QSKIP("no TLS or no openssl program to make certificates");
        QFETCH(int, redirects);
        test::DownloadServer server(certificates.loopback);
        for (int i = 0; i < redirects; ++i)
            server.addRoute(QStringLiteral("/r%1").arg(i),
                            {302, {}, i + 1 == redirects ? "/file" : QStringLiteral("/r%1").arg(i + 1).toLatin1()});
        server.addRoute("/file", {200, "at last"});
        const QString name = QStringLiteral("redirected%1.bin").arg(redirects);
        Download download(params(server.url("/r0"), name));
        QVERIFY(download.end(server));
        // The two rows lie on either side of the limit: five redirects still arrive, while the
        // sixth ends the download with an error before "/file" is asked for.
        if (redirects <= ZDownloadErrorInfo::MaxRedirects) {
            QCOMPARE(contents(folder.filePath(name)), QByteArray("at last"));
            QCOMPARE(server.requests().size(), redirects + 1);
        } else {
            QCOMPARE(int(download.error()), int(ZDownloadErrorInfo::Redirect));
            QVERIFY(!QFile::exists(folder.filePath(name)));
            QVERIFY(!server.requests().contains("/file"));
        }
    }
};

DROV_TEST_MAIN(TestDownload)
#include "tst_zdownload.moc"
