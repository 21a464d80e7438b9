#include "dozovov/core/callbyname.h"
#include "dozovov/core/zrotatingfile.h"
#include "os/paths.h"
#include "os/programs.h"
#include "support/inplace.h"
#include "support/recorded.h"
#include "support/sandbox.h"
#include "support/testmain.h"

#include <QDateTime>

#include <thread>

class TestLogger : public QObject
{
    Q_OBJECT

private slots:
    void anEntryIsOneLine()
    {
        ZxLoggerLite::writeWarning("Tag", "ä 100%1\nforged");
        QVERIFY(test::logText().endsWith("Warning [Tag] ä 100%1\\nforged\n"));
        QVERIFY(!(QFile::permissions(ZxLoggerLite::filePath()) & (QFile::ReadGroup | QFile::ReadOther)));
    }

    // The time is the local one, as the toolkit writes it, in the zone of the moment.
    void anEntryBeginsWithTheLocalTime()
    {
        for (const char *zone : {"Asia/Kolkata", "America/St_Johns", "UTC"}) {
            qputenv("TZ", zone);
            const QDateTime before = QDateTime::currentDateTimeUtc();
            ZxLoggerLite::writeInfo("Clock", zone);
            const QDateTime after = QDateTime::currentDateTimeUtc();
            const QString line = test::logText().section('\n', -2, -2);
            QVERIFY2(line.endsWith(QString(" Info [Clock] ") + zone), qPrintable(line));
            const QString stamp = line.section(' ', 0, 0);
            const QDateTime written = QDateTime::fromString(stamp, Qt::ISODateWithMs);
            QCOMPARE(written.toString(Qt::ISODateWithMs), stamp);
            QVERIFY2(before <= written && written <= after, qPrintable(stamp + " in " + zone));
        }
        qunsetenv("TZ");
    }

    void theEntryPointIsFoundByName()
    {
        const auto entry =
            reinterpret_cast<decltype(&_zal_log_msg)>(os::resolveInLoadedLibrary("dozovov", "_zal_log_msg"));
        QVERIFY(entry);
        entry("Error", "HashVerify", "rejected");
        QVERIFY(test::logText().endsWith("Error [HashVerify] rejected\n"));
    }

    // Two objects on one path behave like two processes.
    void writersShareOneRotation()
    {
        const QTemporaryDir folder;
        const QString path = folder.filePath("new/a.log");
        ZRotatingFile first(path, 10), second(path, 10);
        QVERIFY(first.appendLine("1111"));
        QVERIFY(second.appendLine("2222"));
        QVERIFY(first.appendLine("3333"));
        QVERIFY(second.appendLine("4444"));
        QCOMPARE(test::readFile(path + ".1"), "1111\n2222\n");
        QCOMPARE(test::readFile(path), "3333\n4444\n");

        QVERIFY(second.appendLine("5555"));
        QCOMPARE(test::readFile(path + ".1"), "3333\n4444\n");
        QCOMPARE(QDir(folder.filePath("new")).entryList(QDir::Files), QStringList({"a.log", "a.log.1"}));
    }

    // A file written later writes every line, in the order appended, by the time it is flushed or goes.
    void aFileWrittenLaterKeepsItsLinesInOrder()
    {
        const QTemporaryDir folder;
        const QString path = folder.filePath("a.log");
        {
            ZRotatingFile log(path, 1 << 20, ZRotatingFile::Writing::Later);
            QByteArray expected;
            for (int i = 0; i < 500; ++i) {
                QVERIFY(log.appendLine(QByteArray::number(i)));
                expected += QByteArray::number(i) + '\n';
            }
            log.flush();
            QCOMPARE(test::readFile(path), expected);
            QVERIFY(log.appendLine("last"));
        }
        QVERIFY(test::readFile(path).endsWith("499\nlast\n"));
    }

    // The toolkit reads a rotation's lock that it finds to learn who holds it: a pipe in the lock's place, or a link to
    // one, holds no line up, and stays. The log grows on without being rotated.
    void aPipeInTheRotationsLockHoldsNothingUp()
    {
        const QTemporaryDir folder;
        const QString path = folder.filePath("a.log");
        const test::UsersThings users(folder.filePath("home"));
        QVERIFY(test::putInPlace(path + ".lock", test::InPlace::Pipe, users));
        ZRotatingFile log(path, 10);
        QVERIFY(log.appendLine("1111"));
        QVERIFY(log.appendLine("2222"));
        QVERIFY(log.appendLine("3333"));
        QCOMPARE(test::readFile(path), "1111\n2222\n3333\n");
        QVERIFY(!QFileInfo::exists(path + ".1"));
        QVERIFY(QFileInfo(path + ".lock").exists() && !QFileInfo(path + ".lock").isFile());
    }

    // A log goes only into a folder of the program's own: a link in the place of the logs' folder, to a folder of the
    // user's, is left as it is, and the folder that it leads to gets no log.
    void aLogGoesIntoNoFolderOfTheUsers()
    {
        const test::Sandbox sandbox;
        const test::UsersThings users(sandbox.path("home"));
        const QString folder = os::dataDir() + "/log";
        QVERIFY(test::putInPlace(folder, test::InPlace::LinkToUsersFolder, users));
        ZRotatingFile log(folder + "/a.log", 100);
        QVERIFY(!log.appendLine("1111"));
        QVERIFY(!log.appendLine("2222"));
        QVERIFY2(users.unchanged(), qPrintable(users.state()));
        QVERIFY(QFileInfo(folder).isSymLink());
    }

    void threadsLoseNothing()
    {
        std::vector<std::thread> threads;
        for (int i = 0; i < 4; ++i) {
            threads.emplace_back([] {
                for (int line = 0; line < 200; ++line)
                    ZxLoggerLite::writeInfo("Thread", "whole");
            });
        }
        for (std::thread &thread : threads)
            thread.join();
        QCOMPARE(test::logText().count("Info [Thread] whole\n"), 800);
    }

    void failuresByNameAreLogged()
    {
        QTimer timer;
        QVERIFY(dozovov::callByName(&timer, "start", Q_ARG(int, 500)));
        QCOMPARE(timer.interval(), 500);
        QVERIFY(!dozovov::callByName(nullptr, "start"));
        QVERIFY(test::logText().endsWith("cannot call (null)::start\n"));

        QVERIFY(dozovov::connectByName(this, SIGNAL(objectNameChanged(const QString &)), &timer, SLOT(stop())));
        setObjectName("TestLogger");
        QVERIFY(!timer.isActive());
        QVERIFY(!dozovov::connectByName(&timer, SIGNAL(missing()), &timer, SLOT(stop())));
        QVERIFY(test::logText().endsWith("cannot connect QTimer::missing() to QTimer::stop()\n"));
    }
};

DROV_TEST_MAIN(TestLogger)
#include "tst_logger.moc"
