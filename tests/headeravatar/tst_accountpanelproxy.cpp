#include "dozovov/account/zaccountsdkproxy.h"
#include "dozovov/account/zcloudsvrproxy.h"
#include "dozovov/app/zcoreapplication.h"
#include "dozovov/core/zxloggerlite.h"
#include "dozovov/plugin/zlibraries.h"
#include "headeravatar/panels/panelmodule.h"
#include "headeravatar/panels/zdrovaccountpanellibrary.h"
#include "headeravatar/panels/zdrovaccountpanelproxy.h"
#include "headeravatar/panels/zdrovbadgepanelproxy.h"
#include "headeravatar/remind/zdrovunreadmessagehandler.h"
#include "os/programs.h"
#include "support/desktop.h"
#include "support/files.h"
#include "support/peer.h"
#include "support/recorded.h"
#include "support/shell/fakeaccount.h"
#include "support/shell/shellapplication.h"
#include "support/testmain.h"
#include "zrt/i18n.h"
#include "zrt/settings.h"

#include <QDateTime>
#include <QDir>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>

// The proxies load the installed account-panel module on the first show and reach its panels by name.

namespace {

// Set in a copy of this test that runs from an install whose module lacks its web pages.
constexpr char WithoutWebPages[] = "DROV_TEST_PANEL_MODULE_WITHOUT_PAGES";

QWidget *visiblePanel(const QString &name)
{
    const QWidgetList widgets = QApplication::topLevelWidgets();
    for (QWidget *widget : widgets) {
        if (widget->objectName() == name && widget->isVisible())
            return widget;
    }
    return nullptr;
}

/// A header item that opens the account panel under itself when the pointer comes over it.
class HoverAnchor : public QPushButton
{
protected:
    void enterEvent(QEvent *event) override
    {
        QPushButton::enterEvent(event);
        ZDrovAccountPanelProxy::getInstance()->showAccountPanel(this, "title");
    }
};

QString compactJson(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

/// The text of the account panel's member reminder, empty while it shows none.
QString shownReminder(QWidget *panel)
{
    const auto *label = panel ? panel->findChild<QLabel *>("accountReminder") : nullptr;
    return label && label->isVisibleTo(panel) ? label->text() : QString();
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
        // Its first start is timed for the start-up report.
        QVERIFY(test::loggedBytes().contains("perf_name=DrovaneAccountPanelInit;"));
        QTRY_VERIFY(visiblePanel("ZDrovAccountPanel"));
        QCOMPARE(shown.value(0).value(0).toString(), QString("title"));
        QWidget *panel = visiblePanel("ZDrovAccountPanel");
        QCOMPARE(panel->geometry().top(), anchor.geometry().bottom() + 1);
        QCOMPARE(panel->geometry().right(), anchor.geometry().right());
        QVERIFY(qApp->property("zdrovaccountpanel.account").value<QObject *>() == panel);

        proxy->hideAccountPanel();
        QTRY_VERIFY(!visiblePanel("ZDrovAccountPanel"));
        QCOMPARE(hidden.value(0).value(0).toString(), QString("title"));

        // Signed in, it names the user as written, markup included, with the id.
        static test::FakeAccount account;
        account.user = "7";
        zcoreApp->getAccountSDK()->attach(std::make_unique<test::FakeAccountSdk>(&account));
        ZLumoIpcLoginCache login;
        login.isLogined = true;
        login.userID = "7";
        login.userName = "<b>al</b>";
        zcoreApp->cloudService()->setLoginInfo(login);
        proxy->showAccountPanel(&anchor, "title");
        QTRY_VERIFY(visiblePanel("ZDrovAccountPanel"));
        QStringList shownTexts;
        for (const QLabel *label : visiblePanel("ZDrovAccountPanel")->findChildren<QLabel *>()) {
            if (label->textFormat() == Qt::PlainText)
                shownTexts << label->text();
        }
        QVERIFY2(shownTexts.contains("<b>al</b>"), qPrintable(shownTexts.join('|')));
        QVERIFY(shownTexts.contains("ID: 7"));
        proxy->hideAccountPanel();
        QTRY_VERIFY(!visiblePanel("ZDrovAccountPanel"));

        // The badge panel lists under its heading what the signed-in account holds, each privilege by its name with
        // its end: a membership's kind as the account menu words it, another kind as the service gives it.
        const QDateTime end(QDate(2031, 5, 17), QTime(12, 0));
        account.privileges = {{"20", {"20", "vip", "", {}, end}}, {"70", {"70", "vip_ai", "", {}, {}}}};
        ZDrovBadgePanelProxy *badges = ZDrovBadgePanelProxy::getInstance();
        QSignalSpy badgeShown(badges, &ZDrovBadgePanelProxy::sigBadgePanelShow);
        badges->showBadgePanel(&anchor, "title");
        QTRY_VERIFY(visiblePanel("ZDrovBadgePanel"));
        QCOMPARE(badgeShown.size(), 1);
        const QLabel *heading = visiblePanel("ZDrovBadgePanel")->findChild<QLabel *>();
        QCOMPARE(heading->text(), QString("Privileges"));
        const auto *list = visiblePanel("ZDrovBadgePanel")->findChild<QLabel *>("badgePrivileges");
        QVERIFY(list);
        // The end in the long form that the account menu and the information centre also write.
        QCOMPARE(list->text(),
                 "Ardo Premium\nExpiry date: " + zrt::i18n::getDateTimeString(end, zrt::i18n::LongDate) + "\n\nvip_ai");
        badges->hideBadgePanel();
        QTRY_VERIFY(!visiblePanel("ZDrovBadgePanel"));
    }

    // An anchor near the screen's bottom has both panels open above it, whole on the screen, rather than over it.
    void thePanelsOpenAboveAnAnchorAtTheScreensBottom()
    {
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QWidget anchor(nullptr, Qt::ToolTip | Qt::FramelessWindowHint);
        anchor.setGeometry(area.right() - 300, area.bottom() - 40, 120, 32);
        anchor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&anchor));
        const QRect anchorRect(anchor.mapToGlobal(QPoint()), anchor.size());
        const auto check = [&](const QString &name) {
            QTRY_VERIFY(visiblePanel(name));
            const QRect panel = visiblePanel(name)->frameGeometry();
            QVERIFY2(area.contains(panel), qPrintable(name));
            QCOMPARE(panel.bottom() + 1, anchorRect.top());
            QCOMPARE(panel.right(), anchorRect.right());
        };
        ZDrovAccountPanelProxy::getInstance()->showAccountPanel(&anchor, "title");
        check("ZDrovAccountPanel");
        ZDrovAccountPanelProxy::getInstance()->hideAccountPanel();
        if (QTest::currentTestFailed())
            return;
        ZDrovBadgePanelProxy::getInstance()->showBadgePanel(&anchor, "title");
        check("ZDrovBadgePanel");
        ZDrovBadgePanelProxy::getInstance()->hideBadgePanel();
    }

    // The panel holds the whole text of the header's member reminder only while the header would show it: a reminder
    // that the membership ends within 30 days says nothing to a member whose membership lasts a year.
    void thePanelHoldsTheReminderOnlyWhileItConcernsTheMember()
    {
        static test::FakeAccount account;
        account.user = "8";
        zcoreApp->getAccountSDK()->attach(std::make_unique<test::FakeAccountSdk>(&account));
        ZLumoIpcLoginCache login;
        login.isLogined = true;
        login.userID = "8";
        login.userName = "bo";
        login.loginMode = ZLumoIpcLoginCache::LastingLogin;
        zcoreApp->cloudService()->setLoginInfo(login);
        zrt::ZBaseSettings settings;
        settings.beginGroup("6.0/ardooffice/zdrovane");
        settings.setValue("headerbar", "1");

        const QString text = "Your membership ends within 30 days, renew it now";
        const QJsonObject remind{{"show", true}, {"text", text}, {"type", "vip"}, {"day", 30}, {"msg_type", "expire"}};
        const QString message = compactJson({{"category", "ardo_vip"},
                                             {"buss_type", "renew"},
                                             {"mesg_id", "m8"},
                                             {"ext", compactJson(remind)},
                                             {"ctime", QDateTime::currentSecsSinceEpoch()},
                                             {"receiver_id", "8"}});
        ZDrovUnReadMessageHandler::instance()->onNewMsgListArrived({message});
        QCOMPARE(ZDrovUnReadMessageHandler::instance()->reportInfo().value("mesg_id").toString(), QString("m8"));

        QWidget anchor;
        anchor.setGeometry(400, 100, 120, 32);
        anchor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&anchor));
        ZDrovAccountPanelProxy *proxy = ZDrovAccountPanelProxy::getInstance();
        const QDateTime now = QDateTime::currentDateTime();
        for (const int days : {365, 10}) {
            account.privileges = {{"20", {"20", "vip", "", {}, now.addDays(days)}}};
            proxy->showAccountPanel(&anchor, "title");
            QTRY_VERIFY(visiblePanel("ZDrovAccountPanel"));
            QCOMPARE(shownReminder(visiblePanel("ZDrovAccountPanel")), days == 10 ? text : QString());
            proxy->hideAccountPanel();
            QTRY_VERIFY(!visiblePanel("ZDrovAccountPanel"));
        }
    }

    // The panel takes no grab: a real click on the item that opened it reaches the item and leaves the panel open,
    // never closed for a moment; a press elsewhere closes it, and so does the pointer leaving the item for elsewhere.
    void aClickReachesTheAnchorAndKeepsThePanel()
    {
        HoverAnchor anchor;
        anchor.setGeometry(400, 300, 120, 32);
        anchor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&anchor));
        QSignalSpy clicked(&anchor, &QPushButton::clicked);
        QSignalSpy hidden(ZDrovAccountPanelProxy::getInstance(), &ZDrovAccountPanelProxy::sigAccountPanelHide);
        const QPoint centre = anchor.mapToGlobal(anchor.rect().center());

        test::movePointer(centre);
        QTRY_VERIFY(visiblePanel("ZDrovAccountPanel"));
        test::click(centre);
        QTRY_COMPARE(clicked.size(), 1);
        QTest::qWait(100);
        QVERIFY(visiblePanel("ZDrovAccountPanel"));
        QCOMPARE(hidden.size(), 0);
        QWidget elsewhere;
        elsewhere.setGeometry(400, 100, 120, 32);
        elsewhere.show();
        QVERIFY(QTest::qWaitForWindowExposed(&elsewhere));
        test::click(elsewhere.mapToGlobal(elsewhere.rect().center()));
        QTRY_VERIFY(!visiblePanel("ZDrovAccountPanel"));

        test::movePointer(centre + QPoint(1, 0));
        test::movePointer(anchor.mapToGlobal(QPoint(-200, -200)));
        test::movePointer(centre);
        QTRY_VERIFY(visiblePanel("ZDrovAccountPanel"));
        test::movePointer(anchor.mapToGlobal(QPoint(-200, -200)));
        QTRY_VERIFY(!visiblePanel("ZDrovAccountPanel"));
    }

    // An installed module whose company page is missing is reported with its folder and loaded by its name instead.
    void aModuleWithoutItsWebPagesIsReportedAndLoadedByName()
    {
        if (qEnvironmentVariableIsSet(WithoutWebPages)) {
            QVERIFY(ZDrovAccountPanelLibrary().load(accountPanelLibraryPath()));
            QVERIFY(ZLibraries::getInstance()->item(QStringLiteral("zdrovaccountpanel")));
            const QList<QVariantMap> failures = test::postedEvents("account_loginprompt_show_fail");
            QCOMPARE(failures.size(), 1);
            QCOMPARE(failures[0].value("reason").toString(), QString("html_file_not_exists"));
            QCOMPARE(failures[0].value("pluginVersion").toString(), QString("modules"));
            return;
        }
        QTemporaryDir install;
        const QString modules = install.filePath("modules");
        QVERIFY(QDir().mkpath(modules));
        const QString library = os::libraryFileName(QStringLiteral("zdrovaccountpanel"));
        QVERIFY(QFile::copy(os::modulesDir() + '/' + library, modules + '/' + library));
        test::writeFile(modules + "/mui/default/html/index.html", "<html></html>");
        const QString program = install.filePath(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
        QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), program));

        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(WithoutWebPages, "1");
        environment.insert("LD_LIBRARY_PATH", QString::fromLocal8Bit(test::peerLibraryPath()));
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(program, {"aModuleWithoutItsWebPagesIsReportedAndLoadedByName"});
        QVERIFY(child.waitForFinished(test::Patience));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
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
