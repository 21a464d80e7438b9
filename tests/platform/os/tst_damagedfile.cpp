#include "os/damagedfile.h"
#include "support/files.h"
#include "support/testmain.h"

#include <QDir>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <cstdio>

class TestDamagedFile : public QObject
{
    Q_OBJECT

private slots:
    void aDamagedFileIsKeptWholeBesideItsPlace()
    {
        const QTemporaryDir folder;
        const QString path = folder.filePath("store.json");
        // Two in one millisecond must not share a name, or the second would replace the first.
        const QByteArray contents[] = {"{\"first\": tr", "[1, 2, 3]"};
        QStringList kept;
        for (const QByteArray &content : contents) {
            test::writeFile(path, content);
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^The store file .*store.json is damaged \\(cut "
                                                                  "short\\); keeping it as .*store.json.damaged-"));
            const os::DamagedFile damaged =
                os::setAsideDamaged(path, "the store file", "cut short", os::identityOf(path));
            QVERIFY(damaged.notice.contains(damaged.keptAs));
            QCOMPARE(test::readFile(damaged.keptAs), content);
            kept << damaged.keptAs;
        }
        QVERIFY(kept[0] != kept[1]);
        QVERIFY(!QFile::exists(path));
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files).size(), 2);
    }

    void aFileThatReplacedTheDamagedOneStays()
    {
        const QTemporaryDir folder;
        const QString path = folder.filePath("store.json");
        test::writeFile(path, "{ damaged");
        const os::FileIdentity readAs = os::identityOf(path);
        // Another process sets it aside and writes a sound one, as a rename does.
        QVERIFY(QFile::rename(path, path + ".elsewhere"));
        test::writeFile(path + ".new", "{}");
        QVERIFY(QFile::rename(path + ".new", path));

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("has been replaced since"));
        const os::DamagedFile damaged = os::setAsideDamaged(path, "the store file", "cut short", readAs);
        QVERIFY(damaged.keptAs.isEmpty());
        QCOMPARE(test::readFile(path), "{}");
    }

    // The shell tells the user of each file set aside, also of those set aside before it listened.
    void aListenerHearsOfEveryFileSetAside()
    {
        const QTemporaryDir folder;
        const QString first = folder.filePath("first.json");
        const QString second = folder.filePath("second.json");
        test::writeFile(first, "{");
        test::writeFile(second, "[");
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("first.json is damaged"));
        const QString firstKept = os::setAsideDamaged(first, "the first file", "cut short").keptAs;
        QStringList heard;
        os::setDamagedFileListener([&](const os::DamagedFile &file) {
            heard << file.what + ": "
                         + (file.keptAs.isEmpty() ? file.path + " (" + file.unreadable + ")" : file.keptAs);
        });
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("second.json is damaged"));
        const QString secondKept = os::setAsideDamaged(second, "the second file", "cut short").keptAs;
        // One that stays where it is is no news for the user.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("stays where it is"));
        os::setAsideDamaged(folder.filePath("missing.json"), "a missing file", "cut short");
        QVERIFY(heard.contains("the first file: " + firstKept));
        QVERIFY(heard.contains("the second file: " + secondKept));
        QVERIFY(heard.filter("a missing file").isEmpty());
        // One that cannot be read at all stays where it is, and the user hears why.
        os::announceUnreadable(folder.filePath("closed.json"), "the closed file", "Permission denied");
        QVERIFY(heard.contains("the closed file: " + folder.filePath("closed.json") + " (Permission denied)"));

        os::setDamagedFileListener({});
        const int count = heard.size();
        test::writeFile(first, "{");
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("first.json is damaged"));
        QVERIFY(!os::setAsideDamaged(first, "the first file", "cut short").keptAs.isEmpty());
        QCOMPARE(heard.size(), count);
    }

    void aFileThatCannotBeMovedIsNamed()
    {
        const QTemporaryDir folder;
        const QString path = folder.filePath("missing.json");
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("missing.json is damaged \\(cut short\\) and stays "
                                                              "where it is: No such file"));
        QVERIFY(os::setAsideDamaged(path, "the store file", "cut short").keptAs.isEmpty());
    }

    // A link in a damaged file's place is neither moved nor replaced, and the file that it leads to stays whole; the
    // log and the listener name it once, however often it is met.
    void aDamagedFileBehindALinkStaysWithItsLink()
    {
        const QTemporaryDir folder;
        const QString path = folder.filePath("store.json");
        const QString elsewhere = folder.filePath("elsewhere/store.json");
        QVERIFY(QDir().mkpath(QFileInfo(elsewhere).path()));
        test::writeFile(elsewhere, "{ damaged");
        QVERIFY(QFile::link(elsewhere, path));

        static QStringList warnings;
        warnings.clear();
        const QtMessageHandler previous =
            qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
                if (type == QtWarningMsg)
                    warnings << message;
            });
        const auto restore = qScopeGuard([previous] { qInstallMessageHandler(previous); });
        QStringList heard;
        os::setDamagedFileListener([&](const os::DamagedFile &file) {
            if (file.path == path && file.keptAs.isEmpty())
                heard << file.what + ": " + file.unreadable;
        });
        const auto stopListening = qScopeGuard([] { os::setDamagedFileListener({}); });
        for (int look = 0; look < 3; ++look)
            QVERIFY(os::setAsideDamaged(path, "the store file", "cut short", os::identityOf(path)).keptAs.isEmpty());
        QCOMPARE(warnings, QStringList{QString("The store file %1 is damaged (cut short) and stays where it is: it is "
                                               "a link to %2, which is left for you to mend")
                                           .arg(path, elsewhere)});
        QCOMPARE(heard,
                 QStringList{QString("the store file: cut short; it is a link to %1, which is left for you to mend")
                                 .arg(elsewhere)});
        QCOMPARE(QFileInfo(path).symLinkTarget(), elsewhere);
        QCOMPARE(test::readFile(elsewhere), "{ damaged");
        QCOMPARE(QDir(folder.path()).entryList({"*.damaged-*"}), QStringList());
    }

    // Kept in its place, a damaged file gets a copy of its own: a link beside it that bears a copy's name and leads to
    // it is none, since the file that the writer puts in its place would be what the link shows.
    void aLinkToTheDamagedFileIsNoCopyOfIt()
    {
        const QTemporaryDir folder;
        const QString path = folder.filePath("store.json");
        test::writeFile(path, "{ damaged");
        QVERIFY(QFile::link(path, path + ".damaged-20260101-000000000"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("keeping it as .*store.json.damaged-"));
        const os::DamagedFile kept =
            os::setAsideDamaged(path, "the store file", "cut short", os::identityOf(path), os::SetAside::KeepInPlace);
        QVERIFY(!kept.keptAs.isEmpty());
        QVERIFY(!QFileInfo(kept.keptAs).isSymLink());
        // The writer replaces the file in one step.
        test::writeFile(path + ".new", "{}");
        QVERIFY(::rename(QFile::encodeName(path + ".new").constData(), QFile::encodeName(path).constData()) == 0);
        QCOMPARE(test::readFile(kept.keptAs), "{ damaged");
    }
};

DROV_TEST_MAIN(TestDamagedFile)
#include "tst_damagedfile.moc"
