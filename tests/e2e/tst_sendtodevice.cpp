#include "servedcloud.h"
#include "signedin.h"
#include "support/files.h"
#include "support/shell/suiterun.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "zrt/settings.h"

#include <QFileInfo>
#include <QJsonObject>

// A document tab's "Send to My Device", which has the cloud service show its panel for the document, attached to
// where the tab bar says.

namespace {

constexpr char ItemText[] = "Send to My Device";
// The size of the cloud service's panel, which a centred request places by its top-right corner.
constexpr int PanelWidth = 426;
constexpr int PanelHeight = 400;
// The width of the strip right of the bar to which a request without a cross-device button attaches the panel.
constexpr int StripWidth = 24;

QList<QVariantMap> sendCalls(const test::SuiteRun &run)
{
    return test::recordsIn(run.path("../data/ardooffice/cloud/calls.log"), "method", "showSendMyDevicePanel",
                           "arguments");
}

} // namespace

class TestSendToDevice : public QObject
{
    Q_OBJECT

private slots:
    void theTabMenuAsksTheCloudServiceOnce_data()
    {
        QTest::addColumn<bool>("classic");
        QTest::addColumn<bool>("besideBar");
        QTest::newRow("2024, centred on the window") << false << false;
        QTest::newRow("2024, beside the bar") << false << true;
        QTest::newRow("classic, centred on the window") << true << false;
        QTest::newRow("classic, beside the bar") << true << true;
    }

    void theTabMenuAsksTheCloudServiceOnce()
    {
        QFETCH(bool, classic);
        QFETCH(bool, besideBar);
        test::SuiteRun run;
        // An edition whose tab menu offers the transfer to a device, and the cloud service's panel for it.
        QJsonObject switches{{"Account", true},
                             {"AccountSDK", true},
                             {"SendMyDeviceSwitch", true},
                             {"EditionFeatures", QJsonObject{{"flags", "0x100"}}},
                             {"DrovTabBar2024", classic}};
        if (!besideBar)
            switches.insert(classic ? "SendMyDevicePopupToCenter" : "CenterPopupForSendToDevicePanel", true);
        else if (classic)
            switches.insert("SendMyDevicePanelAnchor", QJsonObject{{"drovTabbar", true}});
        else
            switches.insert("PDFUseSpecialInfo", true);
        test::setSwitches(switches);
        QVERIFY(test::runCloudService({"account", "add", "alice"}, "secret\n"));
        test::writeFile(run.path("a.docx"), "a");
        QVERIFY(run.start({"a.docx"}) && run.awaitEditing("a"));
        test::signInFromAvatar(run);
        E2E_VERIFY(test::namesASignedInAccount(run.find("ZDrovHeaderAvatar").details["accessibleName"].toString()));
        const test::Seen window = run.find("ZDrovMainWindow");
        const test::Seen bar = run.find(classic ? "ZDrovTabBarImpl" : "ZDrovTabBar2024");
        QVERIFY(window && bar);

        QVERIFY(sendCalls(run).isEmpty());
        QVERIFY(run.click("ZDrovTab", "a.docx", Qt::RightButton));
        QVERIFY2(run.click("MenuItem", ItemText), qPrintable(run.describeScreen()));
        E2E_VERIFY(!sendCalls(run).isEmpty());

        QVariantMap call = sendCalls(run).first();
        QCOMPARE(QFileInfo(call.take("filePath").toString()).canonicalFilePath(),
                 QFileInfo(run.path("a.docx")).canonicalFilePath());
        QVariantMap expected{{"src", "drovtab_menu"}, {"fileId", ""}, {"fileName", "a.docx"}, {"fileSize", ""}};
        if (besideBar) {
            expected.insert({{"posX", QString::number(bar.rect.right())},
                             {"posY", QString::number(bar.rect.top())},
                             {"posWidth", QString::number(StripWidth)},
                             {"posHeight", QString::number(bar.rect.height())}});
        } else {
            const QRect g = window.rect;
            expected.insert({{"posX", QString::number(g.x() + (g.width() + PanelWidth) / 2)},
                             {"posY", QString::number(g.y() + (g.height() - PanelHeight) / 2)}});
        }
        QCOMPARE(call, expected);

        // One click is one request: a second round trip through the shell brings no other.
        QVERIFY(run.click("ZDrovTab", "a.docx", Qt::RightButton));
        QVERIFY(run.await("MenuItem", ItemText));
        test::pressKeys("Escape");
        E2E_VERIFY(!run.find("MenuItem", ItemText));
        QCOMPARE(sendCalls(run).size(), 1);
    }
};

DROV_GUI_TEST_MAIN(TestSendToDevice)
#include "tst_sendtodevice.moc"
