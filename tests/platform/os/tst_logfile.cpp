#include "os/logfile.h"
#include "support/files.h"
#include "support/refusedlocks.h"
#include "support/testmain.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <functional>
#include <optional>

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QByteArray Users = "the user's own words\n";
constexpr mode_t UsersMode = 0644;
/// Far less than a wait at a pipe would take, which has no end.
constexpr qint64 PromptMs = 2000;

/// Puts something in the place of the log at \a path, beside the user's file at \a users.
using Placing = std::function<bool(const QString &path, const QString &users)>;

mode_t modeOf(const QString &path)
{
    struct stat info;
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

} // namespace

Q_DECLARE_METATYPE(Placing)
Q_DECLARE_METATYPE(os::OwnFileOpening)

class TestLogFile : public QObject
{
    Q_OBJECT

private slots:
    // Whichever way a file of the program's own is opened, a log, a file that another program reads or a download's
    // partial file.
    void whatIsNotALogIsLeftAsItIs_data()
    {
        QTest::addColumn<Placing>("place");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<os::OwnFileOpening>("how");
        const QList<QPair<const char *, os::OwnFileOpening>> openings{
            {"log", os::OwnFileOpening::Append},
            {"existing", os::OwnFileOpening::AppendToExisting},
            {"emptied", os::OwnFileOpening::Truncate}};
        for (const auto &[name, how] : openings) {
            QTest::addRow("%s, a link to a file of the user's", name)
                << Placing([](const QString &path, const QString &users) { return QFile::link(users, path); })
                << "a link is in its place" << how;
            QTest::addRow("%s, a link to nothing", name)
                << Placing([](const QString &path, const QString &users) { return QFile::link(users + ".gone", path); })
                << "a link is in its place" << how;
            QTest::addRow("%s, a pipe", name) << Placing([](const QString &path, const QString &) {
                return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
            }) << "a pipe is in its place" << how;
            QTest::addRow("%s, a folder", name)
                << Placing([](const QString &path, const QString &) { return QDir().mkdir(path); })
                << "a folder is in its place" << how;
            QTest::addRow("%s, a second name of a file of the user's", name)
                << Placing([](const QString &path, const QString &users) {
                       return ::link(QFile::encodeName(users).constData(), QFile::encodeName(path).constData()) == 0;
                   })
                << "the file has other names too, and may be the user's" << how;
        }
    }

    void whatIsNotALogIsLeftAsItIs()
    {
        QFETCH(Placing, place);
        QFETCH(QString, refusal);
        QFETCH(os::OwnFileOpening, how);
        QTemporaryDir folder;
        const QString users = folder.filePath("essay.txt");
        test::writeFile(users, Users);
        QVERIFY(::chmod(QFile::encodeName(users).constData(), UsersMode) == 0);
        const QString path = folder.filePath("program.log");
        QVERIFY(place(path, users));

        QFile file;
        QString why;
        QElapsedTimer timer;
        timer.start();
        QVERIFY(how == os::OwnFileOpening::Append ? !os::openLogFile(file, path, &why)
                                                  : !os::openOwnFile(file, path, how, &why));
        QVERIFY(timer.elapsed() < PromptMs);
        QCOMPARE(why, refusal);
        QVERIFY(!file.isOpen());
        QCOMPARE(test::readFile(users), Users);
        QCOMPARE(modeOf(users), UsersMode);
        QVERIFY(!QFileInfo::exists(users + ".gone"));
    }

    void aLogIsAppendedAndANewOneIsTheUsersAlone()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath("program.log");
        for (const QByteArray &line : {QByteArray("one\n"), QByteArray("two\n")}) {
            QFile file;
            QVERIFY(os::openLogFile(file, path));
            QCOMPARE(file.write(line), line.size());
        }
        QCOMPARE(test::readFile(path), "one\ntwo\n");
        QCOMPARE(modeOf(path), mode_t(0600));
    }

    // A file that another program makes to hear from this one is not made here; a partial file is emptied.
    void aFileIsMadeOrEmptiedAsItsOpeningSays()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath("heard.events");
        QFile file;
        QString why = "unset";
        QVERIFY(!os::openOwnFile(file, path, os::OwnFileOpening::AppendToExisting, &why));
        QCOMPARE(why, QString());
        QVERIFY(!QFileInfo::exists(path));

        test::writeFile(path, "one\n");
        QVERIFY(os::openOwnFile(file, path, os::OwnFileOpening::AppendToExisting));
        QCOMPARE(file.write("two\n"), 4);
        file.close();
        QCOMPARE(test::readFile(path), "one\ntwo\n");

        QVERIFY(os::openOwnFile(file, path, os::OwnFileOpening::Truncate));
        QCOMPARE(file.write("new\n"), 4);
        file.close();
        QCOMPARE(test::readFile(path), "new\n");
    }

    // A file to fill is one writer's while it holds it open: another is told that it is held and neither empties nor
    // writes it; once it is let go of, however its writer ended, the next takes it over emptied. Where the file system
    // keeps no locks, the file is taken as a truncating opening takes it, rather than refused.
    void aFileToFillIsOneWritersAtATime_data()
    {
        QTest::addColumn<bool>("locksKept");
        QTest::newRow("locks kept") << true;
        QTest::newRow("no locks kept") << false;
    }

    void aFileToFillIsOneWritersAtATime()
    {
        QFETCH(bool, locksKept);
        QTemporaryDir folder;
        const QString path = folder.filePath("picture.png.part");
        test::writeFile(path, "left by a writer that ended\n");
        std::optional<test::RefusedLocks> refused;
        if (!locksKept)
            refused.emplace(folder.path());

        QFile first;
        bool held = true;
        QString why = "unset";
        QVERIFY2(os::openFileToFill(first, path, &held, &why), qPrintable(why));
        QVERIFY(!held);
        QCOMPARE(test::readFile(path), QByteArray());
        QCOMPARE(first.write("first\n"), 6);

        QFile second;
        const bool taken = os::openFileToFill(second, path, &held, &why);
        QCOMPARE(taken, !locksKept);
        QCOMPARE(held, locksKept);
        if (locksKept)
            QCOMPARE(test::readFile(path), "first\n");
        second.close();
        first.close();

        QFile next;
        QVERIFY2(os::openFileToFill(next, path, &held, &why), qPrintable(why));
        QVERIFY(!held);
        QCOMPARE(test::readFile(path), QByteArray());
    }
    // A partial file goes once its writer has ended, whatever file it was filled for; one that a writer holds stays,
    // and so does every one where the file system keeps no locks. What is no partial file of the program's own stays
    // too, and a pipe holds nothing up.
    void onlyAbandonedPartialFilesGo_data()
    {
        QTest::addColumn<bool>("locksKept");
        QTest::newRow("locks kept") << true;
        QTest::newRow("no locks kept") << false;
    }

    void onlyAbandonedPartialFilesGo()
    {
        QFETCH(bool, locksKept);
        QTemporaryDir folder;
        QTemporaryDir users;
        const auto at = [&folder](const char *name) { return folder.filePath(QString::fromLatin1(name)); };
        const QString essay = users.filePath("essay.part");
        test::writeFile(essay, Users);
        test::writeFile(at("ardo-12.0.zpkg.part"), "left by a killed download");
        test::writeFile(at("ardo-12.1.zpkg.4711-1.part"), "left by a killed download beside another's");
        test::writeFile(at("ardo-12.1.zpkg"), "a whole package");
        QVERIFY(QFile::link(essay, at("link.part")));
        QVERIFY(::mkfifo(QFile::encodeName(at("pipe.part")).constData(), 0600) == 0);
        QVERIFY(::link(QFile::encodeName(essay).constData(), QFile::encodeName(at("second.part")).constData()) == 0);
        QVERIFY(QDir().mkdir(at("folder.part")));
        QFile filling;
        bool held = false;
        QVERIFY(os::openFileToFill(filling, at("ardo-12.2.zpkg.part"), &held));
        QCOMPARE(filling.write("being filled"), 12);
        std::optional<test::RefusedLocks> refused;
        if (!locksKept)
            refused.emplace(folder.path());

        QElapsedTimer timer;
        timer.start();
        os::removeAbandonedPartialFiles(folder.path());
        QVERIFY(timer.elapsed() < PromptMs);
        QStringList left{"ardo-12.1.zpkg", "ardo-12.2.zpkg.part", "folder.part",
                         "link.part",      "pipe.part",           "second.part"};
        if (!locksKept)
            left << "ardo-12.0.zpkg.part"
                 << "ardo-12.1.zpkg.4711-1.part";
        left.sort();
        QCOMPARE(QDir(folder.path())
                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name),
                 left);
        QCOMPARE(test::readFile(essay), Users);
        QCOMPARE(test::readFile(at("ardo-12.2.zpkg.part")), "being filled");
    }

    // A writer's own file beside another's is named by the other's name, the writer's process and a count; nothing
    // else of that shape is taken for one, so a cleaning removes no file of the user's.
    void aWritersOwnFileIsToldByItsName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("own");
        QTest::newRow("own") << "registry.json.4711-2.new" << true;
        QTest::newRow("one digit each") << "registry.json.1-1.new" << true;
        QTest::newRow("the old fixed name") << "registry.json.new" << false;
        QTest::newRow("no count") << "registry.json.4711-.new" << false;
        QTest::newRow("no process") << "registry.json.-2.new" << false;
        QTest::newRow("letters") << "registry.json.47a1-2.new" << false;
        QTest::newRow("two dashes") << "registry.json.47-1-2.new" << false;
        QTest::newRow("another file's") << "registry.jsonx.4711-2.new" << false;
        QTest::newRow("another kind") << "registry.json.4711-2.part" << false;
        QTest::newRow("shorter than any") << "registry.json..new" << false;
    }

    void aWritersOwnFileIsToldByItsName()
    {
        QFETCH(QString, name);
        QFETCH(bool, own);
        QCOMPARE(os::isWritersOwnName(name, "registry.json", ".new"), own);
    }
};

DROV_TEST_MAIN(TestLogFile)
#include "tst_logfile.moc"
