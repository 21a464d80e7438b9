/*
 * Exercises the first-start carousel, the guide pane, the mask, the guide window and the guide
 * page's script object inside one test application. Tests call slots directly, by name or through
 * simulated input, then read back window state, settings, the answers left in a call's context,
 * and recorded events. Event records span the whole run, so tests take a count beforehand and
 * judge only what came after it. Carousels, animations and native windows settle in the event
 * loop, hence the waiting checks before state is read.
 */
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "dozovov/script/zxwebviewjscontext.h"
#include "os/programs.h"
#include "os/x11/windows.h"
#include "plugins/guide/newuserguide.h"
#include "plugins/guide/zdrovmaskwidget.h"
#include "plugins/guide/zdrovnewguidewindow_ostrel.h"
#include "plugins/guide/znewguideostreljsapi.h"
#include "plugins/guide/znewstartupguidepane.h"
#include "plugins/guide/zpollingpiclabel.h"
#include "plugins/guide/zstartuppollingwindow.h"
#include "support/desktop.h"
#include "support/recorded.h"
#include "support/shell/fakecloudchannel.h"
#include "support/shell/shellapplication.h"
#include "support/testmain.h"
#include "util/settings/zdrovsettings.h"
#include "zrt/settings.h"

#include <QApplication>
#include <QFileInfo>
#include <QPointer>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

// Counts over everything recorded so far, so callers compare two readings instead of expecting an
// absolute number.
int carouselClicks()
{
    int clicks = 0;
    // The comparison adds 0 or 1: an event of the same name from another window, or with other
    // data than a click, adds nothing.
    for (const QVariantMap &event : test::postedEvents("common_event"))
        clicks += event["common_event_name"] == "startup_polling_window" && event["common_event_data"] == "click";
    return clicks;
}

// Finds the carousel among the top-level windows, since the guide's entry function hands none
// back. Hidden ones are passed over, so null means that no carousel is on screen, even if a closed
// one still awaits its deletion.
ZStartupPollingWindow *openCarousel()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *carousel = qobject_cast<ZStartupPollingWindow *>(widget); carousel && carousel->isVisible())
            return carousel;
    }
    return nullptr;
}

// Builds the context that a page's script call would bring. The script object writes its answer
// into this same context, so a test keeps it and reads result() afterwards. Left out, the
// arguments are an empty object, which is how a call without a state is made below.
ZxWebViewJSContext call(const QString &method, const QJsonObject &args = {})
{
    return ZxWebViewJSContext("1", method, args, {}, QUrl("file:///guide.html"));
}

} // namespace

// The first start's carousel and the guide page's script object.
class TestStartupGuide : public QObject
{
    Q_OBJECT

    QVector<test::SentCall> m_calls;

private slots:
    // Qt Test runs this once before the other tests. The channel gets the address of m_calls, a
    // member that lives on after this function returns.
    void initTestCase()
    {
        // The cloud service hears the guide pane's calls in the test.
        drovApp->cloudService()->setChannel(std::make_unique<test::FakeCloudChannel>(&m_calls));
    }

    // Each row gives a language code and the two texts expected for it. The codes that are not
    // known give the English texts.
    void texts_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("multiLabel");
        QTest::newRow("English") << "en_US"
                                 << "Get Started"
                                 << "All documents in a single tabbed window";
        QTest::newRow("French of Canada") << "fr_CA"
                                          << "Mise en route"
                                          << "Tous les documents dans une fenêtre unique avec onglets";
        // Sharing the language part with a known code is not enough: fr_BE does not borrow the
        // texts of fr_CA.
        QTest::newRow("unknown") << "fr_BE"
                                 << "Get Started"
                                 << "All documents in a single tabbed window";
        // Differs from the German row below only in the case of the region, and still gets
        // English.
        QTest::newRow("codes match exactly") << "de_de"
                                             << "Get Started"
                                             << "All documents in a single tabbed window";
        QTest::newRow("German") << "de_DE"
                                << "Erste Schritte"
                                << "Alle Dokumente in einem einzigen Fenster mit Registerkarten";
        QTest::newRow("Japanese") << "ja_JP"
                                  << "開始"
                                  << "すべてのドキュメントを1つのウィンドウ内でタブに分けて表示します";
    }

    // Texts are looked up by a fixed English key. The key is not necessarily what is shown: the
    // second one reads "All documents in a single tabbed window" even in English.
    void texts()
    {
        QFETCH(QString, language);
        const ZStartupPollingTexts texts(language);
        QFETCH(QString, start);
        QFETCH(QString, multiLabel);
        QCOMPARE(texts.text("Get Started"), start);
        QCOMPARE(texts.text("Support multi-label in one window"), multiLabel);
        // A key without an entry comes back unchanged, in every row, so a forgotten text shows its
        // key and not a blank.
        QCOMPARE(texts.text("no such text"), "no such text");
    }

    // Qt Test runs the slots in the order of their declaration. This one has to stay ahead of the
    // others that build a carousel, because its first check needs the pictures to be still absent.
    void theWindowsTexts()
    {
        // The look, which every start maps, holds none of the pictures: the first carousel brings them.
        QVERIFY(!QFileInfo::exists(":/icons/other/newuser_polling_image1.png"));
        auto *carousel = new ZStartupPollingWindow("ru_RU");
        QCOMPARE(carousel->startButton()->text(), "Начать работу");
        QCOMPARE(carousel->objectName(), "ZStartupPollingWindow");
        QCOMPARE(carousel->size(), QSize(664, 434));
        // The label has exactly the size of the plain pictures checked below.
        QCOMPARE(carousel->pictureLabel()->size(), QSize(654, 298));
        QCOMPARE(ZStartupPollingWindow::imagePath("a.png"), ":/icons/other/a.png");
        for (const QString &picture : {"newuser_polling_image1.png", "newuser_polling_image2.png"}) {
            // An image that cannot be read has an empty size, so this comparison also proves that
            // the picture is there and decodes.
            QCOMPARE(QImage(ZStartupPollingWindow::imagePath(picture)).size(), QSize(654, 298));
            // The x2 variant doubles both sides: 2 * 654 = 1308 and 2 * 298 = 596.
            QCOMPARE(QImage(":/icons/other/x2/" + picture).size(), QSize(1308, 596));
        }
        carousel->show();
        // The picture is grabbed from the screen, so the window must really be on it first.
        QVERIFY(QTest::qWaitForWindowExposed(carousel));
        test::savePicture(test::grabScreen(carousel->frameGeometry()), "startup-carousel");
        delete carousel;

        // Without a language the interface's serves.
        ZStartupPollingWindow english({});
        QCOMPARE(english.startButton()->text(), "Get Started");
    }

    // Steps the carousel by calling the timer's slot itself, so the test need not sit through the
    // three-second periods. With two pictures the index goes 0, 1 and back to 0.
    void thePicturesTakeTurns()
    {
        // The carousel deletes itself after closing; the guarded pointer turns null then, which
        // the last check waits for.
        QPointer<ZStartupPollingWindow> carousel = new ZStartupPollingWindow("en_US");
        carousel->show();
        carousel->startPollingImage();
        QCOMPARE(carousel->timer()->interval(), 3000);
        QVERIFY(carousel->dotButtons()[0]->isChecked());

        carousel->pollingTimerOut();
        QCOMPARE(carousel->currentIndex(), 1);
        QCOMPARE(carousel->pictureLabel()->shownIndex(), 1);
        QVERIFY(carousel->dotButtons()[1]->isChecked());
        QVERIFY(!carousel->dotButtons()[0]->isChecked());
        // The index changes at once but the picture slides there over time, so the offset is final
        // only when the animation has stopped.
        QTRY_COMPARE(carousel->pictureLabel()->animation()->state(), QAbstractAnimation::Stopped);
        // One picture width to the left: index 1 * 654.
        QCOMPARE(carousel->pictureLabel()->offset(), -654);
        // A step past the last picture wraps round to the first.
        carousel->pollingTimerOut();
        QCOMPARE(carousel->currentIndex(), 0);

        // The dot of the picture shown restarts the period and slides nothing.
        QTRY_COMPARE(carousel->pictureLabel()->animation()->state(), QAbstractAnimation::Stopped);
        // Lets part of the period run off. Right after a start the remaining time would be near
        // the full 3000 ms, and a restart by the click could not be told from no restart.
        QTest::qWait(50);
        const int before = carousel->timer()->remainingTime();
        QTest::mouseClick(carousel->dotButtons()[0], Qt::LeftButton);
        QVERIFY(carousel->timer()->remainingTime() > before);
        QCOMPARE(carousel->pictureLabel()->animation()->state(), QAbstractAnimation::Stopped);
        QCOMPARE(carousel->currentIndex(), 0);
        // The other dot, by contrast, does change the picture.
        QTest::mouseClick(carousel->dotButtons()[1], Qt::LeftButton);
        QCOMPARE(carousel->currentIndex(), 1);
        carousel->close();
        QTRY_VERIFY(!carousel);
    }

    // Sends the same press and move with each button in turn. The right button goes first and must
    // leave the window where it is, so the start position still holds for the left one.
    void onlyTheLeftButtonDrags()
    {
        ZStartupPollingWindow carousel("en_US");
        carousel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&carousel));
        const QPoint start = carousel.pos();
        QTest::mousePress(&carousel, Qt::RightButton, {}, QPoint(300, 380));
        // A move names no button as its cause; the one held down is told in the buttons argument
        // after it, and that is what differs between the two halves.
        QMouseEvent move(QEvent::MouseMove, QPoint(340, 420), carousel.mapToGlobal(QPoint(340, 420)), Qt::NoButton,
                         Qt::RightButton, {});
        QApplication::sendEvent(&carousel, &move);
        QCOMPARE(carousel.pos(), start);
        // Ends the first press, so that the second half starts with no button held.
        QTest::mouseRelease(&carousel, Qt::RightButton, {}, QPoint(340, 420));

        QTest::mousePress(&carousel, Qt::LeftButton, {}, QPoint(300, 380));
        // The global point is worked out while the window still stands at its start, as it would
        // be for a real pointer.
        QMouseEvent drag(QEvent::MouseMove, QPoint(340, 420), carousel.mapToGlobal(QPoint(340, 420)), Qt::NoButton,
                         Qt::LeftButton, {});
        QApplication::sendEvent(&carousel, &drag);
        // The window moves by the pointer's way since the press: 340 - 300 and 420 - 380, so 40
        // each way.
        QCOMPARE(carousel.pos(), start + QPoint(40, 40));
        QTest::mouseRelease(&carousel, Qt::LeftButton, {}, QPoint(340, 420));
    }

    // The guide runs once per user; "Get Started" is counted, Escape is not.
    void theGuideRunsOnce()
    {
        // showNewGuideAfterSplash() runs an event loop of its own while the carousel is open, so
        // whatever acts on the carousel is queued before the call. The results can be compared as
        // soon as it returns.
        ZDrovCommonSettings settings;
        // A missing key means that the guide has not been shown yet.
        settings.remove("newGuideShow");
        QString shownWhileOpen;
        const int clicks = carouselClicks();
        QTimer::singleShot(0, [&] {
            // Should the wait fail, the macro leaves only this lambda; shownWhileOpen then stays
            // empty and the comparison after the call fails.
            QTRY_VERIFY(openCarousel());
            // Read while the carousel is still up: the mark is set on showing, not on closing, so
            // a start that is cut short also counts as shown.
            shownWhileOpen = ZDrovCommonSettings().value("newGuideShow").toString();
            QTest::keyClick(openCarousel(), Qt::Key_Escape);
        });
        showNewGuideAfterSplash();
        QCOMPARE(shownWhileOpen, "1");
        QCOMPARE(carouselClicks(), clicks);
        QTRY_VERIFY(!openCarousel());

        bool opened = false;
        QTimer::singleShot(0, [&] { opened = openCarousel(); });
        showNewGuideAfterSplash();
        // When nothing opens, the call may return without having run the queued timer. This lets
        // it fire, so that opened is really tested and does not just keep its first value.
        QCoreApplication::processEvents();
        QVERIFY(!opened);

        // A stored "0" opens the guide again, just as the missing key did.
        settings.setValue("newGuideShow", "0");
        QTimer::singleShot(0, [&] {
            QTRY_VERIFY(openCarousel());
            QTest::mouseClick(openCarousel()->startButton(), Qt::LeftButton);
        });
        showNewGuideAfterSplash();
        QCOMPARE(carouselClicks(), clicks + 1);
    }

    // Calls the script object's methods directly, with no page behind them. Both constructor
    // arguments are null, so the calls made here must do without them.
    void theGuidePagesCalls()
    {
        ZNewGuideOstrelJsApi api(nullptr, nullptr);
        QSignalSpy closing(&api, &ZNewGuideOstrelJsApi::sig_CloseWindow);
        ZxWebViewJSContext start = call("startArdo");
        api.startArdo(start);
        // The object does not close anything itself here; it asks for it through the signal.
        QCOMPARE(closing.size(), 1);

        zrt::ZBaseSettings base;
        // Removes the key to test the default: without it the answer is a single mode, that is
        // "multiple" false.
        base.remove("6.0/ardooffice/Application Settings/independentmode");
        ZxWebViewJSContext mode = call("getArdoMode");
        api.getArdoMode(mode);
        QCOMPARE(mode.result()["result"].toObject()["multiple"], false);
        base.setValue("6.0/ardooffice/Application Settings/independentmode", true);
        // The same context is used twice, so the new answer has to replace the first one.
        api.getArdoMode(mode);
        QCOMPARE(mode.result()["result"].toObject()["multiple"], true);

        // Asking for the default state also records that the button was shown, so the query has a
        // side effect and is counted.
        const int shows = test::postedEvents("newguide_roamingbtn_show").size();
        ZxWebViewJSContext roamingDefault = call("getDefaultGlobalAutoRoamingState");
        api.getDefaultGlobalAutoRoamingState(roamingDefault);
        QCOMPARE(roamingDefault.result()["result"].toObject()["state"], false);
        QCOMPARE(test::postedEvents("newguide_roamingbtn_show").size(), shows + 1);

        zrt::ZArdoCloudSettings cloud;
        const int clicks = test::postedEvents("newguide_roamingbtn_click").size();
        // The state is accepted in two shapes: directly among the arguments, as here, or inside an
        // "args" object, as in the next call.
        ZxWebViewJSContext on = call("setGlobalAutoRoamingState", {{"state", true}});
        api.setGlobalAutoRoamingState(on);
        QCOMPARE(cloud.value("usercenter/enableGlobalAutoRoaming"), true);
        // Off is no key at all.
        ZxWebViewJSContext off = call("setGlobalAutoRoamingState", {{"args", QJsonObject{{"state", false}}}});
        api.setGlobalAutoRoamingState(off);
        QVERIFY(!cloud.contains("usercenter/enableGlobalAutoRoaming"));
        // Skips what was recorded before, leaving this test's two events in the order of the
        // calls.
        const QList<QVariantMap> posted = test::postedEvents("newguide_roamingbtn_click").mid(clicks);
        QCOMPARE(posted.size(), 2);
        // The event carries the state as the words "true" and "false", while the setting above
        // holds a boolean.
        QCOMPARE(posted[0]["enable_global_auto_roaming"], "true");
        QCOMPARE(posted[1]["enable_global_auto_roaming"], "false");

        // Without a state in either shape the call records no click, so the count stays at the two
        // from before.
        ZxWebViewJSContext nothing = call("setGlobalAutoRoamingState");
        api.setGlobalAutoRoamingState(nothing);
        QCOMPARE(test::postedEvents("newguide_roamingbtn_click").size(), clicks + 2);
    }

    // Checks that the mask takes over the parent's size when shown and its geometry when resized,
    // and that it announces this through maskWidgetMoving.
    void theMaskFollowsItsParent()
    {
        QWidget parent;
        parent.setGeometry(100, 100, 500, 400);
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        ZDrovMaskWidget mask(&parent);
        QSignalSpy moving(&mask, &ZDrovMaskWidget::maskWidgetMoving);
        mask.show();
        QCOMPARE(mask.size(), parent.size());
        parent.resize(640, 480);
        QCOMPARE(mask.size(), QSize(640, 480));
        // Compared with the parent's place on the screen, not with (0, 0): the mask is placed as a
        // window over the parent, not inside it.
        QCOMPARE(mask.pos(), parent.geometry().topLeft());
        const int moves = moving.size();
        // Only a lower bound, since the window system may add events of its own; the exact number
        // is taken as the base for the click below.
        QVERIFY(moves >= 2);
        // A click on the parent is no change of geometry and must not be announced.
        QTest::mouseClick(&parent, Qt::LeftButton);
        QCOMPARE(moving.size(), moves);
    }

    void childDialogsOutliveAReleasingMask_data()
    {
        QTest::addColumn<bool>("release");
        QTest::newRow("released") << true;
        QTest::newRow("kept") << false;
    }

    // Qt deletes a widget's children with it. With release set, dialogs are let go before that,
    // while any other child, such as the plain widget here, still goes down with the mask.
    void childDialogsOutliveAReleasingMask()
    {
        QFETCH(bool, release);
        auto *mask = new ZDrovMaskWidget(nullptr);
        mask->setReleaseChildDialogs(release);
        QPointer<QDialog> dialog = new QDialog(mask);
        QPointer<QWidget> other = new QWidget(mask);
        delete mask;
        QCOMPARE(bool(dialog), release);
        QVERIFY(!other);
        // A released dialog has no parent left to delete it. In the other row the guarded pointer
        // is already null, and deleting null does nothing.
        delete dialog;
    }

    // The first column holds the name of the slot that the button triggers. The rows mix new
    // installs with an upgrade, so both values of "userfrom" are covered.
    void theGuidePanesButtons_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("newInstall");
        QTest::addColumn<QString>("item");
        QTest::newRow("sign in") << "onPersonLogin" << true << "button_signin";
        QTest::newRow("premium") << "onArdoPremium" << false << "button_premium";
        QTest::newRow("template") << "onTemplatePremium" << true << "button_template";
    }

    void theGuidePanesButtons()
    {
        QFETCH(QString, button);
        QFETCH(bool, newInstall);
        QFETCH(QString, item);
        QWidget parent;
        parent.show();
        ZNewStartupGuidePane pane(&parent, newInstall, &parent);
        pane.show();
        const int before = test::postedEvents("vas_landingpage").size();
        // The slot is looked up by name at run time; a renamed slot makes this return false and
        // fails the test.
        QVERIFY(QMetaObject::invokeMethod(&pane, button.toLatin1()));
        QVERIFY(!pane.isVisible());
        const QList<QVariantMap> events = test::postedEvents("vas_landingpage").mid(before);
        QCOMPARE(events.size(), 1);
        // Compares the whole map, so a surplus field fails as much as a wrong one.
        QCOMPARE(events[0], (QVariantMap{{"category", "firstopen"},
                                         {"item", item},
                                         {"action", "click"},
                                         {"userfrom", newInstall ? "install" : "upgrade"}}));
    }

    // Feeds the window the outcome of a page load by hand: success makes it opaque, failure hides
    // it.
    void theGuideWindowShowsItsLoadedPage()
    {
        ZDrovNewGuideWindow_Ostrel window;
        QWidget content(&window);
        window.setContentWidget(&content);
        // Starts fully transparent, so that the step to 1.0 can only come from the finished load.
        window.setWindowOpacity(0.0);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.onWebViewLoadFinished(true);
        QCOMPARE(window.windowOpacity(), 1.0);
        QVERIFY(window.isVisible());
        window.onWebViewLoadFinished(false);
        QVERIFY(!window.isVisible());
        // The failed load hid the window, so it is shown again before closing is tried.
        window.show();
        QSignalSpy accepted(&window, &QDialog::accepted);
        window.onCloseWindow();
        // Closing from the page ends the dialog as accepted, not as rejected.
        QCOMPARE(accepted.size(), 1);
    }

    // A plain widget with the right title plays the mode-switch window, because the search goes by
    // title alone.
    void theModeSwitchIsBroughtForward()
    {
        QWidget open;
        open.setWindowTitle(ZNewGuideOstrelJsApi::switchModeTitle());
        open.show();
        QVERIFY(QTest::qWaitForWindowExposed(&open));
        ZNewGuideOstrelJsApi api(nullptr, nullptr);
        ZxWebViewJSContext context = call("switchWinMode");
        // The title may reach the window system a little after the window does, so the search is
        // repeated until it finds it.
        QTRY_VERIFY(os::findWindowByTitle(ZNewGuideOstrelJsApi::switchModeTitle()));
        api.switchWinMode(context);
        QCOMPARE(context.result()["result"], true);
        open.close();

        // Without the window, the answer is whether the mode-switch program started.
        QTRY_VERIFY(!os::findWindowByTitle(ZNewGuideOstrelJsApi::switchModeTitle()));
        ZxWebViewJSContext missing = call("switchWinMode");
        api.switchWinMode(missing);
        // The expected value follows the machine: true where the program is installed, false where
        // it is not, so the test holds in both cases.
        QCOMPARE(missing.result()["result"], QFile::exists(os::programPath(os::Program::Maintenance)));
    }
};

DROV_APP_TEST_MAIN(TestStartupGuide, test::ShellApplication)
#include "tst_startupguide.moc"
