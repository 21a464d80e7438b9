#include "browserpage.h"
#include "dozovov/services/izfeedbackservice.h"
#include "dozovov/stats/zdcinfocdetail.h"
#include "dozovov/widgets/zliteboxshadow.h"
#include "dozovov/widgets/zlitebutton.h"
#include "dozovov/widgets/zlitelabel.h"
#include "dozovov/widgets/zlitepopupwidget.h"
#include "mainwindow/zdrovmainwindow.h"
#include "nearbottom.h"
#include "pages/model/zdrovpage.h"
#include "pages/plugin/zdrovpluginwidgetfactoryitem.h"
#include "support/atscale.h"
#include "support/eventually.h"
#include "support/recorded.h"
#include "support/shell/feedbackapplication.h"
#include "support/shell/tabbedwindow.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "tabbar/common/tabbarutil.h"
#include "tabbar/core/zdrovtabbar2024_p.h"

#include <QAccessible>
#include <QLabel>
#include <QScreen>
#include <QWindow>

namespace {

using Bar = ZDrovTabBar2024;
using Private = ZDrovTabBar2024Private;

constexpr char FeedbackBase[] = "https://feedback.example/form?lang=en";

using test::FeedbackApplication;

FeedbackApplication &application()
{
    return *static_cast<FeedbackApplication *>(drovApp);
}

using test::BrowserPage;

void setFeedback(bool offered, bool dialog, const QString &base)
{
    test::setSwitches({{"CommonFeedback", offered},
                       {"CommonFeedbackDlg", QJsonObject{{"show", dialog}}},
                       {"FeedBackServer", QJsonObject{{"url", base}}}});
}

} // namespace

// The beta button with its tip and feedback, and the mobile button with its download guide, of the 2024 bar.
class TestBetaAndMobile : public QObject
{
    Q_OBJECT

    Private *d() const { return Private::get(m_bar); }

    void openWindow()
    {
        m_bar = qobject_cast<Bar *>(m_window.emplace()->tabBar());
        QVERIFY(m_bar);
        m_window->addTab("Start", ZDrovPage::pageStartPage);
    }

    ZLiteButton *feedbackButton() const
    {
        const QWidget *tip = d()->entries.betaToolTip;
        return tip ? tip->findChild<ZLiteButton *>() : nullptr;
    }

    std::optional<test::TabbedWindow> m_window;
    Bar *m_bar = nullptr;
    ZDrovPluginWidgetFactoryItem<BrowserPage> *m_browserPages = nullptr;

private slots:
    void initTestCase()
    {
        test::setSwitches({{"BetaSetting", true}, {"InitMobileBtn", true}});
        ZDrovPluginWidget::loadLibrary(ZDrovPage::pageBrowser);
        m_browserPages = new ZDrovPluginWidgetFactoryItem<BrowserPage>(ZDrovPage::pageBrowser);
    }

    void cleanupTestCase() { delete m_browserPages; }

    void init()
    {
        BrowserPage::addresses.clear();
        application().service.requests.clear();
        application().hasService = false;
    }

    void cleanup() { m_window.reset(); }

    void guideOpensUnderThePhoneAtEachClick()
    {
        openWindow();
        auto *button = qobject_cast<ZLiteButton *>(d()->entries.mobileButton);
        QVERIFY(button);
        QCOMPARE(d()->widgetAt(d()->subLayout(Bar::CommercialLayout)->count() - 1, Bar::CommercialLayout), button);
        QCOMPARE(button->toolTip(), "Mobile");
        QVERIFY(!button->icon().isNull());
        EVENTUALLY(button->isVisible());
        QVERIFY(!d()->entries.downloadGuideWidget);

        const int before = test::postedEvents("pdf_dialog_click").size();
        QPointer<QWidget> guide;
        for (int click = 1; click <= 2; ++click) {
            QTest::mouseClick(button, Qt::LeftButton);
            if (click == 1)
                guide = d()->entries.downloadGuideWidget;
            QVERIFY(guide);
            QCOMPARE(d()->entries.downloadGuideWidget, guide);
            EVENTUALLY(guide->isVisible());

            // The card, within the shadow's margins, starts under the button and ends at its right edge.
            const QMargins margins = d()->entries.downloadGuideShadow->shadowMargins();
            const QRect card = globalRect(guide).marginsRemoved(margins);
            const QRect anchor = globalRect(button);
            QCOMPARE(card.top(), anchor.bottom() + 1);
            QCOMPARE(card.right(), anchor.right());

            QTest::mouseClick(guide, Qt::LeftButton, {}, QPoint(-20, -20));
            EVENTUALLY(!guide->isVisible());
        }

        const QList<QVariantMap> events = test::postedEvents("pdf_dialog_click");
        QCOMPARE(events.size(), before + 2);
        const QVariantMap expected{{"funcname", "mobilelead"}, {"dialogname", "homepage"}, {"button", "mobile"}};
        QCOMPARE(events.last(), expected);

        // The QR code is our own picture, whatever the skin.
        QLabel *code = nullptr;
        for (QLabel *label : guide->findChildren<QLabel *>()) {
            if (!label->pixmap(Qt::ReturnByValue).isNull())
                code = label;
        }
        QVERIFY(code);
        QCOMPARE(code->pixmap(Qt::ReturnByValue).size(), QSize(180, 180));
    }

    // From the keys alone: Space on the phone opens the guide, which a screen reader names by its invitation, as the
    // picture of the code says nothing to it, and Escape closes it.
    void guideAnswersTheKeysAndIsNamedByItsInvitation()
    {
        openWindow();
        QWidget *button = d()->entries.mobileButton;
        QVERIFY(button);
        EVENTUALLY(button->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(m_window->get(), test::Patience));
        button->setFocus(Qt::TabFocusReason);
        QVERIFY(button->hasFocus());
        QTest::keyClick(button, Qt::Key_Space);
        const QPointer<QWidget> guide = d()->entries.downloadGuideWidget;
        QVERIFY(guide);
        EVENTUALLY(guide->isVisible());
        QString invitation;
        for (const QLabel *label : guide->findChildren<QLabel *>())
            invitation += label->text();
        QVERIFY(!invitation.isEmpty());
        const QAccessibleInterface *heard = QAccessible::queryAccessibleInterface(guide);
        QVERIFY(heard);
        QCOMPARE(heard->text(QAccessible::Name), invitation.simplified());
        // As the window system delivers it, to the pop-up that holds the keyboard.
        QTest::keyClick(guide->windowHandle(), Qt::Key_Escape);
        EVENTUALLY(!guide->isVisible());
    }

    // Near the screen's bottom the guide opens above the phone rather than over it or past the screen's edge.
    void guideOpensAboveThePhoneNearTheScreensBottom_data() { test::addScaleRows({"1 x", "2 x"}); }
    void guideOpensAboveThePhoneNearTheScreensBottom()
    {
        QFETCH(QString, variable);
        QFETCH(QString, value);
        RERUN_AT_SCALE(test::thisRow(), variable, value);
        openWindow();
        auto *button = qobject_cast<ZLiteButton *>(d()->entries.mobileButton);
        QVERIFY(button);
        EVENTUALLY(button->isVisible());
        ZDrovMainWindow *window = m_window->get();
        const QRect area = window->screen()->availableGeometry();
        QVERIFY(moveNearTheScreensBottom(window, button));
        const QRect anchor = globalRect(button);

        QTest::mouseClick(button, Qt::LeftButton);
        const QPointer<QWidget> guide = d()->entries.downloadGuideWidget;
        QVERIFY(guide);
        EVENTUALLY(guide->isVisible());
        const QRect card = globalRect(guide).marginsRemoved(d()->entries.downloadGuideShadow->shadowMargins());
        QVERIFY2(card.bottom() < anchor.top(), qPrintable(QString("%1 over %2").arg(card.bottom()).arg(anchor.top())));
        QVERIFY(area.contains(card));
        // At its right edge, or at the screen's where the window reaches past it.
        QCOMPARE(card.right(), qMin(anchor.right(), area.right()));
        guide->hide();
    }

    void tipOffersFeedbackOnlyWhenConfigured_data()
    {
        QTest::addColumn<bool>("offered");
        QTest::newRow("without feedback") << false;
        QTest::newRow("with feedback") << true;
    }

    void tipOffersFeedbackOnlyWhenConfigured()
    {
        QFETCH(bool, offered);
        setFeedback(offered, false, FeedbackBase);
        openWindow();
        auto *button = qobject_cast<ZLiteButton *>(d()->entries.betaButton);
        QVERIFY(button);
        QCOMPARE(button->objectName(), "BetaBtn");
        QCOMPARE(button->text(), "ARDO Office Beta");

        QTest::mouseClick(button, Qt::LeftButton);
        const QPointer<QWidget> tip = d()->entries.betaToolTip;
        QVERIFY(tip);
        EVENTUALLY(tip->isVisible());
        // It slides into place below its button: its plate does, round which a compositor may blend its shadow over
        // the button.
        const auto plate = [&tip] {
            return globalRect(tip).marginsRemoved(tip->findChild<ZLiteBoxShadow *>()->shadowMargins());
        };
        EVENTUALLY(plate().top() > globalRect(button).bottom());
        QCOMPARE(feedbackButton() != nullptr, offered);
        const QList<ZLiteLabel *> labels = tip->findChildren<ZLiteLabel *>();
        QCOMPARE(labels.size(), 2);
        QCOMPARE(labels.last()->textFormat(), Qt::RichText);

        qobject_cast<ZLitePopupWidget *>(tip.data())->hidePopup();
        EVENTUALLY(!tip->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(d()->entries.betaToolTip, tip);
        EVENTUALLY(tip->isVisible());
        qobject_cast<ZLitePopupWidget *>(tip.data())->hidePopup();
    }

    void feedbackOpensTheDialogOrThePage_data()
    {
        QTest::addColumn<bool>("dialog");
        QTest::addColumn<bool>("service");
        QTest::addColumn<QString>("base");
        QTest::addColumn<int>("requests");
        QTest::addColumn<bool>("page");
        QTest::newRow("dialog") << true << true << FeedbackBase << 1 << false;
        QTest::newRow("dialog that the edition lacks") << true << false << FeedbackBase << 0 << false;
        QTest::newRow("page") << false << true << FeedbackBase << 0 << true;
        QTest::newRow("page without an address") << false << false << "" << 0 << false;
    }

    void feedbackOpensTheDialogOrThePage()
    {
        QFETCH(bool, dialog);
        QFETCH(bool, service);
        QFETCH(QString, base);
        QFETCH(int, requests);
        QFETCH(bool, page);
        setFeedback(true, dialog, base);
        application().hasService = service;
        openWindow();
        d()->showBetaToolTip();
        ZLiteButton *feedback = feedbackButton();
        QVERIFY(feedback);
        EVENTUALLY(feedback->isVisible());

        QTest::mouseClick(feedback, Qt::LeftButton);
        QCOMPARE(application().service.requests.size(), requests);
        if (requests) {
            const ZFeedbackRequest &request = application().service.requests.first();
            QCOMPARE(request.source, "homepage_right_corner");
            QCOMPARE(request.owner, m_window.value().get());
        }
        // The dialog's road leaves the tip open; the page's closes it.
        QCOMPARE(d()->entries.betaToolTip->isVisible(), dialog);
        if (!page) {
            QVERIFY(BrowserPage::addresses.isEmpty());
            return;
        }
        // The pieces go on as they are, a second "?" too, and the whole is then encoded.
        const QString expected = QString("https://feedback.example/form?lang=en?tofeedback=true&product_id=1000010"
                                         "&product_name=Ardo2019&app_type=client&app_name=home%20beta"
                                         "&app_version=%1&app_dist=%2&view=feedback")
                                     .arg(ZDcInfoCDetail::getVersion(), ZDcInfoCDetail::getMC());
        EVENTUALLY(!BrowserPage::addresses.isEmpty());
        QCOMPARE(BrowserPage::addresses, QStringList{expected});
    }
};

DROV_APP_TEST_MAIN(TestBetaAndMobile, FeedbackApplication)
#include "moc_browserpage.cpp"
#include "tst_betaandmobile.moc"
