/*
 * Checks what os::readIniFile returns for files that the tests write into temporary folders of
 * their own. Each test varies the surroundings of a reading and compares its values, state or
 * format flag: a TMPDIR that cannot be used, files that share size and modification time, several
 * threads at once, and paths that hold no settings. Equal size and time matter because a reader
 * that told files apart by these alone would give one file's values for another.
 */
#include "os/inifile.h"
#include "support/files.h"
#include "support/testmain.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <atomic>
#include <thread>
#include <vector>

#include <sys/stat.h>

class TestIniFile : public QObject
{
    Q_OBJECT

private slots:
    // The file is read where it is: a temporary folder that cannot be used changes nothing, and nothing is written
    // beside the file, not even a lock.
    void aFileIsReadInPlace_data()
    {
        QTest::addColumn<QString>("temporaries");
        // Each value is joined to the root folder and becomes TMPDIR. Only "tmp/" can take files:
        // "gone/" is not made, and the pipe and the file exist but are no folders.
        QTest::newRow("a usable folder") << "tmp/";
        QTest::newRow("nothing there") << "gone/";
        QTest::newRow("a pipe") << "pipe";
        QTest::newRow("a file") << "file";
    }
    void aFileIsReadInPlace()
    {
        QFETCH(QString, temporaries);
        const QTemporaryDir root;
        QVERIFY(QDir(root.path()).mkdir("tmp") && QDir(root.path()).mkdir("settings"));
        QCOMPARE(::mkfifo(QFile::encodeName(root.filePath("pipe")).constData(), 0600), 0);
        test::writeFile(root.filePath("file"), "held");
        const QString path = root.filePath("settings/a.ini");
        // The list has to come back as two entries without the space. The escapes in "wide" are
        // not compared, they only have to pass without a format error.
        test::writeFile(path, "[General]\nname=first\n[Group]\nlist=a, b\nwide=\"%U00E9t\\xe9\"\n");
        const QByteArray before = qgetenv("TMPDIR");
        // The variable counts for the whole process, so it is put back before the first check: a
        // failing QCOMPARE returns at once and would leave it changed for the tests that follow.
        qputenv("TMPDIR", QFile::encodeName(root.filePath(temporaries)));

        const os::IniValues ini = os::readIniFile(path);
        qputenv("TMPDIR", before);
        QCOMPARE(ini.state, os::UserFileState::Opened);
        QCOMPARE(ini.unreadable, QString());
        QCOMPARE(ini.values.value("name").toString(), "first");
        QCOMPARE(ini.values.value("Group/list").toStringList(), QStringList({"a", "b"}));
        QVERIFY(!ini.formatError);
        QVERIFY(ini.identity == os::identityOf(path));
        // Hidden entries are listed too, or a lock or temporary file with a leading dot would go
        // unnoticed.
        QCOMPARE(QDir(root.filePath("settings")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"a.ini"});
        QCOMPARE(QDir(root.filePath("tmp")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());
    }

    // Files alike in size and time, as those that one package brings, each give their own values, read one after
    // another in the same way.
    void eachFileGivesItsOwnValues()
    {
        const QTemporaryDir root;
        const QDateTime time = QDateTime::currentDateTime().addSecs(-60);
        QStringList paths;
        for (const char *name : {"a", "b", "c"}) {
            const QString path = root.filePath(QString("%1.ini").arg(name));
            // Names of one letter make each file 17 bytes long.
            test::writeFile(path, QString("[General]\nname=%1\n").arg(name).toUtf8());
            QFile file(path);
            // The time is set after the writing, which would renew it. ReadWrite opens the file
            // without emptying it, as WriteOnly would.
            QVERIFY(file.open(QIODevice::ReadWrite) && file.setFileTime(time, QFileDevice::FileModificationTime));
            paths << path;
        }
        // The second round reads "a" again right after "c", so a result kept from the file before
        // would show there too.
        for (int round = 0; round < 2; ++round) {
            for (const QString &path : qAsConst(paths))
                QCOMPARE(os::readIniFile(path).values.value("name").toString(), QFileInfo(path).baseName());
        }
    }

    // Read at once on several threads, and each rewritten in the same size and time between readings, files alike in
    // size and time each give their own values.
    void filesReadAtOnceGiveTheirOwnValues()
    {
        const QTemporaryDir root;
        const QDateTime time = QDateTime::currentDateTime().addSecs(-60);
        const auto write = [&](const QString &path, int value) {
            // Padding to four digits keeps the size the same: the highest value is 5 * 300 + 299 =
            // 1799, and 607 is written as 0607.
            test::writeFile(path, QString("[General]\nvalue=%1\n").arg(value, 4, 10, QChar('0')).toUtf8());
            QFile file(path);
            return file.open(QIODevice::ReadWrite) && file.setFileTime(time, QFileDevice::FileModificationTime);
        };
        constexpr int Threads = 6;
        constexpr int Rounds = 300;
        // Failures are counted here and checked after the join, since a QCOMPARE in a thread would
        // only return from its lambda.
        std::atomic_int wrong{0};
        std::vector<std::thread> readers;
        for (int thread = 0; thread < Threads; ++thread) {
            readers.emplace_back([&, thread] {
                const QString path = root.filePath(QString("%1.ini").arg(thread));
                for (int round = 0; round < Rounds; ++round) {
                    // No value occurs twice: thread 0 writes 0 to 299, thread 1 writes 300 to 599.
                    // A value from another file or an earlier round is therefore noticed.
                    const int value = thread * Rounds + round;
                    if (!write(path, value) || os::readIniFile(path).values.value("value").toInt() != value)
                        ++wrong;
                }
            });
        }
        for (std::thread &reader : readers)
            reader.join();
        QCOMPARE(wrong.load(), 0);
    }

    // What is no settings file is told for what it is, at once.
    void whatIsNoSettingsFileIsTold()
    {
        const QTemporaryDir root;
        const QString pipe = root.filePath("pipe.ini");
        // Opening a pipe to read normally blocks until a writer comes, and none comes here. The
        // clock tells a prompt answer from a long wait.
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        QElapsedTimer clock;
        clock.start();
        const os::IniValues piped = os::readIniFile(pipe);
        QVERIFY(clock.elapsed() < 5000);
        QCOMPARE(piped.state, os::UserFileState::Unreadable);
        QVERIFY(!piped.unreadable.isEmpty());
        QVERIFY(piped.values.isEmpty() && piped.identity.isEmpty());

        const QString missing = root.filePath("missing.ini");
        QCOMPARE(os::readIniFile(missing).state, os::UserFileState::Missing);

        const QString letter = root.filePath("letter.ini");
        test::writeFile(letter, "Dear reader,\n\nnot a setting in sight.\n");
        const os::IniValues read = os::readIniFile(letter);
        // The state speaks of the file, which could be opened, and formatError of its content.
        QCOMPARE(read.state, os::UserFileState::Opened);
        QVERIFY(read.formatError);
    }
};

DROV_TEST_MAIN(TestIniFile)
#include "tst_inifile.moc"
