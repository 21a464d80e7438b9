/*
 * Moves small trees of files with the backup migration service and compares the whole tree
 * afterwards with the expected one, so a lost, overwritten or left-over file shows as a
 * difference. Most cases plant files by relative path under a temporary root, migrate sources from
 * there into "new" and read everything back. The service is a single shared instance, so each move
 * gets a context of its own and a connection to its signals must not outlive its test.
 */
#include "dozovov/services/backupmigrationservice.h"
#include "support/files.h"
#include "support/inplace.h"
#include "support/testmain.h"
#include "zrt/dirs.h"

using namespace ZBackupMigration;
using Tree = QMap<QString, QByteArray>;

class TestBackupMigration : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each data row too; replacing the old directory object deletes its folder, so no
    // row sees another's files.
    void init() { m_root = std::make_unique<QTemporaryDir>(); }

    void nothingIsOverwrittenOrLost_data()
    {
        QTest::addColumn<QStringList>("sources");
        QTest::addColumn<Tree>("before");
        QTest::addColumn<Tree>("after");
        // "2" from two is already in new under the same name with the same content, so no second
        // copy appears. "1" differs, so it gets a free name, with the number put before the first
        // dot: a (2).x.y.
        QTest::newRow("taken names") << QStringList{"one", "two"}
                                     << Tree{{"one/a.x.y", "1"}, {"two/a.x.y", "2"}, {"new/a.x.y", "2"}}
                                     << Tree{{"new/a (2).x.y", "1"}, {"new/a.x.y", "2"}};
        // The source is the root, which contains new itself. The file b must stay where it is and
        // not be moved to new/new/b.
        QTest::newRow("target inside a source")
            << QStringList{"."} << Tree{{"a", "1"}, {"new/b", "2"}} << Tree{{"new/a", "1"}, {"new/b", "2"}};
        QTest::newRow("source inside the target")
            << QStringList{"new/old"} << Tree{{"new/old/a", "1"}} << Tree{{"new/a", "1"}};
        // The file lies under both sources but is moved once, and keeps its place relative to the
        // outer one: new/sub/.a, not new/.a.
        QTest::newRow("nested sources") << QStringList{"one", "one/sub"} << Tree{{"one/sub/.a", "1"}}
                                        << Tree{{"new/sub/.a", "1"}};
        QTest::newRow("link to the target") << QStringList{"link"} << Tree{{"new/a", "1"}} << Tree{{"new/a", "1"}};
        // A file of this name in the folder given as recordFolder is not a backup and stays
        // behind.
        QTest::newRow("recovery record") << QStringList{"one"} << Tree{{"one/rcvr_ardo.ini", "1"}}
                                         << Tree{{"one/rcvr_ardo.ini", "1"}};
    }

    void nothingIsOverwrittenOrLost()
    {
        QFETCH(QStringList, sources);
        QFETCH(Tree, before);
        plant(before);
        // Made for each row, even where new does not exist yet. It never shows in tree(), which
        // lists files and does not follow links to folders.
        QVERIFY(QFile::link(path("new"), path("link")));
        QCOMPARE(migrate(sources), BackupTransactionResult::Succeeded);
        QTEST(tree(), "after");
    }

    void copyKeepsTimeAndPermissions()
    {
        plant({{"one/a", "1"}});
        const QDateTime time(QDate(2020, 1, 2), QTime(3, 4, 5));
        QFile original(path("one/a"));
        // The time can be set only while the file is open, so opening comes first in the
        // condition.
        QVERIFY(original.open(QIODevice::ReadOnly) && original.setFileTime(time, QFile::FileModificationTime));
        QVERIFY(original.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
        QCOMPARE(migrate({"one"}), BackupTransactionResult::Succeeded);
        QCOMPARE(QFileInfo(path("new/a")).lastModified(), time);
        QVERIFY(!QFileInfo(path("new/a")).permission(QFile::ReadOther));
    }

    void unfinishedMoveIsTakenBack()
    {
        // two/blocked is a folder while new/blocked is a file, so b has nowhere to go and the move
        // fails there.
        const Tree before{{"one/sub/a", "1"}, {"two/blocked/b", "2"}, {"new/blocked", "3"}};
        plant(before);
        const QSignalSpy progress(service(), &BackupMigrationService::progressChanged);
        QCOMPARE(migrate({"one", "two"}), BackupTransactionResult::Failed);
        // One report means that one/sub/a had already been moved when the failure came; the
        // comparison after it therefore proves that the file was brought back.
        QCOMPARE(progress.size(), 1);
        QCOMPARE(tree(), before);

        // Ends the connection when the test returns; otherwise the shared service would go on
        // cancelling the moves of later tests.
        QObject context;
        connect(service(), &BackupMigrationService::progressChanged, &context,
                [] { service()->requestCancelTransaction(); });
        // Giving two/blocked as the source puts b straight into new, without the clash, so the
        // cancelling alone can stop this move, after its first file.
        QCOMPARE(migrate({"one", "two/blocked"}), BackupTransactionResult::Cancelled);
        QCOMPARE(tree(), before);
        // tree() lists files only, so an empty folder left behind has to be looked for by itself.
        QVERIFY(!QFile::exists(path("new/sub")));
    }

    // The backups are moved only into folders of their own: a link in the place of one in the suite's folder of
    // backups, which may lead to a folder of the user's, stays, nothing is copied where it leads, and the move is taken
    // back whole.
    void linkInAFoldersPlaceIsLeftAsItIs()
    {
        const test::UsersThings users(path("home"));
        const QString target = zrt::dirs::backup();
        QVERIFY(test::putInPlace(target + "/sub", test::InPlace::LinkToUsersFolder, users));
        // The suite's backup folder lies outside m_root and is not renewed by init, so the link
        // has to be removed on every way out, a failed check included.
        const auto removeLink = qScopeGuard([&target] { QFile::remove(target + "/sub"); });
        const Tree before{{"one/a", "1"}, {"one/sub/b", "2"}};
        plant(before);

        MigrationContext context = service()->defaultShellMigrationContext();
        context.recordFolder = path("one");
        context.concerns = [](const QFileInfo &) { return true; };
        QCOMPARE(service()->executeBackupTransaction({{path("one")}, target}, context).status,
                 BackupTransactionResult::Failed);
        QVERIFY2(users.unchanged(), qPrintable(users.state()));
        QVERIFY(QFileInfo(target + "/sub").isSymLink());
        QVERIFY(!QFileInfo::exists(target + "/a"));
        QCOMPARE(test::readFile(path("one/a")), "1");
        QCOMPARE(test::readFile(path("one/sub/b")), "2");
    }

private:
    static BackupMigrationService *service() { return BackupMigrationService::instance(); }
    QString path(const QString &name) const { return m_root->filePath(name); }

    void plant(const Tree &files) const
    {
        for (auto file = files.begin(); file != files.end(); ++file)
            test::writeFile(path(file.key()), *file);
    }

    // Hidden files are included, as the nested case needs; keys are relative to the root, so they
    // compare directly with the planted names.
    Tree tree() const
    {
        Tree found;
        for (QDirIterator files(m_root->path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
             files.hasNext();) {
            const QString file = files.next();
            found.insert(QDir(m_root->path()).relativeFilePath(file), test::readFile(file));
        }
        return found;
    }

    // The sources are taken by value and made absolute in place. The record folder is "one" for
    // each move, even when it is no source, and concerns accepts every file, so no filter hides
    // what the service does.
    BackupTransactionResult::Status migrate(QStringList sources) const
    {
        for (QString &source : sources)
            source = path(source);
        MigrationContext context = service()->defaultShellMigrationContext();
        context.recordFolder = path("one");
        context.concerns = [](const QFileInfo &) { return true; };
        return service()->executeBackupTransaction({sources, path("new")}, context).status;
    }

    std::unique_ptr<QTemporaryDir> m_root;
};

DROV_TEST_MAIN(TestBackupMigration)
#include "tst_backupmigration.moc"
