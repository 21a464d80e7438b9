#include "headeravatar/prompts/zunloginbubble.h"
#include "support/testmain.h"

#include <QtTest>

class TestUnLoginBubble : public QObject
{
    Q_OBJECT

private slots:
    // The cloud module's push has loaded when any part of the broadcast has that value, in any case.
    void readsTheBroadcast_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("loaded");
        QTest::newRow("plain") << "act=broadcast&event=messagepushLoaded" << true;
        QTest::newRow("capitals") << "ACT=BROADCAST&EVENT=MESSAGEPUSHLOADED" << true;
        QTest::newRow("any key") << "act=broadcast&a=b&x=messagepushLoaded" << true;
        QTest::newRow("value with an equals sign") << "act=broadcast&x=messagepushLoaded=1" << false;
        QTest::newRow("prefix alone") << "act=broadcast&" << false;
        QTest::newRow("other value") << "act=broadcast&event=loginChanged" << false;
        QTest::newRow("other act") << "act=notify&event=messagepushLoaded" << false;
        QTest::newRow("part without value") << "act=broadcast&messagepushLoaded" << false;
    }

    void readsTheBroadcast()
    {
        QFETCH(QString, message);
        QFETCH(bool, loaded);
        QCOMPARE(ZUnLoginBubble::isMessagePushLoaded(message), loaded);
    }

    void namesTheTriggerOfAPage_data()
    {
        QTest::addColumn<int>("pageType");
        QTest::addColumn<QString>("trigger");
        QTest::newRow("start page") << int(ZDrovPluginWidget::pageStartPage) << "reShowStartpage";
        QTest::newRow("writer") << int(ZDrovPluginWidget::pageArdo) << "ardoShow";
        QTest::newRow("pdf") << int(ZDrovPluginWidget::pageMarrel) << "pdfShow";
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
