#include "cloud/service/zdrovcloudsvrproxy.h"
#include "dozovov/widgets/zliteclosebutton.h"
#include "headeravatar/avatar/zdrovheaderavatar.h"
#include "headeravatar/prompts/zdrovguestnoticedlg.h"
#include "headeravatar/prompts/zdrovroamsyncbubble.h"
#include "headeravatar/remind/zdrovvipconsumetips.h"
#include "mainwindow/header/zdrovheaderbarbase.h"
#include "support/atscale.h"
#include "support/desktop.h"
#include "support/shell/shellapplication.h"
#include "support/shell/tabbedwindow.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "util/widgets/remindertip.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QVBoxLayout>

#include <functional>
#include <memory>

// A reminder tip that has the keys holds its window's keyboard for itself, and lets go of it on each way that the keys
// leave it, so that the typing goes where the user turned.

namespace {

/// A tip of the window's with two buttons, beside a line edit of the window's that opened it from the keys.
struct TipAtAnEdit
{
    explicit TipAtAnEdit(ZDrovMainWindow *window)
        : edit(new QLineEdit(window))
        , tip(new QWidget(window, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus))
    {
        edit->setGeometry(20, 200, 200, 30);
        edit->show();
        edit->setFocus();
        tip->setAttribute(Qt::WA_ShowWithoutActivating);
        auto *column = new QVBoxLayout(tip);
        column->addWidget(new QPushButton("Later"));
        column->addWidget(new QPushButton("Open"));
        ZReminderTip::offer(tip);
        tip->setGeometry(QRect(window->mapToGlobal(QPoint(300, 200)), QSize(160, 90)));
        tip->show();
    }

    QLineEdit *edit;
    QPointer<QWidget> tip;
};

/// What takes the keys out of the tip, as the user or the program does it.
using Leave = std::function<void(ZDrovMainWindow *window, TipAtAnEdit &tip)>;

void pressEscape(ZDrovMainWindow *, TipAtAnEdit &)
{
    test::pressKeys("Escape");
}

void clickTheEdit(ZDrovMainWindow *, TipAtAnEdit &at)
{
    test::click(at.edit->mapToGlobal(at.edit->rect().center()));
}

void deleteTheTip(ZDrovMainWindow *, TipAtAnEdit &at)
{
    delete at.tip;
}

/// Shows one of the shell's own tips beside \a window, as it comes by itself; the tip.
using ShowTip = std::function<QWidget *(ZDrovMainWindow *window)>;

QWidget *showGuestNotice(ZDrovMainWindow *window)
{
    QWidget *avatar = window->headerBar()->headerAvatar();
    auto *notice = new ZDrovGuestNoticeDlg(avatar);
    notice->scheduleShow(ZDrovGuestNoticeDlg::HeaderAvatar, avatar, false);
    return notice;
}

QWidget *showRoamSyncBubble(ZDrovMainWindow *window)
{
    ZLumoIpcLoginCache login;
    login.isLogined = true;
    login.userID = "7";
    login.roamingMode = "manual";
    drovApp->cloudService()->setLoginInfo(login);
    auto *bubble = new ZDrovRoamSyncBubble(window, ZDrovRoamSyncBubble::FirstSync, nullptr);
    bubble->popup(window->mapToGlobal(QPoint(300, 200)));
    return bubble;
}

QWidget *showVipTip(ZDrovMainWindow *window)
{
    auto *tip = new ZDrovVipConsumeTip(window, {{"hover_text", "Renew now"}, {"btn_type", 2}, {"btn_text", "Renew"}});
    tip->popup(window->headerBar()->headerAvatar());
    return tip;
}

QWidget *showVipLinkTip(ZDrovMainWindow *window)
{
    auto *tip =
        new ZDrovVipConsumeNoneBtnTip(window, {{"hover_text", "Renew now"}, {"btn_type", 1}, {"btn_text", "More"}});
    tip->popup(window->headerBar()->headerAvatar());
    return tip;
}

/// The control of \a tip that has the keys, or null.
QWidget *controlWithKeys(const QWidget *tip)
{
    for (QWidget *each : tip->findChildren<QWidget *>()) {
        if (each->property(ZReminderTip::KeysProperty).toBool())
            return each;
    }
    return nullptr;
}

/// Shows the tip that \a show makes over \a window, beside a line edit that has the keys, and takes the keys into the
/// tip from the edit, as Tab from it would.
bool tipTakesTheKeysFromAnEdit(const test::TabbedWindow &window, const ShowTip &show, QLineEdit *&edit,
                               QPointer<QWidget> &tip)
{
    edit = new QLineEdit(window.get());
    edit->setGeometry(20, 200, 200, 30);
    edit->show();
    edit->setFocus();
    tip = show(window.get());
    return QTest::qWaitFor([&] { return tip && tip->isVisible(); }, test::Patience) && QTest::qWaitForWindowExposed(tip)
           && QTest::qWaitFor([&] { return edit->hasFocus(); }) && ZReminderTip::takeKeysFrom(tip, edit);
}

} // namespace

Q_DECLARE_METATYPE(Leave)
Q_DECLARE_METATYPE(ShowTip)

class TestReminderTipKeys : public QObject
{
    Q_OBJECT

private slots:
    void theKeysGoWhereTheUserTurns_data()
    {
        QTest::addColumn<Leave>("leave");
        QTest::newRow("Escape") << Leave(pressEscape);
        QTest::newRow("a click on the window's edit") << Leave(clickTheEdit);
        QTest::newRow("the tip deleted") << Leave(deleteTheTip);
    }

    // While the tip has the keys the typing goes nowhere else; once they have left it the edit takes them.
    void theKeysGoWhereTheUserTurns()
    {
        QFETCH(Leave, leave);
        const test::TabbedWindow window;
        TipAtAnEdit at(window.get());
        QVERIFY(QTest::qWaitForWindowExposed(at.tip));
        QTRY_VERIFY(at.edit->hasFocus());
        QVERIFY(ZReminderTip::takeKeysFrom(at.tip, at.edit));
        test::pressKeys("x");
        QTest::qWait(200);
        QCOMPARE(at.edit->text(), QString());
        leave(window.get(), at);
        QTRY_VERIFY(at.edit->hasFocus());
        test::pressKeys("y");
        QTRY_COMPARE_WITH_TIMEOUT(at.edit->text(), QString("y"), test::Patience);
        delete at.tip;
    }

    void theKeysGoRoundTheShellsTips_data()
    {
        QTest::addColumn<ShowTip>("show");
        QTest::addColumn<QString>("stop");
        // The window that the stop opens as it is pressed, or nothing when the keys go back to where they were.
        QTest::addColumn<QString>("opens");
        QTest::newRow("the guest notice") << ShowTip(showGuestNotice) << QString("Login Now") << QString("User Login");
        QTest::newRow("the roaming bubble") << ShowTip(showRoamSyncBubble) << QString("Activate now") << QString();
        QTest::newRow("the member's tip") << ShowTip(showVipTip) << QString("Renew") << QString();
        QTest::newRow("the member's tip with a link") << ShowTip(showVipLinkTip) << QString("More") << QString();
    }

    // The shell's own tips, taken the keys into from the control that the user was at: Tab goes round their controls,
    // each named, and Escape dismisses the tip and gives the keys back.
    void theKeysGoRoundTheShellsTips()
    {
        QFETCH(ShowTip, show);
        QFETCH(QString, stop);
        test::setSwitches({{"Account", true}});
        const test::TabbedWindow window;
        QLineEdit *edit = nullptr;
        QPointer<QWidget> tip;
        QVERIFY(tipTakesTheKeysFromAnEdit(window, show, edit, tip));
        QStringList stops;
        const QWidget *first = nullptr;
        bool round = false;
        for (int press = 0; press < 12 && !round; ++press) {
            QWidget *now = controlWithKeys(tip);
            QVERIFY2(now, qPrintable("no control has the keys after " + stops.join(", ")));
            round = now == first;
            if (round)
                break;
            if (!first)
                first = now;
            QAccessibleInterface *heard = QAccessible::queryAccessibleInterface(now);
            const QString name = heard ? heard->text(QAccessible::Name).trimmed() : QString();
            QVERIFY2(!name.isEmpty(), now->metaObject()->className());
            stops << name;
            test::pressKeys("Tab");
            QTRY_VERIFY(controlWithKeys(tip) != now || stops.size() == 1);
        }
        QVERIFY2(round, qPrintable("Tab does not come round: " + stops.join(", ")));
        QVERIFY2(stops.contains(stop), qPrintable(stops.join(", ")));
        QCOMPARE(stops.removeDuplicates(), 0);
        test::pressKeys("Escape");
        QTRY_VERIFY_WITH_TIMEOUT(!tip || !tip->isVisible(), test::Patience);
        QTRY_VERIFY(edit->hasFocus());
        drovApp->cloudService()->setLoginInfo({});
        delete tip;
    }

    void returnPressesTheControlWithTheKeys_data() { theKeysGoRoundTheShellsTips_data(); }

    // Return presses the control that the keys went to, and the keys are back where they were once the tip is gone.
    void returnPressesTheControlWithTheKeys()
    {
        QFETCH(ShowTip, show);
        QFETCH(QString, stop);
        QFETCH(QString, opens);
        test::setSwitches({{"Account", true}});
        const test::TabbedWindow window;
        QLineEdit *edit = nullptr;
        QPointer<QWidget> tip;
        QVERIFY(tipTakesTheKeysFromAnEdit(window, show, edit, tip));
        QAbstractButton *button = nullptr;
        for (int press = 0; press < 12 && !button; ++press) {
            auto *now = qobject_cast<QAbstractButton *>(controlWithKeys(tip));
            if (now && QAccessible::queryAccessibleInterface(now)->text(QAccessible::Name).trimmed() == stop)
                button = now;
            else
                test::pressKeys("Tab");
        }
        QVERIFY2(button, qPrintable(stop));
        QSignalSpy pressed(button, &QAbstractButton::clicked);
        test::pressKeys("Return");
        QTRY_COMPARE(pressed.count(), 1);
        if (tip && tip->isVisible())
            tip->hide();
        if (opens.isEmpty()) {
            QTRY_VERIFY(edit->hasFocus());
        } else {
            // The window that the button opens has the keys.
            QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeWindow() && QApplication::activeWindow() != window.get()
                                         && QApplication::activeWindow()->windowTitle() == opens,
                                     test::Patience);
            QVERIFY(QApplication::focusWidget()
                    && QApplication::focusWidget()->window() == QApplication::activeWindow());
            QApplication::activeWindow()->close();
        }
        drovApp->cloudService()->setLoginInfo({});
        delete tip;
    }

    // So they do at twice the scale, where the tips lay themselves out anew.
    void theKeysGoRoundTheShellsTipsAtDoubleScale()
    {
        if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
            QSKIP("this run is scaled already");
        for (const QString function : {"theKeysGoRoundTheShellsTips", "returnPressesTheControlWithTheKeys"}) {
            VERIFY_PASSES_AT_SCALE(function, {"QT_SCALE_FACTOR", "2"});
        }
    }

    // A tip whose only control is the cross of its title, as the update panel's page of progress, takes the keys on
    // the cross, which Return presses and Escape stands for.
    void aTipWithOnlyItsCloseButtonTakesTheKeys_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("Escape") << QString("Escape");
        QTest::newRow("Return") << QString("Return");
    }

    void aTipWithOnlyItsCloseButtonTakesTheKeys()
    {
        QFETCH(QString, key);
        const test::TabbedWindow window;
        TipAtAnEdit at(window.get());
        for (QPushButton *button : at.tip->findChildren<QPushButton *>())
            button->hide();
        auto *close = new ZLiteCloseButton(at.tip);
        connect(close, &QAbstractButton::clicked, at.tip.data(), &QWidget::close);
        at.tip->layout()->addWidget(close);
        QVERIFY(QTest::qWaitForWindowExposed(at.tip));
        QTRY_VERIFY(at.edit->hasFocus());
        QVERIFY(ZReminderTip::takeKeysFrom(at.tip, at.edit));
        QVERIFY(ZReminderTip::hasKeys(at.tip));
        test::pressKeys(key);
        QTRY_VERIFY_WITH_TIMEOUT(!at.tip->isVisible(), test::Patience);
        QTRY_VERIFY(at.edit->hasFocus());
        delete at.tip;
    }

    // Another program's window that the user turns to gets the typing: the tip lets the keyboard go as its window
    // loses the activation, though it stays up.
    void anotherWindowActivatedGetsTheKeys()
    {
        const test::TabbedWindow window;
        TipAtAnEdit at(window.get());
        QVERIFY(QTest::qWaitForWindowExposed(at.tip));
        QVERIFY(ZReminderTip::takeKeysFrom(at.tip, at.edit));
        QLineEdit elsewhere;
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        elsewhere.setGeometry(QRect(screen.bottomRight() - QPoint(320, 240), QSize(240, 40)));
        elsewhere.show();
        QVERIFY(QTest::qWaitForWindowExposed(&elsewhere));
        test::xdotool({"windowactivate", "--sync", QString::number(elsewhere.winId())});
        QTRY_VERIFY_WITH_TIMEOUT(!window->isActiveWindow(), test::Patience);
        test::pressKeys("z");
        QTRY_COMPARE_WITH_TIMEOUT(elsewhere.text(), QString("z"), test::Patience);
        QVERIFY(!ZReminderTip::hasKeys(at.tip));
        delete at.tip;
    }
};

DROV_APP_TEST_MAIN(TestReminderTipKeys, test::ShellApplication)
#include "tst_remindertipkeys.moc"
