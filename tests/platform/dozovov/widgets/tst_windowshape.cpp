#include "dozovov/app/zcoreapplication.h"
#include "dozovov/theme/zlitestyle.h"
#include "dozovov/widgets/windowshape.h"
#include "os/x11/windows.h"
#include "support/atscale.h"
#include "support/testmain.h"
#include "support/virtualscreen.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>

#include <functional>

namespace {

// A shape with a straight edge at every slope that the product's windows have: a plate with rounded corners, and a
// pointer above it whose sides run at 45 degrees.
QPainterPath plateWithPointer(const QSize &size)
{
    QPainterPath plate;
    plate.addRoundedRect(QRectF(3, 11, size.width() - 6, size.height() - 14), 7, 7);
    QPainterPath pointer;
    pointer.moveTo(20, 11.5);
    pointer.lineTo(28, 3.5);
    pointer.lineTo(36, 11.5);
    pointer.closeSubpath();
    return plate.united(pointer);
}

// The screen's pixels of a window of that size, at that scale, that the shape covers nearly whole, and those that it
// nearly misses, as points spread over each pixel find them; a pixel that its edge halves may go either way.
void classifyPixels(const QPainterPath &shape, const QSize &pixels, qreal ratio, QRegion *inside, QRegion *outside)
{
    constexpr int Samples = 8;
    constexpr int Nearly = Samples * Samples / 10;
    for (int y = 0; y < pixels.height(); ++y) {
        for (int x = 0; x < pixels.width(); ++x) {
            int covered = 0;
            for (int i = 0; i < Samples; ++i) {
                for (int j = 0; j < Samples; ++j)
                    covered +=
                        shape.contains(QPointF((x + (i + 0.5) / Samples) / ratio, (y + (j + 0.5) / Samples) / ratio));
            }
            if (covered >= Samples * Samples - Nearly)
                *inside += QRect(x, y, 1, 1);
            else if (covered <= Nearly)
                *outside += QRect(x, y, 1, 1);
        }
    }
}

QString describe(const QRegion &region)
{
    const QRect first = region.isEmpty() ? QRect() : *region.begin();
    return QStringLiteral("%1 pixels, first at %2,%3").arg(region.rectCount()).arg(first.x()).arg(first.y());
}

// What is wrong with the cut of a shown window to `shape` at its screen's pixels, or nothing.
QString cutFault(const QWidget &window, const QPainterPath &shape)
{
    const QSize pixels = os::windowGeometry(window.winId()).size();
    const QRegion shown = os::windowShape(window.winId()) & QRect(QPoint(), pixels);
    QRegion inside;
    QRegion outside;
    classifyPixels(shape, pixels, window.devicePixelRatioF(), &inside, &outside);
    if (!(inside - shown).isEmpty())
        return "cut off: " + describe(inside - shown);
    if (!(outside & shown).isEmpty())
        return "shown: " + describe(outside & shown);
    return {};
}

} // namespace

class WindowShapeTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { (new ZLiteStyle)->setStyleToApp(); }

    // A window cut to a shape shows every pixel of the screen that the shape covers and none that it leaves out, where
    // a unit of the toolkit's is one pixel, one and a half or two: its edge neither steps past the shape, where the
    // cut-off margin would show, nor short of it.
    void theCutFollowsTheShapeAtTheScreensPixels_data() { test::addScaleRows({"1 x", "1.5 x", "2 x"}); }
    void theCutFollowsTheShapeAtTheScreensPixels()
    {
        QFETCH(QString, variable);
        QFETCH(QString, value);
        RERUN_AT_SCALE("theCutFollowsTheShapeAtTheScreensPixels:1 x", variable, value);
        QWidget window(nullptr, Qt::Tool | Qt::FramelessWindowHint);
        window.setGeometry(100, 100, 77, 51);
        const QPainterPath shape = plateWithPointer(window.size());
        zlite::cutToShape(
            &window, [&shape](QPainter *painter) { painter->fillPath(shape, Qt::black); }, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        const qreal ratio = window.devicePixelRatioF();
        const QSize pixels = os::windowGeometry(window.winId()).size();
        const QRegion shown = os::windowShape(window.winId()) & QRect(QPoint(), pixels);
        QRegion inside;
        QRegion outside;
        classifyPixels(shape, pixels, ratio, &inside, &outside);
        QVERIFY2((inside - shown).isEmpty(), qPrintable("cut off: " + describe(inside - shown)));
        QVERIFY2((outside & shown).isEmpty(), qPrintable("shown: " + describe(outside & shown)));

        // Made anew, as a change of its kind makes it, it keeps the cut.
        window.hide();
        window.setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(os::windowShape(window.winId()) & QRect(QPoint(), pixels), shown);
    }

    // A window cut to a shape and moved to a screen of another scale is cut there at that screen's pixels.
    void theCutFollowsTheWindowToAScreenOfAnotherScale_data()
    {
        QTest::addColumn<QString>("scales");
        QTest::newRow("1 x to 2 x") << QString("1;2");
        QTest::newRow("2 x to 1 x") << QString("2;1");
        QTest::newRow("1.25 x to 1.75 x") << QString("1.25;1.75");
    }
    void theCutFollowsTheWindowToAScreenOfAnotherScale()
    {
        QFETCH(QString, scales);
        if (test::VirtualScreen::screens() != 2 || !qEnvironmentVariableIsSet("QT_SCREEN_SCALE_FACTORS")) {
            VERIFY_PASSES_AT_SCALE(test::thisRow(), {"QT_SCREEN_SCALE_FACTORS", scales}, {"DROV_TEST_SCREENS", "2"});
            return;
        }
        const QList<QScreen *> screens = QGuiApplication::screens();
        QCOMPARE(screens.size(), 2);
        QVERIFY(screens[0]->devicePixelRatio() != screens[1]->devicePixelRatio());
        QWidget window(nullptr, Qt::Tool | Qt::FramelessWindowHint);
        window.setGeometry(QRect(screens[0]->geometry().topLeft() + QPoint(100, 100), QSize(77, 51)));
        const QPainterPath shape = plateWithPointer(window.size());
        zlite::cutToShape(
            &window, [shape](QPainter *painter) { painter->fillPath(shape, Qt::black); }, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(cutFault(window, shape), QString());
        const QSize pixels = os::windowGeometry(window.winId()).size();

        window.move(screens[1]->geometry().topLeft() + QPoint(100, 100));
        QTRY_COMPARE(window.screen(), screens[1]);
        QTRY_VERIFY(os::windowGeometry(window.winId()).size() != pixels);
        QTRY_COMPARE(cutFault(window, shape), QString());
    }
};

DROV_APP_TEST_MAIN(WindowShapeTest, ZCoreApplication)
#include "tst_windowshape.moc"
