#include "app/zdrovapplication.h"
#include "dozovov/core/inputaids.h"
#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zlitestyle.h"
#include "dozovov/widgets/zlitelabel.h"
#include "headeravatar/remind/readabletextcolour.h"
#include "headeravatar/remind/zdrovflowlayout.h"
#include "headeravatar/remind/zdrovmemberremindwidget.h"
#include "headeravatar/remind/zdrovvipconsumetips.h"
#include "pages/plugin/zdrovpluginwidget.h"
#include "style/skin/zdrovskin.h"
#include "support/desktop.h"
#include "support/eventually.h"
#include "support/recorded.h"
#include "support/shell/fakeaccount.h"
#include "support/shell/shellapplication.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "util/widgets/remindertip.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QSpacerItem>

// The member reminder: which remind data it shows for the member's privileges, its colours, values and tips, and the
// flow layout of the tips' text.

namespace {

QJsonObject remind(const QJsonObject &changes = {})
{
    QJsonObject data{{"show", true}, {"text", "Renew today"}, {"type", "vip"}, {"day", 30}, {"msg_type", "expire"}};
    for (auto it = changes.begin(); it != changes.end(); ++it)
        data.insert(it.key(), it.value());
    return data;
}

// A reminder in the window whose hover shows a tip: a text alone (type 0) or one with a filled button (type 2).
ZDrovMemberRemindWidget *reminderWithTip(QWidget &window, int type)
{
    window.setGeometry(200, 100, 640, 240);
    auto *widget = new ZDrovMemberRemindWidget(&window);
    widget->updateRemindInfo("ardo_vip", remind({{"hover_tips", true},
                                                 {"hover_text", "Renew now and keep your cloud space"},
                                                 {"btn_type", type},
                                                 {"btn_text", "Renew"}}));
    widget->move(420, 10);
    widget->show();
    return widget;
}

// The tip that the reminder's hover shows: the one with a filled button for type 2, the text's for any other.
ZLitePopupWidget *tipOf(ZDrovMemberRemindWidget *widget, int type)
{
    return type == 2 ? static_cast<ZLitePopupWidget *>(widget->consumeTip())
                     : static_cast<ZLitePopupWidget *>(widget->noneBtnTip());
}

// Shows \a window with a reminder, set in \a widget, whose tip is of \a type; returns the tip, or none where the window
// did not come on the screen.
ZLitePopupWidget *showReminderWithTip(QWidget &window, int type, ZDrovMemberRemindWidget *&widget)
{
    widget = reminderWithTip(window, type);
    window.show();
    return QTest::qWaitForWindowExposed(&window, test::Patience) ? tipOf(widget, type) : nullptr;
}

void bothKindsOfTip()
{
    QTest::addColumn<int>("type");
    QTest::newRow("filled button") << 2;
    QTest::newRow("text only") << 0;
}

// Puts the pointer on the reminder and pops its tip up, as the pointer's entering does.
void popUpUnderThePointer(ZDrovMemberRemindWidget *widget, ZLitePopupWidget *tip)
{
    QCursor::setPos(widget->mapToGlobal(widget->rect().center()));
    QTRY_VERIFY(widget->underMouse());
    tip->popup(widget);
    QVERIFY(QTest::qWaitForWindowExposed(tip, test::Patience));
}

zacctoutsdk::ZPrivilegeInfo privilege(const QString &id, int days)
{
    zacctoutsdk::ZPrivilegeInfo info;
    info.id = id;
    info.expiry = QDateTime::currentDateTime().addDays(days);
    return info;
}

} // namespace

class TestMemberRemind : public QObject
{
    Q_OBJECT

    test::FakeAccount account;

private slots:
    void initTestCase()
    {
        // The keys reach a tip by the region key of the keyboard aid.
        test::setSwitches({{"AccessibilityKeyboard", true}});
        drovApp->getAccountSDK()->attach(std::make_unique<test::FakeAccountSdk>(&account));
        account.user = "7";
    }

    void init() { account.privileges = {{"20", privilege("20", 10)}}; }

    void theTextAndItsValues()
    {
        ZDrovMemberRemindWidget widget;
        QCOMPARE(widget.payConfigOrUnknown(), QString("unknown"));
        widget.updateRemindInfo("ardo_vip", remind({{"pc_cs", "cs"}, {"mk_key", "mk"}}));
        QVERIFY(widget.hasContent());
        QCOMPARE(widget.text(), QString("Renew"));
        QCOMPARE(widget.accessibleName(), QString("Renew today"));
        QCOMPARE(widget.payConfigOrUnknown(), QString("vip"));
        QCOMPARE(widget.pcCs(), QString("cs"));
        QCOMPARE(widget.category(), QString("ardo_vip"));
        QCOMPARE(test::postedEvents("quorvin_show").last().value("mk_key").toString(), QString("mk"));
        QCOMPARE(test::postedEvents("vas_profile_popup").last().value("type").toString(), QString("unknown"));
        widget.setBussType("renew");
        QCOMPARE(widget.tipsPosition(), QString("head_tips_renew"));

        // The start page and the user centre never show it.
        QVERIFY(widget.isShowable());
        widget.setPageType(ZDrovPluginWidget::pageStartPage);
        QVERIFY(!widget.isShowable());
        QCOMPARE(widget.payWindowSource(), QString("public_home2019"));
        widget.setPageType(ZDrovPluginWidget::pageUserCenter);
        QVERIFY(!widget.isShowable());
        widget.setPageType(ZDrovPluginWidget::pageCalq);
        QVERIFY(widget.isShowable());
        QCOMPARE(widget.componentOfPage(), QString("main_calq"));
        QCOMPARE(widget.payWindowSource(), QString("public_global"));

        QSignalSpy clicks(&widget, &ZDrovMemberRemindWidget::clickMemberRemindWidget);
        widget.resize(40, 20);
        QTest::mouseClick(&widget, Qt::LeftButton);
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(clicks.first().at(1).toString(), QString("click_tips"));
        QCOMPARE(clicks.first().at(0).toJsonObject().value("text").toString(), QString("Renew today"));

        widget.updateRemindInfo("ardo_vip", remind({{"show", false}}));
        QVERIFY(!widget.hasContent());
        widget.updateRemindInfo("ardo_vip", remind({{"text", ""}}));
        QVERIFY(!widget.hasContent());
    }

    void aLongerTextKeepsItsFirstFiveCharacters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("fits") << "Renew"
                              << "Renew";
        QTest::newRow("one more") << "Renews"
                                  << "Renew";
        QTest::newRow("cut after a word") << "Your membership ends soon"
                                          << "Your ";
        QTest::newRow("wide characters") << "会员即将到期"
                                         << "会员即将到";
        QTest::newRow("two halves before the cut") << "abc😀de"
                                                   << "abc😀";
        QTest::newRow("two halves at the cut") << "abcd😀e"
                                               << "abcd";
    }

    void aLongerTextKeepsItsFirstFiveCharacters()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        ZDrovMemberRemindWidget widget;
        widget.updateRemindInfo("ardo_vip", remind({{"text", text}}));
        QVERIFY(widget.hasContent());
        QCOMPARE(widget.text(), shown);
        QCOMPARE(widget.accessibleName(), text);
    }

    // The tip hangs below the reminder, its right edge in line with the reminder's, and its arrow, which fills the
    // room left for it, points up at the reminder.
    void theTipHangsBelowTheReminderAndPointsAtIt_data() { bothKindsOfTip(); }

    void theTipHangsBelowTheReminderAndPointsAtIt()
    {
        QFETCH(int, type);
        QWidget window;
        ZDrovMemberRemindWidget *widget = nullptr;
        ZLitePopupWidget *tip = showReminderWithTip(window, type, widget);
        QVERIFY(tip);
        QCOMPARE(tip->arrowSize(), ZLiteStyle::dpiScaledSize(18, 8));
        QCOMPARE(tip->anchorSpacing(), ZLiteStyle::scaled(6));
        tip->popup(widget);
        QVERIFY(QTest::qWaitForWindowExposed(tip, test::Patience));

        const QRect own(widget->mapToGlobal(QPoint()), widget->size());
        const QRect plate(tip->mapToGlobal(tip->contentsRect().topLeft()), tip->contentsRect().size());
        QCOMPARE(plate.right(), own.right());
        QCOMPARE(plate.top(), own.bottom() + 1 + ZLiteStyle::scaled(6) + ZLiteStyle::scaled(8));
        // The arrow's point lies in the window, just under the reminder.
        const int x = tip->rect().center().x() + 2 * tip->contentsRect().width() / 5;
        QVERIFY2(tip->rect().contains(x, tip->contentsRect().top() - ZLiteStyle::scaled(8)), "the arrow is cut off");
        QVERIFY(own.left() <= tip->mapToGlobal(QPoint(x, 0)).x() && tip->mapToGlobal(QPoint(x, 0)).x() <= own.right());
        const QPoint point(x, tip->contentsRect().top() - ZLiteStyle::scaled(3));
        const QColor plateColour = ZDrawHelper::getColorFromTheme("CommonThemePalette", "kd-color-background-top");
        QCOMPARE(tip->grab().toImage().pixelColor(point * tip->devicePixelRatioF()).rgb(), plateColour.rgb());
        test::savePicture(test::grabScreen(window.frameGeometry().united(tip->frameGeometry()).adjusted(0, 0, 0, 20)),
                          QString("remind-tip-%1-x%2").arg(type).arg(ZLiteStyle::dpi() * tip->devicePixelRatioF()));
    }

    // Near the screen's bottom right corner the tip opens above the reminder, whole on the screen, and its arrow points
    // down from the plate's bottom at the part of the reminder that shows.
    void nearTheScreensCornerTheTipOpensAboveAndPointsAtTheReminder_data() { bothKindsOfTip(); }

    void nearTheScreensCornerTheTipOpensAboveAndPointsAtTheReminder()
    {
        QFETCH(int, type);
        QWidget window(nullptr, Qt::ToolTip | Qt::FramelessWindowHint);
        ZDrovMemberRemindWidget *widget = reminderWithTip(window, type);
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        // Half the reminder lies past the screen's right edge, and its bottom just above the screen's.
        const QRect inWindow = widget->geometry();
        window.move(area.right() + inWindow.width() / 2 - inWindow.right(), area.bottom() - 2 - inWindow.bottom());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, test::Patience));
        ZLitePopupWidget *tip = tipOf(widget, type);
        QVERIFY(tip);
        tip->popup(widget);
        QVERIFY(QTest::qWaitForWindowExposed(tip, test::Patience));

        const QRect shown = QRect(widget->mapToGlobal(QPoint()), widget->size()) & area;
        const QRect plate(tip->mapToGlobal(tip->contentsRect().topLeft()), tip->contentsRect().size());
        QVERIFY(area.contains(plate));
        QVERIFY2(plate.bottom() < shown.top(), "the tip covers the reminder");
        // The arrow fills the room below the plate with the plate's colour, over the reminder. An opaque window is cut
        // to its shape; a translucent one shows nothing beside it.
        const QColor plateColour = ZDrawHelper::getColorFromTheme("CommonThemePalette", "kd-color-background-top");
        const QImage image = tip->grab().toImage();
        const qreal ratio = tip->devicePixelRatioF();
        const int row = tip->contentsRect().bottom() + 1 + ZLiteStyle::scaled(2);
        QList<int> arrow;
        for (int x = 0; x < tip->width(); ++x) {
            const QColor pixel = image.pixelColor(QPoint(x, row) * ratio);
            const bool shown = tip->mask().isEmpty() ? pixel.alpha() == 255 : tip->mask().contains(QPoint(x, row));
            if (shown && pixel.rgb() == plateColour.rgb())
                arrow << tip->mapToGlobal(QPoint(x, 0)).x();
        }
        QVERIFY2(!arrow.isEmpty(), "no arrow below the plate");
        QVERIFY2(shown.left() <= arrow.first() && arrow.last() <= shown.right(),
                 qPrintable(QString("%1..%2 beside %3..%4")
                                .arg(arrow.first())
                                .arg(arrow.last())
                                .arg(shown.left())
                                .arg(shown.right())));
        test::savePicture(test::grabScreen(plate.united(shown).adjusted(-20, -20, 20, 20) & area),
                          QString("remind-tip-above-%1").arg(type));
    }

    void aTipThatTheKeysOpenGoesAsTheyLeave_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("leave");
        for (const int type : {0, 2}) {
            const char *tip = type == 2 ? "filled button" : "text only";
            QTest::addRow("%s, Tab", tip) << type << "Tab";
            QTest::addRow("%s, Escape", tip) << type << "Escape";
        }
    }

    // The tip takes no keys and no pointer has come to take it away: it goes as the keys leave the reminder.
    void aTipThatTheKeysOpenGoesAsTheyLeave()
    {
        QFETCH(int, type);
        QFETCH(QString, leave);
        QWidget window;
        ZDrovMemberRemindWidget *widget = reminderWithTip(window, type);
        auto *after = new QPushButton("after", &window);
        after->move(20, 100);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window, test::Patience));
        widget->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(widget->hasFocus());
        QWidget *tip = tipOf(widget, type);
        QVERIFY(tip);

        QTest::keyClick(widget, Qt::Key_Down);
        QTRY_VERIFY(tip->isVisible());
        QTest::qWait(100);
        QVERIFY(tip->isVisible());
        QTest::keyClick(widget, leave == "Tab" ? Qt::Key_Tab : Qt::Key_Escape);
        QTRY_VERIFY(!tip->isVisible());
        QCOMPARE(widget->hasFocus(), leave == "Escape");
    }

    void aTipGoesOnceThePointerHasLeftItAndTheReminder_data() { bothKindsOfTip(); }

    // The tip that the pointer's entering popped up stays while the pointer goes on from the reminder into it, and
    // goes once the pointer has left the reminder for anywhere else, such as the rest of the header or the document,
    // where it had stayed until the window was left.
    void aTipGoesOnceThePointerHasLeftItAndTheReminder()
    {
        QFETCH(int, type);
        QWidget window;
        ZDrovMemberRemindWidget *widget = nullptr;
        ZLitePopupWidget *tip = showReminderWithTip(window, type, widget);
        QVERIFY(tip);
        const QPoint onReminder = widget->mapToGlobal(widget->rect().center());
        const QPoint elsewhere = window.mapToGlobal(QPoint(20, window.height() / 2));
        popUpUnderThePointer(widget, tip);
        if (QTest::currentTestFailed())
            return;

        QCursor::setPos(tip->mapToGlobal(tip->contentsRect().center()));
        QTRY_VERIFY(!widget->underMouse());
        QTest::qWait(1000);
        QVERIFY(tip->isVisible());

        QCursor::setPos(onReminder);
        QTRY_VERIFY(widget->underMouse());
        tip->popup(widget);
        QVERIFY(tip->isVisible());
        QCursor::setPos(elsewhere);
        QTRY_VERIFY(!widget->underMouse());
        QTRY_VERIFY_WITH_TIMEOUT(!tip->isVisible(), test::Patience);
    }

    // The region key takes the keys into a tip that the pointer popped up, and the window holds
    // them for it: the tip stays as the pointer goes on from the reminder, and goes as the keys leave it.
    void aTipThatTheKeysWereTakenIntoStaysAsThePointerLeaves()
    {
        QVERIFY(dozovov::isAccessibilityKeyboardEnabled());
        QWidget window;
        ZDrovMemberRemindWidget *widget = reminderWithTip(window, 2);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window, test::Patience));
        ZLitePopupWidget *tip = widget->consumeTip();
        QVERIFY(tip);
        popUpUnderThePointer(widget, tip);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(ZReminderTip::enterShown(&window));

        QCursor::setPos(window.mapToGlobal(QPoint(20, window.height() / 2)));
        QTRY_VERIFY(!widget->underMouse());
        QTest::qWait(1000);
        const bool stayed = tip->isVisible();
        QTest::keyClick(&window, Qt::Key_Escape);
        QVERIFY(stayed);
        QTRY_VERIFY(!tip->isVisible());
    }

    void aDoubleClickOnTheTipsButtonReachesNothingUnderIt_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("filled button") << 2;
        QTest::newRow("link button") << 1;
    }

    // The tip's button, pressed, makes the reminder go, and the tip with it: the second click of a double click on it
    // is the tip's, and presses nothing of what lay under the tip.
    void aDoubleClickOnTheTipsButtonReachesNothingUnderIt()
    {
        QFETCH(int, type);
        QWidget window;
        ZDrovMemberRemindWidget *widget = reminderWithTip(window, type);
        auto *under = new QPushButton("under", &window);
        int pressedUnder = 0;
        connect(under, &QPushButton::clicked, under, [&] { ++pressedUnder; });
        QSignalSpy clicks(widget, &ZDrovMemberRemindWidget::clickMemberRemindWidget);
        // As the header does: the message is read, and the reminder goes with its tips.
        connect(widget, &ZDrovMemberRemindWidget::clickMemberRemindWidget, widget,
                [widget] { widget->updateRemindInfo("ardo_vip", {}); });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, test::Patience));
        const QPointer<ZLitePopupWidget> tip = tipOf(widget, type);
        QVERIFY(tip);
        popUpUnderThePointer(widget, tip);
        if (QTest::currentTestFailed())
            return;
        const auto *button = tip->findChild<QPushButton *>();
        QVERIFY(button);
        const QPoint onButton = button->mapToGlobal(button->rect().center());
        under->setGeometry(QRect(window.mapFromGlobal(onButton) - QPoint(30, 10), QSize(60, 20)));
        under->show();
        under->lower();

        test::movePointer(onButton);
        QTRY_VERIFY(button->underMouse());
        test::xdotool({"click", "--repeat", "2", "--delay", "100", "1"});
        QTRY_COMPARE(clicks.count(), 1);
        QTRY_VERIFY(!tip || !tip->isVisible());
        QTest::qWait(QApplication::doubleClickInterval());
        QCOMPARE(pressedUnder, 0);
        QCOMPARE(clicks.count(), 1);
        // A click of its own after the double click's time still reaches what is there.
        test::xdotool({"click", "1"});
        QTRY_COMPARE(pressedUnder, 1);
    }

    // Under the keyboard's focus the background lies inside a band of the focus colour that follows its corners;
    // without it, the background fills the widget to its edge.
    void theKeyboardFocusRingsTheBackground()
    {
        QWidget window;
        auto *before = new QPushButton("before", &window);
        auto *widget = new ZDrovMemberRemindWidget(&window);
        widget->updateRemindInfo("ardo_vip", remind({{"level", 5}}));
        widget->setGeometry(100, 10, ZLiteStyle::scaled(80), ZLiteStyle::scaled(24));
        widget->show();
        window.resize(300, 60);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, test::Patience));
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window, test::Patience));
        before->setFocus();

        const QColor focus = ZDrawHelper::paletteColor("focus");
        const auto near = [](const QColor &a, const QColor &b) {
            return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue()) < 40;
        };
        // In the widget's pixels: at the left edge's middle, in the corner and in the middle.
        const auto at = [](const QImage &picture, QPointF point) {
            return picture.pixelColor((point * picture.devicePixelRatioF()).toPoint());
        };
        const QPointF edge(0.5 * ZLiteStyle::dpiScaled(1), widget->height() / 2);
        const QPointF corner(ZLiteStyle::dpiScaled(1), ZLiteStyle::dpiScaled(1));
        const QPointF middle(widget->width() / 2, widget->height() / 2);
        const QImage plain = widget->grab().toImage();
        QVERIFY(!near(at(plain, edge), focus));

        QTest::keyClick(&window, Qt::Key_Tab);
        QTRY_VERIFY(widget->hasFocus());
        const QImage focused = widget->grab().toImage();
        test::savePicture(focused, QString("remind-focus-x%1").arg(ZLiteStyle::dpi() * widget->devicePixelRatioF()));
        QVERIFY(near(at(focused, edge), focus));
        // In the corner the band, not the background, which would stick out from a rounder band.
        QVERIFY(at(focused, corner).blue() > at(focused, corner).green());
        QCOMPARE(at(focused, middle).rgb(), at(plain, middle).rgb());
    }

    void eligibility_data()
    {
        QTest::addColumn<QJsonObject>("changes");
        QTest::addColumn<QStringList>("privileges");
        QTest::addColumn<bool>("shown");
        // A privilege is "id:days until it ends".
        QTest::newRow("ends within the days") << QJsonObject{} << QStringList{"20:10"} << true;
        QTest::newRow("lasts longer") << QJsonObject{} << QStringList{"20:60"} << false;
        QTest::newRow("another lasts longer") << QJsonObject{} << QStringList{"20:10", "40:60"} << false;
        QTest::newRow("own has ended") << QJsonObject{} << QStringList{"20:-1"} << false;
        QTest::newRow("not held") << QJsonObject{} << QStringList{"40:10"} << false;
        QTest::newRow("no day") << QJsonObject{{"day", "30"}} << QStringList{"20:10"} << false;
        QTest::newRow("unlisted type") << QJsonObject{{"type", "gold"}} << QStringList{"gold:10"} << false;
        QTest::newRow("other needs nothing") << QJsonObject{{"type", "other"}} << QStringList{} << true;
        QTest::newRow("expired, none runs") << QJsonObject{{"msg_type", "expired"}} << QStringList{"20:-3"} << true;
        QTest::newRow("expired, one runs") << QJsonObject{{"msg_type", "expired"}} << QStringList{"20:3"} << false;
        QTest::newRow("other kind, within") << QJsonObject{{"msg_type", "renew"}} << QStringList{"20:10"} << true;
        QTest::newRow("type typed wrong") << QJsonObject{{"type", 20}} << QStringList{"20:10"} << false;
    }

    void eligibility()
    {
        QFETCH(QJsonObject, changes);
        QFETCH(QStringList, privileges);
        QFETCH(bool, shown);
        account.privileges.clear();
        for (const QString &entry : privileges) {
            const QStringList parts = entry.split(':');
            account.privileges.insert(parts[0], privilege(parts[0], parts[1].toInt()));
        }
        ZDrovMemberRemindWidget widget;
        widget.updateRemindInfo("ardo_vip", remind(changes));
        QCOMPARE(widget.hasContent(), shown);
    }

    void aGuestSeesNoReminder()
    {
        account.user.clear();
        ZDrovMemberRemindWidget widget;
        widget.updateRemindInfo("ardo_vip", remind());
        QVERIFY(!widget.hasContent());
        account.user = "7";
    }

    void levelsChooseColoursAndThemeClass_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("themeClass");
        QTest::newRow("0") << 0 << "ZDrovMemberRemindWidget-New";
        QTest::newRow("1") << 1 << "ZDrovMemberRemindWidget-New";
        QTest::newRow("2") << 2 << "ZDrovMemberRemindWidget-New";
        QTest::newRow("5") << 5 << "ZDrovMemberRemindWidget-New";
        QTest::newRow("9") << 9 << "ZDrovMemberRemindWidget";
        QTest::newRow("10") << 10 << "ZDrovMemberRemindWidget-New";
    }

    void levelsChooseColoursAndThemeClass()
    {
        QFETCH(int, level);
        QFETCH(QString, themeClass);
        ZDrovMemberRemindWidget widget;
        widget.updateRemindInfo("ardo_vip", remind({{"level", level}}));
        QCOMPARE(widget.getThemeClassName(), themeClass);
        // The theme has every stop of the plate.
        for (int stop = 0; stop < 3; ++stop)
            QVERIFY2(widget.colour(stop).isValid(), qPrintable(QString::number(stop)));
        if (level == 5) {
            QCOMPARE(widget.colour(0), QColor::fromRgba(0xD94DBF60));
            QCOMPARE(widget.colour(1), widget.colour(0));
            QCOMPARE(widget.colour(2), widget.colour(0));
        }
    }

    // Every level's text reads on its background in both skins: in the theme's colour where it does, else in black or
    // white, on the level's colours or, where neither would read on them, the nearest on which it does.
    void everyLevelReadsInBothSkins()
    {
        QWidget header;
        header.setProperty(ZDrawHelper::ObjectThemeClassName, "ZDrovHeaderBar");
        for (const QString skin : {"2019white", "2019white_dark"}) {
            drovApp->drovSkin()->switchSkin(skin, true, true, false);
            const QColor base = ZDrawHelper::getColorFromTheme("ZDrovHeaderBar", "background");
            QVERIFY(base.isValid());
            for (int level = 0; level <= 10; ++level) {
                auto *widget = new ZDrovMemberRemindWidget(&header);
                widget->updateRemindInfo("ardo_vip", remind({{"level", level}}));
                const QColor text = widget->textColour();
                for (int stop = 0; stop < 3; ++stop) {
                    const QColor plate = widget->shownColour(stop);
                    const double alpha = plate.alphaF();
                    const QColor seen = QColor::fromRgbF(plate.redF() * alpha + base.redF() * (1 - alpha),
                                                         plate.greenF() * alpha + base.greenF() * (1 - alpha),
                                                         plate.blueF() * alpha + base.blueF() * (1 - alpha));
                    QVERIFY2(contrastRatio(text, seen) >= 4.5, qPrintable(QString("%1, level %2, stop %3: %4 on %5")
                                                                              .arg(skin)
                                                                              .arg(level)
                                                                              .arg(stop)
                                                                              .arg(text.name(), seen.name())));
                }
                delete widget;
            }
        }
        drovApp->drovSkin()->switchSkin("2019white", true, true, false);
    }

    void aNewReminderReplacesBothTips()
    {
        ZDrovMemberRemindWidget widget;
        widget.updateRemindInfo("ardo_vip", remind({{"hover_tips", true}, {"hover_text", "x"}, {"btn_type", 1}}));
        QPointer<ZDrovVipConsumeNoneBtnTip> textTip = widget.noneBtnTip();
        QVERIFY(textTip && !widget.consumeTip());
        QCOMPARE(textTip->findChildren<QPushButton *>().size(), 1);

        widget.updateRemindInfo("ardo_vip", remind({{"btn_type", 2}, {"btn_text", "Go"}}));
        QPointer<ZDrovVipConsumeTip> filledTip = widget.consumeTip();
        QVERIFY(filledTip && !widget.noneBtnTip());
        QCOMPARE(filledTip->button()->text(), QString("Go"));
        QTRY_VERIFY(!textTip);

        widget.updateRemindInfo("ardo_vip", remind({{"btn_type", 3}}));
        QVERIFY(!widget.noneBtnTip() && !widget.consumeTip());
        QTRY_VERIFY(!filledTip);
    }

    void aTipCutsItsTextAtItsWords_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("pieces");
        QTest::newRow("a space where the length ends")
            << "Your membership ends in ten days" << QStringList{"Your membership ends", "in ten days"};
        QTest::newRow("a word across the length")
            << "Your premium membership ends soon" << QStringList{"Your premium", "membership ends soon"};
        QTest::newRow("a word longer than a piece")
            << "Supercalifragilisticexpialidocious!" << QStringList{"Supercalifragilistic", "expialidocious!"};
        QTest::newRow("no spaces") << QString(25, QChar(0x4f1a))
                                   << QStringList{QString(20, QChar(0x4f1a)), QString(5, QChar(0x4f1a))};
        // A character outside the basic plane is two units, which stay together.
        QTest::newRow("two units at the length")
            << QString(19, 'a') + QString::fromUtf8("\xf0\x9f\x8e\x89") + "b"
            << QStringList{QString(19, 'a'), QString::fromUtf8("\xf0\x9f\x8e\x89") + "b"};
    }

    // The pieces of a text that the flow places side by side neither cut a word in two nor begin with its space.
    void aTipCutsItsTextAtItsWords()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, pieces);
        QWidget parent;
        ZDrovVipConsumeNoneBtnTip tip(&parent, {{"hover_text", text}});
        QStringList shown;
        for (const ZLiteLabel *label : tip.findChildren<ZLiteLabel *>())
            shown << label->text();
        QCOMPARE(shown, pieces);
    }

    void aTipCutsItsTextAndForwardsItsButton()
    {
        QWidget parent;
        ZDrovVipConsumeNoneBtnTip tip(
            &parent, {{"hover_text", QString(45, 'a')}, {"btn_type", 1}, {"btn_text", "More"}, {"mk_key", "mk"}});
        QList<int> lengths;
        for (const ZLiteLabel *label : tip.findChildren<ZLiteLabel *>())
            lengths << label->text().size();
        QCOMPARE(lengths, (QList<int>{20, 20, 5}));

        QSignalSpy forwarded(&tip, &ZDrovVipConsumeNoneBtnTip::notifyCloseRemindWidget);
        tip.findChild<QPushButton *>()->click();
        QCOMPARE(forwarded.count(), 1);
        QCOMPARE(forwarded.first().at(1).toString(), QString("hover_tips_btn"));
        QCOMPARE(test::postedEvents("quorvin_click").last().value("button_name").toString(), QString("hover_tips_btn"));

        // The filled-button tip is a popover that says the hover text over its one button.
        ZDrovVipConsumeTip filled(&parent, {{"hover_text", "Renew now"}, {"btn_type", 2}, {"btn_text", "Renew"}});
        QCOMPARE(filled.defaultText(), QString("Renew now"));
        QCOMPARE(filled.buttons(), QList<QAbstractButton *>{filled.button()});
        QCOMPARE(filled.button()->text(), QString("Renew"));

        ZDrovVipConsumeTip empty(&parent, {});
        QSignalSpy none(&empty, &ZDrovVipConsumeTip::notifyCloseRemindWidget);
        empty.button()->click();
        QCOMPARE(none.count(), 0);
    }

    // Both tips point up from near the right end of their plate, with an arrow of the plate's colour that belongs to
    // the window's shape.
    void tipsDrawTheirArrow()
    {
        QWidget parent;
        ZDrovVipConsumeTip filled(&parent, {{"hover_text", "Renew now"}, {"btn_type", 2}, {"btn_text", "Renew"}});
        ZDrovVipConsumeNoneBtnTip text(&parent, {{"hover_text", "Renew now"}});
        const QColor plate = ZDrawHelper::getColorFromTheme("CommonThemePalette", "kd-color-background-top");
        QVERIFY(plate.isValid());
        for (ZLitePopupWidget *tip : std::initializer_list<ZLitePopupWidget *>{&filled, &text}) {
            tip->setArrowVisible(true);
            tip->adjustDefaultContentSize();
            const QImage image = tip->grab().toImage();
            const QRect rect = tip->contentsRect();
            const QPoint arrow(tip->rect().center().x() + 2 * rect.width() / 5, rect.top() - 3);
            const QPoint beside = arrow - QPoint(rect.width() / 4, 0);
            QCOMPARE(image.pixelColor(arrow).rgb(), plate.rgb());
            // An opaque window is cut to its shape; a translucent one shows nothing there but, where a compositor
            // blends it, the faint edge of its shadow.
            if (tip->mask().isEmpty()) {
                QVERIFY2(image.pixelColor(beside).alpha() < 16,
                         qPrintable(QString::number(image.pixelColor(beside).alpha())));
            } else {
                QVERIFY(tip->mask().contains(arrow));
                QVERIFY(!tip->mask().contains(beside));
            }
        }
    }

    void theFlowLayoutWraps()
    {
        ZDrovFlowLayout layout(2, 3);
        layout.setContentsMargins(0, 0, 0, 0);
        auto *first = new QSpacerItem(50, 10);
        auto *second = new QSpacerItem(50, 10);
        layout.addItem(first);
        layout.addItem(second);
        QCOMPARE(layout.heightForWidth(200), 10);
        // Narrower than either: one item a row, the heights and the spacing summed.
        QCOMPARE(layout.heightForWidth(30), 23);
        layout.setGeometry(QRect(0, 0, 200, 10));
        QCOMPARE(second->geometry().topLeft(), QPoint(52, 0));
        layout.setGeometry(QRect(0, 0, 80, 30));
        QCOMPARE(second->geometry().topLeft(), QPoint(0, 13));
        QCOMPARE(layout.itemAt(5), nullptr);
        delete layout.takeAt(1);
        QCOMPARE(layout.count(), 1);
    }
};

DROV_APP_TEST_MAIN(TestMemberRemind, test::ShellApplication)

#include "tst_memberremind.moc"
