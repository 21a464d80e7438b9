/*
 * Follows the child windows that page processes announce to the shell. Most of it needs no
 * process: announceChild() shows a bare window and raises the process host's signal for it, after
 * which the tests look at the window's X11 owner, its visibility and what the widget manager
 * allows other pages to do. The last case needs an answering peer, so Spreadsheet connects to the
 * shell's process host from within the test. Manager and host belong to the application and
 * outlive each case, so a remembered dialog is cleared before its case ends.
 */
#include "dozovov/ipc/zipcclientchannel.h"
#include "dozovov/ipc/zipcserverconnection.h"
#include "dozovov/ipc/zlocalserver.h"
#include "idl/zdrovservices.h"
#include "os/x11/userdata.h"
#include "os/x11/windows.h"
#include "resourcemanagement/host/zdrovprocesshost.h"
#include "resourcemanagement/host/zdrovrodiwidgetmgr.h"
#include "resourcemanagement/process/zdrovclientprocessmanager.h"
#include "resourcemanagement/process/zdrovclientprocessproxy.h"
#include "resourcemanagement/resources/zdrovresourcemanager.h"
#include "support/eventually.h"
#include "support/shell/shellapplication.h"
#include "support/shell/tabbedwindow.h"
#include "support/testmain.h"

namespace {

// Any page type will do, and these need no process.
constexpr auto OwnType = ZDrovPage::pageHelpDetail;
// Has to differ from OwnType: the tests tell the pages a dialog blocks from its own page by these
// two.
constexpr auto OtherType = ZDrovPage::pageWhatsNew;

// The caller owns the window. Destroying it does not raise rodiAppChildRemoved, so a test can tell
// a dialog that is merely gone from one reported as removed.
std::unique_ptr<QWindow> announceChild(bool isSelectRangeDialog)
{
    auto child = std::make_unique<QWindow>();
    child->resize(100, 100);
    child->show();
    // Ends the whole run, as QVERIFY cannot leave a function that returns a value.
    if (!QTest::qWaitForWindowExposed(child.get(), test::Patience))
        qFatal("The child window did not show");
    emit drovApp->processHost()->rodiAppChildAdded(OwnType, qint64(child->winId()), isSelectRangeDialog);
    return child;
}

ZDrovRodiWidgetMgr *manager()
{
    return drovApp->getRodiWidgetMgr();
}

/// A spreadsheet process, connected to the shell's process host, that keeps the tips it is asked to show.
class Spreadsheet : private ZLocalServer, public ardo::zdrov::zdrovservicesCobSvNull
{
public:
    Spreadsheet()
        : ZLocalServer("spreadsheet")
    {
        // No process is launched here, so the test itself puts the proxy into its starting state
        // before it connects.
        drovApp->resourceManager()
            ->clientProcessMgr()
            ->getClientProcessProxy(ZDrovPage::pageCalq)
            ->setStatus(ZDrovClientProcessProxy::StatusStarting);
        // The name has to be served before the channel below can connect to it.
        serve();
        // The processor takes a shared pointer, but this object belongs to the test, so the empty
        // deleter keeps the last reference from destroying it.
        m_channel->setServiceProcessor(ZIPCProcessor::create<ardo::zdrov::zdrovservicesAsyncProcessor>(
            std::shared_ptr<zdrovservicesCobSvIf>(this, [](auto *) {})));
        QVERIFY(m_channel->connectToServer("spreadsheet", test::Patience));
        // Announces the peer as "calq"; the wait below ends once the shell finds a client for that
        // page type.
        m_shell.applicationConnected([](auto *) {}, "calq", "");
        EVENTUALLY(ZDrovProcessHost::getGoodCobClient(ZDrovPage::pageCalq));
    }

    // Cuts the connection while the object is whole, since the processor refers to it without
    // owning it.
    ~Spreadsheet() override { m_channel->disconnectFromServer(); }

    void tipsSelectRangeExist(std::function<void()> done, int32_t pageType, bool bTips) override
    {
        // A call for page type 4 with bTips set is kept as "4 1".
        tips << QString("%1 %2").arg(pageType).arg(bTips);
        done();
    }

    QStringList tips;

private:
    // Hands connections made to this private name to the shell's own host, which then treats the
    // peer like any other.
    std::shared_ptr<ZIPCServerConnection> createConnection(quint32 descriptor) override
    {
        return drovApp->processHost()->incomingConnection(descriptor);
    }

    // Declared before m_shell, which is initialised from it.
    const std::shared_ptr<ZIPCClientChannel> m_channel = std::make_shared<ZIPCClientChannel>();
    ZIPCClient<ardo::zdrov::zdrovservicesCobClient> m_shell{m_channel};
};

} // namespace

class ChildWindowsTest : public QObject
{
    Q_OBJECT

private slots:
    void anOrdinaryChildIsOwnedButNotRemembered()
    {
        const test::TabbedWindow window;
        const auto child = announceChild(false);
        QCOMPARE(os::ownerWindow(child->winId()), window->winId());
        // The owner is recorded twice, as the X11 owner and in the child's user data.
        QCOMPARE(WId(os::windowUserData(child->winId())), window->winId());
        QVERIFY(!manager()->hasSelectRngDlg());
    }

    void aDialogBlocksOtherPagesUntilItIsGone()
    {
        const test::TabbedWindow window;
        auto dialog = announceChild(true);
        const WId id = dialog->winId();
        QVERIFY(manager()->canActivatePage(window.get(), OwnType));
        QVERIFY(!manager()->canActivatePage(window.get(), OtherType));

        // Making another page type operable hides the dialog; making its own type operable brings
        // it back.
        manager()->setMainWindowTypeOperable(window.get(), OtherType, true);
        EVENTUALLY(!os::isWindowShown(id));
        manager()->setMainWindowTypeOperable(window.get(), OwnType, true);
        EVENTUALLY(os::isWindowShown(id));

        // Destroying the window lifts the block at once, although the manager still holds its id,
        // as the checks below show.
        dialog.reset();
        QVERIFY(manager()->canActivatePage(window.get(), OtherType));
        // A removal reported for a page type other than the dialog's own is ignored.
        emit drovApp->processHost()->rodiAppChildRemoved(OtherType, qint64(id));
        QVERIFY(manager()->isCurrentFollower(id));
        // The exit of the process behind the dialog's page type makes the manager forget it.
        drovApp->processHost()->on_applicationProcessExit(OwnType, true);
        QVERIFY(!manager()->hasSelectRngDlg());
    }

    void aDialogFollowsTheCurrentWindow()
    {
        const test::TabbedWindow other;
        other.addTab("other", OtherType);
        const test::TabbedWindow own;
        own.addTab("own", OwnType);
        const auto dialog = announceChild(true);
        const WId id = dialog->winId();

        os::activateWindow(other->winId());
        BECOMES(os::ownerWindow(id), other->winId());
        EVENTUALLY(!os::isWindowShown(id));
        // The dialog is with the other window now, so it blocks nothing in this one.
        QVERIFY(manager()->canActivatePage(own.get(), OtherType));

        os::activateWindow(own->winId());
        BECOMES(os::ownerWindow(id), own->winId());
        EVENTUALLY(os::isWindowShown(id));

        // Here the type matches the dialog's, so the report alone clears it, with the window still
        // alive.
        emit drovApp->processHost()->rodiAppChildRemoved(OwnType, qint64(id));
        QVERIFY(!manager()->hasSelectRngDlg());
    }

    // While a spreadsheet is in AI preview, a refused action has it show its tip, and the tip tells a refused close of
    // the window from the rest.
    void aRefusedActionHasTheSpreadsheetShowItsTip()
    {
        Spreadsheet spreadsheet;
        const test::TabbedWindow window;
        window.addTab("other", OtherType);
        QVERIFY(!drovApp->tipsSelectRngExist(true, true));

        window.addTab("sheet", ZDrovPage::pageCalq);
        QVERIFY(!drovApp->tipsSelectRngExist(true, false));
        emit drovApp->processHost()->setIsAIPreview(ZDrovPage::pageCalq, true);
        // The preview makes the window refuse to close, which the last check confirms.
        window->onCloseBtnClicked();
        QVERIFY(drovApp->tipsSelectRngExist(true, false));
        emit drovApp->processHost()->setIsAIPreview(ZDrovPage::pageCalq, false);

        // The click leaves "4 0" and the direct question "4 1". Exactly two entries also show that
        // the questions asked before the preview sent nothing.
        BECOMES(spreadsheet.tips, QStringList({"4 0", "4 1"}));
        QVERIFY(window.get() && window->isVisible());
    }
};

DROV_APP_TEST_MAIN(ChildWindowsTest, test::ShellApplication)
#include "tst_childwindows.moc"
