/*
 * Tests the request with which the new-user guide asks the operation-strategy plug-in to show a
 * user pane. The guide gathers the component, the window and the page state into a map and passes
 * it with a parent widget to the recording strategy, whose lists the tests read back. The
 * application finds the strategy through a static pointer that init() sets. The installer's file
 * type and the switches are stored outside the test object, so init() sets the file type and the
 * mask switch again as well.
 */
#include "mainwindow/dialogs/zdrovnewuserguide.h"
#include "mainwindow/zdrovmainwindow.h"
#include "os/registry.h"
#include "plugins/guide/zdrovmaskwidget.h"
#include "recordingstrategy.h"
#include "support/files.h"
#include "support/shell/shellapplication.h"
#include "support/shell/tabbedwindow.h"
#include "support/testmain.h"
#include "zrt/zcmc.h"

#include <QtTest>

namespace {

// Writes where the guide looks for the kind of file that the installer was fetched for. The value
// stays after the test, which is why init() writes it anew.
void setInstallerFileType(const QString &fileType)
{
    os::Registry settings(os::Hive::User, "Software/Tolvane/zardoonlinesetup");
    settings.beginGroup("shortlink");
    settings.setValue("fileType", fileType);
}

void setMaskSwitch(bool on)
{
    test::setSwitches({{"CommonUserGuideMaskWidget", on}});
}

} // namespace

class TestNewUserGuide : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Qt Test calls init() before each test function and each data row. Assigning a fresh
        // object clears the lists and the answers while the address stays the same, so the static
        // pointer stays good.
        m_strategy = test::RecordingStrategy();
        test::StrategyApplication::strategy = &m_strategy;
        setInstallerFileType({});
        setMaskSwitch(false);
    }

    void withoutAWindowTheRequestTellsTheDefaults()
    {
        QWidget parent;
        ZDrovNewUserGuide guide(&parent);
        QVERIFY(guide.showUserPane(QVariantMap{{"srcFrom", "tabChanged"}}));
        QCOMPARE(m_strategy.parents, (QList<QPointer<QWidget>>{&parent}));
        // value(0) gives an empty map when nothing was recorded, so a missing request fails the
        // comparisons instead of reading past the end.
        const QVariantMap request = m_strategy.requests.value(0);
        QCOMPARE(request.value("extern"), QVariant(QVariantMap{{"srcFrom", "tabChanged"}}));
        QCOMPARE(request.value("component"), "ardooffice");
        QCOMPARE(request.value("docPath"), QString());
        QCOMPARE(request.value("startPage"), true);
        QCOMPARE(request.value("maximized"), false);
        QCOMPARE(request.value("needOpenFile"), false);
        QCOMPARE(request.value("mainWindow").value<ZDrovMainWindow *>(), nullptr);
    }

    void componentFollowsTheTabThenTheInstaller_data()
    {
        QTest::addColumn<int>("pageType");
        QTest::addColumn<QString>("fileType");
        QTest::addColumn<QString>("component");
        QTest::addColumn<bool>("startPage");
        // The tab's own type decides first: a spreadsheet page gives "calq" even though the
        // installer says "ppt". Only where the page has no component, as in the start page and
        // help rows, does the installer's type count.
        QTest::newRow("spreadsheet over the installer") << int(ZDrovPage::pageCalq) << "ppt"
                                                        << "calq" << false;
        QTest::newRow("pdf") << int(ZDrovPage::pageMarrel) << "writer"
                             << "pdf" << false;
        QTest::newRow("start page, installer ppt") << int(ZDrovPage::pageStartPage) << "ppt"
                                                   << "slyd" << true;
        // "doc" is not among the types that name a component, so the general "ardooffice" remains.
        QTest::newRow("start page, installer doc") << int(ZDrovPage::pageStartPage) << "doc"
                                                   << "ardooffice" << true;
        // The comparison is case-sensitive: "Writer" falls back to "ardooffice", while "writer" in
        // the next row gives "ardo".
        QTest::newRow("matched exactly") << int(ZDrovPage::pageHelpDetail) << "Writer"
                                         << "ardooffice" << false;
        QTest::newRow("other page, installer writer") << int(ZDrovPage::pageHelpDetail) << "writer"
                                                      << "ardo" << false;
    }

    void componentFollowsTheTabThenTheInstaller()
    {
        QFETCH(int, pageType);
        QFETCH(QString, fileType);
        QFETCH(QString, component);
        QFETCH(bool, startPage);
        setInstallerFileType(fileType);
        const test::TabbedWindow window;
        window.addTab("a", ZDrovPage::WidgetType(pageType));
        // The guide reads the application's current window, which is set some time after the
        // window is made, so the test waits before it asks.
        QTRY_COMPARE(drovApp->currentDrovMainWindow(), window.get());

        ZDrovNewUserGuide guide(window.get());
        QCOMPARE(guide.componentName(), component);
        QCOMPARE(ZDrovNewUserGuide::isStartPageCurrent(), startPage);
        QVERIFY(guide.showUserPane({}));
        const QVariantMap request = m_strategy.requests.value(0);
        QCOMPARE(request.value("component"), component);
        QCOMPARE(request.value("startPage"), startPage);
        QCOMPARE(request.value("docPath"), QString());
        QCOMPARE(request.value("mainWindow").value<ZDrovMainWindow *>(), window.get());
        QCOMPARE(request.value("maximized"), false);
    }

    void theWindowAsksWithItselfAsParent()
    {
        const test::TabbedWindow window;
        window.addTab("a", ZDrovPage::pageSlyd);
        QTRY_COMPARE(drovApp->currentDrovMainWindow(), window.get());
        test::finishStartupPopUps(window.get());
        QCOMPARE(m_strategy.parents, (QList<QPointer<QWidget>>{window.get()}));
        QCOMPARE(m_strategy.requests.value(0).value("component"), "slyd");
        // A request from the finished start-up carries no "extern" entry, unlike the one after a
        // change of tab.
        QCOMPARE(m_strategy.requests.value(0).value("extern"), QVariant());
    }

    void maximizedWindowIsTold()
    {
        const test::TabbedWindow window;
        window->showMaximized();
        // The window manager maximises in its own time; asking earlier could still report the old
        // state.
        QTRY_VERIFY(window->isMaximized());
        QTRY_COMPARE(drovApp->currentDrovMainWindow(), window.get());
        ZDrovNewUserGuide guide(window.get());
        QVERIFY(guide.showUserPane({}));
        QCOMPARE(m_strategy.requests.value(0).value("maximized"), true);
    }

    void thePluginsAnswerIsTheResult_data()
    {
        QTest::addColumn<bool>("serves");
        QTest::addColumn<bool>("shows");
        QTest::addColumn<bool>("result");
        QTest::newRow("shown") << true << true << true;
        QTest::newRow("declined") << true << false << false;
        // The pane counts as shown only if the call succeeded and its answer was true. Here the
        // answer is true but the call failed, so the result is false.
        QTest::newRow("call failed") << false << true << false;
    }

    void thePluginsAnswerIsTheResult()
    {
        QFETCH(bool, serves);
        QFETCH(bool, shows);
        QFETCH(bool, result);
        m_strategy.serves = serves;
        m_strategy.shows = shows;
        QWidget parent;
        QCOMPARE(ZDrovNewUserGuide(&parent).showUserPane({}), result);
        // A refused or failed request is not tried a second time.
        QCOMPARE(m_strategy.requests.count(), 1);
    }

    void nothingIsAskedWithoutProxyOrParent()
    {
        test::StrategyApplication::strategy = nullptr;
        QWidget parent;
        QVERIFY(!ZDrovNewUserGuide(&parent).showUserPane({}));

        test::StrategyApplication::strategy = &m_strategy;
        auto *gone = new QWidget;
        ZDrovNewUserGuide orphan(gone);
        // The guide is a child of the widget and lives on the stack. Detached first, it survives
        // the deletion of its parent and can be asked without one.
        orphan.setParent(nullptr);
        delete gone;
        QVERIFY(!orphan.showUserPane({}));
        QVERIFY(m_strategy.requests.isEmpty());
    }

    void theMaskVeilsTheCurrentWindow()
    {
        setMaskSwitch(true);
        QWidget parent;
        // With the mask on, the pane needs a current main window to cover. None exists yet, so the
        // guide gives up before it reaches the plug-in; this check has to come before the window
        // is made.
        QVERIFY(!ZDrovNewUserGuide(&parent).showUserPane({}));
        QVERIFY(m_strategy.requests.isEmpty());

        const test::TabbedWindow window;
        QTRY_COMPARE(drovApp->currentDrovMainWindow(), window.get());
        QVERIFY(ZDrovNewUserGuide(&parent).showUserPane({}));
        // The plug-in gets the mask as parent, not the widget given to the guide, and the mask
        // lies in the current window.
        auto *mask = qobject_cast<ZDrovMaskWidget *>(m_strategy.parents.value(0).data());
        QVERIFY(mask);
        QCOMPARE(mask->parentWidget(), window.get());
        QCOMPARE(mask->maskAlpha(), 127);
        // The guide leaves the mask hidden, and the recording strategy does not show it either.
        QVERIFY(!mask->isVisible());

        m_strategy.serves = false;
        QVERIFY(!ZDrovNewUserGuide(&parent).showUserPane({}));
        // After a failed call the guide deletes the mask it made, so the second recorded pointer
        // is already null.
        QVERIFY(!m_strategy.parents.value(1));
        setMaskSwitch(false);
    }

    // Once the first window has shown, every change of tab asks for the pane again.
    void aTabChangeAsksAgain()
    {
        test::setSwitches({{"CommercialCategory", QJsonObject{{"isOstrelVersion", true}, {"UserRolePanel", true}}}});
        const test::TabbedWindow window;
        window.addTab("a", ZDrovPage::pageSlyd);
        QTRY_COMPARE(drovApp->currentDrovMainWindow(), window.get());
        QTRY_VERIFY(ZDrovMainWindow::isFirstMainFristShown());
        // The start-up and the first tab may have asked already; clearing the list leaves just
        // what the second tab causes.
        m_strategy.requests.clear();
        window.addTab("b", ZDrovPage::pageCalq);
        QTRY_VERIFY(!m_strategy.requests.isEmpty());
        // The last request is taken because one change of tab may lead to more than one.
        const QVariantMap request = m_strategy.requests.last();
        QCOMPARE(request.value("extern"), QVariant(QVariantMap{{"srcFrom", "tabChanged"}}));
        QCOMPARE(request.value("component"), "calq");
        QCOMPARE(m_strategy.parents.last().data(), window.get());
    }

private:
    test::RecordingStrategy m_strategy;
};

DROV_APP_TEST_MAIN(TestNewUserGuide, test::StrategyApplication)
#include "tst_newuserguide.moc"
