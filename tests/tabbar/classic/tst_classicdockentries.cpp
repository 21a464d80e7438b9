/*
 * Checks how the classic tab bar's assistant and instant-messaging entries answer clicks, notices
 * from the dock panel utility, compare mode and the signed-in account. DockApplication sets the
 * switches before the shell starts; init then builds a fresh window with a start page for each
 * test function. The tests mostly emit the utility's signals or invoke the bar's slots by name,
 * and read the result from the buttons. The fake account outlives the windows, so its user is
 * cleared before each function.
 */
#include "app/zdrovapplication.h"
#include "dockpanel/utility/zdrovdockpanelutility.h"
#include "dozovov/account/zaccountsdkproxy.h"
#include "mainwindow/zdrovmainwindow.h"
#include "support/eventually.h"
#include "support/shell/fakeaccount.h"
#include "support/shell/shellapplication.h"
#include "support/shell/tabbedwindow.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "tabbar/classic/zdrovtabbarimpl.h"
#include "util/widgets/zdrovtabfilelistbutton.h"
#include "zrt/zcc.h"

namespace {

constexpr char OmbrelShowKey[] = "ardooffice/plugins/zardoombrel/dockpanelshow";

/// The classic bar with the AI assistant's and the instant-messaging entries.
class DockApplication : public test::ShellApplication
{
public:
    // The comma expression calls chooseEntries before the base class is constructed, then yields
    // argc itself. The switches have to be in the file by then, as a getter that has cached its
    // answer keeps it.
    DockApplication(int &argc, char **argv)
        : ShellApplication((chooseEntries(), argc), argv)
    {
    }

private:
    static void chooseEntries()
    {
        test::setSwitches({{"DrovTabBar2024", true},
                           {"OmbrelDockEntryVisible", true},
                           {"OmbrelDockEntrance", true},
                           {"SwitchWebIMDockPanel", true}});
    }
};

} // namespace

class ClassicDockEntriesTest : public QObject
{
    Q_OBJECT

    ZDrovTabFileListButton *entry(const char *name) const { return m_bar->findChild<ZDrovTabFileListButton *>(name); }
    ZDrovDockPanelUtility *utility() const { return m_window->get()->getDockPanelUtility(); }

    // The fake SDK gets this object's address once, in initTestCase. The tests therefore sign in
    // and out by changing user in place, never by replacing the account.
    test::FakeAccount m_account;
    std::optional<test::TabbedWindow> m_window;
    ZDrovTabBarImpl *m_bar = nullptr;

private slots:
    void initTestCase() { drovApp->getAccountSDK()->attach(std::make_unique<test::FakeAccountSdk>(&m_account)); }

    void init()
    {
        m_account.user.clear();
        // emplace destroys a window left from before and builds a new one. The cast gives null
        // where the window has another kind of tab bar, which the next check turns into a failure.
        m_bar = qobject_cast<ZDrovTabBarImpl *>(m_window.emplace()->tabBar());
        QVERIFY(m_bar);
        m_window->addTab("Start", ZDrovPage::pageStartPage);
        QVERIFY(utility());
        QVERIFY(entry("ombrelPanel") && entry("webIMDockPanel"));
    }

    void cleanup() { m_window.reset(); }

    void clicksTurnTheLookOverAndHidingTheContainerClearsTheMessagesOnly()
    {
        ZDrovTabFileListButton *ombrel = entry("ombrelPanel");
        // An invalid QVariant removes the dynamic property, so the first click finds no source and
        // fills in its own. Further down, a source that is already set has to survive a click.
        qApp->setProperty("ombrel_run_source", QVariant());
        emit ombrel->clicked();
        QVERIFY(ombrel->hasClickingStyle());
        QCOMPARE(qApp->property("ombrel_run_source").toString(), QString("ardo_pc_rightup"));
        emit ombrel->clicked();
        QVERIFY(!ombrel->hasClickingStyle());
        qApp->setProperty("ombrel_run_source", "elsewhere");
        emit ombrel->clicked();
        QCOMPARE(qApp->property("ombrel_run_source").toString(), QString("elsewhere"));
        QVERIFY(ombrel->hasClickingStyle());

        ZDrovTabFileListButton *webIM = entry("webIMDockPanel");
        QVERIFY(webIM->isHidden());
        // Emitting the signal works on a hidden button too, where a simulated mouse click would
        // depend on its being shown.
        emit webIM->clicked();
        QVERIFY(webIM->hasClickingStyle());
        emit utility()->sigDockContainerVisibilityChanged(false);
        QVERIFY(!webIM->hasClickingStyle());
        QVERIFY(ombrel->hasClickingStyle());
    }

    void entryVisibilityFollowsTheDockByExactId()
    {
        ZDrovTabFileListButton *webIM = entry("webIMDockPanel");
        emit utility()->sigDockPanelEntryVisibilityChanged("DOCKPANEL_WEBIM", true);
        QVERIFY(webIM->isHidden());
        emit utility()->sigDockPanelEntryVisibilityChanged("dockpanel_webim", true);
        // isVisible() also needs the ancestors shown, so it is awaited; isHidden() reads the
        // widget's own state and is checked at once.
        EVENTUALLY(webIM->isVisible());
        emit utility()->sigDockPanelEntryVisibilityChanged("dockpanel_webim", false);
        QVERIFY(webIM->isHidden());
    }

    void aHiddenWindowsEntriesFollowTheDockAllTheSame()
    {
        ZDrovTabFileListButton *webIM = entry("webIMDockPanel");
        ZDrovTabFileListButton *ombrel = entry("ombrelPanel");
        emit utility()->sigDockPanelEntryVisibilityChanged("dockpanel_ombrel", true);
        // In a hidden window isVisible() is false for every child. A bar that asked it before
        // hiding an entry would skip the hide, and the entry would come back with the window.
        m_window->get()->hide();
        emit utility()->sigDockPanelEntryVisibilityChanged("dockpanel_webim", true);
        emit utility()->sigDockPanelEntryVisibilityChanged("dockpanel_webim", false);
        QVERIFY(QMetaObject::invokeMethod(m_bar, "onOmbrelBtnShowChanged", Q_ARG(bool, false)));
        m_window->get()->show();
        QVERIFY(webIM->isHidden());
        QVERIFY(ombrel->isHidden());
    }

    void theAssistantsShownStateIsSavedForTheSignedInAccountOnly()
    {
        ZDrovTabFileListButton *ombrel = entry("ombrelPanel");
        emit utility()->sigDockPanelEntryVisibilityChanged("dockpanel_ombrel", false);
        QVERIFY(ombrel->isHidden());
        // Clears what earlier notices may have stored, so that an invalid value below proves that
        // the signed-out notice wrote nothing.
        zrt::zcc::flushRemove(OmbrelShowKey);

        // Signed out, nothing is written.
        emit utility()->sigDockPanelEntryVisibilityChanged("dockpanel_ombrel", true);
        EVENTUALLY(ombrel->isVisible());
        QVERIFY(!zrt::zcc::flushRead(OmbrelShowKey).isValid());

        m_account.user = "7";
        emit utility()->sigDockPanelEntryVisibilityChanged("dockpanel_ombrel", false);
        QVERIFY(ombrel->isHidden());
        // The value is looked up with the account id "7", the user signed in just above; the
        // notice with false has to be stored as false.
        QCOMPARE(zrt::zcc::flushRead(OmbrelShowKey, {}, {"7"}), QVariant(false));
    }

    void compareModeHidesTheAssistant()
    {
        ZDrovTabFileListButton *ombrel = entry("ombrelPanel");
        emit utility()->sigDockPanelEntryVisibilityChanged("dockpanel_ombrel", true);
        EVENTUALLY(ombrel->isVisible());
        m_bar->setDocCompareMode(true);
        QVERIFY(ombrel->isHidden());
        // A show notice during compare mode keeps it hidden.
        QVERIFY(QMetaObject::invokeMethod(m_bar, "onOmbrelBtnShowChanged", Q_ARG(bool, true)));
        QVERIFY(ombrel->isHidden());
        m_bar->setDocCompareMode(false);
    }

    void theMessageCentreSlotsChangeNothing()
    {
        // findChildren searches the whole tree, so equal lists mean that no widget was added,
        // removed or reordered.
        const QList<QWidget *> before = m_bar->findChildren<QWidget *>();
        // invokeMethod returns false where no slot has this name and a bool parameter, so the
        // check also holds the signatures in place.
        for (const char *slot : {"onMsgCenterV2SwitchChanged", "onMsgIconEnableChanged", "onMsgIconPointEnableChanged",
                                 "onUnshownMsgFlagChanged", "onShowMessageCenterDockPanel"})
            QVERIFY(QMetaObject::invokeMethod(m_bar, slot, Q_ARG(bool, true)));
        QVERIFY(QMetaObject::invokeMethod(m_bar, "onClearEnterRedPoint"));
        QCOMPARE(m_bar->findChildren<QWidget *>(), before);
    }
};

// The sandbox comes before the application here, so the switches that the constructor writes land
// in the test's own user folders.
DROV_APP_TEST_MAIN(ClassicDockEntriesTest, DockApplication)
#include "tst_classicdockentries.moc"
