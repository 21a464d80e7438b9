/*
 * Checks what the installed crash handlers do when a program ends badly, by running a copy of
 * peer_crash next to a script that takes the place of the crash dumper. The script echoes its
 * arguments into the peer's own output, so one stream shows the dumper's command line followed by
 * the receiver's "notified". Two further tests hold up the log or the settings file from outside,
 * let the peer crash, then release it and check that the last data was still written.
 */
#include "os/descriptor.h"
#include "os/namedmutex.h"
#include "support/files.h"
#include "support/peer.h"
#include "support/testmain.h"

#include <QDirIterator>
#include <QJsonDocument>
#include <QJsonObject>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

class CrashHandlersTest : public QObject
{
    Q_OBJECT

private slots:
    // An installation of its own, whose crash dumper prints its arguments.
    void initTestCase()
    {
        const QString built = QCoreApplication::applicationDirPath();
        // The copy lies apart from the build's libraries, so the loader has to be told where they
        // are.
        qputenv("LD_LIBRARY_PATH", test::peerLibraryPath());
        QVERIFY(QFile::copy(built + "/peer_crash", m_install.filePath("peer_crash")));
        const QString dumper = m_install.filePath("zcrashdumper");
        test::writeFile(dumper, "#!/bin/sh\necho \"$@\"\n");
        // The shell must be able to read the script as well as execute it.
        QVERIFY(QFile::setPermissions(dumper, QFile::ReadOwner | QFile::ExeOwner));
    }

    void reportsOnceAndExits_data()
    {
        QTest::addColumn<QString>("arguments");
        QTest::addColumn<QString>("expected");
        // The peer sets errno to ENOENT, which is 2, before it crashes; a signal passes it on as
        // le=2, while abort and terminate give -1. The word "segv" matches no case in the peer,
        // which then raises SIGSEGV.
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
        // The trailing space makes the whole number match, so that 2 is not found in 20.
        QTest::newRow("recovering") << "recover2 segv"
                                    << "-recover=2 ";
        QTest::newRow("a document called recovery") << "recovery.docx segv"
                                                    << "-recover=0 ";
        // The name has 17 characters and is cut to its first 15. The last argument still names the
        // kind of crash.
        QTest::newRow("client") << "/drovane /abcdefghijklmnopq segv"
                                << "-clientname=abcdefghijklmno ";
        // The receiver raises SIGSEGV inside its notification, and there must still be one report
        // and one notice.
        QTest::newRow("the receiver crashes") << "twice"
                                              << "-callfrom=1";
        // The receiver does not return, so the program has to end without it, within the test's
        // patience.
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
        // The handlers end the program by an exit with code 1, not by the signal itself.
        QCOMPARE(peer.exitStatus(), QProcess::NormalExit);
        QCOMPARE(peer.exitCode(), 1);
        const QStringList lines = QString(peer.readAll()).split('\n', Qt::SkipEmptyParts);
        // Exactly one line may follow the first, so the dumper ran once, before the receiver, and
        // the receiver was told once. This also proves that lines[0] exists.
        QCOMPARE(lines.mid(1), QStringList{"notified"});
        QVERIFY2(lines[0].contains(expected), qPrintable(lines[0]));
    }

    // The log is written on a thread of its own: what it still held when the program crashed is written before the end,
    // also where the disk answers late.
    void theLastLinesAreLoggedBeforeTheEnd()
    {
        const QTemporaryDir data;
        // Set before the environment is copied for the peer below, which would otherwise log
        // elsewhere.
        qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
        os::NamedMutex disk(QStringLiteral("zdrovane/held log"));
        // Held before the peer starts, so that its log is stopped from the beginning.
        QVERIFY(disk.tryLock(0));
        QProcess peer;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("ZDROVANE_STOP_BEFORE", "held log");
        peer.setProcessEnvironment(environment);
        peer.start(m_install.filePath("peer_crash"), {"logged"});
        // The receiver's line shows that the crash is already being handled.
        while (!peer.readAllStandardOutput().contains("notified"))
            QVERIFY(peer.waitForReadyRead(test::Patience));
        // The disk answers late, once the crashed program could have ended.
        peer.waitForFinished(300);
        disk.unlock();
        // The state is looked at first, because waitForFinished returns false for a process that
        // has already ended.
        QVERIFY(peer.state() == QProcess::NotRunning || peer.waitForFinished(test::Patience));
        QCOMPARE(peer.exitCode(), 1);
        // Searches below the data directory, so the test does not depend on the folder in which
        // the log lies.
        QDirIterator logs(data.path(), {"peer_crash.log"}, QDir::Files, QDirIterator::Subdirectories);
        QVERIFY(logs.hasNext());
        const QByteArray logged = test::readFile(logs.next());
        QVERIFY2(logged.contains("[peer] the log is open\n"), logged.constData());
        // The last line must be complete, with its newline, and nothing may follow it.
        QVERIFY2(logged.endsWith("[peer] the last line before the crash\n"), logged.constData());
    }

    // A setting that the program changed just before it crashed is kept, though the thread that stores it is still
    // waiting for the file's lock.
    void aSettingChangedJustBeforeTheCrashIsKept()
    {
        const QTemporaryDir config;
        const QString path = config.filePath("ardooffice/registry.json");
        QProcess peer;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_CONFIG_HOME", config.path());
        peer.setProcessEnvironment(environment);
        peer.start(m_install.filePath("peer_crash"), {"setting"});
        // The peer prints "ready" after setting Before to 0, and then waits for a line.
        while (!peer.readAllStandardOutput().contains("ready"))
            QVERIFY(peer.waitForReadyRead(test::Patience));
        // There is no O_CREAT, so this fails unless the peer's first store has made the lock file.
        os::Descriptor other(::open(QFile::encodeName(path + ".lock"), O_RDWR | O_CLOEXEC));
        QVERIFY(other && ::flock(other.get(), LOCK_EX) == 0);
        // Sent once the lock is held, so the change to 1 and the crash both happen while the file
        // cannot be written.
        peer.write("go\n");
        // A moment, shorter than a writer waits for the lock before it leaves the change to a later store.
        peer.waitForFinished(200);
        other.reset();
        QVERIFY(peer.state() == QProcess::NotRunning || peer.waitForFinished(test::Patience));
        QCOMPARE(peer.exitCode(), 1);
        const QJsonObject stored = QJsonDocument::fromJson(test::readFile(path)).object();
        // Compares the whole group, so Before must be the number 1 and stand alone.
        QCOMPARE(stored["Crash"].toObject(), QJsonObject({{"Before", 1}}));
    }

private:
    // Shared by the tests of this class and removed with it.
    QTemporaryDir m_install;
};

DROV_TEST_MAIN(CrashHandlersTest)
#include "tst_crashhandlers.moc"
