/*
 * Drives the buttons of the classic tab bar in a real window and checks what each click leaves
 * behind: an address or request recorded by a page, an event posted, or a request to the feedback
 * service. The application class fixes the edition's switches before its base is built, and the
 * page factories made in initTestCase() put recording pages in place of the browser, new-documents
 * and what's-new pages. Those pages write to static lists, which init() empties before it builds a
 * fresh window for each test. Qt Test runs the slots in the order they are declared, and the first
 * test relies on that.
 */
#include "dozovov/plugin/zpluginmanager.h"
#include "dozovov/services/izfeedbackservice.h"
#include "dozovov/widgets/zlitebutton.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "pages/model/zdrovpage.h"
#include "pages/plugin/zdrovpluginwidgetfactoryitem.h"
#include "support/eventually.h"
#include "support/recorded.h"
#include "support/shell/feedbackapplication.h"
#include "support/shell/tabbedwindow.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "tabbar/classic/zdrovtabbarimpl.h"
#include "tabs/buttons/zcompanytabbuttonctrl.h"
#include "tabs/buttons/zdrovtemplatelibtabbutton.h"
#include "tabs/buttons/zdrovwhatsnewtabbutton.h"
#include "zrt/info.h"
#include "zrt/settings.h"

#include <QSignalSpy>
#include <QUrlQuery>

namespace {

constexpr char FeedbackBase[] = "https://feedback.example/form?lang=en";

/// The Ostrel edition's classic bar, with a what's-new button, the template library and the education space.
class OstrelApplication : public test::ShellApplication
{
public:
    // The comma expression runs chooseEdition() while the base's argument is being evaluated, so
    // the switches are set before ShellApplication's constructor starts. A call in this
    // constructor's body would come only after the base is complete.
    OstrelApplication(int &argc, char **argv)
        : ShellApplication((chooseEdition(), argc), argv)
    {
    }

    // The answer is worked out at each call, so a test can add or remove the service by flipping
    // hasService without building a new application. Null stands for an edition without the
    // feedback dialog.
    IZFeedbackService *feedbackMgr() const override { return hasService ? &service : nullptr; }

    // Mutable because the const feedbackMgr() hands out a non-const pointer to it. It lives as
    // long as the application, so its requests outlast a test's window.
    mutable test::FeedbackService service;
    bool hasService = false;

private:
    static void chooseEdition()
    {
        test::setSwitches({{"DrovTabBar2024", true},
                           {"CommercialCategory", QJsonObject{{"isOstrelVersion", true}}},
                           {"StartPageTabBarWhatNewButton", true},
                           // The template library's tab is for an edition without accounts.
                           {"TemplateLibFixedTab", true},
                           {"Account", false},
                           {"StartPage", true},
                           {"AutoOpenEduWorkbench", true}});
        zrt::ZPluginsSettings().setValue("zeduworkbench/eduworkbenchtabshow", true);
    }
};

OstrelApplication &application()
{
    // The cast is unchecked. It holds because the main macro at the end of the file is given
    // OstrelApplication as the application class.
    return *static_cast<OstrelApplication *>(drovApp);
}

/// A page that keeps what it was asked for.
class RecordingPage : public ZDrovPage
{
    Q_OBJECT

public:
    RecordingPage(QWidget *parent, WidgetType type)
        : ZDrovPage(parent)
        , m_type(type)
    {
    }

    WidgetType type() const override { return m_type; }
    QString getPageTitle() const override { return "Recording"; }
    void notify(const QString &command) override { notices << command; }
    bool newDocument(const QString &file, const QList<QVariant> &args, ProxyStrategy strategy, ZDrovSubPage *relative,
                     const QVariantMap &extra) override
    {
        // Recorded before the base runs, so the request is kept whatever the base returns.
        requests << extra;
        return ZDrovPage::newDocument(file, args, strategy, relative, extra);
    }

    // Static because the bar makes the pages itself and a test has no page object to ask
    // beforehand. The lists are shared by all three page kinds and outlive the pages, so init()
    // has to empty them.
    static inline QStringList addresses;
    static inline QStringList notices;
    static inline QList<QVariantMap> requests;

public slots:
    // This overrides nothing; as a slot it is known to the meta-object and can be called by name.
    void navigateTo(const QString &url) { addresses << url; }

private:
    const WidgetType m_type;
};

// Fixes the page type at compile time, which leaves a constructor that takes just the parent.
// Q_OBJECT and the slot stay in RecordingPage because moc does not support class templates.
template <ZDrovPage::WidgetType Type>
class PageOf : public RecordingPage
{
public:
    explicit PageOf(QWidget *parent)
        : RecordingPage(parent, Type)
    {
    }
};

/// Lets the queued calls that are on their way run.
void settle()
{
    // One queued call may post another, so a single pass could stop short. The tests use this
    // before checking that nothing more happened, where there is no condition to wait for.
    for (int round = 0; round < 5; ++round)
        QCoreApplication::processEvents();
}

} // namespace

class TabButtonsTest : public QObject
{
    Q_OBJECT

    std::optional<test::TabbedWindow> m_window;
    // Owned by the window: it dangles once cleanup() has run, until init() fetches the next
    // window's bar.
    ZDrovTabBarImpl *m_bar = nullptr;
    // The three factories serve every window of the run, so they are made once and deleted only
    // after the last test.
    ZDrovPluginWidgetFactoryItem<PageOf<ZDrovPage::pageBrowser>> *m_browserPages = nullptr;
    ZDrovPluginWidgetFactoryItem<PageOf<ZDrovPage::pageNewDocs>> *m_newDocsPages = nullptr;
    ZDrovPluginWidgetFactoryItem<PageOf<ZDrovPage::pageWhatsNew>> *m_whatsNewPages = nullptr;

    // Takes the first button of this class without an object name, passing over named ones. The
    // result is null if there is none, so callers check it first.
    ZDrovWhatsNewTabButton *whatsNewButton() const
    {
        for (auto *button : m_bar->findChildren<ZDrovWhatsNewTabButton *>()) {
            if (button->objectName().isEmpty())
                return button;
        }
        return nullptr;
    }

    ZDrovPage *currentPage() const { return (*m_window)->centralArea()->currentPage(); }

    /// The order of \a widgets in the row, left to right.
    static bool standInOrder(const QList<QWidget *> &widgets)
    {
        // The comparison is strict, so two widgets at the same x fail, while a list of one or none
        // passes. Positions are relative to the parent, so the widgets must be siblings for the
        // answer to mean anything.
        for (int index = 1; index < widgets.size(); ++index) {
            if (widgets[index - 1]->x() >= widgets[index]->x())
                return false;
        }
        return true;
    }

private slots:
    void initTestCase()
    {
        for (const auto type : {ZDrovPage::pageBrowser, ZDrovPage::pageNewDocs, ZDrovPage::pageWhatsNew})
            ZDrovPluginWidget::loadLibrary(type);
        m_browserPages = new ZDrovPluginWidgetFactoryItem<PageOf<ZDrovPage::pageBrowser>>(ZDrovPage::pageBrowser);
        m_newDocsPages = new ZDrovPluginWidgetFactoryItem<PageOf<ZDrovPage::pageNewDocs>>(ZDrovPage::pageNewDocs);
        m_whatsNewPages = new ZDrovPluginWidgetFactoryItem<PageOf<ZDrovPage::pageWhatsNew>>(ZDrovPage::pageWhatsNew);
        ZPluginManager *plugins = ZPluginManager::getInstance();
        QVERIFY(plugins);
        // Only the general load is awaited here. The runner must stay unloaded, since the first
        // test starts by checking that it is.
        EVENTUALLY(plugins->isLoadFinished());
    }

    void cleanupTestCase()
    {
        delete m_browserPages;
        delete m_newDocsPages;
        delete m_whatsNewPages;
    }

    void init()
    {
        // Each window's bar makes its what's-new button while it has not been shown.
        zrt::ZCommonSettings().setValue("newwhatsnewAutoShown", false);
        RecordingPage::addresses.clear();
        RecordingPage::notices.clear();
        RecordingPage::requests.clear();
        // A feedback row may have left this true, and the application is not rebuilt between
        // tests.
        application().hasService = false;
        m_window.emplace();
        m_bar = qobject_cast<ZDrovTabBarImpl *>((*m_window)->tabBar());
        QVERIFY(m_bar);
        m_window->addTab("a");
    }

    void cleanup() { m_window.reset(); }

    // A click made before the runner is loaded is kept, not lost: nothing opens and the button
    // stays, then loading the runner opens one page and hides the button. Nothing here unloads the
    // runner again, so this test has to come before any that loads it, and the later ones run with
    // it loaded.
    void aWhatsNewClickWaitsForThePluginRunner()
    {
        ZPluginManager *plugins = ZPluginManager::getInstance();
        QVERIFY(!plugins->isRunnerLoadFinished());
        test::setSwitches({{"WhatsNewUrl", QJsonObject{{"OnlineBoxGuide", "https://guide.example/box"}}}});
        ZDrovWhatsNewTabButton *button = whatsNewButton();
        QVERIFY(button);
        // The first property makes the button a box guide and the second picks which kind. With
        // the first alone a click opens nothing, as aBoxGuideOfNoKindOpensNothing() checks.
        button->setProperty("button_type", "boxguide");
        button->setProperty("boxguide_type", "online_box");
        button->click();
        settle();
        QVERIFY(RecordingPage::addresses.isEmpty());
        QVERIFY(!button->isHidden());

        plugins->loadRunner();
        EVENTUALLY(RecordingPage::addresses.size() == 1);
        QVERIFY(button->isHidden());
        // A property that was never set also reads as an empty string, so this passes both for an
        // unset and for an emptied one.
        QCOMPARE(m_bar->property("whatsNewPageSrc").toString(), QString());
    }

    // One mouse click gives two clicked signals, the user's own and one repeat. The expected
    // totals are therefore 2 after the first round and 4 after the second.
    void anOrdinaryWhatsNewButtonRepeatsItsClickOnlyOnce()
    {
        ZDrovWhatsNewTabButton *button = whatsNewButton();
        QVERIFY(button);
        EVENTUALLY(button->isVisible());
        const ZDrovPage *before = currentPage();
        QSignalSpy clicks(button, &QAbstractButton::clicked);

        for (int round = 1; round <= 2; ++round) {
            QTest::mouseClick(button, Qt::LeftButton);
            EVENTUALLY(clicks.count() == 2 * round);
            // The count is checked again after the queue has drained, because a button that kept
            // repeating itself would also pass through the right number.
            settle();
            QCOMPARE(clicks.count(), 2 * round);
        }
        QVERIFY(button->isVisible());
        QCOMPARE(currentPage(), before);
        QVERIFY(RecordingPage::addresses.isEmpty());
    }

    void theOnlineBoxGuideAddsWhatItsAddressLacks_data()
    {
        QTest::addColumn<QString>("configured");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("language");
        QTest::newRow("bare") << "https://guide.example/box" << zrt::info::version() << "en-US";
        QTest::newRow("own values") << "https://guide.example/box?lang=fr&client_version=1.2"
                                    << "1.2"
                                    << "fr";
    }

    void theOnlineBoxGuideAddsWhatItsAddressLacks()
    {
        QFETCH(QString, configured);
        test::setSwitches({{"WhatsNewUrl", QJsonObject{{"OnlineBoxGuide", configured}}}});
        ZDrovWhatsNewTabButton *button = whatsNewButton();
        QVERIFY(button);
        button->setProperty("button_type", "boxguide");
        button->setProperty("boxguide_type", "online_box");
        // init() does not clear the posted events, so the count taken here lets mid(launches) pick
        // out just those this click adds.
        const int launches = test::postedEvents("zdrovane_tab_launch").size();

        button->click();
        EVENTUALLY(RecordingPage::addresses.size() == 1);
        const QUrl opened(RecordingPage::addresses.first());
        QCOMPARE(opened.host(), QString("guide.example"));
        const QUrlQuery query(opened);
        // QTEST compares with the named column of the current row: the bare address must gain the
        // program's version, while the other must keep its own 1.2.
        QTEST(query.queryItemValue("client_version"), "version");
        // One entry in both rows: the bare address gains a language, and the one that already has
        // lang=fr must not get a second.
        QCOMPARE(query.allQueryItemValues("lang").size(), 1);
        if (QTest::currentDataTag() == QString("own values"))
            QCOMPARE(query.queryItemValue("lang"), QString("fr"));
        QVERIFY(button->isHidden());
        const QList<QVariantMap> posted = test::postedEvents("zdrovane_tab_launch").mid(launches);
        QCOMPARE(posted, (QList<QVariantMap>{{{"type", "online_box_click"}}}));
    }

    // Without boxguide_type there is no guide to choose, so neither an address nor a launch event
    // may appear.
    void aBoxGuideOfNoKindOpensNothing()
    {
        ZDrovWhatsNewTabButton *button = whatsNewButton();
        QVERIFY(button);
        button->setProperty("button_type", "boxguide");
        const int launches = test::postedEvents("zdrovane_tab_launch").size();
        button->click();
        settle();
        QVERIFY(RecordingPage::addresses.isEmpty());
        QCOMPARE(test::postedEvents("zdrovane_tab_launch").size(), launches);
    }

    void theFakeWhatsNewTabOpensItsPage()
    {
        QVERIFY(QMetaObject::invokeMethod(m_bar, "onShowWhatsNewTab"));
        auto *fake = m_bar->findChild<QAbstractButton *>("whatsnew_fake_tabbutton");
        QVERIFY(fake);
        // A second request must reuse the tab that is already there, so the search by name still
        // finds exactly one.
        QVERIFY(QMetaObject::invokeMethod(m_bar, "onShowWhatsNewTab"));
        QCOMPARE(m_bar->findChildren<QAbstractButton *>("whatsnew_fake_tabbutton").size(), 1);
        const int launches = test::postedEvents("zdrovane_tab_launch").size();
        EVENTUALLY(fake->isVisible());
        fake->click();
        // Checked without waiting: the page has to be current by the time click() returns. The
        // property marks it as opened from the fake tab.
        QVERIFY(currentPage() && currentPage()->type() == ZDrovPage::pageWhatsNew);
        QVERIFY(currentPage()->property("whatsnew_fromfaketab").toBool());
        QVERIFY(fake->isHidden());
        QCOMPARE(test::postedEvents("zdrovane_tab_launch").mid(launches),
                 (QList<QVariantMap>{{{"type", "whatsnew_click"}}}));
    }

    void theTemplateLibraryOpensTheNewDocumentsPage()
    {
        auto *button = m_bar->findChild<ZDrovTemplateLibTabButton *>();
        QVERIFY(button);
        EVENTUALLY(button->isVisible());
        button->click();
        QVERIFY(currentPage() && currentPage()->type() == ZDrovPage::pageNewDocs);
        // Adding the page notifies it of nothing first.
        QCOMPARE(RecordingPage::notices.last(), QString("from=templateLib_fixed_tab;"));
        QCOMPARE(RecordingPage::requests.size(), 1);
        const QVariantMap request = RecordingPage::requests.first();
        QCOMPARE(request.value("from").toString(), QString("templateLib_fixed_tab"));
        QCOMPARE(request.value("appName").toString(), QCoreApplication::applicationName());
        // The time travels as text in milliseconds since the epoch. A minute's slack allows for a
        // slow run, while a missing or unreadable value converts to 0 and fails.
        QVERIFY(qAbs(request.value("fromTime").toString().toLongLong() - QDateTime::currentMSecsSinceEpoch()) < 60000);
    }

    // The test emits the controller's signals itself, in place of the plug-in. Offsets count from
    // the education button: 0 puts a button directly after it and 1 places the next one behind
    // that.
    void companyButtonsFollowTheEducationSpace()
    {
        auto *company = m_bar->findChild<ZCompanyTabButtonCtrl *>();
        QVERIFY(company);
        QWidget *education = m_bar->findChild<QWidget *>("eduworkbench");
        QVERIFY(education);
        // Made without a parent; the bar becomes the parent when it inserts them, which the loop
        // below checks.
        auto *first = new ZLiteButton;
        auto *second = new ZLiteButton;
        auto *far = new ZLiteButton;
        for (auto *button : {first, second, far})
            button->setText("company");
        emit company->sig_requestInsertButton(first, 0);
        emit company->sig_requestInsertButton(second, 1);
        // An offset beyond the row puts the button at its end.
        emit company->sig_requestInsertButton(far, 1000);
        // The plug-in shows its buttons once they are placed.
        for (auto *button : {first, second, far}) {
            QCOMPARE(button->parentWidget(), m_bar);
            button->show();
        }
        // The layout moves widgets later, from the event loop, so positions are awaited and not
        // read at once.
        EVENTUALLY(standInOrder({education, first, second}));
        EVENTUALLY(standInOrder({m_bar->commercialButton("DROV_HEADER_NEW_TAB_BUTTON"), far}));

        // A widget that is not a button of the suite is not taken out.
        QWidget plain;
        emit company->sig_requestRemoveButton(&plain);
        QPointer<ZLiteButton> removed(first);
        emit company->sig_requestRemoveButton(first);
        // Removal has two steps: the button is hidden at once but still exists, and is destroyed
        // later. The QPointer turns null on destruction, so deleting it straight away would fail
        // here.
        QVERIFY(removed && removed->isHidden());
        EVENTUALLY(!removed);
        EVENTUALLY(standInOrder({education, second}));
    }

    // The dialog needs both its switch and the service. If either is missing the page opens
    // instead, and with an empty base address nothing does.
    void feedbackTakesTheDialogOrThePage_data()
    {
        QTest::addColumn<bool>("dialog");
        QTest::addColumn<bool>("service");
        QTest::addColumn<QString>("base");
        QTest::addColumn<int>("shown");
        QTest::addColumn<bool>("page");
        QTest::newRow("dialog") << true << true << FeedbackBase << 1 << false;
        QTest::newRow("dialog that the edition lacks") << true << false << FeedbackBase << 0 << true;
        QTest::newRow("page") << false << true << FeedbackBase << 0 << true;
        QTest::newRow("neither") << false << true << "" << 0 << false;
    }

    void feedbackTakesTheDialogOrThePage()
    {
        QFETCH(bool, dialog);
        QFETCH(bool, page);
        QFETCH(QString, base);
        // Whether the service exists hangs on the row's name, so this text and the one in the data
        // function must stay equal.
        application().hasService = QTest::currentDataTag() != QString("dialog that the edition lacks");
        // init() leaves the service's requests alone, so those of the previous row are dropped
        // here.
        application().service.requests.clear();
        test::setSwitches(
            {{"CommonFeedbackDlg", QJsonObject{{"show", dialog}}}, {"FeedBackServer", QJsonObject{{"url", base}}}});
        QVERIFY(QMetaObject::invokeMethod(m_bar, "onFeedBackBtnClick"));
        QTEST(int(application().service.requests.size()), "shown");
        if (!application().service.requests.isEmpty())
            QVERIFY(application().service.requests.first().owner == (*m_window).get());
        QCOMPARE(RecordingPage::addresses.size(), page ? 1 : 0);
        if (page)
            QVERIFY(RecordingPage::addresses.first().startsWith(base + "?tofeedback=true&product_id="));
    }

    void anActivityLinkOpensByNameWithoutItsButton()
    {
        // No activity-link button exists here: the decoded address is empty, so no page opens, and the event still
        // follows.
        const int launches = test::postedEvents("zdrovane_tab_launch").size();
        // The argument's type has to match the slot's parameter; otherwise invokeMethod() finds no
        // slot, returns false and the check fails.
        QVERIFY(QMetaObject::invokeMethod(m_bar, "onActivityLinkBtnClicked", Q_ARG(bool, true)));
        QCOMPARE(RecordingPage::addresses, QStringList{});
        QCOMPARE(test::postedEvents("zdrovane_tab_launch").mid(launches),
                 (QList<QVariantMap>{{{"type", "shortlink_click"}, {"url", QString()}}}));
    }
};

// The moc output is included below because the Q_OBJECT classes are defined in this source file
// and not in a header.
DROV_APP_TEST_MAIN(TabButtonsTest, OstrelApplication)
#include "tst_classictabbuttons.moc"
