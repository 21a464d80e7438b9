/*
 * Opens cloud files through the application's cloud files manager and follows where they end up. A
 * fake channel records the outgoing calls in calls, and the test plays the service by invoking the
 * recorded receiver's slot. The result shows either as a link in opened, caught by a replaced
 * opener, or as a page of type 3 in the window. Downloads wait for the checkLocalEdit answer,
 * while command line links open without it. The last test covers the query helper alone.
 */
#include "app/zdrovapplication.h"
#include "cloud/files/cloudopenhelpers.h"
#include "cloud/files/zdrovcloudfilesmgr.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "dozovov/recent/zdcrecords.h"
#include "os/opener.h"
#include "support/shell/fakecloudchannel.h"
#include "support/shell/shellapplication.h"
#include "support/shell/tabbedwindow.h"
#include "support/switches.h"
#include "support/testmain.h"

#include <QThreadPool>

using test::SentCall;

class TestCloudOpenArdo : public QObject
{
    Q_OBJECT

    QVector<SentCall> calls;
    // Filled by the opener hook set in initTestCase and emptied before each test.
    QStringList opened;

    QVector<SentCall> sent(const QString &method) const { return test::callsTo(calls, method); }

    /// Answers a call to the document centre as the service does: ok, the call id and the result's bytes.
    static void answer(const SentCall &call, bool ok, const zdc::ZdcIpcResult &result)
    {
        const QByteArray bytes = QByteArray::fromStdString(zdc::encodeBinary(result));
        // A direct call, so the slot has finished when this returns. The argument types must match
        // the slot's signature, or Qt does not find it. A failing QVERIFY leaves only this helper,
        // not the test that called it.
        QVERIFY(QMetaObject::invokeMethod(call.receiver, call.slot.toLatin1().constData(), Qt::DirectConnection,
                                          Q_ARG(bool, ok), Q_ARG(QString, call.id), Q_ARG(QByteArray, bytes)));
    }

    // A usable answer: state 0 and the id that was asked for. The secControl value "1" sends the
    // file to the document centre, "0" to its own page.
    static zdc::ZdcIpcResult checked(const std::string &fileId, const std::string &secControl)
    {
        zdc::ZdcIpcResult result;
        result.state = 0;
        result.resultMap = {{"fileId", fileId}, {"isSecControlOpen", secControl}};
        return result;
    }

    static int pagesOfType(const test::TabbedWindow &window, int type)
    {
        int count = 0;
        // The comparison adds 1 for each page of the wanted type and 0 for the others.
        for (int i = 0; i < window->centralArea()->pageCount(); ++i)
            count += window->centralArea()->pageAt(i)->type() == type;
        return count;
    }

    void openWriterFile(const QString &fileId)
    {
        drovApp->cloudFilesMgr()->downloadAndOpen(
            {{"fileid", fileId}, {"fileName", "plan.docx"}, {"appName", "ardo"}, {"csource", "startpage"}}, nullptr);
    }

private slots:
    void initTestCase()
    {
        // The document centre's edition, whose documents may be under security control.
        test::setSwitches({{"EditionFeatures", QJsonObject{{"flags", "0x40000"}}}, {"SecDocMemoryOpenPolicy", true}});
        // The channel keeps a pointer to calls, so the list must live as long as the channel is
        // used.
        drovApp->cloudService()->setChannel(std::make_unique<test::FakeCloudChannel>(&calls));
        QVERIFY(drovApp->zdcService());
        os::setOpener([this](const QString &target) {
            // Hands the append over to the test object's thread, so opened needs no lock even if
            // the opener is called from another one.
            QMetaObject::invokeMethod(this, [this, target] { opened << target; });
            return true;
        });
    }

    // The hook captures this test object, so it has to go before the object does.
    void cleanupTestCase() { os::setOpener({}); }

    // Runs before every data row as well, which is why each test can expect exactly one recorded
    // check.
    void init()
    {
        calls.clear();
        opened.clear();
    }

    void aSecuredFileOpensThroughTheDocumentCentreOnly()
    {
        const test::TabbedWindow window;
        openWriterFile("12&x=1");
        const QVector<SentCall> checks = sent("checkLocalEdit");
        QCOMPARE(checks.size(), 1);
        // The call carries the id as it is; escaping belongs to the link alone, where "12&x=1"
        // becomes "12%26x%3D1".
        QCOMPARE(checks[0].as<zdc::ZdcIpcArg>().argMap.at("fileId"), std::string("12&x=1"));
        // Nothing may open before the answer has arrived.
        QCOMPARE(pagesOfType(window, 3), 0);

        answer(checks[0], true, checked("12&x=1", "1"));
        // Waits with QTRY_COMPARE because the link may be opened only after the answer's slot has
        // returned.
        QTRY_COMPARE(opened, QStringList{"dizoradidozi:////type=open&fileid=12%26x%3D1"});
        QCOMPARE(pagesOfType(window, 3), 0);
    }

    void anOrdinaryFileOpensInItsDocumentPage()
    {
        const test::TabbedWindow window;
        openWriterFile("13");
        const QVector<SentCall> checks = sent("checkLocalEdit");
        QCOMPARE(checks.size(), 1);
        answer(checks[0], true, checked("13", "0"));
        QTRY_COMPARE(pagesOfType(window, 3), 1);
        QVERIFY(opened.isEmpty());
    }

    void answersThatCannotBeUsedOpenNothing_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("answeredId");
        // Each row spoils one part of an answer that would otherwise open a page: the call's
        // success, the state or the file id.
        QTest::newRow("failed call") << false << 0 << "14";
        QTest::newRow("failed state") << true << 3 << "14";
        QTest::newRow("no file id") << true << 0 << "";
        QTest::newRow("another file") << true << 0 << "99";
    }
    void answersThatCannotBeUsedOpenNothing()
    {
        QFETCH(bool, ok);
        QFETCH(int, state);
        QFETCH(QString, answeredId);
        const test::TabbedWindow window;
        openWriterFile("14");
        const QVector<SentCall> checks = sent("checkLocalEdit");
        QCOMPARE(checks.size(), 1);
        zdc::ZdcIpcResult result = checked(answeredId.toStdString(), "0");
        result.state = state;
        answer(checks[0], ok, result);
        // Runs work queued by the answer, so that a page opened late would be seen by the next
        // check.
        QCoreApplication::processEvents();
        QCOMPARE(pagesOfType(window, 3), 0);
    }

    void badResultBytesOpenNothing_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QByteArray>("bytes");
        // As the service's proxy answers a call that failed.
        QTest::newRow("failed call without bytes") << false << QByteArray();
        // A list count of 2^31 that the bytes cannot hold.
        QTest::newRow("huge list count") << true << QByteArray::fromHex("0f00030b80000000");
        QTest::newRow("cut short") << true << QByteArray::fromHex("0800");
    }
    void badResultBytesOpenNothing()
    {
        QFETCH(bool, ok);
        QFETCH(QByteArray, bytes);
        const test::TabbedWindow window;
        openWriterFile("15");
        const QVector<SentCall> checks = sent("checkLocalEdit");
        QCOMPARE(checks.size(), 1);
        // Invokes the slot directly because answer() always encodes a real result and cannot send
        // damaged bytes.
        QVERIFY(QMetaObject::invokeMethod(checks[0].receiver, checks[0].slot.toLatin1().constData(),
                                          Qt::DirectConnection, Q_ARG(bool, ok), Q_ARG(QString, checks[0].id),
                                          Q_ARG(QByteArray, bytes)));
        QCoreApplication::processEvents();
        QCOMPARE(pagesOfType(window, 3), 0);
    }

    void commandLineLinksSkipTheCheck()
    {
        const test::TabbedWindow window;
        drovApp->cloudFilesMgr()->notifyOpenCloudFilesByCmdLine(
            {"zalardo://fileid=16&displayname=" + QString::fromLatin1(QByteArray("plan.docx").toBase64())});
        QVERIFY(sent("checkLocalEdit").isEmpty());
        // The page appears although no answer was ever given.
        QTRY_COMPARE(pagesOfType(window, 3), 1);
    }

    void queriesAreAddedEncoded_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("cmd");
        QTest::addColumn<QString>("result");
        // A second parameter is joined with "&", a first one with "?".
        QTest::newRow("with a query") << "https://docs.test/p/1?from=a"
                                      << "export_pdf"
                                      << "https://docs.test/p/1?from=a&cmd=export_pdf";
        QTest::newRow("without") << "https://docs.test/p/1"
                                 << "export_pdf"
                                 << "https://docs.test/p/1?cmd=export_pdf";
        QTest::newRow("empty value") << "https://docs.test/p/1"
                                     << ""
                                     << "https://docs.test/p/1?cmd=";
        QTest::newRow("separators stay data") << "https://docs.test/p/1"
                                              << "a&b=c#d"
                                              << "https://docs.test/p/1?cmd=a%26b%3Dc%23d";
        // An empty address stays empty instead of turning into a bare "?cmd=x".
        QTest::newRow("no address") << ""
                                    << "x"
                                    << "";
    }
    void queriesAreAddedEncoded()
    {
        QFETCH(QString, url);
        QFETCH(QString, cmd);
        // QTEST compares with the column of that name in the current row.
        QTEST(appendQueryToUrl(url, {{"cmd", cmd}}), "result");
    }
};

// Names the application class to run under, since the tests reach the manager and the services
// through drovApp.
DROV_APP_TEST_MAIN(TestCloudOpenArdo, test::ShellApplication)
#include "tst_cloudopenardo.moc"
