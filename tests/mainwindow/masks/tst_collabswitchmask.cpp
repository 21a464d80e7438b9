/*
 * Plays the writer's side of a switch into the collaborative view and checks what the keyboard can
 * still do in the masked window. Commands sent through the writer channel bring up the mask, which
 * turns off the window's shortcuts and disables the window. It goes when the share window opens,
 * when the writer hides it, or by itself after a while. Window, page and channel are set up once
 * and shared by the tests, so each test has to end with the mask hidden.
 */
#include "resourcemanagement/process/standinprocess.h"

#include "cloud/collab/zdrovardocloudwidgets.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "docpages/container/zdrovwindowcontainerwidget.h"
#include "docpages/page/zdrovardopage.h"
#include "mainwindow/commands/zdrovshortcuts.h"
#include "os/x11/windowlock.h"
#include "support/desktop.h"
#include "support/eventually.h"
#include "support/shell/documentclickedelsewhere.h"
#include "support/shell/shellapplication.h"
#include "support/shell/tabbedwindow.h"
#include "support/shell/writerchannel.h"
#include "support/testmain.h"
#include "tabbar/common/zdrovtabbar.h"
#include "tabs/tab/zdrovtab.h"

#include <QPushButton>

using namespace ardo::zdrov;

// Stays outside the unnamed namespace so that it has external linkage and other translation units
// can link to it. The caller receives a pointer to the test's launcher, not an object of its own.
void GetHostInterface(IZHostInterface **host)
{
    *host = &test::launcher();
}

namespace {

// Gives an empty string when there is no current tab, so a comparison of titles works in that case
// too.
QString currentTitle(const test::TabbedWindow &window)
{
    const ZDrovTab *tab = window->tabBar()->currentTab();
    return tab ? tab->text() : QString();
}

QWidget *openShareWindow()
{
    // Found by object name among the top-level windows. One that exists but is hidden does not
    // count, so a share window closed earlier is not mistaken for a new one.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == "ZArdoCloudShareWindow" && widget->isVisible())
            return widget;
    }
    return nullptr;
}

} // namespace

/// A writer switches its document into the collaborative view: the window is masked until the share window is up.
class TestCollabSwitchMask : public QObject
{
    Q_OBJECT

    std::optional<test::TabbedWindow> window;
    QPointer<ZDrovArdoPage> page;
    QWidget client;
    test::WriterChannel shell;

    void send(const char *command, const char *arguments)
    {
        // Carries the same window id that initTestCase() gave to showWindow(), here as decimal
        // text.
        const std::map<std::string, std::string> notice{
            {"containedWindowId", QString::number(client.winId()).toStdString()}, {"argMap", arguments}};
        shell->halvernNotify([](auto *) {}, command, notice);
        shell.settle(2);
    }

    // Looks the mask up afresh on each call and may return null, so a wait for a new mask tests
    // the pointer before its visibility.
    QWidget *mask() const
    {
        ZDrovArdoCloudWidgets *widgets = drovApp->cloudService()->ardoCloudWidgets();
        return widgets ? widgets->findToggleModeLoadingMask(window->get()) : nullptr;
    }

    /// Ctrl+Tab from the keyboard or forwarded by the writer; whether it switched the tab.
    bool ctrlTabSwitches(bool forwarded)
    {
        const QString before = currentTitle(*window);
        if (forwarded) {
            shell->shortcutsActivated([](auto *) {}, "Ctrl+Tab");
            shell.settle(2);
        } else {
            test::pressKeys("ctrl+Tab");
        }
        // The switch shows only as a changed title, so neighbouring tabs need different ones. A
        // false answer costs the full 500 ms, because a switch that does not happen can only be
        // waited out.
        return QTest::qWaitFor([&] { return currentTitle(*window) != before; }, 500);
    }

private slots:
    void initTestCase()
    {
        test::installDocumentProgram();
        client.setAttribute(Qt::WA_NativeWindow);
        window.emplace();
        window->addTab("a");
        window->addTab("b");
        page = qobject_cast<ZDrovArdoPage *>((*window)->centralArea()->addPage(ZDrovPage::pageArdo));
        QVERIFY(page);
        page->load();
        shell.connectWriter(std::make_shared<zdrovservicesCobSvNull>());
        shell.showWindow(page, qint64(client.winId()));
        // A check that fails inside a helper returns from that helper only, so setup has to stop
        // here by itself.
        if (QTest::currentTestFailed())
            return;
        page->clientWidget()->finishConnected();
        shell.settle(3);
        (*window)->centralArea()->setCurrentPage((*window)->centralArea()->pages().first());
        (*window)->activateWindow();
        // Ctrl+Tab from the keyboard needs this window to be the active one.
        QVERIFY(QTest::qWaitForWindowActive(window->get(), test::Patience));
    }

    void cleanupTestCase()
    {
        // The writer goes first, while the page passed to it still exists; the page lives in the
        // window that is reset next.
        shell.killWriter(page);
        window.reset();
    }

    void shareWindowEndsTheMask()
    {
        // Both routes must work without a mask, otherwise their failure under it would prove
        // nothing.
        QVERIFY(ctrlTabSwitches(false));
        QVERIFY(ctrlTabSwitches(true));
        test::savePicture(test::grabScreen((*window)->frameGeometry()), "collabswitch-window");
        send("prepareSwithToCollaWeb", R"({"token":"f1"})");
        EVENTUALLY(mask() && mask()->isVisible());
        // Two separate locks are checked: the window's own shortcuts, and the window being
        // disabled in the window system. The forwarded Ctrl+Tab comes through the writer channel,
        // not the keyboard, and must be stopped as well.
        QVERIFY(!(*window)->shortcuts()->isEnableShortcuts());
        QVERIFY(!os::isWindowEnabled((*window)->winId()));
        test::savePicture(test::grabScreen((*window)->frameGeometry()), "collabswitchmask");
        QVERIFY(!ctrlTabSwitches(false));
        QVERIFY(!ctrlTabSwitches(true));

        send("zardocloudmodule", R"({"fileName":"report.docx","fileId":"f1"})");
        EVENTUALLY(openShareWindow());
        EVENTUALLY(!mask()->isVisible());
        QVERIFY((*window)->shortcuts()->isEnableShortcuts());
        QVERIFY(os::isWindowEnabled((*window)->winId()));
        // Closed so that the main window can become active again for the Ctrl+Tab checks that
        // follow.
        openShareWindow()->close();
        (*window)->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window->get(), test::Patience));
        QVERIFY(ctrlTabSwitches(false));
        QVERIFY(ctrlTabSwitches(true));
    }

    void anUnclosedMaskGoesByItself()
    {
        QElapsedTimer shown;
        send("prepareSwithToCollaWeb", R"({"token":"f2"})");
        EVENTUALLY(mask() && mask()->isVisible());
        // The clock starts only when the mask has been seen, a little after it appeared, so the
        // lower bound below leaves room under ten seconds. A mask noticed 300 ms late and gone
        // after ten seconds reads 9'700.
        shown.start();
        QVERIFY(!(*window)->shortcuts()->isEnableShortcuts());
        QTRY_VERIFY_WITH_TIMEOUT(!mask()->isVisible(), 10'000 + test::Patience);
        QVERIFY(shown.elapsed() >= 9'000);
        QVERIFY((*window)->shortcuts()->isEnableShortcuts());
        QVERIFY(os::isWindowEnabled((*window)->winId()));
    }
    // The writer asks again for the mask over its window, as it goes on switching, just after the user clicked a
    // document in another window: the mask comes to the front and takes the keyboard, so that no key reaches the
    // document being switched.
    void aMaskAskedForAgainComesForward()
    {
        send("prepareSwithToCollaWeb", R"({"token":"f3"})");
        EVENTUALLY(mask() && mask()->isVisible());
        const test::DocumentClickedElsewhere elsewhere;
        // Without this precondition the mask might already be active, and the check after the
        // second command would say nothing.
        QVERIFY(elsewhere.holdsKeyboard());

        send("showExistingMask", R"({"token":"f3"})");
        QVERIFY(test::becomesActive(mask()));
        send("setSwitchingTipVisible", R"({"bShow":false})");
        EVENTUALLY(!mask()->isVisible());
    }
};

DROV_APP_TEST_MAIN(TestCollabSwitchMask, test::ShellApplication)
#include "tst_collabswitchmask.moc"
