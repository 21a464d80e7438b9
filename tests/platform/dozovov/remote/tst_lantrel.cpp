/*
 * Delivers groups of remote configuration and checks who is told of them, what can be looked up,
 * and how a changed source file is followed. The ZLantrel instance keeps its data and watches from
 * one test to the next, so each test works with group numbers of its own. The first test must also
 * stay first, because it expects that nothing has yet arrived for project 60. A delivery without a
 * project number goes to that project.
 */
#include "support/recorded.h"
#include "support/remoteconfig.h"
#include "support/testmain.h"

#include "dozovov/remote/zlantreldata.h"

#include <QSaveFile>

class TestLantrel : public QObject
{
    Q_OBJECT

    using Notices = QList<QPair<qint64, qint64>>;

    void record(qint64 project, qint64 group) { m_notices.append({project, group}); }

    Notices m_notices;

private slots:
    // The test object itself is the watcher in more than one place, so notices from an earlier
    // test must not count in the next.
    void init() { m_notices.clear(); }

    void aProjectInitialisesOnceWhenItArrives()
    {
        ZLantrel *lantrel = ZLantrel::getInstance();
        int calls = 0;
        lantrel->subscribeProjectInit(60, nullptr, [&](int project, bool ok) { calls += project == 60 && ok; });
        // The context object dies at the end of this statement, so its callback must not run. The
        // 100 would show in the sum: 101 instead of 1.
        lantrel->subscribeProjectInit(60, std::make_unique<QObject>().get(), [&](int, bool) { calls += 100; });

        QVERIFY(test::deliverRemoteGroup(1, {{"a", 1}}, 128));
        // The arrival of project 128 finishes that project alone.
        QVERIFY(!lantrel->hasInitFinished() && lantrel->hasInitFinished(128));
        QCOMPARE(calls, 0);
        QVERIFY(test::deliverRemoteGroup(2, {{"a", 1}}));
        QVERIFY(test::deliverRemoteGroup(2, {{"a", 2}}));
        QCOMPARE(calls, 1);
    }

    void aWatchHearsOfItsOwnGroupOnly()
    {
        ZLantrel *lantrel = ZLantrel::getInstance();
        const int watches = lantrel->watchCount();
        lantrel->addWatch(60, 10, this, &TestLantrel::record);
        // Adding the same watch again has no effect: the count grows by two for these three calls,
        // and the notices below hold one entry for group 10.
        lantrel->addWatch(60, 10, this, &TestLantrel::record);
        lantrel->addWatch(11, this, &TestLantrel::record);
        QCOMPARE(lantrel->watchCount(), watches + 2);

        QVERIFY(test::deliverRemoteGroup(10, {{"a", true}}));
        QVERIFY(test::deliverRemoteGroup(10, {{"a", true}}, 128));
        QVERIFY(test::deliverRemoteGroup(11, {{"b", "x"}}, 128));
        // The watch on project 60 misses group 10 of project 128, while the one added without a
        // project hears group 11 from there.
        QCOMPARE(m_notices, Notices({{60, 10}, {128, 11}}));
        QCOMPARE(lantrel->getData(11)->items().value("b").toString(), "x");
        QVERIFY(!lantrel->getData(60, 11));

        lantrel->removeWatch(60, 10, this);
        QCOMPARE(lantrel->watchCount(), watches + 1);
        QVERIFY(test::deliverRemoteGroup(10, {{"a", false}}));
        QCOMPARE(m_notices.size(), 2);
    }

    void aLateWatchHearsOfWhatIsThere()
    {
        QVERIFY(test::deliverRemoteGroup(20, {{"a", true}}));
        ZLantrel *lantrel = ZLantrel::getInstance();
        QObject kept, removed;
        int calls = 0;
        lantrel->addWatch(20, &kept, [&] { ++calls; });
        lantrel->addWatch(20, &removed, [&] { calls += 100; });
        // The notice of data already present is posted, not made inside addWatch. A watch removed
        // before the events are handled therefore hears nothing, and the sum ends at 1, not 101.
        lantrel->removeWatch(20, &removed);
        QCOMPARE(calls, 0);
        QCoreApplication::sendPostedEvents();
        QCOMPARE(calls, 1);
    }

    void aDamagedSourceKeepsTheDataAndAReplacedOneIsFollowed()
    {
        QVERIFY(test::deliverRemoteGroup(30, {{"a", 1}}));
        // The log may hold this warning already, so the test waits for the count to rise.
        const int warnings = test::logText().count("not a JSON object");
        test::writeFile(ZLantrel::sourcePath(), "{\"60\": {");
        QTRY_VERIFY_WITH_TIMEOUT(test::logText().count("not a JSON object") > warnings, test::Patience);
        QCOMPARE(ZLantrel::groupConfig(30).value("a").toInt(), 1);

        // QSaveFile writes a temporary file and renames it into place on commit, so the source
        // becomes another file under the same name.
        QSaveFile file(ZLantrel::sourcePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(R"({"60": {"31": [{"a": 1}, {"a": 2}]}, "translations": {"en_US": {"raw": "Fine"}}})");
        QVERIFY(file.commit());
        const ZLantrel *lantrel = ZLantrel::getInstance();
        QTRY_VERIFY_WITH_TIMEOUT(lantrel->getData(60, 31), test::Patience);
        QCOMPARE(lantrel->getData(60, 31)->configs().size(), 2);
        // The new source replaces the old data as a whole: group 30 is not in it and is gone.
        QVERIFY(!lantrel->getData(60, 30));
        QCOMPARE(lantrel->translateContext("other"), "other");
        lantrel->setI18nCacheToConfigCenter("raw");
        QCOMPARE(lantrel->getI18nCacheFromConfigCenter("raw"), "Fine");
        // A further delivery must still arrive, which shows that the file is followed after its
        // replacement.
        QVERIFY(test::deliverRemoteGroup(32, {{"a", 1}}));
    }

    // A configuration's items keep the order in which the source gives them, through escapes, nesting and arrays.
    void itemsKeepTheSourcesOrder()
    {
        QSaveFile file(ZLantrel::sourcePath());
        // Written as text because QJsonObject sorts its keys, which would lose the order under
        // test.
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Written with single quotes, which stand for double ones.
        file.write(QByteArray("{'61': {'40': {'zeta': {'b': 1, 'a': [{'y': '}', 'x': 2}]}, 'Alpha': '\\'q\\'',"
                              " 'm\\u0041': [1, {'k': 1}], 'beta': null, 'zeta': 3},"
                              " '41': [{'second': 1, 'first': 2}, {'d': 1, 'c': 2}]}}")
                       .replace('\'', '"'));
        QVERIFY(file.commit());
        const ZLantrel *lantrel = ZLantrel::getInstance();
        QTRY_VERIFY_WITH_TIMEOUT(lantrel->getData(61, 41), test::Patience);
        // The names are those of the top level only, with the escape decoded to "mA". The brace
        // inside a string closes nothing, and the repeated "zeta" keeps its first place.
        QCOMPARE(lantrel->getData(61, 40)->itemNames(), (QStringList{"zeta", "Alpha", "mA", "beta"}));
        // Group 41 holds two configurations; the names are those of the first.
        QCOMPARE(lantrel->getData(61, 41)->itemNames(), (QStringList{"second", "first"}));

        // Items of data made without a source follow by name.
        QCOMPARE(ZLantrelData({{{"b", 1}, {"a", 2}}}).itemNames(), (QStringList{"a", "b"}));
    }
};

DROV_TEST_MAIN(TestLantrel)
#include "tst_lantrel.moc"
