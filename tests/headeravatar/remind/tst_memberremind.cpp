#include "app/zdrovapplication.h"
#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/widgets/zlitelabel.h"
#include "headeravatar/remind/zdrovflowlayout.h"
#include "headeravatar/remind/zdrovmemberremindwidget.h"
#include "headeravatar/remind/zdrovvipconsumetips.h"
#include "pages/plugin/zdrovpluginwidget.h"
#include "support/recorded.h"
#include "support/shell/fakeaccount.h"
#include "support/shell/shellapplication.h"
#include "support/testmain.h"

#include <QPushButton>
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
        QCOMPARE(widget.text(), QString("Renew…"));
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

    void aLongerTextIsCutWithAnEllipsis_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("fits") << "Renew"
                              << "Renew";
        QTest::newRow("one more") << "Renews"
                                  << "Renew…";
        QTest::newRow("cut after a word") << "Your membership ends soon…"
                                          << "Your…";
        QTest::newRow("wide characters") << "会员即将到期"
                                         << "会员即将到…";
        QTest::newRow("two halves before the cut") << "abc😀de"
                                                   << "abc😀…";
        QTest::newRow("two halves at the cut") << "abcd😀e"
                                               << "abcd…";
    }

    void aLongerTextIsCutWithAnEllipsis()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        ZDrovMemberRemindWidget widget;
        widget.updateRemindInfo("ardo_vip", remind({{"text", text}}));
        QVERIFY(widget.hasContent());
        QCOMPARE(widget.text(), shown);
        QCOMPARE(widget.accessibleName(), text);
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
            // An opaque window is cut to its shape; a translucent one shows nothing there.
            if (tip->mask().isEmpty()) {
                QCOMPARE(image.pixelColor(beside).alpha(), 0);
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
