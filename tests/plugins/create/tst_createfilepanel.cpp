/*
 * Covers the helpers that parse a version and find the module, the proxy that keeps track of one
 * panel for the shell, and the module's own panel and menu. Proxy and panel share their state as
 * dynamic properties on the widget: the source under ZLiteUi::Prop_Source and the native window
 * number under mwId, which the popup check compares with a button and a window. The bookkeeping
 * tests use a proxy of their own with bare widgets, while the module's panel is looked up in the
 * application's proxy, where it turns up once shown.
 */
#include "app/zdrovapplication.h"
#include "dozovov/theme/zliteui.h"
#include "plugins/create/zcreatefilepanelmoduleutils.h"
#include "plugins/create/zdrovcreatefilepanelproxy.h"
#include "support/files.h"
#include "support/recorded.h"
#include "support/shell/shellapplication.h"
#include "support/testmain.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using Utils = ZCreateFilePanelModuleUtils;

namespace {

// Joins the parts again so that data rows can hold plain text and a failed comparison prints
// readable versions.
QString versionText(const Utils::ModuleVersion &version)
{
    return QString("%1.%2.%3").arg(version.major).arg(version.minor).arg(version.patch);
}

// Gives null when the module has no such entry. The source travels in the map; the second argument
// stays "drov_tabbar" whatever the source is.
QWidget *makePanel(QWidget *mainWindow, const QString &source)
{
    const auto create = Utils::getCreateFilePanel();
    return create ? create(false, "drov_tabbar", mainWindow, {{"source", source}}) : nullptr;
}

} // namespace

// The create-file panel module as the build installs it, and the shell's bookkeeping of its panel.
class TestCreateFilePanel : public QObject
{
    Q_OBJECT

private slots:
    void versionIsThreeNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("version");
        QTest::newRow("expected") << "1.0.0"
                                  << "1.0.0";
        QTest::newRow("line break") << "1.7.3\n"
                                    << "1.7.3";
        // Split at the dots this is 2, empty, 0 and 1; without the empty part exactly three
        // numbers remain.
        QTest::newRow("empty parts dropped") << "2..0.1"
                                             << "2.0.1";
        // Too few numbers are not padded: the whole version becomes 0.0.0, as it does with too
        // many.
        QTest::newRow("two numbers") << "1.0"
                                     << "0.0.0";
        QTest::newRow("four numbers") << "1.0.0.0"
                                      << "0.0.0";
        QTest::newRow("empty") << ""
                               << "0.0.0";
        QTest::newRow("not numbers") << "a.b.c"
                                     << "0.0.0";
        // One bad part voids all three, rather than only itself.
        QTest::newRow("negative") << "-1.0.0"
                                  << "0.0.0";
    }

    void versionIsThreeNumbers()
    {
        QFETCH(QString, text);
        QFETCH(QString, version);
        QCOMPARE(versionText(Utils::parseVersion(text)), version);
    }

    void versionFileIsReadByItsFirstLine()
    {
        const QTemporaryDir dir;
        const QString file = dir.filePath("version.tag");
        // The file does not exist yet, and that reads as 0.0.0 like any unusable text.
        QCOMPARE(versionText(Utils::readVersionFile(file)), "0.0.0");
        test::writeFile(file, "1.7.3\nsomething else\n");
        QCOMPARE(versionText(Utils::readVersionFile(file)), "1.7.3");
        // A single line of 1,048,576 zero bytes with no line break: the reader has to cope with a
        // first line that never ends.
        test::writeFile(file, QByteArray(1 << 20, '\0'));
        QCOMPARE(versionText(Utils::readVersionFile(file)), "0.0.0");
    }

    void installedModuleIsFoundWithItsEntries()
    {
        const QString path = Utils::modulePath();
        QVERIFY2(path.endsWith("/modules/libzcreatefilepanel.so"), qPrintable(path));
        // The helper takes a directory and returns the full path of the module in it, so the
        // module's own directory leads back to the same path.
        QCOMPARE(Utils::checkModuleDir(QFileInfo(path).path()), path);
        // An empty name and a directory without the module both give an empty string.
        QCOMPARE(Utils::checkModuleDir({}), QString());
        const QTemporaryDir empty;
        QCOMPARE(Utils::checkModuleDir(empty.path()), QString());

        QVERIFY(Utils::getCreateFilePanel());
        QVERIFY(Utils::getCreateNewMenuWidget());
        const auto toolStyle = Utils::getIsUsingCreatePanelToolStyle();
        // The pointer is tested before it is called, because an entry that the module lacks comes
        // back null, like those below.
        QVERIFY(toolStyle && toolStyle());
        QVERIFY(ZDrovCreateFilePanelProxy::isUsingToolStyle());
        // The entries that this module does not offer.
        QVERIFY(!Utils::getCreateAndOpenOnlineDocsByAppName());
        QVERIFY(!Utils::getPrepareCreatePanelWithAI());
        QVERIFY(!Utils::getSetCreatePanelAiInfo());
    }

    void assignedPanelIsMarkedAndFollowed()
    {
        ZDrovCreateFilePanelProxy proxy;
        QVERIFY(!proxy.getCreateFilePanelWidget());
        proxy.assignPanelWidget(nullptr);
        QVERIFY(!proxy.getCreateFilePanelWidget());

        auto first = std::make_unique<QWidget>();
        auto second = std::make_unique<QWidget>();
        proxy.assignPanelWidget(first.get());
        // The mark is cleared by hand to show whether a repeated assignment sets it again. It
        // stays false, so assigning the same widget twice does nothing the second time.
        first->setProperty("isCreateFilePanelWidget", false);
        proxy.assignPanelWidget(first.get());
        QCOMPARE(first->property("isCreateFilePanelWidget").toBool(), false);
        proxy.assignPanelWidget(second.get());
        QVERIFY(second->property("isCreateFilePanelWidget").toBool());
        QCOMPARE(proxy.getCreateFilePanelWidget(), second.get());
        // The panel is deleted behind the proxy's back; the getter must then give null and not a
        // dangling pointer.
        second.reset();
        QVERIFY(!proxy.getCreateFilePanelWidget());
    }

    void propertiesTellSourceAndWindow()
    {
        ZDrovCreateFilePanelProxy proxy;
        QWidget window;
        QWidget panel;
        proxy.assignPanelWidget(&panel);
        // The window has no native handle yet, so the source is stored but mwId stays unset.
        proxy.updateProperties(&window, {{ZLiteUi::Prop_Source, "ctrln_panel"}});
        QCOMPARE(panel.property(ZLiteUi::Prop_Source).toString(), "ctrln_panel");
        QVERIFY(!panel.property("mwId").isValid());

        // Called for its side effect: winId() creates the native window, while internalWinId()
        // only reads the number and is 0 before that.
        window.winId();
        // A map without a source keeps the earlier one, yet the window number is still written.
        proxy.updateProperties(&window, {{"other", 1}});
        QCOMPARE(panel.property(ZLiteUi::Prop_Source).toString(), "ctrln_panel");
        QCOMPARE(panel.property("mwId").toUInt(), quint32(window.internalWinId()));
        // Without a window nothing is taken over, not even the source "x"; an empty map leaves the
        // source alone too.
        proxy.updateProperties(nullptr, {{ZLiteUi::Prop_Source, "x"}});
        proxy.updateProperties(&window, {});
        QCOMPARE(panel.property(ZLiteUi::Prop_Source).toString(), "ctrln_panel");
    }

    void popupSourceRelation()
    {
        ZDrovCreateFilePanelProxy proxy;
        QWidget window;
        QWidget otherWindow;
        QWidget button(&window);
        QWidget panel;
        QWidget stranger;
        button.setProperty(ZLiteUi::Prop_Source, "drov_tabbar");
        // The stranger was never assigned to a proxy and so carries no panel mark; it passes
        // although it has no source to compare.
        QVERIFY(ZDrovCreateFilePanelProxy::checkPopupSourceRelation(&stranger, &button, &window));
        QVERIFY(!ZDrovCreateFilePanelProxy::checkPopupSourceRelation(nullptr, &button, &window));
        QVERIFY(!ZDrovCreateFilePanelProxy::checkPopupSourceRelation(&panel, nullptr, &window));

        proxy.assignPanelWidget(&panel);
        panel.setProperty(ZLiteUi::Prop_Source, "drov_tabbar");
        // Never given a window, it matches only a window that has no native window either.
        QVERIFY(ZDrovCreateFilePanelProxy::checkPopupSourceRelation(&panel, &button, &window));
        // Now the window has a number that the panel's unset mwId no longer equals, so the match
        // fails until updateProperties() stores it.
        window.winId();
        otherWindow.winId();
        QVERIFY(!ZDrovCreateFilePanelProxy::checkPopupSourceRelation(&panel, &button, &window));
        proxy.updateProperties(&window, {{ZLiteUi::Prop_Source, "drov_tabbar"}});
        QVERIFY(ZDrovCreateFilePanelProxy::checkPopupSourceRelation(&panel, &button, &window));
        QVERIFY(!ZDrovCreateFilePanelProxy::checkPopupSourceRelation(&panel, &button, &otherWindow));
        // The sources must be equal to the letter: a different name fails, and so does the same
        // name in capitals.
        for (const char *source : {"ctrln_panel", "DROV_TABBAR"}) {
            button.setProperty(ZLiteUi::Prop_Source, source);
            QVERIFY(!ZDrovCreateFilePanelProxy::checkPopupSourceRelation(&panel, &button, &window));
        }
        // Without a window named, the button's own is looked for, and a bare widget has none.
        button.setProperty(ZLiteUi::Prop_Source, "drov_tabbar");
        QVERIFY(!ZDrovCreateFilePanelProxy::checkPopupSourceRelation(&panel, &button, nullptr));
    }

    void modalNoticeReachesOnlyAShownPanel()
    {
        ZDrovCreateFilePanelProxy proxy;
        QWidget panel;
        panel.setProperty(ZLiteUi::Prop_Source, "ctrln_panel");
        proxy.assignPanelWidget(&panel);
        // bShowModal: 1 is the true passed below, and panelSource is the property set above.
        const QString told = "notifyCreateFilePanelShowModal ret: 0, bShowModal: 1, panelSource: ctrln_panel";
        proxy.notifyShowModalDialog(true);
        // Has to be checked before the second notice, which writes this very text to the log.
        QVERIFY(!test::logText().contains(told));

        // A panel that offers no such notice is told nothing, and the log says so.
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        proxy.notifyShowModalDialog(true);
        QVERIFY(test::logText().contains(told));
    }

    void modulePanelIsOnePerWindowAndReportsItsVisibility()
    {
        QWidget window;
        QWidget secondWindow;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QWidget *panel = makePanel(&window, "drov_tabbar");
        QVERIFY(panel);
        QCOMPARE(panel->parentWidget(), &window);
        QVERIFY(panel->windowFlags() & Qt::Popup);
        // The same window gets its existing panel back, even when the source differs.
        QCOMPARE(makePanel(&window, "ctrln_panel"), panel);
        QWidget *other = makePanel(&secondWindow, "drov_tabbar");
        QVERIFY(other && other != panel);
        QCOMPARE(panel->property("panelWidgetExpandStatus").toBool(), false);
        // Starts as true so that the false checked below must come from the call.
        bool updated = true;
        QVERIFY(QMetaObject::invokeMethod(panel, "updateExpandWidgetStatus", Q_RETURN_ARG(bool, updated),
                                          Q_ARG(bool, true)));
        QVERIFY(!updated);

        // The signal is named by string because the test knows the panel only as a QWidget, not by
        // the module's class.
        QSignalSpy visibility(panel, SIGNAL(sigPanelWidgetVisible(bool, bool, QWidget *)));
        panel->show();
        QVERIFY(QTest::qWaitForWindowExposed(panel));
        QCOMPARE(visibility.size(), 1);
        QCOMPARE(visibility.at(0), (QVariantList{true, true, QVariant::fromValue(panel)}));
        ZDrovCreateFilePanelProxy *proxy = drovApp->createFilePanelProxy();
        QCOMPARE(proxy->getCreateFilePanelWidget(), panel);
        // The panel was first made for "drov_tabbar"; the later call with "ctrln_panel" replaced
        // the source.
        QCOMPARE(panel->property(ZLiteUi::Prop_Source).toString(), "ctrln_panel");
        QCOMPARE(panel->property("mwId").toUInt(), quint32(window.internalWinId()));

        QTest::keyClick(panel, Qt::Key_Escape);
        QVERIFY(panel->isHidden());
        // The mark tells a hiding by key from any other; the next show clears it.
        QVERIFY(panel->property("hideByKeyPressed").toBool());
        QCOMPARE(visibility.size(), 2);
        QCOMPARE(visibility.at(1).at(0).toBool(), false);
        QCOMPARE(visibility.at(1).at(1).toBool(), true);

        panel->show();
        QVERIFY(!panel->property("hideByKeyPressed").toBool());
        // Only a notice of true hides the panel. Unlike the bare widget in the test above, this
        // one offers the notice.
        proxy->notifyShowModalDialog(false);
        QVERIFY(panel->isVisible());
        proxy->notifyShowModalDialog(true);
        QVERIFY(panel->isHidden());
    }

    void menuOffersTheSameKinds()
    {
        QWidget window;
        const auto create = Utils::getCreateNewMenuWidget();
        QVERIFY(create);
        auto *menu = qobject_cast<QMenu *>(create(false, "drov_tabbar", &window));
        QVERIFY(menu);
        QCOMPARE(create(false, "drov_tabbar", &window), menu);
        QStringList texts;
        for (const QAction *action : menu->actions())
            texts << action->text();
        QCOMPARE(texts, (QStringList{"Document", "Spreadsheet", "Presentation"}));
        QSignalSpy visibility(menu, SIGNAL(sigPanelWidgetVisible(bool, bool, QWidget *)));
        // popup() returns at once, unlike exec(), so the menu is shown and hidden here in turn:
        // two signals. Their second value is false, where the panel sends true.
        menu->popup(window.mapToGlobal(QPoint()));
        menu->hide();
        QCOMPARE(visibility.size(), 2);
        QCOMPARE(visibility.at(0).at(1).toBool(), false);
        // The menu cannot be made without a window.
        QVERIFY(!create(false, "drov_tabbar", nullptr));
    }
};

DROV_APP_TEST_MAIN(TestCreateFilePanel, test::ShellApplication)
#include "tst_createfilepanel.moc"
