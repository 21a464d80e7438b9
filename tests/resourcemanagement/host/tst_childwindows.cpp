#include "os/x11/userdata.h"
#include "os/x11/windows.h"
#include "resourcemanagement/host/zdrovprocesshost.h"
#include "resourcemanagement/host/zdrovrodiwidgetmgr.h"
#include "support/eventually.h"
#include "support/shell/shellapplication.h"
#include "support/shell/tabbedwindow.h"
#include "support/testmain.h"

namespace {

// Any page type will do, and these need no process.
constexpr auto OwnType = ZDrovPage::pageHelpDetail;
constexpr auto OtherType = ZDrovPage::pageWhatsNew;

std::unique_ptr<QWindow> announceChild(bool isSelectRangeDialog)
{
    auto child = std::make_unique<QWindow>();
    child->resize(100, 100);
    child->show();
    if (!QTest::qWaitForWindowExposed(child.get(), test::Patience))
        qFatal("The child window did not show");
    emit drovApp->processHost()->rodiAppChildAdded(OwnType, qint64(child->winId()), isSelectRangeDialog);
    return child;
}

ZDrovRodiWidgetMgr *manager()
{
    return drovApp->getRodiWidgetMgr();
}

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

        manager()->setMainWindowTypeOperable(window.get(), OtherType, true);
        EVENTUALLY(!os::isWindowShown(id));
        manager()->setMainWindowTypeOperable(window.get(), OwnType, true);
        EVENTUALLY(os::isWindowShown(id));

        dialog.reset();
        QVERIFY(manager()->canActivatePage(window.get(), OtherType));
        emit drovApp->processHost()->rodiAppChildRemoved(OtherType, qint64(id));
        QVERIFY(manager()->isCurrentFollower(id));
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
        QVERIFY(manager()->canActivatePage(own.get(), OtherType));

        os::activateWindow(own->winId());
        BECOMES(os::ownerWindow(id), own->winId());
        EVENTUALLY(os::isWindowShown(id));

        emit drovApp->processHost()->rodiAppChildRemoved(OwnType, qint64(id));
        QVERIFY(!manager()->hasSelectRngDlg());
    }
};

DROV_APP_TEST_MAIN(ChildWindowsTest, test::ShellApplication)
#include "tst_childwindows.moc"
