#include "os/damagedfile.h"
#include "os/paths.h"
#include "support/files.h"
#include "support/inplace.h"
#include "support/mounts.h"
#include "support/peer.h"
#include "support/testmain.h"
#include "windowrecord.h"
#include "workareastore.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QScopeGuard>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <mutex>

namespace {

bool mayMount = false;

constexpr char WriterArgument[] = "--write-records";

QString folder()
{
    return os::dataDir() + "/workarea";
}

// A record large enough that writing it takes a while, which changes with each step.
QByteArray recordOf(int step)
{
    QByteArrayList tabs;
    for (int tab = 0; tab < 2000; ++tab) {
        ZDrovWorkAreaRecoverItem item;
        item.name = QString("document %1 of step %2").arg(tab).arg(step);
        item.path = QString("/home/user/documents/%1-%2.docx").arg(step).arg(tab);
        tabs << tabText(item);
    }
    return fileText({windowText(tabs, QString(), -1)});
}

// What a shell does to its record: takes what earlier runs left, then saves again and again until it is killed.
int writeRecords(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    WorkAreaStore store;
    store.takeLeftovers();
    for (int step = 0;; ++step) {
        store.save(recordOf(step));
        QThread::msleep(1);
    }
}

} // namespace

class TestWorkAreaStore : public QObject
{
    Q_OBJECT

private slots:
    /// Runs that die at any moment of their writes and take-overs leave only whole records, and never none once one
    /// has been written.
    void killedWritersLeaveWholeRecords()
    {
        bool written = false;
        for (int round = 0; round < 40; ++round) {
            QProcess writer;
            writer.setProcessChannelMode(QProcess::ForwardedChannels);
            writer.start(QCoreApplication::applicationFilePath(), {WriterArgument});
            QVERIFY(writer.waitForStarted());
            QTest::qWait(QRandomGenerator::global()->bounded(20, 400));
            test::signalProcess(writer, SIGKILL);
            QVERIFY(writer.waitForFinished());

            const QFileInfoList records = QDir(folder()).entryInfoList({"*.json"}, QDir::Files);
            for (const QFileInfo &record : records) {
                QFile file(record.filePath());
                QVERIFY2(file.open(QFile::ReadOnly), qPrintable(record.filePath()));
                const QByteArray bytes = file.readAll();
                QJsonParseError error{};
                const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
                QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(QString("round %1: %2 of %3 bytes: %4")
                                                                                 .arg(round)
                                                                                 .arg(record.fileName())
                                                                                 .arg(bytes.size())
                                                                                 .arg(error.errorString())));
                QCOMPARE(document["windows"].toArray().size(), 1);
            }
            // The next run puts its own record in place of what it took before it removes that.
            if (written)
                QVERIFY2(!records.isEmpty(), qPrintable(QString("round %1 left no record").arg(round)));
            written |= !records.isEmpty();
            QCOMPARE(QDir(folder()).entryList({"*.damaged-*"}), QStringList());
        }
        QVERIFY(written);
    }

    /// A record that a full disk keeps out is said in words, and written once there is room again though it holds the
    /// same; the record of a dead run that this one took stays until this run's own is in its place.
    void aRecordThatCannotBeWrittenIsSaidAndWrittenOnceItCan()
    {
        if (!mayMount)
            QSKIP("This system lets the test make no mount namespace");
        QVERIFY(QDir().mkpath(folder()));
        const auto disk = test::Mount::smallDisk(folder(), 256);
        QVERIFY(disk);
        const QString leftover = folder() + "/0123456789abcdef0123456789abcdef.json";
        test::writeFile(leftover, fileText({windowText({}, "/home/user/left.docx", -1)}));

        std::mutex mutex;
        QStringList unwritable;
        os::setDamagedFileListener([&](const os::DamagedFile &file) {
            const std::lock_guard guard(mutex);
            if (!file.unwritable.isEmpty())
                unwritable << file.path + ": " + file.unwritable;
        });
        const auto stopListening = qScopeGuard([] { os::setDamagedFileListener({}); });
        const auto told = [&] {
            const std::lock_guard guard(mutex);
            return unwritable;
        };
        const auto ownRecords = [&] {
            QStringList names = QDir(folder()).entryList({"*.json"}, QDir::Files);
            names.removeAll(QFileInfo(leftover).fileName());
            return names;
        };

        WorkAreaStore store;
        QCOMPARE(store.takeLeftovers().size(), 1);
        QVERIFY(disk->fill());
        const QByteArray record = fileText({windowText({}, "/home/user/a.docx", -1)});
        store.save(record);
        QTRY_COMPARE(told().size(), 1);
        QVERIFY2(told().first().endsWith(": " + QString::fromLocal8Bit(std::strerror(ENOSPC))),
                 qPrintable(told().first()));
        QVERIFY(told().first().startsWith(folder() + '/'));
        // Told once, however often it is tried again.
        store.save(record);
        store.save(record);
        QCOMPARE(ownRecords(), QStringList());
        QVERIFY(QFile::exists(leftover));

        disk->makeRoom();
        store.save(record);
        QTRY_COMPARE(ownRecords().size(), 1);
        const QJsonObject written =
            QJsonDocument::fromJson(test::readFile(folder() + '/' + ownRecords().first())).object();
        QCOMPARE(written["windows"], QJsonDocument::fromJson(record).object()["windows"]);
        QVERIFY(written["replaces"].toArray().contains(QFileInfo(leftover).completeBaseName()));
        QTRY_VERIFY(!QFile::exists(leftover));
        QCOMPARE(told().size(), 1);
    }

    /// Where a link in the place of the records' folder leads, to a folder of the user's, no file is taken for a
    /// record, set aside as a damaged one or removed once this run's record is saved.
    void noRecordIsTakenThroughALinkInPlaceOfTheFolder()
    {
        QDir(folder()).removeRecursively();
        const test::LinkToUsersFolder link(folder());
        QVERIFY(link.made());
        test::writeFile(link.users.folder + "/0123456789abcdef0123456789abcdef.json",
                        fileText({windowText({}, "/home/user/theirs.docx", -1)}));
        test::writeFile(link.users.folder + "/settings.json", "{ cut short");
        const QString before = link.users.state();
        const test::NoticesOfFile notices(link.place, test::NoticesOfFile::Prefix);
        WorkAreaStore store;
        QCOMPARE(store.takeLeftovers().size(), 0);
        store.save(fileText({windowText({}, "/home/user/a.docx", -1)}));
        // The folder is named as the leftovers are looked for, and the save is done once it has said that it cannot be.
        QTRY_COMPARE(notices.unwritable().size(), 2);
        QCOMPARE(link.users.state(), before);
        QCOMPARE(test::readFile(link.users.folder + "/settings.json"), "{ cut short");
    }

    /// A run that dies once it has written its record, which holds the windows of a dead run's record that it took,
    /// and before it has removed that record, leaves both: the next run brings those windows back once.
    void windowsOfARecordThatAnotherReplacedComeBackOnce()
    {
        QVERIFY(QDir(folder()).removeRecursively() && QDir().mkpath(folder()));
        const QString taken = folder() + "/00112233445566778899aabbccddeeff.json";
        const QByteArray takenWindow = windowText({}, "/home/user/taken.docx", -1);
        test::writeFile(taken, fileText({takenWindow}));
        QByteArray replacing;
        {
            WorkAreaStore store;
            QCOMPARE(store.takeLeftovers().size(), 1);
            store.save(fileText({takenWindow, windowText({}, "/home/user/own.docx", -1)}));
            QTRY_VERIFY(!QFile::exists(taken));
            const QStringList own = QDir(folder()).entryList({"*.json"}, QDir::Files);
            QCOMPARE(own.size(), 1);
            replacing = test::readFile(folder() + '/' + own.first());
        }
        // As that run's death leaves them.
        test::writeFile(folder() + "/ffeeddccbbaa99887766554433221100.json", replacing);
        test::writeFile(taken, fileText({takenWindow}));

        WorkAreaStore store;
        QStringList current;
        for (const WindowRecord &window : store.takeLeftovers())
            current << window.currentPath;
        current.sort();
        QCOMPARE(current, (QStringList{"/home/user/own.docx", "/home/user/taken.docx"}));
        store.save(fileText({}));
        QTRY_VERIFY(!QFile::exists(taken));
    }

    /// The record of a dead run that is taken while a write is under way stays until a record written after it is
    /// there: the write under way does not hold its windows.
    void aRecordTakenWhileAWriteIsUnderWayStaysForTheNext()
    {
        QVERIFY(QDir().mkpath(folder()));
        const QString leftover = folder() + "/fedcba9876543210fedcba9876543210.json";
        {
            test::writeFile(leftover, fileText({windowText({}, "/home/user/taken.docx", -1)}));
            // Large, so that its write is still under way when the record above is taken.
            QByteArrayList tabs;
            for (int tab = 0; tab < 2000; ++tab) {
                ZDrovWorkAreaRecoverItem item;
                item.name = QString("document %1").arg(tab);
                item.path = QString("/home/user/documents/%1.docx").arg(tab);
                tabs << tabText(item);
            }
            QByteArrayList windows;
            for (int window = 0; window < 20; ++window)
                windows << windowText(tabs, QString(), -1);
            const QByteArray record = fileText(windows);
            WorkAreaStore store;
            store.save(record);
            QVERIFY(!store.takeLeftovers().isEmpty());
            // Ends the run once the write has ended, before any save that holds the windows taken.
        }
        QVERIFY(QFile::exists(leftover));

        WorkAreaStore store;
        QVERIFY(!store.takeLeftovers().isEmpty());
        store.save(recordOf(1));
        QTRY_VERIFY(!QFile::exists(leftover));
    }
};

int main(int argc, char **argv)
{
    // The writer lives in the folders of the test that starts it.
    if (argc > 1 && std::strcmp(argv[1], WriterArgument) == 0)
        return writeRecords(argc, argv);
    mayMount = test::enterPrivateMounts();
    const test::Sandbox sandbox;
    return test::run<TestWorkAreaStore, QCoreApplication>(argc, argv);
}

#include "tst_workareastore.moc"
