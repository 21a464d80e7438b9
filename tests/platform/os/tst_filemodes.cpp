#include "os/filemodes.h"
#include "os/paths.h"
#include "os/process.h"
#include "support/files.h"
#include "support/testmain.h"

#include <QSaveFile>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

constexpr mode_t UsersUmask = S_IWGRP | S_IWOTH;

mode_t modeOf(const QString &path)
{
    struct stat info;
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & ACCESSPERMS : 0;
}

QString earlierFolder()
{
    return os::dataDir() + "/earlier/inner";
}

// A file outside the suite's folders that a link inside them names.
QString linkedFile(const QTemporaryDir &home)
{
    return home.filePath("linked.txt");
}

QString linkedFolder(const QTemporaryDir &home)
{
    return home.filePath("linked");
}

} // namespace

// A program of the suite started under the user's umask.
class TestFileModes : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;

private slots:
    void initTestCase()
    {
        ::umask(UsersUmask);
        // As an earlier version left them.
        QVERIFY(QDir().mkpath(earlierFolder()));
        test::writeFile(earlierFolder() + "/state.json", "{}");
        test::writeFile(linkedFile(m_home), "theirs");
        QVERIFY(QFile::link(linkedFile(m_home), earlierFolder() + "/link"));
        QCOMPARE(modeOf(os::dataDir()), mode_t(0755));
        // A top folder that is a link, to a folder of the user's that is open to others.
        QVERIFY(QDir().mkpath(linkedFolder(m_home)));
        test::writeFile(linkedFolder(m_home) + "/notes.txt", "theirs");
        QVERIFY(QDir().mkpath(QFileInfo(os::configDir()).path()));
        QVERIFY(QFile::link(linkedFolder(m_home), os::configDir()));
        os::keepCreatedFilesPrivate();
    }

    void whatAnEarlierVersionLeftOpenIsClosed()
    {
        for (const QString &folder : {os::dataDir(), os::dataDir() + "/earlier", earlierFolder()})
            QCOMPARE(modeOf(folder), mode_t(S_IRWXU));
        QCOMPARE(modeOf(earlierFolder() + "/state.json"), mode_t(S_IRUSR | S_IWUSR));
        QCOMPARE(modeOf(linkedFile(m_home)), mode_t(0644));
        QCOMPARE(modeOf(linkedFolder(m_home)), mode_t(0755));
        QCOMPARE(modeOf(linkedFolder(m_home) + "/notes.txt"), mode_t(0644));
    }

    void whatTheProgramCreatesIsPrivate()
    {
        QCOMPARE(os::userUmask(), quint32(UsersUmask));
        const QString path = m_home.filePath("created");
        test::writeFile(path, "state");
        QVERIFY(QDir().mkdir(m_home.filePath("folder")));
        QCOMPARE(modeOf(path), mode_t(S_IRUSR | S_IWUSR));
        QCOMPARE(modeOf(m_home.filePath("folder")), mode_t(S_IRWXU));
    }

    void aFileThatTheUserPlacesHasTheUsersMode_data()
    {
        QTest::addColumn<bool>("inSuiteFolder");
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        QTest::newRow("new") << false << 0 << 0644;
        QTest::newRow("replacing one") << false << 0640 << 0640;
        QTest::newRow("in the suite's folder") << true << 0 << 0600;
    }

    void aFileThatTheUserPlacesHasTheUsersMode()
    {
        QFETCH(bool, inSuiteFolder);
        QFETCH(int, before);
        QFETCH(int, after);
        const QString folder = inSuiteFolder ? os::cacheDir() : m_home.path();
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + "/" + QTest::currentDataTag() + ".docx";
        if (before) {
            test::writeFile(path, "old");
            QCOMPARE(::chmod(QFile::encodeName(path), mode_t(before)), 0);
        }
        QSaveFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        os::giveUserMode(file, path);
        file.write("new");
        QVERIFY(file.commit());
        QCOMPARE(modeOf(path), mode_t(after));
    }

    void aFolderOfTheUsersHasTheUsersMode()
    {
        QVERIFY(os::makeUserPath(m_home.filePath("placed/below")));
        QCOMPARE(modeOf(m_home.filePath("placed")), mode_t(0755));
        QCOMPARE(modeOf(m_home.filePath("placed/below")), mode_t(0755));
        QVERIFY(os::makeUserPath(os::dataDir() + "/made/below"));
        QCOMPARE(modeOf(os::dataDir() + "/made"), mode_t(S_IRWXU));
    }

    // The suite's programs remember it as the user's, and others create their files with it.
    void aStartedProgramHasTheUsersUmask()
    {
        const auto child = os::Process::start("sh", {"-c", "umask > umask.txt"}, {m_home.path(), std::nullopt});
        QVERIFY(child);
        QTRY_VERIFY(!child->isRunning());
        QCOMPARE(test::readFile(m_home.filePath("umask.txt")).trimmed(), "0022");
        QCOMPARE(modeOf(m_home.filePath("umask.txt")), mode_t(0644));
    }
};

DROV_TEST_MAIN(TestFileModes)
#include "tst_filemodes.moc"
