/*
 * Checks a shared memory block that holds a list as text, used by several processes at once. Peers
 * race to create it and add items, and this process then attaches, counts users and reads. The
 * other tests fix the rules for removing and adding items within one process.
 */
#include "support/peer.h"
#include "support/testmain.h"
#include "util/system/zdrovsharedmemory.h"

#include <list>

class TestZDrovSharedMemory : public QObject
{
    Q_OBJECT

private slots:
    void ofProcessesThatStartTogetherOneCreates()
    {
        std::list<test::Peer> peers;
        // All four are started before the first outcome is read, so that they compete for the key.
        for (int count = 0; count < 4; ++count)
            peers.emplace_back("peer_system", QStringList{"join", "key"});
        QStringList outcomes;
        for (test::Peer &peer : peers)
            outcomes.append(peer.nextLine());
        QCOMPARE(outcomes.count("created"), 1);

        ZDrovSharedMemory memory("key");
        QTest::ignoreMessage(QtWarningMsg, "Unable to create shared memory.");
        QVERIFY(!memory.create(4096));
        QVERIFY(memory.attach());
        QVERIFY(!memory.attach());
        // Four peers and this process make 5; clearing the list ends the peers and leaves 1.
        QCOMPARE(memory.attachedProcessCount(), 5);
        peers.clear();
        QCOMPARE(memory.attachedProcessCount(), 1);
        QCOMPARE(memory.takeContent(), "a|b|a|b|a|b|a|b");
        QCOMPARE(memory.readContent(), "");

        memory.detach();
        QCOMPARE(memory.attachedProcessCount(), -1);
        QVERIFY(!memory.appendItem("a", "|"));
        // The last user has detached, so the block is gone and there is nothing to attach to.
        QVERIFY(!memory.attach());
    }

    void onlyAnExactRunIsRemoved()
    {
        ZDrovSharedMemory memory(QString{});
        QVERIFY(memory.create(1024));
        memory.writeContent("a|b||b|c|d");
        QVERIFY(!memory.removeItems({"c", "b"}, "|") && !memory.removeItems({"B"}, "|"));
        // The items must be adjacent and in order. The first b is followed by an empty item and
        // stays; the later "b|c" goes, leaving "a|b||d".
        QVERIFY(memory.removeItems({}, "|") && memory.removeItems({"b", "c"}, "|"));
        QCOMPARE(memory.readContent(), "a|b||d");
    }

    void anAppendIsWholeOrNothing()
    {
        ZDrovSharedMemory memory("full");
        QVERIFY(memory.create(1024));
        // Three bytes stay free. "|a|b" needs 4 and "|éé" needs 5 in UTF-8, so neither is written
        // even in part; "|é" needs exactly 3 and fits.
        const QString almostFull(memory.size() - 3, 'x');
        QVERIFY(memory.appendItem(almostFull, "|"));
        QVERIFY(!memory.appendList({"a", "b"}, "|") && !memory.appendItem("éé", "|"));
        QCOMPARE(memory.readContent(), almostFull);
        QVERIFY(memory.appendItem("é", "|"));
        QCOMPARE(memory.readContent(), almostFull + "|é");

        // Writing, unlike appending, cuts content that is too long at the block's size.
        memory.writeContent(almostFull + almostFull);
        QCOMPARE(memory.readContent().size(), memory.size());
    }
};

DROV_TEST_MAIN(TestZDrovSharedMemory)
#include "tst_zdrovsharedmemory.moc"
