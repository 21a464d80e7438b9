#include "dozovov/app/zappmgr.h"
#include "dozovov/plugin/zoperationstrategyproxy.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/zdrovmainwindow.h"
#include "pages/model/zdrovpage.h"
#include "pages/plugin/zdrovpluginwidgetfactoryitem.h"
#include "startup/deeplinks/zdrovdeeplinkmgr.h"
#include "support/shell/shellapplication.h"
#include "support/shell/tabbedwindow.h"
#include "support/testmain.h"

namespace {

// A script-interface page of a document process, which keeps what it is handed.
class ScriptPage : public ZDrovPage
{
public:
    explicit ScriptPage(QWidget *parent)
        : ZDrovPage(parent)
    {
    }

    WidgetType type() const override { return pageJSAPI; }
    QString getPageTitle() const override { return {}; }
    int getType() const override { return pageJSAPI; }
    void notify(const QString &command) override
    {
        // Becoming the current page hands it an empty text.
        if (!command.isEmpty())
            commands.append(command);
    }
    // Only counts, so that a test can tell a page that was opened anew from one that was merely
    // made current again.
    bool newDocument(const QString &, const QList<QVariant> &, ProxyStrategy, ZDrovSubPage *,
                     const QVariantMap &) override
    {
        ++documents;
        return true;
    }
    void notifyZalWebStartup(const QString &parameter, WidgetType) override { startups.append(parameter); }

    QStringList commands;
    QStringList startups;
    int documents = 0;
};

// A page of a type of which a window has one at most.
class SingletonPage : public ScriptPage
{
public:
    using ScriptPage::ScriptPage;
    // scriptPages() picks pages by type(), so a page of this class is left out of its result.
    WidgetType type() const override { return pageWhatsNew; }
};

// Stands in for the operation-strategy plug-in: it keeps the deep links and the object that it may act on.
class RecordingStrategy : public ZOperationStrategyProxy
{
public:
    // The arguments come as untyped pointers, and the casts rely on the caller passing a QString
    // first and a QObject pointer second. Nothing here looks at the message before casting; the
    // test compares the numbers afterwards.
    bool Invoke(int message, QGenericReturnArgument, QGenericArgument first, QGenericArgument second) override
    {
        messages.append(message);
        links.append(*static_cast<const QString *>(first.data()));
        targets.append(*static_cast<QObject *const *>(second.data()));
        return true;
    }

    QList<int> messages;
    QStringList links;
    QList<QObject *> targets;
};

// An app platform that loads when the test says so, and keeps the apps that it is asked to run.
class Apps : public ZAppMgr, public ZAppRunner
{
public:
    // One object plays both the manager and the runner. The getter is const but hands out a runner
    // that can be changed, hence the cast.
    ZAppRunner *getAppRunner() const override { return const_cast<Apps *>(this); }
    bool isLoaded() const override { return loaded; }
    void setupIconLoader() override {}
    QIcon bindIconColor(const QIcon &icon, const QString &) const override { return icon; }
    bool runApp(const QString &appId, std::shared_ptr<ZAppContext> context, QObject *, int) override
    {
        // One run becomes one line of text, the app's id, its source and the "cmd" switch with a
        // space between them, such as "editpom public_tabpluginwidget_open chart-1". A test can
        // then compare a whole run with one string.
        runs << appId + ' ' + context->source + ' ' + context->switches.value("cmd").toString();
        return true;
    }

    bool loaded = false;
    QStringList runs;
};

class StrategyApplication : public test::ShellApplication
{
public:
    using test::ShellApplication::ShellApplication;

    ZOperationStrategyProxy *operationStrategyProxy() const override { return &strategy; }
    ZAppMgr *getAppMgr() const override { return &apps; }

    mutable RecordingStrategy strategy;
    mutable Apps apps;
};

// The cast holds because the main macro at the end is given StrategyApplication as the
// application's class.
StrategyApplication *application()
{
    return static_cast<StrategyApplication *>(drovApp);
}

} // namespace

// A main window's commands for its pages: the script-interface pages of document processes, deep links, plug-in
// page commands and web start-ups.
class TestPageCommands : public QObject
{
    Q_OBJECT

    ZDrovPluginWidgetFactoryItem<ScriptPage> m_scriptPages{ZDrovPluginWidget::pageJSAPI};
    // Both factories are held for the life of the test object, so they are in place in every test
    // function.
    ZDrovPluginWidgetFactoryItem<SingletonPage> m_singletonPages{ZDrovPluginWidget::pageWhatsNew};

    // Returns the pages in the order of the central area. The cast relies on pages of this type
    // coming from m_scriptPages, which makes ScriptPage objects.
    static QList<ScriptPage *> scriptPages(ZDrovMainWindow *window)
    {
        QList<ScriptPage *> found;
        for (ZDrovPage *page : window->centralArea()->pages()) {
            if (page->type() == ZDrovPluginWidget::pageJSAPI)
                found.append(static_cast<ScriptPage *>(page));
        }
        return found;
    }

private slots:
    void scriptInterfacePagesFollowTheirCommands()
    {
        const test::TabbedWindow window;
        window->notifyJsapiPage(3, 1, "first", ZDrovPluginWidget::pageArdo);
        window->notifyJsapiPage(3, 2, "second", ZDrovPluginWidget::pageArdo);
        // Pages of this type are no singletons: each open makes one.
        const QList<ScriptPage *> pages = scriptPages(window.get());
        QCOMPARE(pages.size(), 2);
        // Each text went to the page opened for its own id: the first page holds "first" and
        // nothing of the second call.
        QCOMPARE(pages[0]->documents, 1);
        QCOMPARE(pages[0]->commands, QStringList{"first"});

        // The text for 2 arrives. Id 9 has no page, so neither its text nor the 5 that follows has
        // an effect. After the 5 for id 1, a text for 1 reaches no page, which is why pages[0]
        // still holds just "first" at the end.
        window->notifyJsapiPage(4, 2, "to two", ZDrovPluginWidget::pageArdo);
        window->notifyJsapiPage(4, 9, "to nobody", ZDrovPluginWidget::pageArdo);
        window->notifyJsapiPage(5, 9, QString(), ZDrovPluginWidget::pageArdo);
        window->notifyJsapiPage(5, 1, QString(), ZDrovPluginWidget::pageArdo);
        window->notifyJsapiPage(4, 1, "to one, closed", ZDrovPluginWidget::pageArdo);
        // The page that closes leaves the table.
        window->CloseJsapiPage(pages[1]);
        window->notifyJsapiPage(4, 2, "to two, closed", ZDrovPluginWidget::pageArdo);
        QCOMPARE(pages[1]->commands, (QStringList{"second", "to two"}));
        QCOMPARE(pages[0]->commands, QStringList{"first"});

        // A number that the window does not know must not open a page, even though id 3 has none
        // yet.
        const int count = window->centralArea()->pageCount();
        window->notifyJsapiPage(12, 3, "unknown", ZDrovPluginWidget::pageArdo);
        QCOMPARE(window->centralArea()->pageCount(), count);
    }

    void deepLinksGoToTheStrategyThroughOneManager()
    {
        const test::TabbedWindow window;
        RecordingStrategy &strategy = application()->strategy;
        // The strategy is shared by the whole application, so it is emptied before its lists are
        // compared as a whole.
        strategy = {};
        window->DealWithDeepLink("ardo://show?page=0");
        window->DealWithDeepLink("ardo://show?page=1");
        const QList<ZDrovDeepLinkMgr *> managers = window->findChildren<ZDrovDeepLinkMgr *>();
        // Two links in a row have to share one manager, and the strategy gets that same object as
        // its target both times.
        QCOMPARE(managers.size(), 1);
        QCOMPARE(strategy.messages, (QList<int>{ZDrovDeepLinkMgr::DeepLinkMessage, ZDrovDeepLinkMgr::DeepLinkMessage}));
        QCOMPARE(strategy.links, (QStringList{"ardo://show?page=0", "ardo://show?page=1"}));
        QCOMPARE(strategy.targets, (QList<QObject *>{managers.first(), managers.first()}));

        // What the plug-in asks of the manager reaches the window, once.
        QSignalSpy homepage(window.get(), &ZDrovMainWindow::sigShowHomepage);
        emit managers.first()->sigShowHomepage("recent");
        // Two links have gone through the manager by now, so a connection made anew for each link
        // would show here as 2.
        QCOMPARE(homepage.size(), 1);
        // The slot is called by name. invokeMethod() returns false when no slot matches the name
        // and the argument types, so checking show() also guards the signature that a plug-in
        // depends on.
        const auto show = [&] {
            return QMetaObject::invokeMethod(managers.first(), "onShowDrovPage",
                                             Q_ARG(ZDrovPluginWidget::WidgetType, ZDrovPluginWidget::pageWhatsNew),
                                             Q_ARG(bool, true));
        };
        QVERIFY(show());
        auto *page = static_cast<ScriptPage *>(window->centralArea()->pageByType(ZDrovPluginWidget::pageWhatsNew));
        QVERIFY(page);
        QCOMPARE(window->centralArea()->currentPage(), page);
        QCOMPARE(page->documents, 1);
        // With the reuse flag, the page of that type is made current again rather than made anew.
        window->centralArea()->setCurrentPage(window->centralArea()->pageAt(0));
        // The document count staying at 1 shows that newDocument() was not called a second time.
        QVERIFY(show());
        QCOMPARE(window->centralArea()->currentPage(), page);
        QCOMPARE(page->documents, 1);
    }

    void pluginPageCommandsReachOnlyAPageOfTheirType()
    {
        const test::TabbedWindow window;
        // With no page of the type open, the command is dropped and does not open one.
        const int pages = window->centralArea()->pageCount();
        window->notifyPluginPageCommand("refresh", ZDrovPluginWidget::pageWhatsNew);
        QCOMPARE(window->centralArea()->pageCount(), pages);

        auto *page =
            static_cast<ScriptPage *>(window->centralArea()->addPage(ZDrovPluginWidget::pageWhatsNew, QString(), {}));
        QVERIFY(page);
        // Another page is made current first, as otherwise the change that the command causes
        // could not be seen.
        window->centralArea()->setCurrentPage(window->centralArea()->pageAt(0));
        // ScriptPage ignores empty texts, so its list could not tell whether one was delivered.
        // The current page tells instead: an empty command must not bring the page forward.
        window->notifyPluginPageCommand(QString(), ZDrovPluginWidget::pageWhatsNew);
        QCOMPARE(window->centralArea()->currentPage(), window->centralArea()->pageAt(0));
        window->notifyPluginPageCommand("refresh", ZDrovPluginWidget::pageWhatsNew);
        QCOMPARE(page->commands, QStringList{"refresh"});
        QCOMPARE(window->centralArea()->currentPage(), page);
    }

    void webStartupsHandTheirDecodedTextToThePage_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QStringList>("startups");
        // The 14 bytes encode to 20 characters that end in one "=", so the first row also has the
        // padding directly before the slash that must be taken off.
        const QString encoded = QString::fromLatin1(QByteArray("type=open&id=7").toBase64());
        QTest::newRow("with a trailing slash") << "zalweb://" + encoded + "/" << QStringList{"type=open&id=7"};
        QTest::newRow("without") << "zalweb://" + encoded << QStringList{"type=open&id=7"};
        // Without the scheme the page still opens, as the test expects one page for each row, but
        // it is handed no start-up text.
        QTest::newRow("no scheme") << encoded << QStringList{};
    }
    void webStartupsHandTheirDecodedTextToThePage()
    {
        QFETCH(QString, url);
        const test::TabbedWindow window;
        window->notifyZalWebStartup(ZDrovPluginWidget::pageJSAPI, url);
        // Each row has a window of its own, so exactly one script page is expected.
        QCOMPARE(scriptPages(window.get()).size(), 1);
        ScriptPage *page = scriptPages(window.get()).first();
        QTEST(page->startups, "startups");
    }

    // A flow chart waits for the app platform, and runs once when it has loaded, however often it says so.
    void appsRunOnceTheirPlatformHasLoaded()
    {
        const test::TabbedWindow window;
        Apps &apps = application()->apps;
        // The part after the question mark ends up as the "cmd" switch of the run, and the page
        // type in front of it picks the app: the flow chart gives "editpom", the mind map below
        // "editpof". Nothing may run yet, as the platform is not loaded.
        window->notifyOpenFiles({"plugin://pageProcesson_Flow?chart-1"}, ZDrovPage::ActivateLast, nullptr, {}, true,
                                ZDrovStartup::OpenMode::None);
        QVERIFY(apps.runs.isEmpty());
        // Set before the signal, so that a handler that asks isLoaded() is told true. The second
        // signal must find nothing left waiting.
        apps.loaded = true;
        emit apps.loadFinished();
        emit apps.loadFinished();
        QCOMPARE(apps.runs, QStringList{"editpom public_tabpluginwidget_open chart-1"});
        // With the platform loaded no signal is needed: the run is noted before the call returns.
        window->notifyOpenFiles({"plugin://pageProcesson_Mind?map-1"}, ZDrovPage::ActivateLast, nullptr, {}, true,
                                ZDrovStartup::OpenMode::None);
        QCOMPARE(apps.runs.size(), 2);
        QCOMPARE(apps.runs.last(), "editpof public_tabpluginwidget_open map-1");
        // The platform outlives this test, so it is put back to the unloaded state that the test
        // started from.
        apps.loaded = false;
    }

    void extensionInformation()
    {
        const test::TabbedWindow window;
        // The numbers are those of geometry(), which leaves out the window manager's frame;
        // frameGeometry() could differ.
        const QVariantMap info = window->getDrovExtentionInfo();
        QCOMPARE(info.value("x").toInt(), window->geometry().x());
        QCOMPARE(info.value("width").toInt(), window->geometry().width());
        QCOMPARE(info.value("height").toInt(), window->geometry().height());
        QCOMPARE(info.value("needOpenFile").toBool(), false);
        // The key itself is optional: it is present exactly when the window has a current page,
        // whatever its value.
        QVERIFY(info.contains("isAtStartpage") == (window->centralArea()->currentPage() != nullptr));
    }
};

DROV_APP_TEST_MAIN(TestPageCommands, StrategyApplication)
#include "tst_pagecommands.moc"
