/*
 * Checks the runtime's file-related helpers through their public calls: home-relative paths,
 * lookup of localised files, backup file names and the record that leads from a backup to its
 * document, the backup switch and the exit guard. Backup names are tested in both directions, by
 * encoding and decoding again and by a table of hand-built names. Tests of files on disk work in
 * temporary folders or in the folder the runtime reports for language files, while the language
 * and backup tests set up their case through ZCommonSettings.
 */
#include "support/filerights.h"
#include "support/files.h"
#include "support/inplace.h"
#include "support/testmain.h"
#include "zrt/dirs.h"
#include "zrt/i18n.h"
#include "zrt/settings.h"
#include "zrt/zatexit.h"
#include "zrt/zbackupcenterhelper.h"

using namespace zrt;

// Qt Test runs the private slots as tests, and a slot whose name ends in _data only fills the rows
// for the slot it is named after. Settings written by one test are not put back, so a test that
// depends on a key must set it itself.
class RuntimeFilesTest : public QObject
{
    Q_OBJECT

private slots:
    void homeRelativeFormIsReversible()
    {
        const QString home = QDir::homePath();
        QCOMPARE(path::toNSHomePath(home + "/Docs/A.docx"), "~/Docs/A.docx");
        // Only the round trip is checked here. home + "2/a" begins with the home path's text but
        // lies beside it, so a bare prefix match would go wrong. A tilde inside a path or without
        // a slash after it must come back untouched, as must an empty path.
        for (const QString &path : {home, home + "/a", home + "2/a", QString("/srv/~/a"), QString("~a"), QString()})
            QCOMPARE(path::fromNSHomePath(path::toNSHomePath(path)), path);
    }

    void localisedFilesFallBack()
    {
        ZCommonSettings().setValue("languages", "de_DE");
        const QString mui = dirs::onlineLanguageMui();
        // Each file covers one case: both.txt exists for the language and as default, neutral.txt
        // only as default, and other.txt only for a language that is not set.
        for (const char *file : {"/de_DE/both.txt", "/default/both.txt", "/default/neutral.txt", "/ja_JP/other.txt"})
            test::writeFile(mui + file, "x");

        // The setting holds de_DE with an underscore; the hyphen comes from the requested format.
        QCOMPARE(i18n::language(i18n::HyphenFormat), "de-DE");
        QCOMPARE(i18n::getFilePath("both.txt"), mui + "/de_DE/both.txt");
        QCOMPARE(i18n::getFilePath("neutral.txt"), mui + "/default/neutral.txt");
        // The single lookup stops at the default folder and gives an empty path, whereas
        // getAllMuiFilePaths also finds the file under ja_JP.
        QVERIFY(i18n::getFilePath("other.txt").isEmpty());
        QCOMPARE(i18n::getAllMuiFilePaths("other.txt"), QStringList{mui + "/ja_JP/other.txt"});
        // The order counts in this comparison. en_US comes first although this test writes no
        // folder for it, and the default folder is not listed as a language.
        QCOMPARE(i18n::installedLanguages(), (QStringList{"en_US", "de_DE", "ja_JP"}));
    }

    void backupNamesRoundTrip()
    {
        // A leap day with a one-digit minute and second, so that lost zero padding or a wrong date
        // would show.
        const QDateTime time(QDate(2024, 2, 29), QTime(13, 5, 9));
        const QString name = ZBackupCenterHelper::encodeBackupFileName("/a/report.v2.docx", time);
        ZBackupCenterHelper::BKFileInfo_tag info;
        QVERIFY(ZBackupCenterHelper::decodeBackupFileName("/backup/" + name, info));
        QCOMPARE(info.baseName, "report.v2");
        QCOMPARE(info.suffix, "docx");
        QCOMPARE(info.backupTime, time);
        // Base name, suffix and time are equal, so the names can differ only through the
        // document's folder, whose letter case counts.
        QVERIFY(name != ZBackupCenterHelper::encodeBackupFileName("/A/report.v2.docx", time));
        // A time before the suffix is not enough: the 32-digit id is missing.
        QVERIFY(!ZBackupCenterHelper::isBackupFileName("/a/report.20240229130509.docx"));
        // A name without its time would be no backup's: none is made.
        QVERIFY(ZBackupCenterHelper::encodeBackupFileName("/a/report.docx", QDateTime()).isEmpty());
    }

    // Names have the form base.id.time, with an optional suffix after a further dot. The id has 32
    // hexadecimal digits and the time has 14 digits, or 17 with milliseconds.
    void backupNamesAreReadInTheirFormsOnly_data()
    {
        const QString id = "0123456789ABCDEF0123456789ABCDEF";
        const QString time = "20240229130509";
        const QDateTime second(QDate(2024, 2, 29), QTime(13, 5, 9));
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("backup");
        QTest::addColumn<QString>("baseName");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("documentId");
        QTest::addColumn<QDateTime>("backupTime");
        QTest::newRow("no suffix") << "notes." + id + "." + time << true << "notes"
                                   << "" << id << second;
        QTest::newRow("dots in the name") << "a.b.c." + id + "." + time + ".docx" << true << "a.b.c"
                                          << "docx" << id << second;
        QTest::newRow("an empty name") << "." + id + "." + time + ".docx" << true << ""
                                       << "docx" << id << second;
        // Both last fields could be read as a time; the field right after the id is the time, and
        // the last one is the suffix.
        QTest::newRow("a suffix that looks like a time")
            << "x." + id + "." + time + "." + time << true << "x" << time << id << second;
        // As the suite's other versions name their backups.
        QTest::newRow("an id in small letters") << "x." + id.toLower() + "." + time + ".docx" << true << "x"
                                                << "docx" << id.toLower() << second;
        // The three further digits are milliseconds: 042 gives 13:05:09 plus 42 ms.
        QTest::newRow("a time to the millisecond") << "x." + id + "." + time + "042.docx" << true << "x"
                                                   << "docx" << id << second.addMSecs(42);
        QTest::newRow("a time to the millisecond, no suffix") << "x." + id + "." + time + "042" << true << "x"
                                                              << "" << id << second.addMSecs(42);
        QTest::newRow("no time") << "x." + id + "..docx" << false << ""
                                 << ""
                                 << "" << QDateTime();
        QTest::newRow("an id too long") << "x.A" + id + "." + time + ".docx" << false << ""
                                        << ""
                                        << "" << QDateTime();
        // The length is right at 32, but the hyphen is no hexadecimal digit.
        QTest::newRow("an id of other signs") << "x." + id.left(31) + "-." + time + ".docx" << false << ""
                                              << ""
                                              << "" << QDateTime();
        QTest::newRow("a time too short") << "x." + id + "." + time.left(13) + ".docx" << false << ""
                                          << ""
                                          << "" << QDateTime();
        // 16 digits lie between the two accepted lengths, 14 and 17.
        QTest::newRow("a time between the forms") << "x." + id + "." + time + "04.docx" << false << ""
                                                  << ""
                                                  << "" << QDateTime();
        // The digit count fits, but month 13 and day 99 make no valid date.
        QTest::newRow("a time that is none") << "x." + id + ".20241399000000.docx" << false << ""
                                             << ""
                                             << "" << QDateTime();
        // A closing dot with nothing after it is refused, unlike a name that ends with its time.
        QTest::newRow("an empty suffix") << "x." + id + "." + time + "." << false << ""
                                         << ""
                                         << "" << QDateTime();
        QTest::newRow("two suffixes") << "x." + id + "." + time + ".tar.gz" << false << ""
                                      << ""
                                      << "" << QDateTime();
        QTest::newRow("too short for an id") << "x.docx" << false << ""
                                             << ""
                                             << "" << QDateTime();
    }

    void backupNamesAreReadInTheirFormsOnly()
    {
        QFETCH(QString, name);
        QFETCH(bool, backup);
        QFETCH(QString, baseName);
        QFETCH(QString, suffix);
        QFETCH(QString, documentId);
        QFETCH(QDateTime, backupTime);
        ZBackupCenterHelper::BKFileInfo_tag info;
        QCOMPARE(ZBackupCenterHelper::decodeBackupFileName("/backup/" + name, info), backup);
        // Refused names have only placeholders in the other columns, so nothing further is
        // compared.
        if (!backup)
            return;
        QCOMPARE(info.folder, "/backup");
        QCOMPARE(info.baseName, baseName);
        QCOMPARE(info.suffix, suffix);
        QCOMPARE(info.documentId, documentId);
        QCOMPARE(info.backupTime, backupTime);
    }

    void backupLeadsBackToItsDocument()
    {
        const QTemporaryDir folder;
        // The umlaut checks that a path beyond ASCII survives being written to the record and read
        // back. Neither the document nor the backup is created; the calls need only their paths.
        const QString document = QDir::homePath() + "/Bücher/a.pdf";
        const QString backup =
            folder.filePath(ZBackupCenterHelper::encodeBackupFileName(document, QDateTime::currentDateTime()));
        QVERIFY(ZBackupCenterHelper::getPdfOriginalFilePath(backup).isEmpty());
        QVERIFY(ZBackupCenterHelper::recordOriginalFilePath(backup, document));
        QCOMPARE(ZBackupCenterHelper::getPdfOriginalFilePath(backup), document);
    }

    // The record of a backup's document is the backup's own: only a file in its place is replaced, and what else is
    // there stays, and is neither followed nor removed, and the user hears once why the record is not kept.
    void whatIsNotTheBackupsRecordStays_data() { test::inPlaceRows(); }

    void whatIsNotTheBackupsRecordStays()
    {
        QFETCH(test::InPlace, inPlace);
        const QTemporaryDir folder;
        const test::UsersThings users(folder.filePath("home"));
        const QString document = QDir::homePath() + "/a.pdf";
        const QString backup =
            folder.filePath(ZBackupCenterHelper::encodeBackupFileName(document, QDateTime::currentDateTime()));
        ZBackupCenterHelper::BKFileInfo_tag info;
        QVERIFY(ZBackupCenterHelper::decodeBackupFileName(backup, info));
        // The record is a hidden file beside the backup, named after the document id, so the id is
        // first decoded from the backup's name.
        const QString record = folder.filePath("." + info.documentId + ".origin");
        QVERIFY(test::putInPlace(record, inPlace, users));
        test::NoticesOfFile notices(record);
        const test::FileModesHeld modes;
        // Only this row depends on the file's mode being enforced; the other rows run either way.
        if (inPlace == test::InPlace::ClosedFile && !modes.holds())
            QSKIP("root passes by the file's mode here");

        // A record that its mode closes to writing stays closed, for root as for any other user, until it is
        // forgotten with its last backup, as a file of the suite's own.
        QVERIFY(!ZBackupCenterHelper::recordOriginalFilePath(backup, document));
        QCOMPARE(notices.told().size(), 1);
        QVERIFY2(notices.told().first().contains("left as it is"), qPrintable(notices.told().first()));
        ZBackupCenterHelper::forgetOriginalFilePath(backup);
        // QFileInfo::exists follows links and is false for a dangling one, hence the extra
        // isSymLink test. After forgetting, only the closed file is gone; whatever else stood in
        // the record's place is still there.
        QCOMPARE(QFileInfo::exists(record) || QFileInfo(record).isSymLink(), inPlace != test::InPlace::ClosedFile);
        QVERIFY2(users.unchanged(), qPrintable(users.state()));
        QVERIFY(!QFileInfo::exists(record + ".gone"));
    }

    void backupSwitchReadsTheStoredNumber_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("unset") << QVariant() << true;
        QTest::newRow("default") << QVariant(-1) << true;
        QTest::newRow("off") << QVariant(0) << false;
        QTest::newRow("on") << QVariant(1) << true;
        // Shows that the switch is not simply "not zero": -1 counts as on, but -2 as off.
        QTest::newRow("other negative") << QVariant(-2) << false;
        QTest::newRow("switched on here") << QVariant(true) << true;
        QTest::newRow("switched off here") << QVariant(false) << false;
    }

    void backupSwitchReadsTheStoredNumber()
    {
        QFETCH(QVariant, stored);
        ZCommonSettings settings;
        // An invalid QVariant stands for an absent key, which has to be removed because an earlier
        // run or row may have stored a value.
        if (stored.isValid())
            settings.setValue("Backup/EnableBackup", stored);
        else
            settings.remove("Backup/EnableBackup");
        QTEST(ZBackupCenterHelper::enableBackup(), "enabled");
    }

    void exitGuardRunsCleanUpsInOrder()
    {
        // Declared outside the guard's block, since the clean-ups write to it by reference while
        // the guard is destroyed.
        QString order;
        {
            const ZAtExit guard;
            // Registered as c, b, x, a and run as "abc". The before-exit call comes first, and the
            // second one for the same object replaces x with a; the at-exit calls then run last
            // registered first, b before c.
            ZAtExit::registerAtExit([&] { order += 'c'; });
            ZAtExit::registerAtExit([&] { order += 'b'; });
            ZAtExit::registerBeforeExit(this, [&] { order += 'x'; });
            ZAtExit::registerBeforeExit(this, [&] { order += 'a'; });
        }
        QCOMPARE(order, "abc");
    }
};

// The moc output included below belongs to the Q_OBJECT class defined in this source file, so it
// has to come after the class.
DROV_TEST_MAIN(RuntimeFilesTest)
#include "tst_runtimefiles.moc"
