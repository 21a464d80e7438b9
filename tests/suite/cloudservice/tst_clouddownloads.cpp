#include "files/downloads.h"
#include "support/files.h"
#include "support/mounts.h"
#include "support/peer.h"
#include "support/testmain.h"

#include <QCoreApplication>
#include <QDir>
#include <QtTest>

// The cloud service's downloads by themselves, onto a disk that runs out of room while a copy is written.

namespace {

bool mayMount = false;

// The download's end as it is told; nothing when none is told in time.
std::optional<Downloads::Progress> awaitEnd(Downloads &downloads, const QString &id)
{
    std::optional<Downloads::Progress> told;
    const bool ended = QTest::qWaitFor(
        [&] {
            told = downloads.take(id);
            return !told || told->percent < 0;
        },
        test::Patience);
    return ended ? told : std::nullopt;
}

} // namespace

class CloudDownloadsTest : public QObject
{
    Q_OBJECT

private slots:
    // The disk takes the first part of the copy and then no more: the failure gives the system's reason, as a failed
    // save does, leaves no part behind and the copy as it was.
    void aDiskThatFillsDuringTheCopyIsNamedWithTheSystemsReason_data()
    {
        QTest::addColumn<int>("kib");
        QTest::newRow("full after the first step") << int(Downloads::StepBytes / 1024) + 64;
        QTest::newRow("full within the first step") << 64;
    }
    void aDiskThatFillsDuringTheCopyIsNamedWithTheSystemsReason()
    {
        QFETCH(int, kib);
        if (!mayMount)
            QSKIP("the system allows no mount namespace");
        const QString folder = QDir::home().filePath("cache");
        QVERIFY(QDir().mkpath(folder));
        const auto disk = test::Mount::smallDisk(folder, kib);
        QVERIFY(disk);
        const QByteArray bytes(int(Downloads::StepBytes) * 3, 'w');
        const QString source = QDir::home().filePath("version");
        test::writeFile(source, bytes);
        const QString copy = folder + "/c.docx";
        test::writeFile(copy, "the words before");

        Downloads downloads;
        const QString id = downloads.start(1, source, copy, bytes.size());
        const std::optional<Downloads::Progress> told = awaitEnd(downloads, id);
        QVERIFY(told);
        QVERIFY(told->failed);
        QCOMPARE(told->error, "c.docx cannot be written: No space left on device");
        QCOMPARE(test::readFile(copy), "the words before");
        QVERIFY(!QFile::exists(Downloads::partPath(copy, id)));
    }
};

int main(int argc, char **argv)
{
    mayMount = test::enterPrivateMounts();
    const test::Sandbox sandbox;
    return test::run<CloudDownloadsTest, QCoreApplication>(argc, argv);
}

#include "tst_clouddownloads.moc"
