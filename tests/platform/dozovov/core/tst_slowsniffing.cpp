#include "dozovov/core/zfileformatsniffer.h"
#include "support/busypointer.h"
#include "support/mounts.h"
#include "support/nothreads.h"
#include "support/sandbox.h"
#include "support/screencursor.h"
#include "support/slowmount.h"
#include "support/testmain.h"
#include "support/virtualscreen.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QWidget>

#include <optional>

// The look at what a file holds waits for the disk on the thread of the windows: where the disk is slow to answer,
// the pointer over them says that the user waits.

namespace {

bool mayMount = false;
constexpr char AloneVariable[] = "TST_SLOWSNIFFING_ALONE";

/// Runs the current test again in a process of its own, which has made no thread for the pointer yet; nullopt in that
/// process.
std::optional<int> runAlone()
{
    if (qEnvironmentVariableIsSet(AloneVariable))
        return std::nullopt;
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(AloneVariable, "1");
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(QTest::currentTestFunction())});
    if (!child.waitForFinished(3 * test::Patience)) {
        child.kill();
        child.waitForFinished();
        return -1;
    }
    return child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
}

} // namespace

class TestSlowSniffing : public QObject
{
    Q_OBJECT

    QTemporaryDir m_folder;
    QWidget m_window;

private slots:
    void initTestCase()
    {
        if (!mayMount)
            QSKIP("the system lets this test mount nothing");
        QVERIFY(m_folder.isValid());
        QVERIFY(test::showUnderThePointer(m_window));
    }

    void aSlowReadIsWaitedForUnderTheBusyPointer_data()
    {
        QTest::addColumn<int>("delayMs");
        QTest::addColumn<bool>("busy");
        QTest::newRow("slow disk") << 400 << true;
        // A read that is answered at once changes nothing on the screen.
        QTest::newRow("quick disk") << 0 << false;
    }

    void aSlowReadIsWaitedForUnderTheBusyPointer()
    {
        QFETCH(int, delayMs);
        QFETCH(bool, busy);
        const QString folder = m_folder.filePath(QTest::currentDataTag());
        QVERIFY(QDir().mkpath(folder));
        const QByteArray pdf = "%PDF-1.7\n" + QByteArray(8192, 'x');
        const auto mount = test::SlowMount::mount(folder, "report.unknown", pdf, delayMs);
        QVERIFY(mount);

        const test::ScreenCursor cursor;
        const quint32 normal = cursor.serial();
        QVERIFY(normal != 0);
        ZFileFormatSniffer::Format format = ZFileFormatSniffer::Unknown;
        const QSet<quint32> shown =
            test::cursorsShownWhile([&] { format = ZFileFormatSniffer::instance()->detectFormat(mount->filePath()); });

        QCOMPARE(format, ZFileFormatSniffer::Pdf);
        QVERIFY(mount->answeredReads() > 0);
        QCOMPARE(!(shown - QSet<quint32>{normal}).isEmpty(), busy);
        QCOMPARE(cursor.serial(), normal);
    }

    // Where no thread can be made to show the pointer, the file is looked at all the same. It runs in a process of its
    // own, which has made no thread for the pointer before.
    void aSlowReadWithoutThreadsLeftStillEnds()
    {
        if (const std::optional<int> alone = runAlone()) {
            QCOMPARE(*alone, 0);
            return;
        }
        const QString folder = m_folder.filePath("no threads");
        QVERIFY(QDir().mkpath(folder));
        const auto mount = test::SlowMount::mount(folder, "report.unknown", "%PDF-1.7\n", 200);
        QVERIFY(mount);
        if (!test::forbidThreadsHere())
            QSKIP("the system allows no filter of the calls that make threads");
        QCOMPARE(ZFileFormatSniffer::instance()->detectFormat(mount->filePath()), ZFileFormatSniffer::Pdf);
    }
};

int main(int argc, char **argv)
{
    mayMount = test::enterPrivateMounts();
    const test::Sandbox sandbox;
    const test::VirtualScreen screen;
    return test::run<TestSlowSniffing, QApplication>(argc, argv);
}
#include "tst_slowsniffing.moc"
