#include "os/paths.h"
#include "support/testmain.h"
#include "windowrecord.h"
#include "workareastore.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>

#include <csignal>
#include <cstring>

namespace {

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
            ::kill(pid_t(writer.processId()), SIGKILL);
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
};

int main(int argc, char **argv)
{
    // The writer lives in the folders of the test that starts it.
    if (argc > 1 && std::strcmp(argv[1], WriterArgument) == 0)
        return writeRecords(argc, argv);
    const test::Sandbox sandbox;
    return test::run<TestWorkAreaStore, QCoreApplication>(argc, argv);
}

#include "tst_workareastore.moc"
