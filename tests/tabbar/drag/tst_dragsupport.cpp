/*
 * Drives tab dragging with synthetic mouse events sent straight to the tabs of real windows, then
 * reads the result from the tab order, the main windows and the drag picture. The helpers press
 * and pull a tab without releasing it, so a test can look at a drag in progress and decides itself
 * how it ends. Effects that come later are awaited with the QTRY macros, while plain comparisons
 * check what must already hold when an event has been handled.
 */
#include "os/x11/windows.h"
#include "resourcemanagement/host/zdrovprocesshost.h"
#include "support/atscale.h"
#include "support/shell/shellapplication.h"
#include "support/shell/tabbedwindow.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "tabbar/common/dragpicture.h"
#include "tabbar/common/tabbarutil.h"
#include "tabbar/core/zdrovtabbar2024.h"
#include "tabs/tab/zdrovtab.h"

#include <QPainter>

namespace {

// Serves two ends: it lets added tabs settle before their geometry is read, and it gives an
// unwanted late effect time to show up before a test says that there was none.
constexpr int SettleMs = 700;

void send(QWidget *widget, QEvent::Type type, QPoint globalPos)
{
    // As in real Qt events, a move names no button but reports the left one as held, and a release
    // names the left button but reports none as held.
    QMouseEvent event(type, widget->mapFromGlobal(globalPos), globalPos,
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, {});
    QCoreApplication::sendEvent(widget, &event);
}

/// Presses the tab and takes it to a point of the screen, where it stays held.
void pull(ZDrovTab *tab, QPoint to)
{
    const QPoint from = globalRect(tab).center();
    send(tab, QEvent::MouseButtonPress, from);
    // Two small moves beside the press point come before the jump, and the last step is a single
    // pixel, so the drag ends exactly at the asked point. No release follows.
    for (const QPoint point : {from + QPoint(20, 0), from + QPoint(21, 0), to + QPoint(1, 0), to})
        send(tab, QEvent::MouseMove, point);
}

QWidget *shownPicture()
{
    // The picture is a window of its own, so it is found among the top-level widgets. A hidden one
    // counts as none.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<DragPicture *>(widget) && widget->isVisible())
            return widget;
    }
    return nullptr;
}

/// A tab for each letter; a capital one is locked.
void fill(const test::TabbedWindow &window, const QString &titles)
{
    for (const QChar title : titles)
        window.addTab(title)->getTab()->setLock(title.isUpper());
    QTest::qWait(SettleMs);
}

QString order(const test::TabbedWindow &window)
{
    QString titles;
    // Starts at 1 because the window has a tab at index 0 that is not one of the letters: after
    // filling with "abc", the tab "a" is at index 1.
    for (int index = 1; index < window->tabBar()->count(); ++index)
        titles += window->tabBar()->tabAt(index)->text();
    return titles;
}

} // namespace

class TestDragSupport : public QObject
{
    Q_OBJECT

private slots:
    void tabMovesOnlyAfterAPause()
    {
        const test::TabbedWindow window;
        fill(window, "abc");
        auto *bar = qobject_cast<ZDrovTabBar2024 *>(window->tabBar());
        ZDrovTab *tab = bar->tabAt(1);
        const QPoint target = globalRect(bar->tabAt(2)).center() + QPoint(10, 0);
        QList<int> states;
        connect(bar, &ZDrovTabBar2024::tabDragStateChanged, this, [&](ZDrovTab *, int state) { states << state; });
        int moves = 0;
        connect(bar, &ZDrovTabBar2024::tabMoved, this, [&] { ++moves; });

        pull(tab, target);
        send(tab, QEvent::MouseButtonRelease, target);
        // The release follows the pull at once. All three states have been signalled by now, yet
        // the picture is still up and the tab still counts as dragging, so the end of the drag has
        // to be awaited.
        QCOMPARE(states, (QList<int>{1, 2, 0}));
        QVERIFY(shownPicture() && tab->isDragging());
        QTRY_VERIFY(!shownPicture() && !tab->isDragging() && tab->isAllowContextMenu());
        QTest::qWait(SettleMs);
        QCOMPARE(order(window), "abc");
        QCOMPARE(moves, 0);

        pull(tab, target);
        // This time the button stays down until the order has changed: the tab changes places
        // during the drag, not on its release.
        QTRY_COMPARE(order(window), "bac");
        send(tab, QEvent::MouseButtonRelease, target);
        QTRY_COMPARE(moves, 1);
    }

    void lockedTabStaysInItsArea()
    {
        const test::TabbedWindow window;
        fill(window, "ABc");
        ZDrovTab *tab = window->tabBar()->tabAt(1);
        // The pointer goes to the unlocked "c", but the locked "A" gets no further than the end of
        // the locked tabs, which gives "BAc".
        pull(tab, globalRect(window->tabBar()->lastTab()).center());
        QTRY_COMPARE(order(window), "BAc");
        send(tab, QEvent::MouseMove, globalRect(window->tabBar()).center() - QPoint(900, 0));
        QTRY_COMPARE(order(window), "ABc");
    }

    void refusedTearOffGoesOn()
    {
        const test::TabbedWindow window;
        ZDrovTab *tab = window.addTab("o", ZDrovPage::pageOfd)->getTab();
        fill(window, "a");
        const QPoint far = globalRect(tab).center() + QPoint(0, 200);
        pull(tab, far);
        send(tab, QEvent::MouseMove, far + QPoint(0, 50));
        // The tab is far below the bar and still no second window exists. The picture must keep
        // following the pointer, here 50 pixels further down.
        QCOMPARE(drovApp->mainWindows().size(), 1);
        QVERIFY(shownPicture() && shownPicture()->geometry().contains(far + QPoint(0, 50)));
        // Deleting the tab in the middle of its drag must take the picture away at once, so this
        // is checked without waiting.
        delete tab;
        QVERIFY(!shownPicture());
    }

    // The new window has the size of the one that the tab came from, not the toolkit's size for a window never sized.
    void tornOffWindowHasTheSizeOfItsSource()
    {
        const test::TabbedWindow window;
        const QSize source(1100, 700);
        window->resize(source);
        fill(window, "ab");
        ZDrovTab *tab = window->tabBar()->tabAt(1);
        const QPoint far = globalRect(tab).center() + QPoint(0, 200);
        pull(tab, far);
        send(tab, QEvent::MouseMove, far + QPoint(0, 50));
        QTRY_COMPARE(drovApp->mainWindows().size(), 2);
        QList<ZDrovMainWindow *> windows = drovApp->mainWindows();
        // With the source window taken out of the list, the one left is the torn-off window.
        windows.removeOne(window.get());
        const QPointer<ZDrovMainWindow> torn = windows.constFirst();
        QCOMPARE(torn->size(), source);
        send(torn, QEvent::MouseButtonRelease, far);
        torn->close();
        // The pointer turns null when the closed window is deleted. Waiting for that keeps the
        // window out of the counts of later tests.
        QTRY_VERIFY(!torn);
    }

    void mergedTabFindsItsPlace_data()
    {
        QTest::addColumn<QString>("dragged");
        QTest::addColumn<int>("ontoTab");
        QTest::addColumn<int>("fromCentre");
        QTest::addColumn<QString>("expected");
        // The tab index counts the tab at 0, so in "ABcd" index 4 is "d". One pixel left of its
        // centre puts "x" before it, "ABcxd"; the centre itself puts it after, "ABcdx". Locked
        // tabs stay in front: "x" dropped before "A" lands behind "B", and "X" dropped before "d"
        // moves up to just behind "B".
        const auto row = [](const char *name, const char *dragged, int onto, int offset, const char *expected) {
            QTest::newRow(name) << dragged << onto << offset << expected;
        };
        row("left of the centre", "x", 4, -1, "ABcxd");
        row("on the centre", "x", 4, 0, "ABcdx");
        row("unlocked among the locked", "x", 1, -1, "ABxcd");
        row("locked among the unlocked", "X", 4, -1, "ABXcd");
        row("locked among the locked", "X", 2, -1, "AXBcd");
    }

    void mergedTabFindsItsPlace()
    {
        QFETCH(QString, dragged);
        QFETCH(int, ontoTab);
        QFETCH(int, fromCentre);
        QFETCH(QString, expected);
        const test::TabbedWindow target;
        const test::TabbedWindow source;
        ZDrovSubPage *subPage = source.addTab(dragged);
        subPage->getTab()->setLock(dragged.at(0).isUpper());
        fill(target, "ABcd");

        const QPoint point = globalRect(target->tabBar()->tabAt(ontoTab)).center() + QPoint(fromCentre, 0);
        // Two refusals come first: a point 100 pixels below the tab, and the page of the source's
        // tab at index 0. They have to precede the accepted merge, since the source window goes
        // away once its only other tab has left.
        QVERIFY(!source->tryMergeIntoOtherMainWindow(point + QPoint(0, 100), subPage, false));
        QVERIFY(!source->tryMergeIntoOtherMainWindow(point, source->tabBar()->tabAt(0)->subPage(), false));
        QVERIFY(source->tryMergeIntoOtherMainWindow(point, subPage, false));
        QCOMPARE(order(target), expected);
        QTRY_VERIFY(!source.get());
    }

    void dropOnAnotherWindowsDocumentIsNotAnswered()
    {
        test::setSwitches({{"OfdComponent", false}});
        const test::TabbedWindow window;
        bool asked = false;
        QTimer dismiss;
        // A modal notice would run its own event loop and hold up the test. The timer fires inside
        // that loop too, closes the notice and records that there was one.
        connect(&dismiss, &QTimer::timeout, this, [&asked] {
            if (QWidget *notice = QApplication::activeModalWidget())
                asked = notice->close();
        });
        dismiss.start(10);
        emit drovApp->processHost()->sendDragFiles({"/tmp/a.ofd"}, 12345, {});
        QTest::qWait(SettleMs);
        QVERIFY(!asked);
    }
    // Without a compositor the picture of a dragged tab is cut to the tab's shape at the screen's own pixels: where the
    // toolkit's unit is two pixels, no pixel that the tab covers is cut off and no transparent one shows, black.
    void theDragPictureIsCutAtTheScreensPixels_data() { test::addScaleRows({"1 x", "2 x"}); }
    void theDragPictureIsCutAtTheScreensPixels()
    {
        QFETCH(QString, variable);
        QFETCH(QString, value);
        RERUN_AT_SCALE("theDragPictureIsCutAtTheScreensPixels:1 x", variable, value);
        if (os::isCompositorPresent())
            QSKIP("A compositor blends the picture's transparent parts.");
        const test::TabbedWindow window;
        fill(window, "a");
        ZDrovTab *tab = window->tabBar()->tabAt(1);
        DragPicture picture;
        picture.copy(tab);
        picture.show();
        QVERIFY(QTest::qWaitForWindowExposed(&picture));

        const qreal ratio = tab->devicePixelRatioF();
        // The image is sized in device pixels: a tab of 100 x 30 units at ratio 2 gives 200 x 60.
        // That lets its coordinates be compared directly with the window's shape.
        QImage drawn(tab->size() * ratio, QImage::Format_ARGB32_Premultiplied);
        drawn.setDevicePixelRatio(ratio);
        drawn.fill(Qt::transparent);
        {
            QPainter painter(&drawn);
            tab->paintOn(&painter, false);
        }
        const QRegion shown = os::windowShape(picture.winId());
        int opaque = 0;
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x) {
                // Only the extremes are judged. A partly transparent pixel on an edge may fall on
                // either side of the cut.
                const int alpha = qAlpha(drawn.pixel(x, y));
                if (alpha == 255) {
                    ++opaque;
                    QVERIFY2(shown.contains(QPoint(x, y)), qPrintable(QString("cut off at %1,%2").arg(x).arg(y)));
                } else if (alpha == 0) {
                    QVERIFY2(!shown.contains(QPoint(x, y)), qPrintable(QString("shown at %1,%2").arg(x).arg(y)));
                }
            }
        }
        // Guards against an empty drawing, for which the loop would have had no opaque pixel to
        // check.
        QVERIFY(opaque > drawn.width() * drawn.height() / 2);
    }
};

DROV_APP_TEST_MAIN(TestDragSupport, test::ShellApplication)
#include "tst_dragsupport.moc"
