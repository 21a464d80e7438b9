#include "cloud/service/zdrovcloudsvrproxy.h"
#include "headeravatar/prompts/zdrovroamsyncbubble.h"
#include "os/x11/windows.h"
#include "support/desktop.h"
#include "support/eventually.h"
#include "support/outsidefocus.h"
#include "support/recorded.h"
#include "support/shell/shellapplication.h"
#include "support/shell/tabbedwindow.h"
#include "support/testmain.h"
#include "util/widgets/zdrovtoast.h"
#include "util/widgets/zdrovtoastmanager.h"

#include <QLabel>
#include <QPushButton>

namespace {

// Long enough for a window manager to have acted on what it was told.
constexpr int WindowManagerMs = 500;

bool hasKeys(const QWidget *window)
{
    return os::activeWindow() == window->winId() && os::isSameOrInside(os::focusWindow(), window->winId());
}

void setRoaming(const QString &mode)
{
    ZLumoIpcLoginCache login;
    login.isLogined = true;
    login.userID = "7";
    login.roamingMode = mode;
    drovApp->cloudService()->setLoginInfo(login);
}

QLabel *textLabel(const QWidget *bubble)
{
    return bubble->findChild<QLabel *>("text");
}

} // namespace

class TestRoamSyncBubble : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { drovApp->cloudService()->setLoginInfo({}); }

    // The file name is the user's: its markup stays text and a "%2" in it is not taken for a place holder.
    void showsTheFileNameAsWritten()
    {
        setRoaming("AUTO");
        const test::TabbedWindow window;
        QPointer<ZDrovRoamSyncBubble> bubble =
            new ZDrovRoamSyncBubble(window.get(), ZDrovRoamSyncBubble::RecentList, window.get());
        bubble->setFileName("<b>%2</b>");
        bubble->popup(window->mapToGlobal(QPoint(100, 100)));
        QVERIFY(bubble->isVisible());
        const QString text = textLabel(bubble)->text();
        QVERIFY2(text.contains("\"&lt;b&gt;%2&lt;/b&gt;\""), qPrintable(text));
        QCOMPARE(text.count("color:#417FF9"), 2);
        QVERIFY(text.contains("Startpage-RecentList") && text.contains("CloudDocument/MyDevice"));
        const QList<QVariantMap> shows = test::postedEvents("cloud_fileassistant_bubble_show");
        QCOMPARE(shows.last().value("content").toString(), QString("guide2"));
        bubble->doClose();
        QTRY_VERIFY(!bubble);
    }

    // A long name is shortened in its middle; the rest of the sentence keeps both links.
    void shortensALongName()
    {
        setRoaming("auto");
        const test::TabbedWindow window;
        auto *bubble = new ZDrovRoamSyncBubble(window.get(), ZDrovRoamSyncBubble::RecentList, nullptr);
        const QString name = QString(200, 'a') + "END";
        bubble->setFileName(name);
        bubble->popup(QPoint(100, 100));
        const QString text = textLabel(bubble)->text();
        QVERIFY(!text.contains(name) && text.contains(QChar(0x2026)) && text.contains("END"));
        QCOMPARE(text.count("color:#417FF9"), 2);
        bubble->doClose();
    }

    // Roaming off offers to switch it on; the click asks the service for the automatic mode.
    void turnsRoamingOn()
    {
        setRoaming("manual");
        const test::TabbedWindow window;
        QPointer<ZDrovRoamSyncBubble> bubble =
            new ZDrovRoamSyncBubble(window.get(), ZDrovRoamSyncBubble::FirstSync, nullptr);
        bubble->popup(QPoint(100, 100));
        auto *button = bubble->findChild<ZDrovRoamingButton *>();
        QVERIFY(button);
        QCOMPARE(button->text(), QString("Activate now"));
        button->click();
        QTRY_VERIFY(!bubble);
        const QList<QVariantMap> clicks = test::postedEvents("cloud_fileassistant_bubble_click");
        QCOMPARE(clicks.last().value("click").toString(), QString("turnon"));
        QCOMPARE(clicks.last().value("type").toString(), QString("guide1"));
    }

    // A bubble of the first sync goes with a page change; the others stay.
    void closesOnAPageChangeByItsSource_data()
    {
        QTest::addColumn<int>("source");
        QTest::addColumn<bool>("closed");
        QTest::newRow("first sync") << int(ZDrovRoamSyncBubble::FirstSync) << true;
        QTest::newRow("recent list") << int(ZDrovRoamSyncBubble::RecentList) << false;
    }

    void closesOnAPageChangeByItsSource()
    {
        QFETCH(int, source);
        QFETCH(bool, closed);
        const test::TabbedWindow window;
        QPointer<ZDrovRoamSyncBubble> bubble =
            new ZDrovRoamSyncBubble(window.get(), ZDrovRoamSyncBubble::NoticeSource(source), nullptr);
        bubble->popup(QPoint(100, 100));
        window.addTab("other");
        QTest::qWait(100);
        QCOMPARE(bubble.isNull(), closed);
        if (bubble)
            bubble->doClose();
    }

    void aDoubleClickOnAButtonReachesNothingUnderTheBubble_data()
    {
        QTest::addColumn<bool>("close");
        QTest::newRow("its button") << false;
        QTest::newRow("its close") << true;
    }

    // A button of the bubble closes it at the first click of a double click: the second is the bubble's, and presses
    // nothing of the window under it. A click of its own after that reaches the window.
    void aDoubleClickOnAButtonReachesNothingUnderTheBubble()
    {
        QFETCH(bool, close);
        setRoaming("manual");
        const test::TabbedWindow window;
        QPointer<ZDrovRoamSyncBubble> bubble =
            new ZDrovRoamSyncBubble(window.get(), ZDrovRoamSyncBubble::FirstSync, nullptr);
        bubble->popup(window->mapToGlobal(QPoint(300, 200)));
        QVERIFY(QTest::qWaitForWindowExposed(bubble, test::Patience));
        QAbstractButton *button = bubble->findChild<ZDrovRoamingButton *>();
        if (close) {
            const QList<ZLiteButton *> buttons = bubble->findChildren<ZLiteButton *>();
            const auto found = std::find_if(buttons.begin(), buttons.end(),
                                            [](const ZLiteButton *each) { return each->accessibleName() == "Close"; });
            button = found == buttons.end() ? nullptr : *found;
        }
        QVERIFY(button);
        const QPoint onButton = button->mapToGlobal(button->rect().center());
        auto *under = new QPushButton("under", window.get());
        under->setGeometry(QRect(window->mapFromGlobal(onButton) - QPoint(30, 10), QSize(60, 20)));
        under->show();
        under->raise();
        int pressedUnder = 0;
        connect(under, &QPushButton::clicked, under, [&] { ++pressedUnder; });
        QTest::qWait(WindowManagerMs);

        test::movePointer(onButton);
        QTRY_VERIFY(button->underMouse());
        test::xdotool({"click", "--repeat", "2", "--delay", "100", "1"});
        QTRY_VERIFY(!bubble);
        QTest::qWait(QApplication::doubleClickInterval());
        QCOMPARE(pressedUnder, 0);
        test::xdotool({"click", "1"});
        QTRY_COMPARE(pressedUnder, 1);
        delete under;
    }

    void aNoticeLeavesTheKeysWithItsWindow_data()
    {
        QTest::addColumn<bool>("toast");
        QTest::newRow("the roaming bubble") << false;
        QTest::newRow("a toast") << true;
    }

    // As it shows, when it is clicked, and where a window manager hands it the keyboard all the same: the keys come
    // back, and the window hears nothing of the moment that it lacked them.
    void aNoticeLeavesTheKeysWithItsWindow()
    {
        QFETCH(bool, toast);
        setRoaming("auto");
        const test::TabbedWindow window;
        QVERIFY(QTest::qWaitForWindowActive(window.get(), test::Patience));
        int deactivations = 0;
        connect(window.get(), &ZDrovMainWindow::sigWindowDeactivate, this, [&] { ++deactivations; });
        QPointer<QWidget> notice;
        if (toast) {
            ZDrovToastManager::instance()->showToast(0, "Saved", window.get(), 5000, Qt::Tool, {}, false);
            notice = window->findChild<ZDrovToast *>();
        } else {
            auto *bubble = new ZDrovRoamSyncBubble(window.get(), ZDrovRoamSyncBubble::RecentList, window.get());
            bubble->popup(window->mapToGlobal(QPoint(100, 100)));
            notice = bubble;
        }
        QVERIFY(notice && QTest::qWaitForWindowExposed(notice));
        QTest::qWait(WindowManagerMs);
        QVERIFY(hasKeys(window.get()));
        QVERIFY(!os::takesKeyboardOffers(notice->winId()));

        test::click(notice->mapToGlobal(notice->rect().center()));
        QTest::qWait(WindowManagerMs);
        QVERIFY(notice && hasKeys(window.get()));

        QVERIFY(test::giveKeyboardFromOutside(notice->winId()));
        QTest::qWait(WindowManagerMs);
        QVERIFY(notice && notice->isVisible());
        QVERIFY(hasKeys(window.get()));
        QVERIFY(window->isActiveWindow());
        QCOMPARE(deactivations, 0);
        notice->close();
    }
};

DROV_APP_TEST_MAIN(TestRoamSyncBubble, test::ShellApplication)
#include "tst_roamsyncbubble.moc"
