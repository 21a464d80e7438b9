#include "dozovov/app/zcoreapplication.h"
#include "dozovov/theme/zlitestyle.h"
#include "dozovov/widgets/zlitetoastwidget.h"
#include "support/desktop.h"
#include "support/eventually.h"
#include "support/testmain.h"

#include <QElapsedTimer>

namespace {

constexpr int StayMs = 600;

// A toast with a short life at a known place, not shown yet.
void prepare(ZLiteToastWidget &toast)
{
    toast.setDefaultText("Saved to the backup folder");
    toast.setShowUpDuration(50);
    toast.setShowStayDuration(StayMs);
    toast.setShowOffDuration(50);
    toast.move(200, 150);
    toast.adjustDefaultContentSize();
}

} // namespace

class LiteToastTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { (new ZLiteStyle)->setStyleToApp(); }

    // A pointer that rests where the toast comes up has not turned to it: the toast goes after its time.
    void aToastThatComesUpUnderARestingPointerGoesAfterItsTime()
    {
        ZLiteToastWidget toast;
        prepare(toast);
        test::movePointer(toast.geometry().center());
        QElapsedTimer shown;
        shown.start();
        toast.show();
        QVERIFY(QTest::qWaitForWindowExposed(&toast));
        QTRY_VERIFY_WITH_TIMEOUT(!toast.isVisible(), 5'000);
        QVERIFY(shown.elapsed() >= StayMs);
    }

    // A user who points at it keeps it while they do, whether they come to it from outside or turn to one that came up
    // under their pointer; once the pointer leaves, it goes.
    void aToastWaitsWhileTheUserPointsAtIt_data()
    {
        QTest::addColumn<bool>("cameUpUnderThePointer");
        QTest::newRow("pointer brought to it") << false;
        QTest::newRow("pointer moved on it") << true;
    }
    void aToastWaitsWhileTheUserPointsAtIt()
    {
        QFETCH(bool, cameUpUnderThePointer);
        ZLiteToastWidget toast;
        prepare(toast);
        test::movePointer(cameUpUnderThePointer ? toast.geometry().center()
                                                : toast.geometry().bottomRight() + QPoint(100, 100));
        toast.show();
        QVERIFY(QTest::qWaitForWindowExposed(&toast));
        test::movePointer(toast.geometry().center() + QPoint(cameUpUnderThePointer ? 4 : 0, 0));
        QTest::qWait(3 * StayMs);
        QVERIFY(toast.isVisible());
        test::movePointer(toast.geometry().bottomRight() + QPoint(100, 100));
        QTRY_VERIFY_WITH_TIMEOUT(!toast.isVisible(), 5'000);
    }
};

DROV_APP_TEST_MAIN(LiteToastTest, ZCoreApplication)
#include "tst_litetoast.moc"
