#include "backup/settings/zdrovcachemanager.h"
#include "support/busypointer.h"
#include "support/files.h"
#include "support/mounts.h"
#include "support/sandbox.h"
#include "support/screencursor.h"
#include "support/slowmount.h"
#include "support/testmain.h"
#include "support/virtualscreen.h"
#include "zrt/dirs.h"

#include <QApplication>
#include <QDir>
#include <QSet>
#include <QWidget>

// The options centre measures and clears the other processes' page tiles on the thread of the windows, walking their
// folders: where the disk is slow to answer, the pointer over the windows says that the user waits.

namespace {

bool mayMount = false;

} // namespace

class TestSlowCaches : public QObject
{
    Q_OBJECT

    QWidget m_window;

private slots:
    void initTestCase()
    {
        if (!mayMount)
            QSKIP("the system lets this test mount nothing");
        QVERIFY(test::showUnderThePointer(m_window));
    }

    void slowTilesAreMeasuredAndClearedUnderTheBusyPointer()
    {
        // Another process's tiles, on a disk that answers each look at them late.
        const QString tiles = zrt::dirs::tolvaneHome() + "/PDF/Cache/tile_cache_trial/1";
        QVERIFY(QDir().mkpath(tiles));
        const auto mount = test::SlowMount::mount(tiles, "t", QByteArray(10, 'x'), 400);
        QVERIFY(mount);
        const test::ScreenCursor cursor;
        const quint32 normal = cursor.serial();
        QVERIFY(normal != 0);

        qint64 size = 0;
        QSet<quint32> shown = test::cursorsShownWhile([&] { size = ZDrovCacheManager::instance()->tileCacheSize(); });
        QCOMPARE(size, 10);
        QVERIFY2(!(shown - QSet<quint32>{normal}).isEmpty(),
                 "the pointer did not change while the tiles were measured");
        QCOMPARE(cursor.serial(), normal);

        const int reads = mount->answeredReads();
        shown = test::cursorsShownWhile([] { ZDrovCacheManager::instance()->clearTileCache(); });
        QVERIFY(mount->answeredReads() > reads);
        QVERIFY2(!(shown - QSet<quint32>{normal}).isEmpty(), "the pointer did not change while the tiles were cleared");
        QCOMPARE(cursor.serial(), normal);
    }
};

int main(int argc, char **argv)
{
    mayMount = test::enterPrivateMounts();
    const test::Sandbox sandbox;
    const test::VirtualScreen screen;
    return test::run<TestSlowCaches, QApplication>(argc, argv);
}
#include "tst_slowcaches.moc"
