#include "dockpanel/panels/dockpanelinfo.h"
#include "dockpanel/panels/zdrovdockcontainerwidget.h"
#include "dockpanel/panels/zdrovdockpanel.h"
#include "dockpanel/panels/zdrovdockpanelerrorpage.h"
#include "dockpanel/panels/zdrovdockpanelloadingpage.h"
#include "dockpanel/panels/zdrovwebdockpanel.h"
#include "dockpanel/utility/dockpanelconfig.h"
#include "dockpanel/utility/zdrovdockpanelutility.h"
#include "dozovov/theme/zlitestyle.h"
#include "support/recorded.h"
#include "support/shell/shellapplication.h"
#include "support/shell/tabbedwindow.h"
#include "support/switches.h"
#include "support/testmain.h"

#include <QMainWindow>
#include <QSignalSpy>
#include <QStackedWidget>

namespace {

// A module of this test's own, whose panel keeps the messages it is given; it makes only the message centre's.
const QString Probe = QStringLiteral("dockpanelprobe");
const QString Missing = QStringLiteral("zdrovnosuchplugin");
const QString MsgCenter = QStringLiteral("dockpanel_msgcenter");
const QString Ombrel = QStringLiteral("dockpanel_ombrel");
const QString CoworkAddress = QStringLiteral("http://127.0.0.1:9/cowork.html");

QWidget *currentPage(const ZDrovDockContainerWidget *container)
{
    const auto *stack = container->findChild<QStackedWidget *>();
    return stack ? stack->currentWidget() : nullptr;
}

ZDrovDockPanelErrorPage *shownErrorPage(const ZDrovDockContainerWidget *container)
{
    return qobject_cast<ZDrovDockPanelErrorPage *>(currentPage(container));
}

bool invoke(QObject *object, const char *slot)
{
    return QMetaObject::invokeMethod(object, slot);
}

} // namespace

// The dock container: its panels made from their plug-ins, the failures, time-outs and reloads of those, what it
// answers about its panels, its visibility and its frame.
class TestDockContainer : public QObject
{
    Q_OBJECT

    std::unique_ptr<QMainWindow> m_host;
    ZDrovDockContainerWidget *m_container = nullptr;

    void makeContainer()
    {
        m_host = std::make_unique<QMainWindow>();
        m_host->setCentralWidget(new QWidget);
        m_container = new ZDrovDockContainerWidget(m_host.get());
        m_host->addDockWidget(Qt::RightDockWidgetArea, m_container);
        m_host->resize(900, 600);
        // As the dock utility does, which shows it when a panel is wanted.
        m_container->hide();
    }

private slots:
    void initTestCase()
    {
        test::setSwitches({{"Servers", QJsonObject{{"dockpanel_cowork", CoworkAddress}}}});
        // The address stands for the cloud service's, which no service reports here.
        test::trustOrigins({CoworkAddress});
    }
    void init() { makeContainer(); }
    void cleanup() { m_host.reset(); }

    void anInstalledPluginMakesItsPanelBeforeTheAnswer()
    {
        QVERIFY(!m_container->addDockPanel(ZDrovPanel::InvalidPanel, MsgCenter, Probe, {}));
        QVERIFY(!m_container->addDockPanel(ZDrovPanel::MsgCenterPanel, QString(), Probe, {}));

        const QVariantMap params{{"own", 1}, {"roundMask", "asked"}};
        QVERIFY(m_container->addDockPanel(ZDrovPanel::MsgCenterPanel, MsgCenter, Probe, params));
        QVERIFY(m_container->hasDockPanel(ZDrovPanel::MsgCenterPanel, MsgCenter));
        QVERIFY(test::logText().contains("plugin: dockpanelprobe Load_OnlyLocal loaded"));
        const QSharedPointer<DockPanelInfo> info = m_container->panelInfoById("DockPanel_MsgCenter");
        QVERIFY(info && info->panel);
        ZDrovDockPanel *panel = info->panel;
        // The container's own parameters win over the request's.
        QCOMPARE(panel->params().value("own"), 1);
        QCOMPARE(panel->params().value("roundMask"), isDockContainerEmbedMode());
        QVERIFY(panel->params().contains("titleBarDragHeight"));
        QCOMPARE(panel->pageState(), ZDrovDockPanel::Loading);
        QCOMPARE(m_container->pluginInfoByPanelId(MsgCenter.toUpper())->status, int(DockPluginInfo::Loaded));

        // Asked again, the panel is only initialised again; the same id with another type is another panel.
        panel->setPageState(ZDrovDockPanel::Ready);
        QVERIFY(m_container->addDockPanel(ZDrovPanel::MsgCenterPanel, MsgCenter, Probe, params));
        QCOMPARE(m_container->findChildren<ZDrovDockPanel *>().size(), 1);
        QVERIFY(!m_container->hasDockPanel(ZDrovPanel::WebIMPanel, MsgCenter));
        QVERIFY(!m_container->hasDockPanel(ZDrovPanel::MsgCenterPanel, MsgCenter.toUpper()));
    }

    void aPluginThatMakesNoPanelAnswersFalse()
    {
        // The plug-in loads, but makes no panel of this type and the factory has none either.
        QVERIFY(!m_container->addDockPanel(ZDrovPanel::WebIMPanel, "dockpanel_webim", Probe, {}));
        QVERIFY(!m_container->hasDockPanel(ZDrovPanel::WebIMPanel, "dockpanel_webim"));
        QVERIFY(m_container->findChildren<ZDrovDockPanel *>().isEmpty());
    }

    void aPanelOfTheShellsOwnNeedsNoPlugin()
    {
        QVERIFY(m_container->addDockPanel(ZDrovPanel::WebPanel, "web", QString(), {{"url", CoworkAddress}}));
        QVERIFY(qobject_cast<ZDrovWebDockPanel *>(m_container->panelInfoById("web")->panel));
        // Without a plug-in, only the shell's own factory could make it, and it makes none of this type.
        QVERIFY(!m_container->addDockPanel(ZDrovPanel::MsgCenterPanel, MsgCenter, QString(), {}));
        QVERIFY(!m_container->pluginInfoByPanelId(MsgCenter));
    }

    void theContainerAnswersAboutItsPanels()
    {
        QVERIFY(m_container->addDockPanel(ZDrovPanel::MsgCenterPanel, MsgCenter, Probe, {}));
        ZDrovDockPanel *panel = m_container->panelInfoById(MsgCenter)->panel;
        // The plug-in's loading page comes first, so the new panel is not yet current.
        QVERIFY(qobject_cast<ZDrovDockPanelLoadingPage *>(currentPage(m_container)));
        QVERIFY(m_container->currentPanelId().isEmpty());

        QSignalSpy current(m_container, &ZDrovDockContainerWidget::dockPanelVisibilityChanged);
        m_container->setCurrentDockPanel("DOCKPANEL_MSGCENTER");
        QCOMPARE(current.value(0), QVariantList{MsgCenter});
        QCOMPARE(m_container->currentPanelId(), MsgCenter);
        QCOMPARE(m_container->currentPanelInfo()->panel, panel);

        ZDrovPanel::drovPanelMsg message;
        message.receiverId = "DockPanel_MsgCenter";
        message.cmd = "hello";
        m_container->notifyDockPanel(message);
        message.receiverId = Ombrel;
        m_container->notifyDockPanel(message);
        QCOMPARE(panel->property("notified").toStringList(), QStringList{"hello"});

        m_container->setDockPanelReady(MsgCenter);
        QCOMPARE(panel->pageState(), ZDrovDockPanel::Loaded);
        m_container->showPanelErrorPage(Ombrel, "elsewhere");
        QCOMPARE(panel->pageState(), ZDrovDockPanel::Loaded);
        m_container->showPanelErrorPage(MsgCenter.toUpper(), "broken");
        QCOMPARE(panel->pageState(), ZDrovDockPanel::Failed);
        m_container->setDockPanelMinimumWidth(MsgCenter, 321);
        QCOMPARE(panel->minimumWidth(), 321);

        // A panel without a browser gives no id.
        QVERIFY(m_container->webPanelBrowserIds(true).isEmpty());
        QVERIFY(!m_container->hasPanelWithViewId(QString()));
        QVERIFY(!m_container->getCefViewWidget(ZDrovPanel::MsgCenterPanel));
    }

    void aMissingPluginFailsAndLoadsAgain()
    {
        QVERIFY(m_container->addDockPanel(ZDrovPanel::OmbrelPanel, Ombrel, Missing, {}));
        QVERIFY(!m_container->hasDockPanel(ZDrovPanel::OmbrelPanel, Ombrel));
        QCOMPARE(m_container->pluginInfoByPanelId(Ombrel)->status, int(DockPluginInfo::Loading));
        QTRY_VERIFY(shownErrorPage(m_container));
        QCOMPARE(shownErrorPage(m_container)->errorText(), "Ombrel download failed");
        QCOMPARE(m_container->pluginInfoByPanelId(Ombrel)->status, int(DockPluginInfo::Failed));
        QVERIFY(test::logText().contains("Unable to load `zdrovnosuchplugin` plugin."));

        // The page's retry asks for the plug-in again, which fails again.
        shownErrorPage(m_container)->onReloadButtonClicked();
        QCOMPARE(m_container->pluginInfoByPanelId(Ombrel)->status, int(DockPluginInfo::Loading));
        QVERIFY(test::logText().contains("PluginId: dockpanel_ombrel, pluginName: zdrovnosuchplugin, status: 1."));
        QTRY_COMPARE(m_container->pluginInfoByPanelId(Ombrel)->status, int(DockPluginInfo::Failed));

        QVERIFY(QMetaObject::invokeMethod(m_container, "onLoadPluginProgressChanged", Q_ARG(QString, Missing),
                                          Q_ARG(double, 0.125)));
        QVERIFY(test::logText().contains("Loading Ombrel plugin: 12.5%"));
        QVERIFY(QMetaObject::invokeMethod(m_container, "onLoadPluginFinished", Q_ARG(QString, "unknown"),
                                          Q_ARG(bool, true)));
        QVERIFY(test::logText().contains("No `unknown` plugin info."));
    }

    void aTimeOutShowsTheErrorPageAndALaterFinishCounts()
    {
        QVERIFY(m_container->addDockPanel(ZDrovPanel::OmbrelPanel, Ombrel, Missing, {}));
        QVERIFY(invoke(m_container, "onLoadPluginTimeOut"));
        QVERIFY(shownErrorPage(m_container));
        QCOMPARE(shownErrorPage(m_container)->errorText(), "Failed to load, please try again");
        QVERIFY(test::logText().contains("Load `zdrovnosuchplugin` plugin timeout."));
        QCOMPARE(m_container->pluginInfoByPanelId(Ombrel)->status, int(DockPluginInfo::Loading));
        QTRY_COMPARE(shownErrorPage(m_container)->errorText(), "Ombrel download failed");
    }

    void aPanelThatCannotBeMadeAfterTheLoadShowsTheErrorPage()
    {
        QVERIFY(m_container->addDockPanel(ZDrovPanel::OmbrelPanel, Ombrel, Missing, {}));
        // A success that arrives later, for a plug-in whose panel cannot be made.
        QVERIFY(
            QMetaObject::invokeMethod(m_container, "onLoadPluginFinished", Q_ARG(QString, Missing), Q_ARG(bool, true)));
        QVERIFY(shownErrorPage(m_container));
        QCOMPARE(shownErrorPage(m_container)->errorText(), "Failed to load, please try again");
        QCOMPARE(m_container->pluginInfoByPanelId(Ombrel)->status, int(DockPluginInfo::Loaded));
        // Its retry asks for the plug-in again rather than keep the loaded state of a panel that is not there.
        shownErrorPage(m_container)->onReloadButtonClicked();
        QTRY_COMPARE(m_container->pluginInfoByPanelId(Ombrel)->status, int(DockPluginInfo::Failed));
    }

    void thePanelPluginsShowTheirServicePage()
    {
        const QVariantMap params{{"url", "http://elsewhere.test/"}};
        QVERIFY(m_container->addDockPanel(ZDrovPanel::CoworkPanel, "dockpanel_cowork", "zcoworkdockpanel", params));
        auto *panel = qobject_cast<ZDrovWebDockPanel *>(m_container->panelInfoById("dockpanel_cowork")->panel);
        QVERIFY(panel);
        // A parameter does not take the panel elsewhere: its address is the service's alone.
        QVERIFY(ZDrovWebDockPanel::panelAddresses().contains(QUrl(CoworkAddress)));
        QVERIFY(!ZDrovWebDockPanel::panelAddresses().contains(QUrl("http://elsewhere.test/")));
    }

    void visibilityNeedsTheRequestAndTheHost()
    {
        m_host->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_host.get()));
        QSignalSpy changes(m_container, &ZDrovDockContainerWidget::dockContainerVisibilityChanged);
        m_container->setVisible(true);
        QVERIFY(!m_container->isVisible());
        m_container->setHiddenByHost(false);
        QVERIFY(m_container->isVisible());
        QVERIFY(m_container->hasShownOnce());
        m_container->setHiddenByHost(true);
        QVERIFY(!m_container->isVisible());
        m_container->hide();
        m_container->setHiddenByHost(false);
        QVERIFY(!m_container->isVisible());
        QCOMPARE(changes.size(), 2);
        QCOMPARE(changes.at(0), QVariantList{true});
        QCOMPARE(changes.at(1), QVariantList{false});
    }

    void theFrameStartsItsPagesAtTheTop()
    {
        m_container->setPanelWidthHint(380);
        QCOMPARE(m_container->sizeHint().width(), 380);
        m_container->setHiddenByHost(false);
        m_container->show();
        m_host->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_host.get()));
        QVERIFY(!m_container->isFloating());
        // Docked, the title bar takes no room.
        QVERIFY(m_container->titleBarWidget() && m_container->titleBarWidget()->isHidden());
        const auto *stack = m_container->findChild<QStackedWidget *>();
        QTRY_COMPARE(stack->mapTo(m_container, QPoint()).y(), ZLiteStyle::scaled(1));
        // Embedded, the dock's width is not the user's to drag; beside the pages, the separator stays.
        const QList<QWidget *> separators = m_host->findChildren<QWidget *>("qt_qmainwindow_extended_splitter");
        QVERIFY(!separators.isEmpty());
        for (const QWidget *separator : separators) {
            if (isDockContainerEmbedMode())
                QTRY_VERIFY(separator->isHidden() && separator->maximumWidth() == 0);
            else
                QVERIFY(separator->isVisible());
        }
        // Whatever the double-click, the dock stays where it is.
        QTest::mouseDClick(m_container, Qt::LeftButton, {}, QPoint(10, 10));
        QVERIFY(!m_container->isFloating());
    }

    void closeButtonsAndUsageEvents()
    {
        const test::TabbedWindow window;
        ZDrovDockPanelUtility *dock = window->getDockPanelUtility();
        dock->setDockPanelVisible(MsgCenter, true, ZDrovPanel::MsgCenterPanel, Probe, {}, true);
        auto *container = window->findChild<ZDrovDockContainerWidget *>();
        QVERIFY(container && container->hasDockPanel(ZDrovPanel::MsgCenterPanel, MsgCenter));
        QTRY_VERIFY(dock->isDockPanelVisible(MsgCenter));
        ZDrovDockPanel *panel = container->panelInfoById(MsgCenter)->panel;

        // Without a tab there is nothing to count the panel's time against, also when it goes.
        QVERIFY(test::postedEvents("document_mcshow").isEmpty());
        container->hide();
        QVERIFY(test::postedEvents("document_mcduration").isEmpty());
        QVERIFY(!test::logText().contains("Panel last shown timestamp"));
        container->show();

        window.addTab("a tab");
        panel->hide();
        panel->show();
        QTRY_COMPARE(test::postedEvents("document_mcshow").size(), 1);

        // A burst of resizes is one report.
        const auto resizes = [] {
            QList<QVariantMap> found = test::postedEvents("document_mcshow");
            found.erase(std::remove_if(found.begin(), found.end(),
                                       [](const QVariantMap &fields) { return fields.value("action") != "resize"; }),
                        found.end());
            return found;
        };
        for (const int width : {300, 310, 320})
            panel->setFixedWidth(width);
        QTRY_COMPARE(resizes().size(), 1);
        QVERIFY(resizes().first().value("size").toString().startsWith("320x"));

        // The plug-in asked for last is another one, whose failure has not come yet; the panel's own close button
        // closes the panel all the same.
        QVERIFY(container->addDockPanel(ZDrovPanel::OmbrelPanel, Ombrel, Missing, {}));
        QVERIFY(dock->isDockPanelVisible(MsgCenter));
        emit panel->titleButtonClicked(ZDrovDockPanelBasicPage::CloseButton);
        QVERIFY(!dock->isDockPanelVisible(MsgCenter));
        QVERIFY(!container->isVisible());
        QTRY_COMPARE(test::postedEvents("document_mcduration").size(), 1);
    }
};

DROV_APP_TEST_MAIN(TestDockContainer, test::ShellApplication)
#include "tst_dockcontainer.moc"
