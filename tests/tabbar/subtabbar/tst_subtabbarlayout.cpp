/*
 * Checks how a row of tabs shares out its width and how an item moves within it. makeRow() fills a
 * strip with equal slots of known preferred and least widths, so the expected places can be worked
 * out by hand. A table-driven case places such a row in wide, narrow and too narrow rectangles.
 * The other cases move an item and look at the places during the slides, after them, or after the
 * row has been placed again.
 */
#include "support/shell/shellapplication.h"
#include "support/testmain.h"
#include "tabbar/subtabbar/zdrovsubtabbarlayout.h"

#include <QSignalSpy>

namespace {

/// Stands in for a tab: it prefers one width and may shrink to another.
class Slot : public QWidget
{
public:
    Slot(int preferred, int least)
        : m_preferred(preferred)
        , m_least(least)
    {
    }

    QSize sizeHint() const override { return {m_preferred, 30}; }
    QSize minimumSizeHint() const override { return {m_least, 30}; }

private:
    const int m_preferred;
    const int m_least;
};

} // namespace

class SubTabBarLayoutTest : public QObject
{
    Q_OBJECT

    ZDrovSubTabBarLayout *makeRow(int size, int preferred, int least)
    {
        // Drops any former strip together with its layout. The strip is the parent of the new
        // layout, so the returned pointer is good only until the next call or cleanup().
        m_strip.emplace();
        auto *layout = new ZDrovSubTabBarLayout(&*m_strip);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        for (int index = 0; index < size; ++index)
            layout->insertWidget(-1, new Slot(preferred, least));
        return layout;
    }

    static QList<QRect> geometries(const ZDrovSubTabBarLayout *layout)
    {
        QList<QRect> all;
        for (int index = 0; index < layout->count(); ++index)
            all += layout->itemAt(index)->geometry();
        return all;
    }

    std::optional<QWidget> m_strip;

private slots:
    void cleanup() { m_strip.reset(); }

    void rowFitsItsWidth_data()
    {
        QTest::addColumn<int>("width");
        // What the middle item is given beyond what the row gives the others.
        QTest::addColumn<int>("widening");
        QTest::addColumn<QList<int>>("lefts");
        QTest::addColumn<QList<int>>("widths");
        QTest::newRow("room to spare") << 800 << 0 << QList<int>{0, 240, 480} << QList<int>{240, 240, 240};
        // What is left above the least widths is shared out, the first ones taking the rest of the division.
        QTest::newRow("short of room") << 400 << 0 << QList<int>{0, 134, 267} << QList<int>{134, 133, 133};
        // The least widths win over the room: three times 96 is 288, so the row runs 88 past the
        // given 200.
        QTest::newRow("below the least") << 200 << 0 << QList<int>{0, 96, 192} << QList<int>{96, 96, 96};
        // The widening is set aside first: 380 less 288 leaves 92 to share, 30 each and 2 over.
        // That gives 127, 127 and 126, and the middle one then gets its 20.
        QTest::newRow("short of room, one widened")
            << 400 << 20 << QList<int>{0, 127, 274} << QList<int>{127, 147, 126};
        QTest::newRow("below the least, one widened") << 200 << 20 << QList<int>{0, 96, 212} << QList<int>{96, 116, 96};
    }

    void rowFitsItsWidth()
    {
        QFETCH(int, width);
        QFETCH(int, widening);
        QFETCH(QList<int>, lefts);
        QFETCH(QList<int>, widths);
        ZDrovSubTabBarLayout *layout = makeRow(3, 240, 96);
        // A widening of 0 changes nothing on a new row, and the call has to say so by returning
        // false.
        QCOMPARE(layout->setWidening(layout->itemAt(1)->widget(), widening), widening > 0);
        QCOMPARE(layout->sizeHint().width(), 720 + widening);
        QCOMPARE(layout->minimumSize().width(), 288 + widening);

        layout->setGeometry({0, 0, width, 30});
        QList<int> placedLefts;
        QList<int> placedWidths;
        for (const QRect &geometry : geometries(layout)) {
            placedLefts += geometry.left();
            placedWidths += geometry.width();
        }
        QCOMPARE(placedLefts, lefts);
        QCOMPARE(placedWidths, widths);
    }

    void movedItemTakesTheFarPlaceAsTheOthersSlideBack()
    {
        ZDrovSubTabBarLayout *layout = makeRow(4, 100, 50);
        layout->setGeometry({0, 0, 400, 30});
        const QList<QRect> places = geometries(layout);
        QList<QWidget *> widgets;
        for (int index = 0; index < layout->count(); ++index)
            widgets += layout->itemAt(index)->widget();
        QSignalSpy slid(layout, &ZDrovSubTabBarLayout::slideFinished);

        layout->moveItem(0, 3, false);
        // The list changes at once, the places once the slides have ended.
        QCOMPARE(layout->itemAt(3)->widget(), widgets.at(0));
        // The slides are still running here, so both calls must answer by where the items will
        // stand and not by where they are drawn.
        QCOMPARE(layout->targetGeometry(layout->itemAt(3)), places.at(3));
        QCOMPARE(layout->indexAt(places.at(3).center()), 3);
        QCOMPARE(layout->indexAt(places.at(0).center()), 0);
        QVERIFY(slid.wait());
        for (int index = 0; index < 3; ++index)
            QCOMPARE(widgets.at(index + 1)->geometry(), places.at(index));
        QCOMPARE(widgets.at(0)->geometry(), places.at(3));
        // One signal ends the whole move, although four items changed place.
        QCOMPARE(slid.count(), 1);
    }

    void placingTheRowEndsItsSlides()
    {
        ZDrovSubTabBarLayout *layout = makeRow(2, 100, 50);
        layout->setGeometry({0, 0, 200, 30});
        QWidget *first = layout->itemAt(0)->widget();
        layout->moveItem(0, 1, false);
        // The rectangle is the same as before, yet the slide must end at once: the check follows
        // without a wait.
        layout->setGeometry({0, 0, 200, 30});
        QCOMPARE(first->geometry(), QRect(100, 0, 100, 30));
    }
};

DROV_APP_TEST_MAIN(SubTabBarLayoutTest, test::ShellApplication)
#include "tst_subtabbarlayout.moc"
