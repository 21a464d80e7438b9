#include "avatarlogin.h"
#include "headeravatar/avatar/zdrovheaderavatar.h"
#include "headeravatar/avatar/zdrovheaderavatarconfig.h"
#include "headeravatar/panels/zdrovaccountpanelproxy.h"
#include "pages/model/zdrovpage.h"
#include "style/metrics/zdrovstyle.h"
#include "style/metrics/zdrovstyleoptions.h"
#include "support/atscale.h"
#include "support/desktop.h"
#include "support/shell/shellapplication.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "util/settings/zdrovutils.h"
#include "zrt/i18n.h"
#include "zrt/zcc.h"

#include <QDir>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QSignalSpy>
#include <QToolTip>

// The header avatar's faces, its size parts and its page-change morph, with the account module's account as the test
// sets it.

namespace {

const QString MainFrameKey = QStringLiteral("ardooffice/common/accountsdk/loginEntranceStyle/mainFrameTopRightCorner");
const QString ModuleIdKey = QStringLiteral("ardooffice/common/accountsdk/loginEntranceStyle/usedModuleId");

class Avatar : public ZDrovHeaderAvatar
{
public:
    using ZDrovHeaderAvatar::ZDrovHeaderAvatar;

    ZDrovStyleOptionDrovHeaderAvatar option() const
    {
        ZDrovStyleOptionDrovHeaderAvatar filled;
        initStyleOption(&filled);
        return filled;
    }
};

class Page : public ZDrovPage
{
public:
    explicit Page(WidgetType type)
        : m_type(type)
    {
    }

    WidgetType type() const override { return m_type; }
    QString getPageTitle() const override { return {}; }

private:
    const WidgetType m_type;
};

void storeEntrance(const QJsonObject &entry)
{
    zrt::zcc::flushWrite(MainFrameKey, QString::fromUtf8(QJsonDocument(entry).toJson(QJsonDocument::Compact)));
}

} // namespace

class TestAvatarFace : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { test::setSwitches({{"AccountSDK", true}}); }

    void init()
    {
        test::avatarAccount() = test::FakeAccount();
        test::announceLogin();
    }

    void aSignInShowsThePictureAndASignOutTheLoginText()
    {
        QImage red(16, 16, QImage::Format_RGB32);
        red.fill(Qt::red);
        const QString picture = QDir::temp().filePath("avatarface.png");
        QVERIFY(red.save(picture));

        Avatar avatar;
        QTRY_COMPARE(avatar.accessibleName(), QString("login now"));
        QVERIFY(!avatar.isLogin());
        QCOMPARE(avatar.option().text, QString("login now"));

        test::avatarAccount().user = "7";
        test::avatarAccount().picture = picture;
        test::announceLogin();
        QVERIFY(avatar.isLogin());
        QVERIFY(avatar.option().text.isEmpty());
        QCOMPARE(avatar.option().avatar.toImage().pixelColor(8, 8), QColor(Qt::red));
        QCOMPARE(avatar.subControls(), QList<int>{ZDrovHeaderAvatar::PictureControl});

        // A missing picture leaves the default icon, and the user online.
        test::avatarAccount().picture = picture + ".gone";
        test::announceLogin();
        QVERIFY(avatar.isLogin() && avatar.option().avatar.isNull());
        QCOMPARE(avatar.toolTip(), QString("online"));

        test::avatarAccount().user.clear();
        test::announceLogin();
        QVERIFY(!avatar.isLogin());
        QCOMPARE(avatar.option().text, QString("login now"));
        // There is no cloud service here to sign in with.
        QCOMPARE(avatar.toolTip(), QString("offline"));
        QCOMPARE(avatar.subControls(), (QList<int>{ZDrovHeaderAvatar::PictureControl, ZDrovHeaderAvatar::TextControl}));

        // Signing in without a picture does not keep the guest's tool tip either.
        test::avatarAccount().user = "7";
        test::announceLogin();
        QVERIFY(avatar.isLogin());
        QCOMPARE(avatar.toolTip(), QString("online"));
    }

    // The account's picture fills its circle the right way up at every scale: where the circle begins part of the way
    // into a pixel, as at 1.5 device pixels to one, no band of the picture's far edge shows along its near one.
    void thePictureFillsItsCircleTheRightWayUp_data()
    {
        // The toolkit's scale, or the display's that the suite's setting gives.
        test::addScaleRows({"1 x", "1.25 x", "1.5 x", "1.75 x", "2 x", "display 1.5 x", "display 2 x"});
    }

    void thePictureFillsItsCircleTheRightWayUp()
    {
        QFETCH(QString, variable);
        QFETCH(QString, value);
        RERUN_AT_SCALE("thePictureFillsItsCircleTheRightWayUp:1 x", variable, value);
        // Red above, blue below.
        QImage halves(32, 32, QImage::Format_RGB32);
        halves.fill(Qt::blue);
        QPainter(&halves).fillRect(0, 0, 32, 16, Qt::red);
        const QString picture = QDir::temp().filePath("avatarface-halves.png");
        QVERIFY(halves.save(picture));
        test::avatarAccount().user = "7";
        test::avatarAccount().picture = picture;

        const auto reddish = [](const QColor &pixel) { return pixel.red() > pixel.blue() + 64; };
        const auto bluish = [](const QColor &pixel) { return pixel.blue() > pixel.red() + 64; };
        // Sizes and places of either parity in the window put the circle at either kind of place of the screen's
        // pixels. The screen shows it as the window system has it, which a grab of the widget alone does not.
        for (int place = 0; place < 8; ++place) {
            QWidget window;
            window.resize(80, 80);
            auto &avatar = *new Avatar(&window);
            avatar.setGeometry(place % 4 + 3, place % 4 + 3, 40, 24 + place);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            test::announceLogin();
            QTRY_VERIFY(avatar.isLogin() && !avatar.option().avatar.isNull());
            const ZDrovStyleOptionDrovHeaderAvatar option = avatar.option();
            const QRect circle = avatar.style()->subElementRect(ZDrovStyle::SE_DrovHeaderAvatarIcon, &option, &avatar);
            const qreal ratio = window.devicePixelRatioF();
            const QRect pixels =
                QRectF(QPointF(avatar.mapTo(&window, circle.topLeft())) * ratio, QSizeF(circle.size()) * ratio)
                    .toRect();
            const auto shown = [&] { return window.screen()->grabWindow(window.winId()).toImage(); };
            QImage screen;
            // Once the screen shows the picture's upper half.
            QTRY_VERIFY((screen = shown(),
                         reddish(screen.pixelColor(pixels.center().x(), pixels.top() + pixels.height() / 4))));
            for (int x = pixels.left() + pixels.width() / 4; x < pixels.right() - pixels.width() / 4; ++x) {
                // From the row above the circle to the row below it: its edge is antialiased.
                for (int y = pixels.top() - 1; y <= pixels.bottom() + 1; ++y) {
                    const QColor pixel = screen.pixelColor(x, y);
                    const bool upper = y < pixels.center().y() - 1;
                    const bool lower = y > pixels.center().y() + 1;
                    QVERIFY2(!(upper && bluish(pixel)) && !(lower && reddish(pixel)),
                             qPrintable(QString("%1 at %2,%3, the circle at %4,%5, size %6")
                                            .arg(pixel.name())
                                            .arg(x)
                                            .arg(y)
                                            .arg(pixels.x())
                                            .arg(pixels.y())
                                            .arg(pixels.width())));
                }
            }
        }
    }

    // The tool tip would lie over the account panel, wherever the panel is anchored: while it shows, none comes, and
    // one that shows goes when the panel comes.
    void theToolTipLeavesTheAccountPanelClear()
    {
        test::avatarAccount().user = "7";
        test::announceLogin();
        Avatar avatar;
        avatar.resize(24, 24);
        avatar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&avatar));
        avatar.activateWindow();
        QTRY_VERIFY(avatar.isActiveWindow());
        QCOMPARE(avatar.toolTip(), QString("online"));
        const auto askForToolTip = [&] {
            QHelpEvent help(QEvent::ToolTip, QPoint(4, 4), avatar.mapToGlobal(QPoint(4, 4)));
            QApplication::sendEvent(&avatar, &help);
        };
        askForToolTip();
        QTRY_COMPARE(QToolTip::text(), QString("online"));

        ZDrovAccountPanelProxy *panels = ZDrovAccountPanelProxy::getInstance();
        emit panels->sigAccountPanelShow("title");
        QTRY_VERIFY(!QToolTip::isVisible());
        askForToolTip();
        QVERIFY(!QToolTip::isVisible());

        emit panels->sigAccountPanelHide("title");
        askForToolTip();
        QTRY_VERIFY(QToolTip::isVisible());
        QToolTip::hideText();
    }

    // A press whose release the avatar never gets, as the header hides or disables it meanwhile, is let go of: shown or
    // enabled again the avatar looks idle, and the release clicked nothing.
    void aPressThatTheAvatarLosesLetsGo_data()
    {
        QTest::addColumn<bool>("hide");
        QTest::addColumn<bool>("backBeforeRelease");
        QTest::newRow("hidden while pressed") << true << false;
        QTest::newRow("disabled while pressed") << false << false;
        QTest::newRow("hidden and shown again while pressed") << true << true;
        QTest::newRow("disabled and enabled again while pressed") << false << true;
    }
    void aPressThatTheAvatarLosesLetsGo()
    {
        QFETCH(bool, hide);
        QFETCH(bool, backBeforeRelease);
        QWidget window;
        window.resize(120, 80);
        auto &avatar = *new Avatar(&window);
        avatar.setGeometry(20, 20, 40, 30);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QSignalSpy clicked(&avatar, qOverload<const QString &>(&ZDrovHeaderAvatar::clicked));
        const QPoint middle = avatar.mapToGlobal(avatar.rect().center());
        test::movePointer(middle);
        test::xdotool({"mousedown", "1"});
        QTRY_VERIFY(avatar.option().state & QStyle::State_Sunken);
        if (hide)
            avatar.hide();
        else
            avatar.setEnabled(false);
        QTest::qWait(50);
        if (backBeforeRelease) {
            avatar.show();
            avatar.setEnabled(true);
            QVERIFY(!(avatar.option().state & QStyle::State_Sunken));
        }
        test::xdotool({"mouseup", "1"});
        QTest::qWait(200);
        avatar.show();
        avatar.setEnabled(true);
        QVERIFY(!(avatar.option().state & QStyle::State_Sunken));
        QCOMPARE(clicked.size(), 0);
    }

    // Any release of a real mouse button over the avatar is a click and asks for the guest notice; one that the pointer
    // has carried off the avatar lets the press go, as with any button, and the avatar looks idle again.
    void aReleaseClicksAndAsksForTheNotice_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QPoint>("releasedAt");
        QTest::addColumn<bool>("clicks");
        QTest::newRow("left") << int(Qt::LeftButton) << QPoint(12, 10) << true;
        QTest::newRow("right") << int(Qt::RightButton) << QPoint(12, 10) << true;
        QTest::newRow("left, carried off") << int(Qt::LeftButton) << QPoint(90, 10) << false;
        QTest::newRow("right, carried off") << int(Qt::RightButton) << QPoint(12, 60) << false;
        QTest::newRow("left, carried off above") << int(Qt::LeftButton) << QPoint(12, -5) << false;
    }

    void aReleaseClicksAndAsksForTheNotice()
    {
        QFETCH(int, button);
        QFETCH(QPoint, releasedAt);
        QFETCH(bool, clicks);
        Avatar avatar;
        avatar.resize(40, 30);
        avatar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&avatar));
        QSignalSpy clicked(&avatar, qOverload<const QString &>(&ZDrovHeaderAvatar::clicked));
        QSignalSpy notice(&avatar, &ZDrovHeaderAvatar::showGuestNotice);
        QTest::mousePress(&avatar, Qt::MouseButton(button), {}, QPoint(10, 10));
        QTest::mouseRelease(&avatar, Qt::MouseButton(button), {}, releasedAt);
        QVERIFY(!(avatar.option().state & QStyle::State_Sunken));
        QCOMPARE(clicked.size(), clicks ? 1 : 0);
        QCOMPARE(notice.size(), clicks ? 1 : 0);
        if (!clicks)
            return;
        QCOMPARE(clicked.first().value(0).toString(), QString("main_menu"));
        QCOMPARE(notice.first(), (QList<QVariant>{true, false, true}));
    }

    // The picture shows the pointer's hover again as the pointer moves over it after a leave without a new entry, as
    // a window that took the pointer and gave it back leaves it.
    void theHoverComesBackWithThePointersMove()
    {
        test::avatarAccount().user = "7";
        test::announceLogin();
        Avatar avatar;
        avatar.resize(40, 30);
        avatar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&avatar));
        QVERIFY(avatar.isLogin());
        const QPoint onPicture = avatar.option().rect.center();
        const auto moveTo = [&](const QPoint &point) {
            QMouseEvent move(QEvent::MouseMove, point, avatar.mapToGlobal(point), Qt::NoButton, {}, {});
            QCoreApplication::sendEvent(&avatar, &move);
        };
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(&avatar, &enter);
        moveTo(onPicture);
        QVERIFY(avatar.option().avatarHovered);
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(&avatar, &leave);
        QVERIFY(!avatar.option().avatarHovered);
        moveTo(onPicture + QPoint(1, 0));
        QVERIFY(avatar.option().avatarHovered);
    }

    // Signed in, the panel opens after the hover delay, and only while the pointer is still over the avatar.
    void theAccountPanelWaitsForTheHoverDelay()
    {
        test::avatarAccount().user = "7";
        Avatar avatar;
        avatar.setGeometry(100, 100, 40, 30);
        avatar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&avatar));
        test::announceLogin();
        QSignalSpy panel(&avatar, &ZDrovHeaderAvatar::enterHeaderavatarShowAccountPanel);

        QCursor::setPos(avatar.mapToGlobal(QPoint(20, 15)));
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(&avatar, &enter);
        QCOMPARE(panel.size(), 0);
        QTRY_COMPARE(panel.size(), 1);

        QCoreApplication::sendEvent(&avatar, &enter);
        QCursor::setPos(avatar.mapToGlobal(QPoint(200, 200)));
        QTest::qWait(400);
        QCOMPARE(panel.size(), 1);

        // The pointer's own entry opens it again; then a leave stops the delay.
        QCursor::setPos(avatar.mapToGlobal(QPoint(20, 15)));
        QTRY_COMPARE(panel.size(), 2);
        QCoreApplication::sendEvent(&avatar, &enter);
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(&avatar, &leave);
        QTest::qWait(400);
        QCOMPARE(panel.size(), 2);
    }

    void theCompanyMarkNeedsACompanyId_data()
    {
        QTest::addColumn<QString>("typeText");
        QTest::addColumn<QString>("company");
        QTest::addColumn<bool>("marked");
        QTest::newRow("personal with an id") << "personal"
                                             << "42" << false;
        QTest::newRow("no type text") << ""
                                      << "42" << true;
        QTest::newRow("company") << "company"
                                 << "42" << true;
        QTest::newRow("id 0") << "company"
                              << "0" << false;
        QTest::newRow("id 00") << "company"
                               << "00" << true;
        QTest::newRow("no id") << "company"
                               << "" << false;
    }

    void theCompanyMarkNeedsACompanyId()
    {
        QFETCH(QString, typeText);
        QFETCH(QString, company);
        QFETCH(bool, marked);
        test::avatarAccount().user = "7";
        test::avatarAccount().typeText = typeText;
        test::avatarAccount().company = company;
        Avatar avatar;
        test::announceLogin();
        const ZDrovStyleOptionDrovHeaderAvatar option = avatar.option();
        QCOMPARE(!option.companyBadge.isNull(), marked);
        QCOMPARE(option.companyBadgeVisible, company != "0" && !company.isEmpty());
    }

    // The picture is the account's way in: a header that runs short takes the text and leaves the picture.
    void onlyTheTextCollapses()
    {
        if (!ZDrovUtils::tabBarCommercialCollapsable())
            QSKIP("collapsing is off in this configuration");
        QWidget row;
        Avatar avatar(&row);
        row.show();
        QTRY_VERIFY(!avatar.option().text.isEmpty());
        const int textWidth = avatar.subControlSizeHint(ZDrovHeaderAvatar::TextControl).width();
        QVERIFY(textWidth > 0);
        QCOMPARE(avatar.collapsableWidth(), textWidth);
        avatar.collapse();
        QVERIFY(!avatar.isTextVisible() && avatar.isVisible());
        QCOMPARE(avatar.collapsedSubControls(), QList<int>{ZDrovHeaderAvatar::TextControl});
        QCOMPARE(avatar.collapsableWidth(), 0);
        avatar.collapse();
        QVERIFY(avatar.isVisible() && !avatar.isTextVisible());
        QCOMPARE(avatar.collapsedSubControls(), QList<int>{ZDrovHeaderAvatar::TextControl});
        avatar.expand();
        QVERIFY(avatar.isTextVisible());

        // Signed in, there is no text: nothing collapses.
        test::avatarAccount().user = "7";
        test::announceLogin();
        Avatar pictureOnly(&row);
        test::announceLogin();
        pictureOnly.show();
        QCOMPARE(pictureOnly.collapsableWidth(), 0);
        pictureOnly.collapse();
        QVERIFY(pictureOnly.isVisible());
        QVERIFY(pictureOnly.collapsedSubControls().isEmpty());
    }

    void thePageChangeRunsOnlyBetweenTheStartPageAndOthers()
    {
        Page start(ZDrovPluginWidget::pageStartPage);
        Page writer(ZDrovPluginWidget::WidgetType(3));
        const QString morph = ZDrovHeaderAvatar::pageChangeAnimProperty();

        Avatar first;
        first.on_centralArea_pageChanged(&start);
        QVERIFY(!first.isMorphRunning(morph));
        QVERIFY(first.option().unloginPlainStyle);

        Avatar avatar;
        avatar.on_centralArea_pageChanged(&writer);
        QVERIFY(!avatar.option().unloginPlainStyle);
        QTRY_COMPARE(avatar.morphValue(morph), 1.0);
        avatar.on_centralArea_pageChanged(&start);
        QVERIFY(avatar.option().unloginPlainStyle);
        QTRY_COMPARE(avatar.morphValue(morph), 0.0);
    }

    void theEntranceConfigurationIsReadFromItsStoredCopy_data()
    {
        QTest::addColumn<QJsonObject>("entry");
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("url");
        QTest::newRow("nothing") << QJsonObject() << 0 << "";
        QTest::newRow("style 1") << QJsonObject{{"styleType", 1}} << 0 << "";
        QTest::newRow("style 2") << QJsonObject{{"styleType", 2}} << 1 << "";
        QTest::newRow("style 3") << QJsonObject{{"styleType", 3}} << 0 << "";
        QTest::newRow("params not JSON") << QJsonObject{{"params", "{url"}} << 0 << "";
        QTest::newRow("params without url") << QJsonObject{{"params", "{\"x\": 1}"}} << 0 << "";
        QTest::newRow("url") << QJsonObject{{"params", "{\"url\": \"https://a.example/login\"}"}} << 0
                             << "https://a.example/login";
    }

    void theEntranceConfigurationIsReadFromItsStoredCopy()
    {
        QFETCH(QJsonObject, entry);
        QFETCH(int, style);
        QFETCH(QString, url);
        storeEntrance(entry);
        QCOMPARE(ZDrovHeaderAvatarConfig::entranceStyle(), style);
        QCOMPARE(ZDrovHeaderAvatarConfig::loginUrl(), url);
    }

    void aButtonTextLongerThanItsLimitIsIgnored()
    {
        const bool international = zrt::i18n::internationalUi();
        const int limit = international ? 30 : 10;
        const auto entryWith = [&](const QString &text) {
            return international ? QJsonObject{{"i18nLoginButtonText", text}, {"uiLanguag", zrt::i18n::uiLanguage()}}
                                 : QJsonObject{{"loginButtonText", text}};
        };
        storeEntrance(entryWith(QString(limit, 'a')));
        QCOMPARE(ZDrovHeaderAvatarConfig::loginButtonText(limit), QString(limit, 'a'));
        storeEntrance(entryWith(QString(limit + 1, 'a')));
        QCOMPARE(ZDrovHeaderAvatarConfig::loginButtonText(limit), QString());
        if (international) {
            // A translation made for another language waits for the next configuration.
            storeEntrance({{"i18nLoginButtonText", "Go"}, {"uiLanguag", "xx_XX"}});
            QCOMPARE(ZDrovHeaderAvatarConfig::loginButtonText(limit), QString());
        }
        zrt::zcc::flushRemove(ModuleIdKey);
        QCOMPARE(ZDrovHeaderAvatarConfig::usedModuleId(), QString("0"));
        storeEntrance({});
    }
};

DROV_APP_TEST_MAIN(TestAvatarFace, test::ShellApplication)

#include "tst_avatarface.moc"
