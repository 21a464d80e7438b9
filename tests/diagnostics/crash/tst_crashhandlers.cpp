#include "support/files.h"
#include "support/peer.h"
#include "support/testmain.h"

class CrashHandlersTest : public QObject
{
    Q_OBJECT

private slots:
    // An installation of its own, whose crash dumper prints its arguments.
    void initTestCase()
    {
        const QString built = QCoreApplication::applicationDirPath();
        qputenv("LD_LIBRARY_PATH", test::peerLibraryPath());
        QVERIFY(QFile::copy(built + "/peer_crash", m_install.filePath("peer_crash")));
        const QString dumper = m_install.filePath("zcrashdumper");
        test::writeFile(dumper, "#!/bin/sh\necho \"$@\"\n");
        QVERIFY(QFile::setPermissions(dumper, QFile::ReadOwner | QFile::ExeOwner));
    }

    void reportsOnceAndExits_data()
    {
        QTest::addColumn<QString>("arguments");
        QTest::addColumn<QString>("expected");
        QTest::newRow("fault") << "segv"
                               << "-callfrom=1 -recover=0 -module=drovane -clientname= -restartapp=1 -le=2 lns=0";
        QTest::newRow("abort") << "abort"
                               << "-le=-1 lns=-1";
        QTest::newRow("terminate") << "terminate"
                                   << "-le=-1 lns=-1";
        QTest::newRow("stack overflow") << "overflow"
                                        << "-module=drovane";
        QTest::newRow("restart banned") << "banned"
                                        << "-restartapp=0";
        QTest::newRow("recovering") << "recover2 segv"
                                    << "-recover=2 ";
        QTest::newRow("a document called recovery") << "recovery.docx segv"
                                                    << "-recover=0 ";
        QTest::newRow("client") << "/drovane /abcdefghijklmnopq segv"
                                << "-clientname=abcdefghijklmno ";
        QTest::newRow("the receiver crashes") << "twice"
                                              << "-callfrom=1";
        QTest::newRow("the receiver hangs") << "hang"
                                            << "-callfrom=1";
    }

    void reportsOnceAndExits()
    {
        QFETCH(QString, arguments);
        QFETCH(QString, expected);
        QProcess peer;
        peer.start(m_install.filePath("peer_crash"), arguments.split(' '));
        QVERIFY(peer.waitForFinished(test::Patience));
        QCOMPARE(peer.exitStatus(), QProcess::NormalExit);
        QCOMPARE(peer.exitCode(), 1);
        const QStringList lines = QString(peer.readAll()).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.mid(1), QStringList{"notified"});
        QVERIFY2(lines[0].contains(expected), qPrintable(lines[0]));
    }

private:
    QTemporaryDir m_install;
};

DROV_TEST_MAIN(CrashHandlersTest)
#include "tst_crashhandlers.moc"
