/*
 * Checks the document centre proxy from both sides: the tests call it as a client would, then play
 * the cloud by invoking the receiver and slot that the fake channel recorded. The channel
 * installed in initTestCase is shared by the later tests through the cloud service, and its record
 * of sent calls is never cleared. A new test that sends a call before repliesReachTheSlotAsBytes
 * would therefore upset that test's count and its use of the first entry.
 */
#include "app/zdrovapplication.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "cloud/service/zdrovzdcevents.h"
#include "cloud/service/zdrovzdcsvrproxy.h"
#include "dozovov/account/zlumoeventobject.h"
#include "support/shell/fakecloudchannel.h"
#include "support/shell/shellapplication.h"
#include "support/switches.h"
#include "support/testmain.h"

#include <QJsonObject>
#include <QSignalSpy>

/// Takes the document centre's replies as the recent-file cache does.
class Receiver : public QObject
{
    Q_OBJECT

public slots:
    // Found by name at run time through the string "onFinished", so renaming it still compiles but
    // replies no longer arrive. The channel's QByteArray has to arrive here as a std::string.
    void onFinished(bool ok, const QString &, const std::string &bytes)
    {
        replies << ok;
        last = bytes;
    }

public:
    // One entry per delivery, so a test can check how many replies came as well as their outcome.
    QList<bool> replies;
    std::string last;
};

class TestZdcSvrProxy : public QObject
{
    Q_OBJECT

    ZDrovCloudSvrProxy *cloud = nullptr;
    QVector<test::SentCall> calls;

private slots:
    void initTestCase()
    {
        cloud = drovApp->cloudService();
        QVERIFY(cloud);
        cloud->setChannel(std::make_unique<test::FakeCloudChannel>(&calls));
    }

    void onlyTheDocumentCentreEditionHasIt()
    {
        // Must come before the switches are set: without the flag there is no service at all.
        QVERIFY(!drovApp->zdcService());
        test::setSwitches({{"EditionFeatures", QJsonObject{{"flags", "0x40000"}}}});
        IZdcSvrProxy *service = drovApp->zdcService();
        QVERIFY(dynamic_cast<ZDrovZdcSvrProxy *>(service));
        // Asking again gives the same object, not a new proxy.
        QCOMPARE(drovApp->zdcService(), service);
        test::setSwitches({});
    }

    void repliesReachTheSlotAsBytes()
    {
        ZDrovZdcSvrProxy proxy(cloud);
        Receiver receiver;
        zdc::GetRecentRecordListArg request;
        const QString id =
            proxy.asyncCall("getRecentRecordList", QVariant::fromValue(request), &receiver, "onFinished");
        QCOMPARE(calls.size(), 1);
        QCOMPARE(calls[0].method, QStringLiteral("getRecentRecordList"));
        QVERIFY(calls[0].record.canConvert<zdc::GetRecentRecordListArg>());

        zdc::GetRecentRecordListResult result;
        result.state = 0;
        // Only the second of two records gets an id, so the check after decoding covers both the
        // count and the position.
        result.recordList.resize(2);
        result.recordList[1].recordId = "/b.docx";
        const QByteArray bytes = QByteArray::fromStdString(zdc::encodeBinary(result));
        // A direct connection runs the slot before invokeMethod returns, so the replies can be
        // compared at once without an event loop.
        QVERIFY(QMetaObject::invokeMethod(calls[0].receiver, calls[0].slot.toLatin1().constData(), Qt::DirectConnection,
                                          Q_ARG(bool, true), Q_ARG(QString, calls[0].id), Q_ARG(QByteArray, bytes)));
        QCOMPARE(receiver.replies, QList<bool>{true});
        zdc::GetRecentRecordListResult read;
        zdc::decodeBinary(receiver.last, read);
        QCOMPARE(read.recordList.size(), size_t(2));
        QCOMPARE(read.recordList[1].recordId, std::string("/b.docx"));

        // A reply comes once.
        QVERIFY(QMetaObject::invokeMethod(calls[0].receiver, calls[0].slot.toLatin1().constData(), Qt::DirectConnection,
                                          Q_ARG(bool, true), Q_ARG(QString, calls[0].id), Q_ARG(QByteArray, bytes)));
        // The second invocation itself succeeds, but the count stays at 1 because the proxy does
        // not pass the repeat on.
        QCOMPARE(receiver.replies.size(), 1);
        QVERIFY(!id.isEmpty());
    }

    void withoutTheCloudACallFailsLater()
    {
        ZDrovZdcSvrProxy proxy(nullptr);
        Receiver receiver;
        proxy.asyncCall("getRecentRecordList", QVariant::fromValue(zdc::GetRecentRecordListArg()), &receiver,
                        "onFinished");
        // The failure must not arrive inside asyncCall; QTRY_COMPARE then runs the event loop
        // until it does.
        QVERIFY(receiver.replies.isEmpty());
        QTRY_COMPARE(receiver.replies, QList<bool>{false});
        QVERIFY(!proxy.isLogined());
        QVERIFY(proxy.currentUserId().isEmpty());
    }

    void theServiceNoticesReachItsEventObject()
    {
        ZDrovZdcSvrProxy proxy(cloud);
        auto *events = qobject_cast<ZDrovZdcEvents *>(proxy.eventObject());
        QVERIFY(events);
        QSignalSpy changed(events, &ZDrovZdcEvents::signalRecentRecordsChanged);
        QSignalSpy login(events, &ZDrovZdcEvents::signalLoginStatusChanged);
        emit cloud->lumoEventObject()->signalRecentRecordsChanged({{"userId", "7"}});
        QCOMPARE(changed.count(), 1);
        // The userId value "7" from the notice's map becomes the signal's first argument.
        QCOMPARE(changed[0][0].toString(), QStringLiteral("7"));
        emit cloud->loginStatusChanged();
        QCOMPARE(login.count(), 1);
    }
};

DROV_APP_TEST_MAIN(TestZdcSvrProxy, test::ShellApplication)
#include "tst_zdcsvrproxy.moc"
