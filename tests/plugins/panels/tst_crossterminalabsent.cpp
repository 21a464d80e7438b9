/*
 * Follows one failed attempt to set up the cross-device panel, from the button that asks for an
 * entry widget to the signal that reports the failure. The attempt runs later than the request, so
 * the spy is in place before the button is handed over. After the failure, requests for the panel
 * must be refused quietly.
 */
#include "dozovov/widgets/zlitebutton.h"
#include "plugins/panels/zdrovcrossterminalpanelproxy.h"
#include "support/peer.h"
#include "support/recorded.h"
#include "support/shell/shellapplication.h"
#include "support/testmain.h"
#include "zrt/settings.h"

#include <QLayout>

// The cross-device entrance switched on over the installed work-area module, which registers neither manager.
class TestCrossTerminalAbsent : public QObject
{
    Q_OBJECT

private slots:
    void theDelayedAttemptFailsOnceAndLeavesThePanelAbsent()
    {
        zrt::ZPluginsSettings().setValue("zdrovworkarea/crossTerminalEntranceVisible", true);
        ZDrovCrossTerminalPanelProxy *proxy = ZDrovCrossTerminalPanelProxy::instance();
        QSignalSpy failed(proxy, &ZDrovCrossTerminalPanelProxy::sigCrossTerminalPanelInitFailed);
        ZLiteButton button;
        // True means that the request was accepted, not that a widget is there; the missing layout
        // at the end shows that the button never got one.
        QVERIFY(proxy->attachNewCrossWidgetIfNeed(&button));

        QTRY_COMPARE_WITH_TIMEOUT(failed.size(), 1, test::Patience);
        QVERIFY(test::logText().contains(
            "ZDrovCrossTerminalPanelProxy::registerCrossTerminalPanelImpl, createImpl function pointer is nullptr"));
        QVERIFY(test::logText().contains("ZDrovCrossTerminalPanelProxy::registerManagerImpl, "
                                         "RegisterSoftbusCenterManagerImpl function pointer is nullptr"));

        QVERIFY(!proxy->popupCrossTerminalPanel(nullptr, {}, "tabbar", {}));
        proxy->hideCrossTerminalPanel();
        // One message from the popup and one from the hiding, neither of which starts another
        // attempt that would raise the failure count.
        QCOMPARE(test::logText().count("m_crossTerminalPanelImpl is nullptr"), 2);
        QCOMPARE(failed.size(), 1);
        QVERIFY(!button.layout());
    }
};

DROV_APP_TEST_MAIN(TestCrossTerminalAbsent, test::ShellApplication)
#include "tst_crossterminalabsent.moc"
