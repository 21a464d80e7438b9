/*
 * Drives the shell's client service through real tabbed windows: opening the user centre,
 * launching documents, running apps in a given or a new window, dragging and minimizing. A request
 * is judged by what it leaves behind, such as the calls a recording page kept, signals, return
 * codes or the number of visible main windows. The tests share one application and its app
 * catalogue, so their order matters: the failed run expects the catalogue not yet loaded, and the
 * test after it waits until it is.
 */
#include "app/zdrovapplication.h"
#include "dozovov/app/zappmgr.h"
#include "dozovov/widgets/zlitecontentdlg.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/zdrovmainwindow.h"
#include "pages/model/zdrovpage.h"
#include "pages/plugin/zdrovpluginwidgetfactoryitem.h"
#include "plugins/apps/zdrovclientsvrproxy.h"
#include "support/dialoganswers.h"
#include "support/peer.h"
#include "support/shell/shellapplication.h"
#include "support/shell/tabbedwindow.h"
#include "support/testmain.h"

#include <QScreen>
#include <QSignalSpy>

namespace {

// The literal is an unsigned value above INT_MAX. Where long has 64 bits the cast keeps it
// positive, 2147500036, so a sign-extended 32-bit result would not compare equal.
constexpr long Abort = long(0x80004004);

// The cast gives null if the service is absent or of another class. requestsWithoutAWindow()
// checks for that; the other tests use the result unchecked.
ZDrovClientSvrProxy *proxy()
{
    return qobject_cast<ZDrovClientSvrProxy *>(drovApp->clientService());
}

// Counts by visibility, not by list entries, so a window that is closed but not yet deleted does
// not count.
int visibleMainWindows()
{
    const QList<ZDrovMainWindow *> windows = drovApp->drovMainWindows();
    return int(
        std::count_if(windows.begin(), windows.end(), [](const QWidget *window) { return window->isVisible(); }));
}

// Null while no such dialog is visible, which lets QTRY_VERIFY poll for it.
QWidget *photosDialog()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == "ZPhoto2PdfDialog" && widget->isVisible())
            return widget;
    }
    return nullptr;
}

// A user-centre page that keeps what it is asked to do.
class UserCentrePage : public ZDrovPage
{
    Q_OBJECT

public:
    explicit UserCentrePage(QWidget *parent)
        : ZDrovPage(parent)
    {
    }

    WidgetType type() const override { return pageUserCenter; }
    QString getPageTitle() const override { return {}; }
    // The arguments are dropped, since only the place of this call matters: first on the first
    // opening, absent on the second.
    bool newDocument(const QString &, const QList<QVariant> &, ProxyStrategy, ZDrovSubPage *,
                     const QVariantMap &) override
    {
        calls << "new document";
        return true;
    }
    void onSettingWidget() override { calls << "set up"; }
    // Q_INVOKABLE puts the method in the meta-object, so it can be called by name without knowing
    // this class.
    Q_INVOKABLE void redirectUrl(const QString &url, const QString &query)
    {
        // Being current is noted at the moment of the call, so the entry itself proves that the
        // page was shown before it was redirected.
        calls << QString("%1 %2 %3").arg(isCurrent() ? "current" : "not current", url, query);
    }

    QStringList calls;

private:
    bool isCurrent() const
    {
        const ZDrovMainWindow *window = ZDrovApplication::findRelativeDrovMainWindow(this);
        return window && window->centralArea()->currentPage() == this;
    }
};

} // namespace

// What the suite's modules ask of the shell's windows.
class TestClientSvrProxy : public QObject
{
    Q_OBJECT

private slots:
    // The page is set up each time before it is shown and redirected; a window has one.
    void theUserCentreIsSetUpThenShownThenRedirected()
    {
        // Must exist before the page is asked for, so that the request yields the recording class
        // and the cast below succeeds.
        const ZDrovPluginWidgetFactoryItem<UserCentrePage> pages(ZDrovPluginWidget::pageUserCenter);
        const test::TabbedWindow window;
        proxy()->openUserCenterPage("https://example.invalid/a", "unit", false);
        auto *page =
            qobject_cast<UserCentrePage *>(window->centralArea()->pageByType(ZDrovPluginWidget::pageUserCenter));
        QVERIFY(page);
        QCOMPARE(page->calls, QStringList({"new document", "set up", "current https://example.invalid/a source=unit"}));
        // Cleared so that the next list holds the second opening alone; the page is reused, so no
        // "new document" appears in it.
        page->calls.clear();
        proxy()->openUserCenterPage("https://example.invalid/b", "again", false);
        QCOMPARE(window->centralArea()->pageByType(ZDrovPluginWidget::pageUserCenter), page);
        QCOMPARE(page->calls, QStringList({"set up", "current https://example.invalid/b source=again"}));
    }

    void requestsWithoutAWindow()
    {
        QVERIFY(proxy());
        QVERIFY(!proxy()->launchDocument(nullptr, "/tmp/a.docx"));
        QSignalSpy plexa(proxy(), &ZDrovClientSvrProxy::sig_addPlexaPage);
        proxy()->createDocumentFromType(nullptr, "calq", "unit", false, {});
        QCOMPARE(plexa.count(), 0);
        // This type needs no window: it becomes a signal with "homepage" first and the third
        // argument, "param", second.
        proxy()->createDocumentFromType(nullptr, "PLEXA", "param", false, {});
        QCOMPARE(plexa.count(), 1);
        QCOMPARE(plexa[0], QVariantList({"homepage", "param"}));
        proxy()->addPlexaPage(nullptr, "detail", "x");
        QCOMPARE(plexa[1], QVariantList({"detail", "x"}));
    }

    void requestsToRunAnAppThatRunNothing_data()
    {
        QTest::addColumn<QVariantMap>("args");
        // Each row starts from this complete request and spoils one part of it.
        const QVariantMap valid{{"pluginName", "photo2pdf"}, {"openAppModel", 1}};
        QVariantMap noMode = valid;
        noMode.remove("openAppModel");
        QVariantMap noName = valid;
        // Mode 0 opens a new window in the tests below, so the window count would rise if the
        // empty name were noticed too late.
        noName["pluginName"] = "";
        noName["openAppModel"] = 0;
        QVariantMap otherMode = valid;
        otherMode["openAppModel"] = 2;
        QTest::newRow("no mode") << noMode;
        QTest::newRow("no name") << noName;
        QTest::newRow("mode 2") << otherMode;
    }

    void requestsToRunAnAppThatRunNothing()
    {
        QFETCH(QVariantMap, args);
        const test::TabbedWindow window;
        const int windows = visibleMainWindows();
        QCOMPARE(proxy()->runAppWithMode(window.get(), args), Abort);
        QCOMPARE(visibleMainWindows(), windows);
        QCOMPARE(proxy()->runAppWithMode(nullptr, {{"pluginName", "photo2pdf"}, {"openAppModel", 1}}), Abort);
    }

    // Asked before the catalogue has been read, the run still learns that the app is unknown.
    void aFailedRunInANewWindowClosesIt()
    {
        const test::TabbedWindow window;
        // Holds only while nothing earlier in this process has loaded the catalogue, so this test
        // must stay ahead of aNewWindowFitsTheScreen().
        QVERIFY(!ZAppMgr::getInstance()->isLoaded());
        const int windows = visibleMainWindows();
        // A well-formed request for an unknown app gives 1, not Abort. The new window may close
        // after the return, hence the polling below.
        QCOMPARE(proxy()->runAppWithMode(window.get(), {{"pluginName", "nosuchapp"}, {"openAppModel", 0}}), 1L);
        QTRY_COMPARE(visibleMainWindows(), windows);
    }

    void aNewWindowFitsTheScreen()
    {
        const test::TabbedWindow window;
        QTRY_VERIFY(ZAppMgr::getInstance()->isLoaded());
        const QRect screen = QGuiApplication::screenAt(QCursor::pos())->geometry();
        // Taken before the run, so that the new window can be told as the one not in this list.
        const QList<ZDrovMainWindow *> before = drovApp->drovMainWindows();
        QCOMPARE(proxy()->runAppWithMode(window.get(), {{"pluginName", "photo2pdf"},
                                                        {"openAppModel", 0},
                                                        {"width", screen.width() + 1000},
                                                        {"height", 300},
                                                        {"args", QVariantMap{{"file", "/tmp/none.png"}}}}),
                 0L);
        ZDrovMainWindow *added = nullptr;
        for (ZDrovMainWindow *candidate : drovApp->drovMainWindows()) {
            if (!before.contains(candidate))
                added = candidate;
        }
        QVERIFY(added);
        // The request was 1000 wider than the screen and is cut to its width: on a 1920 screen,
        // 2920 becomes 1920. The height fits and stays 300, centred: 390 from the top of a 1080
        // screen.
        QCOMPARE(added->width(), screen.width());
        QCOMPARE(added->height(), 300);
        QCOMPARE(added->y(), screen.top() + (screen.height() - 300) / 2);
        // The app runs over the new window once it has loaded.
        QTRY_VERIFY(photosDialog());
        QCOMPARE(photosDialog()->parentWidget(), added);
        photosDialog()->close();
        added->close();
    }

    void dragsAndMinimizes()
    {
        const test::TabbedWindow window;
        const QPoint start = window->pos();
        proxy()->dragContainerWindow(window->centralArea(), {30, 20});
        QCOMPARE(window->pos(), start + QPoint(30, 20));

        // A window that belongs to another one moves that one.
        QWidget owned(window.get(), Qt::Tool);
        owned.setProperty(ZClientSvrProxy::subOwnedWindowFlagPropName().toLatin1(), true);
        auto *inner = new QWidget(&owned);
        proxy()->dragContainerWindow(inner, {-10, 0});
        // The offsets add up: 30 - 10 = 20 across, 20 + 0 = 20 down.
        QCOMPARE(window->pos(), start + QPoint(20, 20));

        // The launch reaches a document process, whose report of the missing file waits for the user's answer.
        QString report;
        // The lambda writes to report by reference, so report is declared first and outlives the
        // answers.
        const test::DialogAnswers answers({[&report](QDialog *dialog) {
            if (auto *box = qobject_cast<ZLiteContentDlg *>(dialog))
                report = box->content();
            dialog->accept();
        }});
        // True only says that the launch began; the file does not exist, and that is reported
        // later by dialog.
        QVERIFY(proxy()->launchDocument(window->centralArea(), "/nonexistent/none.docx"));
        QTRY_VERIFY_WITH_TIMEOUT(report.contains("“none.docx” could not be opened."), test::Patience);

        proxy()->mainWindowClosed(window->centralArea());
        // A minimized window still counts as visible in Qt, so the two checks together tell
        // minimizing from hiding or closing.
        QTRY_VERIFY(window->isMinimized());
        QVERIFY(window->isVisible());
    }
};

DROV_APP_TEST_MAIN(TestClientSvrProxy, test::ShellApplication)
#include "tst_clientsvrproxy.moc"
