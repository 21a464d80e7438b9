#include "headeravatar/panels/zdrovaccountpanelproxy.h"
#include "headeravatar/panels/zdrovbadgepanelproxy.h"
#include "support/shell/shellapplication.h"
#include "support/testmain.h"

#include <QSignalSpy>

// The proxies load the installed account-panel module on the first show and reach its panels by name.

namespace {

QWidget *visiblePanel(const QString &name)
{
    const QWidgetList widgets = QApplication::topLevelWidgets();
    for (QWidget *widget : widgets) {
        if (widget->objectName() == name && widget->isVisible())
            return widget;
    }
    return nullptr;
}

} // namespace

class TestAccountPanelProxy : public QObject
{
    Q_OBJECT

private slots:
    void nothingLoadsBeforeTheFirstShow()
    {
        ZDrovAccountPanelProxy *proxy = ZDrovAccountPanelProxy::getInstance();
        QCOMPARE(ZDrovAccountPanelProxy::getInstance(), proxy);
        proxy->hideAccountPanel();
        proxy->notifyCompanyManageEntrancePolicy(true);
        QVERIFY(!proxy->isInited());
        ZDrovBadgePanelProxy::getInstance()->hideBadgePanel();
        QVERIFY(!ZDrovBadgePanelProxy::getInstance()->isInited());
    }

    void thePanelsShowAtTheAnchorAndTellTheirSource()
    {
        QWidget anchor;
        anchor.setGeometry(400, 100, 120, 32);
        anchor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&anchor));

        ZDrovAccountPanelProxy *proxy = ZDrovAccountPanelProxy::getInstance();
        QSignalSpy shown(proxy, &ZDrovAccountPanelProxy::sigAccountPanelShow);
        QSignalSpy hidden(proxy, &ZDrovAccountPanelProxy::sigAccountPanelHide);
        proxy->showAccountPanel(&anchor, "title");
        QVERIFY(proxy->isInited());
        QTRY_VERIFY(visiblePanel("ZDrovAccountPanel"));
        QCOMPARE(shown.value(0).value(0).toString(), QString("title"));
        QWidget *panel = visiblePanel("ZDrovAccountPanel");
        QCOMPARE(panel->geometry().top(), anchor.geometry().bottom() + 1);
        QCOMPARE(panel->geometry().right(), anchor.geometry().right());
        QVERIFY(qApp->property("zdrovaccountpanel.account").value<QObject *>() == panel);

        proxy->hideAccountPanel();
        QTRY_VERIFY(!visiblePanel("ZDrovAccountPanel"));
        QCOMPARE(hidden.value(0).value(0).toString(), QString("title"));

        ZDrovBadgePanelProxy *badges = ZDrovBadgePanelProxy::getInstance();
        QSignalSpy badgeShown(badges, &ZDrovBadgePanelProxy::sigBadgePanelShow);
        badges->showBadgePanel(&anchor, "title");
        QTRY_VERIFY(visiblePanel("ZDrovBadgePanel"));
        QCOMPARE(badgeShown.size(), 1);
        badges->hideBadgePanel();
        QTRY_VERIFY(!visiblePanel("ZDrovBadgePanel"));
    }

    void quittingDestroysThePanels()
    {
        QVERIFY(qApp->property("zdrovaccountpanel.account").value<QObject *>());
        ZDrovAccountPanelProxy::getInstance()->term();
        ZDrovBadgePanelProxy::getInstance()->term();
        QVERIFY(!qApp->property("zdrovaccountpanel.account").isValid());
        QVERIFY(!qApp->property("zdrovaccountpanel.badge").isValid());
        // The proxies hold no dangling panel: calls do nothing.
        ZDrovAccountPanelProxy::getInstance()->hideAccountPanel();
        ZDrovBadgePanelProxy::getInstance()->hideBadgePanel();
    }
};

DROV_APP_TEST_MAIN(TestAccountPanelProxy, test::ShellApplication)

#include "tst_accountpanelproxy.moc"
