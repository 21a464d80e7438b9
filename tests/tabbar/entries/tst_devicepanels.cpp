#include "cloud/service/zdrovcloudsvrproxy.h"
#include "dozovov/account/lumorecords.h"
#include "dozovov/plugin/zpluginmanager.h"
#include "dozovov/theme/zlitestyle.h"
#include "dozovov/widgets/zlitebutton.h"
#include "plugins/panels/panelstandin.h"
#include "support/eventually.h"
#include "support/shell/fakecloudchannel.h"
#include "support/shell/shellapplication.h"
#include "support/shell/tabbedwindow.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "tabbar/common/tabbarutil.h"
#include "tabbar/core/zdrovtabbar2024_p.h"
#include "zrt/settings.h"

namespace {

using Bar = ZDrovTabBar2024;
using Private = ZDrovTabBar2024Private;

constexpr char WorkAreaModule[] = "zdrovworkarea";

// At 1.5 times the send-to-device panel's lengths are scaled: the strip beside the bar is 36 wide and the centred
// panel 639 by 600.
const bool scaledDisplay = qputenv("QT_DPI_TARGET", "144");

QString rectText(const QRect &rect)
{
    return QString("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

} // namespace

// The 2024 bar's panels of the user's other devices: the work area's cross-device panel and the cloud service's
// send-to-device panel.
class TestDevicePanels : public QObject
{
    Q_OBJECT

    Private *d() const { return Private::get(m_bar); }

    QWidget *addCrossTerminalButton() const
    {
        auto *button = new ZLiteButton(m_bar);
        d()->entries.crossTerminalButton = button;
        d()->insertWidget(-1, button, Bar::CommercialLayout);
        button->show();
        return button;
    }

    // The argument maps of the send-to-device calls, oldest first.
    QList<std::map<std::string, std::string>> sendCalls() const
    {
        QList<std::map<std::string, std::string>> found;
        for (const test::SentCall &call : m_calls) {
            const auto record = call.as<ardo::lumo::LumoIpcArg>();
            if (call.method == "lumoIpcCall" && record.method == "showSendMyDevicePanel" && record.nameSpace.empty())
                found << record.argMap;
        }
        return found;
    }

    void sendReport() const
    {
        m_bar->showSendMyDevicePanel("drovtab_menu", "f-17", "Report.pdf", "/r/Report.pdf", "2048");
    }

    QVector<test::SentCall> m_calls;
    std::optional<test::TabbedWindow> m_window;
    Bar *m_bar = nullptr;

private slots:
    void initTestCase()
    {
        QVERIFY(scaledDisplay);
        QCOMPARE(ZLiteStyle::dpi(), 1.5);
        zrt::ZPluginsSettings().setValue("zdrovworkarea/crossTerminalEntranceVisible", true);
        QVERIFY(test::loadPanelStandIn(WorkAreaModule));
        QTRY_VERIFY(ZPluginManager::getInstance()->isLoadFinished());
        drovApp->cloudService()->setChannel(std::make_unique<test::FakeCloudChannel>(&m_calls));
    }

    void init()
    {
        m_calls.clear();
        m_bar = qobject_cast<Bar *>(m_window.emplace()->tabBar());
        QVERIFY(m_bar);
        EVENTUALLY(m_bar->isVisible());
    }

    void cleanup() { m_window.reset(); }

    void crossDevicePanelDropsFromItsButton()
    {
        QStringList &calls = test::panelStandInCalls(WorkAreaModule);
        calls.clear();
        m_bar->showCrossTerminalPanelFromButton();
        QVERIFY(calls.filter("popupCrossTerminalPanel").isEmpty());

        const QWidget *button = addCrossTerminalButton();
        EVENTUALLY(globalRect(button).isValid());
        // The window's height replaces the caller's.
        m_bar->showCrossTerminalPanel("tabbar", {{"entry", "menu"}, {"frameHeight", 1}});
        m_bar->showCrossTerminalPanelFromButton();
        const QString anchor = rectText(globalRect(button));
        const QString height = QString::number(m_window->get()->height());
        QCOMPARE(calls.filter("popupCrossTerminalPanel"),
                 QStringList({"popupCrossTerminalPanel tabbar " + anchor + " menu frameHeight=" + height,
                              "popupCrossTerminalPanel CrossTerminalBtn " + anchor + "  frameHeight=" + height}));
    }

    void sendToDeviceAttachesWhereItCan_data()
    {
        QTest::addColumn<bool>("button");
        QTest::addColumn<bool>("besideBar");
        QTest::addColumn<bool>("centred");
        QTest::newRow("the cross-device button") << true << true << true;
        QTest::newRow("beside the bar") << false << true << true;
        QTest::newRow("centred on the window") << false << false << true;
        QTest::newRow("nowhere") << false << false << false;
    }

    void sendToDeviceAttachesWhereItCan()
    {
        QFETCH(bool, button);
        QFETCH(bool, besideBar);
        QFETCH(bool, centred);
        test::setSwitches({{"PDFUseSpecialInfo", besideBar}, {"CenterPopupForSendToDevicePanel", centred}});
        const QWidget *crossTerminal = button ? addCrossTerminalButton() : nullptr;
        if (crossTerminal)
            EVENTUALLY(globalRect(crossTerminal).isValid());

        sendReport();
        const auto sent = sendCalls();
        if (!centred) {
            QVERIFY(sent.isEmpty());
            return;
        }
        QCOMPARE(sent.size(), 1);
        std::map<std::string, std::string> expected{{"src", "drovtab_menu"},
                                                    {"fileId", "f-17"},
                                                    {"fileName", "Report.pdf"},
                                                    {"filePath", "/r/Report.pdf"},
                                                    {"fileSize", "2048"}};
        const auto put = [&expected](const char *key, int value) { expected[key] = std::to_string(value); };
        if (button || besideBar) {
            const QRect anchor = button
                                     ? globalRect(crossTerminal)
                                     : QRect(m_bar->mapToGlobal(m_bar->rect().topRight()), QSize(36, m_bar->height()));
            put("posX", anchor.x());
            put("posY", anchor.y());
            put("posWidth", anchor.width());
            put("posHeight", anchor.height());
        } else {
            const QRect window = m_window->get()->geometry();
            put("posX", window.x() + (window.width() + 639) / 2);
            put("posY", window.y() + (window.height() - 600) / 2);
        }
        QCOMPARE(sent.first(), expected);
    }
};

DROV_APP_TEST_MAIN(TestDevicePanels, test::ShellApplication)
#include "tst_devicepanels.moc"
