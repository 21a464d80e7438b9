/*
 * Drives the loading page through downloads from a local test server and checks the resulting
 * files, signals and button texts. A test builds its own page, attaches its signal spies and only
 * then adds a resource, so the spies see that resource from its start. The source list is
 * rewritten before each test and maps two prefixes to the one server object. That server's routes
 * and request log carry over from test to test, so request counts are taken for a route of the
 * test's own or against a number read beforehand.
 */
#include "docpages/page/zdrovardopage.h"
#include "loadingpage/loading/zdrovwindowloadingwidget.h"
#include "support/downloadserver.h"
#include "support/eventually.h"
#include "support/peer.h"
#include "support/shell/shellapplication.h"
#include "support/testmain.h"
#include "util/settings/zdrovsettings.h"
#include "zrt/dirs.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

/// A document page without a process, in a window of its own, showing its loading page.
struct Page : ZDrovArdoPage
{
    Page()
        : ZDrovArdoPage(nullptr, pageArdo)
    {
        init({});
        resize(1100, 640);
        show();
        loading = new ZDrovWindowLoadingWidget(this, type(), false);
        // Takes the size given by resize() above; read before that call, rect() would still have
        // the default size.
        loading->setGeometry(rect());
        loading->show();
    }

    // The id comes back in signalDownloadFinished and signalDownloadFailed, which is how the tests
    // tie a signal to its resource. The file name is passed twice, on its own and inside params.
    void addResource(int id, const QVariantMap &params)
    {
        loading->addLoadingPage(id, params.value("fileName").toString(), {}, {}, false, {}, false, pageArdo, {}, false,
                                true, params, false, 0, {}, {});
        loading->showLoading(id, false);
    }

    // Searches again on each call, so a test reads the button as it is now, whether it says Cancel
    // or Retry. Call it after addResource().
    QPushButton *button() const { return loading->findChild<QPushButton *>(); }

    bool shows(const QString &text) const
    {
        // Delivers events that are already queued, so a label change still waiting there is
        // counted.
        QCoreApplication::sendPostedEvents();
        const QList<QLabel *> labels = loading->findChildren<QLabel *>();
        return std::any_of(labels.begin(), labels.end(), [&](const QLabel *each) {
            // Asks about visibility relative to the loading widget, so hidden labels are left out
            // while the state of the window itself plays no part.
            return each->isVisibleTo(loading) && each->text().contains(text);
        });
    }

    ZDrovWindowLoadingWidget *loading;
};

QVariantMap resource(const QString &url, const QString &key, const QString &name)
{
    return {{"url", url}, {"downloadKey", key}, {"fileName", name}};
}

// Builds the place where a download must end up: prefix res, key "key 1" and name "my report.txt"
// give smartResource/res/key 1/my report.txt below the office home.
QString resourcePath(const QString &prefix, const QString &key, const QString &name)
{
    return QStringList{zrt::dirs::officeHome(), "smartResource", prefix, key, name}.join('/');
}

// A file that can't be opened reads as empty, so compare with a body that isn't empty.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestSmartResource : public QObject
{
    Q_OBJECT

    test::DownloadServer server;

    void setSources(const QString &text) { ZDrovCommonSettings().setValue("SmartResourceSources", text); }

private slots:
    // Both ways of writing an address occur: /files has no slash at its end, /w/ has one. The
    // first res entry leads away from the server, so a download through res succeeds only if the
    // later entry is used.
    void init()
    {
        // A later entry for a prefix holds; entries that are not a pair are passed over.
        setSources("res::http://127.0.0.1:1/nowhere;broken;a::b::c;res::" + server.url("/files").toString()
                   + ";whole::" + server.url("/w/").toString());
    }

    // The text before the first slash picks the source and the rest is added to its address:
    // res/docs/report.txt becomes /files/docs/report.txt. Without a slash the whole text is both
    // prefix and path, so whole becomes /w/whole.
    void downloadsIntoTheSuiteHomeAndOpens_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("served");
        QTest::newRow("prefix and path") << "res/docs/report.txt"
                                         << "res"
                                         << "/files/docs/report.txt";
        QTest::newRow("no slash: the whole url") << "whole"
                                                 << "whole"
                                                 << "/w/whole";
    }

    void downloadsIntoTheSuiteHomeAndOpens()
    {
        QFETCH(QString, url);
        QFETCH(QString, prefix);
        QFETCH(QString, served);
        const QByteArray body(200'000, 'r');
        server.addRoute(served, {200, body});
        Page page;
        QSignalSpy finished(page.loading, &ZDrovWindowLoadingWidget::signalDownloadFinished);
        QSignalSpy failed(page.loading, &ZDrovWindowLoadingWidget::signalDownloadFailed);
        // The name differs from the last part of the url, which shows that the saved file is named
        // by fileName. The spaces in key and name must reach the disk unchanged.
        page.addResource(4, resource(url, "key 1", "my report.txt"));
        QCOMPARE(page.button()->text(), "Cancel");

        QVERIFY(finished.wait(test::Patience));
        const QString path = resourcePath(prefix, "key 1", "my report.txt");
        QCOMPARE(finished[0][0].toString(), path);
        QCOMPARE(finished[0][1].toInt(), 4);
        QCOMPARE(contents(path), body);
        // The transfer writes to a .part file, which must be gone once the finished signal has
        // come.
        QVERIFY(!QFile::exists(path + ".part"));
        QVERIFY(failed.isEmpty());
        QVERIFY(page.shows("Opening file..."));
        QCOMPARE(server.requests().count(served), 1);
    }

    // The asks column tells whether a request reaches the server. Only the missing file gets that
    // far; a bad prefix, name, key or url is turned down before any request.
    void failsWithRetry_data()
    {
        QTest::addColumn<QVariantMap>("params");
        QTest::addColumn<bool>("asks");
        QTest::newRow("not found") << resource("res/missing.txt", "k", "missing.txt") << true;
        QTest::newRow("unknown prefix") << resource("other/x.txt", "k", "x.txt") << false;
        QTest::newRow("file name with a slash") << resource("res/x.txt", "k", "../x.txt") << false;
        QTest::newRow("file name with a backslash") << resource("res/x.txt", "k", "a\\x.txt") << false;
        QTest::newRow("key ..") << resource("res/x.txt", "..", "x.txt") << false;
        QTest::newRow("no key") << resource("res/x.txt", "", "x.txt") << false;
        QTest::newRow("no url") << resource("", "k", "x.txt") << false;
    }

    void failsWithRetry()
    {
        QFETCH(QVariantMap, params);
        QFETCH(bool, asks);
        const int asked = server.requests().size();
        Page page;
        QSignalSpy failed(page.loading, &ZDrovWindowLoadingWidget::signalDownloadFailed);
        QSignalSpy finished(page.loading, &ZDrovWindowLoadingWidget::signalDownloadFinished);
        page.addResource(2, params);
        // QSignalSpy::wait() counts only signals that arrive while it runs. Even a resource turned
        // down without a request must therefore fail later, from the event loop, and not inside
        // addResource().
        QVERIFY(failed.wait(test::Patience));
        QCOMPARE(failed[0][0].toInt(), 2);
        QCOMPARE(failed[0][1].toString(), "Download Failed");
        QVERIFY(page.shows("Download Failed"));
        QCOMPARE(page.button()->text(), "Retry");
        // Adds 1 for the row that asks the server and 0 for the others.
        QCOMPARE(server.requests().size(), asked + int(asks));
        QVERIFY(!QDir(zrt::dirs::officeHome() + "/x.txt").exists()
                && !QFile::exists(zrt::dirs::officeHome() + "/x.txt"));

        // Retry runs a new task with the same parameters, which fails the same way.
        page.button()->click();
        QCOMPARE(page.button()->text(), "Cancel");
        QVERIFY(failed.wait(test::Patience));
        // The spy still holds the first failure, so two means exactly one more from the retry.
        QCOMPARE(failed.size(), 2);
        QVERIFY(finished.isEmpty());
    }

    void retryAfterAFailureOpens()
    {
        Page page;
        QSignalSpy failed(page.loading, &ZDrovWindowLoadingWidget::signalDownloadFailed);
        QSignalSpy finished(page.loading, &ZDrovWindowLoadingWidget::signalDownloadFinished);
        page.addResource(3, resource("res/later.txt", "k", "later.txt"));
        QVERIFY(failed.wait(test::Patience));
        // The route is added only after the first attempt has failed, so the same parameters now
        // succeed. Routes stay on the server, so no other test may count on this path being
        // absent.
        server.addRoute("/files/later.txt", {200, "here now"});
        page.button()->click();
        QVERIFY(finished.wait(test::Patience));
        QCOMPARE(contents(finished[0][0].toString()), QByteArray("here now"));
        QCOMPARE(failed.size(), 1);
    }

    void cancelStopsTheTransfer_data()
    {
        QTest::addColumn<bool>("byButton");
        QTest::newRow("Cancel pressed") << true;
        QTest::newRow("loading stopped") << false;
    }

    void cancelStopsTheTransfer()
    {
        QFETCH(bool, byButton);
        server.addRoute("/files/slow.txt", {200, QByteArray(100'000, 's'), {}, -1, 1000});
        Page page;
        QSignalSpy failed(page.loading, &ZDrovWindowLoadingWidget::signalDownloadFailed);
        QSignalSpy finished(page.loading, &ZDrovWindowLoadingWidget::signalDownloadFinished);
        page.addResource(5, resource("res/slow.txt", "k", "slow.txt"));
        const QString path = resourcePath("res", "k", "slow.txt");
        // Makes sure that the cancel hits a running transfer: the .part file exists and the
        // connection is open.
        EVENTUALLY(QFile::exists(path + ".part") && server.openConnections() == 1);
        // click() does nothing on a disabled button, so the test waits until it can be pressed.
        EVENTUALLY(page.button()->isEnabled());

        if (byButton) {
            page.button()->click();
            QCOMPARE(page.button()->text(), "Retry");
        } else {
            page.loading->stopLoading(5);
        }
        // Checked without returning to the event loop: the partial file must be removed by the
        // time the cancelling call returns.
        QVERIFY(!QFile::exists(path + ".part"));
        server.release();
        BECOMES(server.openConnections(), 0);
        // A signal that must not come can't be waited for, so the event loop gets a short while in
        // which a late one would show up. A cancelled download reports neither success nor
        // failure.
        QTest::qWait(100);
        QVERIFY(failed.isEmpty() && finished.isEmpty());
        QVERIFY(!QFile::exists(path));
    }
};

DROV_APP_TEST_MAIN(TestSmartResource, test::ShellApplication)
#include "tst_smartresource.moc"
