/*
 * Checks two static functions of the bubble without building one: how many parts of a broadcast
 * message count as the push having loaded, and which trigger name a page type gives. Both tests
 * are table driven, a row holding the input and the result expected.
 */
#include "headeravatar/prompts/zunloginbubble.h"
#include "support/testmain.h"

#include <QtTest>

class TestUnLoginBubble : public QObject
{
    Q_OBJECT

private slots:
    // Each part of the broadcast whose value says that the cloud module's push has loaded, in any case, asks once.
    void readsTheBroadcast_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("requests");
        QTest::newRow("plain") << "act=broadcast&event=messagepushLoaded" << 1;
        QTest::newRow("capitals") << "ACT=BROADCAST&EVENT=MESSAGEPUSHLOADED" << 1;
        QTest::newRow("any key") << "act=broadcast&a=b&x=messagepushLoaded" << 1;
        // The key plays no part, even an empty one: the first and last parts count, a=b does not,
        // so 1 + 1 = 2.
        QTest::newRow("two parts") << "act=broadcast&event=messagepushLoaded&a=b&=MessagePushLoaded" << 2;
        // The value is compared whole, so a second equals sign with text after it keeps the part
        // from counting.
        QTest::newRow("value with an equals sign") << "act=broadcast&x=messagepushLoaded=1" << 0;
        QTest::newRow("prefix alone") << "act=broadcast&" << 0;
        QTest::newRow("other value") << "act=broadcast&event=loginChanged" << 0;
        QTest::newRow("other act") << "act=notify&event=messagepushLoaded" << 0;
        QTest::newRow("part without value") << "act=broadcast&messagepushLoaded" << 0;
    }

    void readsTheBroadcast()
    {
        QFETCH(QString, message);
        QFETCH(int, requests);
        QCOMPARE(ZUnLoginBubble::messagePushLoadedParts(message), requests);
    }

    void namesTheTriggerOfAPage_data()
    {
        QTest::addColumn<int>("pageType");
        QTest::addColumn<QString>("trigger");
        // The cast matches the int column, as QtTest needs a cell's type to be exactly its
        // column's.
        QTest::newRow("start page") << int(ZDrovPluginWidget::pageStartPage) << "reShowStartpage";
        QTest::newRow("writer") << int(ZDrovPluginWidget::pageArdo) << "ardoShow";
        QTest::newRow("pdf") << int(ZDrovPluginWidget::pageMarrel) << "pdfShow";
        // A page without a trigger gives an empty string.
        QTest::newRow("browser") << int(ZDrovPluginWidget::pageBrowser) << QString();
    }

    void namesTheTriggerOfAPage()
    {
        QFETCH(int, pageType);
        QFETCH(QString, trigger);
        QCOMPARE(ZUnLoginBubble::triggerOf(pageType), trigger);
    }
};

DROV_TEST_MAIN(TestUnLoginBubble)
#include "tst_unloginbubble.moc"
