/*
 * Checks what ZDrovReply does when a call fails: fail() hands the reason to the failure callback
 * and writes an error line to the log. The tag in that line is built from the caller's name and
 * the receiver's class. With ZDrovReplyBase::Unreported in place of a name, the callback still
 * hears of the failure but the log stays silent.
 */
#include "resourcemanagement/host/zdrovreply.h"
#include "support/recorded.h"
#include "support/testmain.h"

#include <QtTest>

class TestReply : public QObject
{
    Q_OBJECT

private slots:
    // A failed call is logged under the function that made it, behind its receiver's class unless it names one.
    void failureIsLoggedUnderItsCaller_data()
    {
        QTest::addColumn<bool>("withReceiver");
        QTest::addColumn<QString>("caller");
        QTest::addColumn<QString>("tag");
        QTest::newRow("receiver's class") << true << "notifySomething"
                                          << "TestReply::notifySomething";
        QTest::newRow("named class") << true << "ZDrovOther::notifySomething"
                                     << "ZDrovOther::notifySomething";
        QTest::newRow("no receiver") << false << "notifySomething"
                                     << "notifySomething";
    }

    void failureIsLoggedUnderItsCaller()
    {
        QFETCH(bool, withReceiver);
        QFETCH(QString, caller);
        QFETCH(QString, tag);
        // A named variable, since constData() points into it and has to stay valid until fail()
        // has run.
        const QByteArray name = caller.toLatin1();
        QStringList heard;
        const ZDrovReply<> reply(
            withReceiver ? this : nullptr, {}, [&](const QString &reason) { heard << reason; }, name.constData());
        reply.fail("the channel is closed");
        // The failure must be the last thing logged; in the first row the log ends with Error
        // [TestReply::notifySomething] the channel is closed.
        QVERIFY2(test::logText().endsWith(QString("Error [%1] the channel is closed\n").arg(tag)),
                 qPrintable(test::logText().section('\n', -2)));
        QCOMPARE(heard, QStringList{"the channel is closed"});
    }

    void unreportedFailureIsNotLogged()
    {
        bool heard = false;
        const ZDrovReply<> reply(
            this, {}, [&] { heard = true; }, ZDrovReplyBase::Unreported);
        reply.fail("nobody listens");
        QVERIFY(!test::logText().contains("nobody listens"));
        QVERIFY(heard);
    }
};

DROV_TEST_MAIN(TestReply)
#include "tst_reply.moc"
