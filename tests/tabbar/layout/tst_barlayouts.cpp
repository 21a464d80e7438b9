/*
 * Checks the arithmetic and the order of the tab bar's layout parts on bare widgets: slides in
 * ZDrovTabsLayout, the size hint of ZDrovTabsView, and the walks that collapse and expand widgets.
 * The slide tests take a Row of four equal items, start a move and look at the places halfway and
 * the order at the end. The order in the layout changes only when a slide finishes, while the
 * places move all along. The collapse tests use widgets with sub-controls of fixed width, so the
 * expected sums follow from 40 pixels a part.
 */
#include "mainwindow/header/zdrovcollapsablewidget.h"
#include "support/testmain.h"
#include "tabbar/layout/collapsesteps.h"
#include "tabbar/layout/zdrovtabslayout.h"
#include "tabbar/layout/zdrovtabsview.h"

#include <QVariantAnimation>

namespace {

/// Four items of 100 pixels, named "a" to "d".
struct Row
{
    explicit Row(Qt::LayoutDirection direction = Qt::LeftToRight)
    {
        view.setLayoutDirection(direction);
        // Without margins and spacing the items stand at 0, 100, 200 and 300, and the whole row is
        // 400 wide; the expected numbers rest on this.
        layout->setContentsMargins({});
        layout->setSpacing(0);
        for (const char *name : {"a", "b", "c", "d"}) {
            auto *item = new QWidget;
            item->setObjectName(name);
            item->setFixedSize(100, 20);
            layout->insertWidget(-1, item);
        }
        view.show();
    }

    QString order() const
    {
        QString names;
        for (int index = 0; index < layout->count(); ++index)
            names += layout->itemAt(index)->widget()->objectName();
        return names;
    }

    // Needs a running slide, as the animation is used unchecked. The linear curve makes half the
    // time half the way, and activate() applies the new places at once instead of at the next
    // event. The places come in the order a to d, not in the layout's order.
    QList<int> placesHalfway() const
    {
        auto *animation = layout->findChild<QVariantAnimation *>();
        animation->setEasingCurve(QEasingCurve::Linear);
        animation->setCurrentTime(animation->duration() / 2);
        layout->activate();
        QList<int> places;
        for (const QWidget *item : view.findChildren<QWidget *>())
            places.append(item->x());
        return places;
    }

    ZDrovTabsView view;
    // Declared after the view because its initialiser takes the view's address; the view owns it
    // as its parent.
    ZDrovTabsLayout *const layout = new ZDrovTabsLayout(QBoxLayout::LeftToRight, &view);
};

/// Three sub-controls of 40 pixels.
class ThreeParts : public ZDrovCollapsableWidget<QWidget>
{
public:
    using ZDrovCollapsableWidget::ZDrovCollapsableWidget;

    QList<int> subControls() const override { return {1, 2, 3}; }
    QSize subControlSizeHint(int) const override { return {40, 20}; }

protected:
    // value(0) gives 0 when nothing is left to change, which is none of the ids 1 to 3.
    int doExpand() override { return collapsedSubControls().value(0); }
    int doCollapse() override { return expandedSubControls().value(0); }
};

/// One sub-control of 40 pixels.
class OnePart : public ZDrovCollapsableWidget<QWidget>
{
public:
    using ZDrovCollapsableWidget::ZDrovCollapsableWidget;

    QSize subControlSizeHint(int) const override { return {40, 20}; }
};

} // namespace

class BarLayoutsTest : public QObject
{
    Q_OBJECT

private slots:
    void slide_data()
    {
        QTest::addColumn<Qt::LayoutDirection>("direction");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QList<int>>("halfway");
        QTest::addColumn<QString>("order");
        // Halfway from 0 to 2, a has gone from 0 to 100, b from 100 to 50 and c from 200 to 150,
        // while d stays at 300.
        QTest::newRow("onwards") << Qt::LeftToRight << 0 << 2 << QList<int>{100, 50, 150, 300} << "bcad";
        QTest::newRow("back") << Qt::LeftToRight << 2 << 0 << QList<int>{50, 150, 100, 300} << "cabd";
        // A target of -1 means the last place: c and d trade places and meet at 250.
        QTest::newRow("to the end") << Qt::LeftToRight << 2 << -1 << QList<int>{0, 100, 250, 250} << "abdc";
        // Mirrored, a starts at 300 and goes to 100, so it is at 200 halfway. The order in the
        // layout comes out as in the first row.
        QTest::newRow("mirrored") << Qt::RightToLeft << 0 << 2 << QList<int>{200, 250, 150, 0} << "bcad";
    }

    void slide()
    {
        QFETCH(Qt::LayoutDirection, direction);
        QFETCH(int, from);
        QFETCH(int, to);
        const Row row(direction);
        QSignalSpy begun(row.layout, &ZDrovBoxLayout::moveAnimationBegin);
        QSignalSpy finished(row.layout, &ZDrovBoxLayout::moveAnimationFinished);

        row.layout->moveItem(from, to, true);
        QTEST(row.placesHalfway(), "halfway");
        // The layout still has the old order in mid-slide; only the places differ.
        QCOMPARE(row.order(), QString("abcd"));
        QVERIFY(finished.wait());
        QTEST(row.order(), "order");
        QCOMPARE(begun.size(), 1);
        // The signal carries the indexes as they were asked for, so -1 is reported as -1.
        QCOMPARE(finished, (QList<QVariantList>{{from, to}}));
    }

    void aSlideTakesOnlyANewTargetAndEndsWhenAnItemIsTaken()
    {
        const Row row;
        row.layout->moveItem(0, 1, true);
        row.layout->moveItem(0, 3, true);
        // Another item, c, is asked for while a is sliding: this is ignored, and so is the move
        // without animation that follows. The new target 3 for a was accepted before.
        row.layout->moveItem(2, 0, true);
        row.layout->moveItem(0, 2, false);
        // Taking an item during a slide gives null and ends the slide. All four items remain, and
        // a is at its target 3: "bcda".
        QCOMPARE(row.layout->takeAt(1), nullptr);
        QCOMPARE(row.order(), QString("bcda"));
    }

    void theEndOfOneMoveMayStartTheNext()
    {
        const Row row;
        QSignalSpy begun(row.layout, &ZDrovBoxLayout::moveAnimationBegin);
        connect(row.layout, &ZDrovBoxLayout::moveAnimationFinished, [&](int, int to) {
            // The second move ends with a target of 3, so the handler does not start a third.
            if (to == 1)
                row.layout->moveItem(1, 3, true);
        });
        // A move to its own place and a move from an index out of range do nothing: no signal
        // starts the chain, and the order stays.
        row.layout->moveItem(2, 2, false);
        row.layout->moveItem(7, 1, false);
        row.layout->moveItem(0, 1, false);
        // The move without animation is complete and its end has started the slide of a from 1 to
        // 3, which has not changed the order yet. That slide is the one beginning counted below.
        QCOMPARE(row.order(), QString("bacd"));
        QTRY_COMPARE(row.order(), QString("bcda"));
        QCOMPARE(begun.size(), 1);
    }

    void viewGrowsBetweenItsBounds_data()
    {
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<bool>("held");
        QTest::addColumn<int>("width");
        QTest::newRow("no bounds") << 0 << 0 << false << 400;
        // With a factor of 0.5 the hint is 100 + 0.5 * (300 - 100) = 200.
        QTest::newRow("towards the upper bound") << 100 << 300 << false << 200;
        // The row is 400 wide, less than the upper bound, so its own width is the end of the
        // range: 100 + 0.5 * (400 - 100) = 250.
        QTest::newRow("towards its own width") << 100 << 900 << false << 250;
        QTest::newRow("below the lower bound") << 500 << 900 << false << 400;
        QTest::newRow("held") << 100 << 300 << true << 400;
    }

    void viewGrowsBetweenItsBounds()
    {
        QFETCH(int, minimum);
        QFETCH(int, maximum);
        QFETCH(bool, held);
        Row row;
        row.view.setExtentBounds(minimum, maximum);
        row.view.setHoldSizeFunction([held] { return held; });
        row.view.setExtentFactorFunction([] { return 0.5; });
        QTEST(row.view.sizeHint().width(), "width");
    }

    void theLastWidgetCollapsesFirstAndExpandsLast()
    {
        QWidget parent;
        ThreeParts first(&parent), idle(&parent), last(&parent);
        // A disabled widget is passed over by both walks and does not end them: first is still
        // reached behind it.
        idle.setCollapsableEnabled(false);
        const QList<IZDrovCollapsable *> items{&first, &idle, &last};
        const auto never = [](const IZDrovCollapsable *) { return false; };

        QCOMPARE(collapseFromBack(items, 120), 0);
        // The last widget takes 120 of the 200; the 80 left are too few for first. An amount of
        // exactly 120 collapsed nothing in the call before.
        QCOMPARE(collapseFromBack(items, 200), 120);
        QCOMPARE(last.collapsedWidth(), 120);
        // Counts what this call adds: last is collapsed already and idle is disabled, so the 120
        // are those of first.
        QCOMPARE(collapseFromBack(items, 900), 120);
        QCOMPARE(idle.collapsedWidth(), 0);

        QCOMPARE(expandFromFront(items, 119, never), 0);
        // A widget for which the function says true ends the walk: last is not expanded either,
        // though 900 would be enough for both.
        QCOMPARE(expandFromFront(items, 900, [&](const IZDrovCollapsable *item) { return item == &first; }), 0);
        QCOMPARE(expandFromFront(items, 200, never), 120);
        QCOMPARE(first.collapsedWidth(), 0);
    }

    // A widget that cannot change completely ends the walk, even where a smaller one after it would fit.
    void aWalkEndsAtTheFirstWidgetThatCannotChangeCompletely()
    {
        QWidget parent;
        ThreeParts first(&parent);
        OnePart small(&parent);
        const QList<IZDrovCollapsable *> items{&first, &small};
        const auto never = [](const IZDrovCollapsable *) { return false; };
        // The sum of both widgets, 40 + 120.
        QCOMPARE(collapseFromBack(items, 900), 160);

        // 160 is collapsed in all; a need of 60 leaves 100 to expand.
        QCOMPARE(expandFromFront(items, 100, never), 0);
        QCOMPARE(small.collapsedWidth(), 40);
        QCOMPARE(expandFromFront(items, 120, never), 120);
        QCOMPARE(expandFromFront(items, 40, never), 40);
    }
};

DROV_GUI_TEST_MAIN(BarLayoutsTest)
#include "tst_barlayouts.moc"
