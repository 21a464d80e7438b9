/*
 * Checks whom the map names as successors of a removed tab: its siblings first and, when none are
 * left, its opener.
 */
#include "support/testmain.h"
#include "tabbar/common/openedtabsmap.h"

class OpenedTabsMapTest : public QObject
{
    Q_OBJECT

    // The map only compares its tabs.
    ZDrovTab *tab(int number) { return reinterpret_cast<ZDrovTab *>(&m_addresses[number]); }
    // Only the addresses of these elements serve as tabs. No ZDrovTab lies behind them, so nothing
    // may be called on one.
    qint64 m_addresses[4] = {};

private slots:
    void siblingsSucceedAChildAndTheOpenerTheLast()
    {
        OpenedTabsMap map;
        map.add(tab(0), tab(1));
        map.add(tab(0), tab(2));

        QCOMPARE(map.remove(tab(1)).siblings, QList{tab(2)});
        QCOMPARE(map.remove(tab(2)).opener, tab(0));
        QVERIFY(!map.contains(tab(0)));
    }

    void openerAdoptsTheChildrenOfItsChild()
    {
        OpenedTabsMap map;
        map.add(tab(0), tab(1));
        map.add(tab(0), tab(2));
        map.add(tab(1), tab(3));

        // When 1 goes, its child 3 passes to 0 and lines up behind 2, the child that 0 already
        // had.
        QCOMPARE(map.remove(tab(1)).siblings, (QList{tab(2), tab(3)}));
        QCOMPARE(map.childrenOf(tab(0)), (QList{tab(2), tab(3)}));
        QVERIFY(!map.contains(tab(1)));
    }

    void tabThatIsItsOwnChildLeavesNoTrace()
    {
        OpenedTabsMap map;
        map.add(tab(0), tab(0));

        const auto successors = map.remove(tab(0));
        QVERIFY(successors.siblings.isEmpty() && !successors.opener);
        QVERIFY(!map.contains(tab(0)));
    }
};

DROV_TEST_MAIN(OpenedTabsMapTest)
#include "tst_openedtabsmap.moc"
