#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zlitestyle.h"
#include "dozovov/theme/ztheme.h"
#include "dozovov/theme/zthemeloader.h"
#include "headeravatar/avatar/zdrovheaderavatar.h"
#include "mainwindow/header/zdrovheaderbarbase.h"
#include "style/metrics/zdrovstyle.h"
#include "style/metrics/zdrovstyleoptions.h"
#include "support/atscale.h"
#include "support/desktop.h"
#include "support/shell/fakeaccount.h"
#include "support/shell/shellapplication.h"
#include "support/shell/tabbedwindow.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "tabbar/common/zdrovtabbarmetrics.h"
#include "util/widgets/zdrovtabfilelistbutton.h"

#include <QImage>
#include <QPainter>

// The keyboard focus rings of the header's controls, at the display's scales and the device's pixel ratios: each
// follows the shape of the background that its control draws. The avatar's lies in the avatar's own room and leaves
// the text its margin, and a signed-in user's name shows whole.

namespace {

constexpr int BaseDpi = 96;
// The margin that the style keeps round the picture and the text.
constexpr int TextMargin = 2;
// A colour step below this is the antialiasing of a neighbour, not ink.
constexpr int InkThreshold = 40;

class Avatar : public ZDrovHeaderAvatar
{
public:
    ZDrovStyleOptionDrovHeaderAvatar option() const
    {
        ZDrovStyleOptionDrovHeaderAvatar filled;
        initStyleOption(&filled);
        return filled;
    }
};

test::FakeAccount &account()
{
    static test::FakeAccount *const made = [] {
        auto *fake = new test::FakeAccount;
        drovApp->getAccountSDK()->attach(std::make_unique<test::FakeAccountSdk>(fake));
        return fake;
    }();
    return *made;
}

void announceLogin()
{
    static_cast<zacctoutsdk::IAccountSdkNotifier *>(drovApp->getAccountSDK())->notifyLoginInfoChanged();
}

bool differs(QRgb one, QRgb other)
{
    return qAbs(qRed(one) - qRed(other)) + qAbs(qGreen(one) - qGreen(other)) + qAbs(qBlue(one) - qBlue(other))
           > InkThreshold;
}

/// The avatar as its window shows it, over the header, in device pixels.
QImage shown(QWidget *avatar)
{
    QWidget *window = avatar->window();
    return window->grab(QRect(avatar->mapTo(window, QPoint()), avatar->size()))
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

/// The tab list's button as the tab bar makes it: its icon fills it, and its text is the number of tabs.
class TabListButton : public ZDrovTabFileListButton
{
public:
    TabListButton()
    {
        setContentsMargins({});
        setIconSize(ZLiteStyle::dpiScaledSize(24, 24));
        setIcon(ZDrovTabBarMetrics().icon(ZDrovTabBarMetrics::Icon::TabFileList, this));
        setText("1");
    }

    /// The button as the style draws it, over nothing, with the keyboard's focus or without it.
    QImage drawn(bool focused, int ratio) const
    {
        ZStyleOptionLiteButton option;
        initStyleOption(&option);
        option.rect = rect();
        option.state.setFlag(QStyle::State_HasFocus, focused);
        option.state.setFlag(QStyle::State_KeyboardFocusChange, focused);
        QImage image(size() * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        style()->drawControl(StyleElement, &option, &painter, this);
        return image;
    }
};

} // namespace

class TestHeaderRings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        test::setSwitches({{"AccountSDK", true}, {"Account", true}, {"AccessibilityKeyboard", true}});
    }

    void theRingIsRoundAndLeavesTheTextItsMargin_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("ratio");
        QTest::addColumn<bool>("signedIn");
        for (const double scale : {1.0, 1.5, 2.0}) {
            for (const bool signedIn : {false, true})
                QTest::addRow("scale %g, %s", scale, signedIn ? "signed in" : "guest") << scale << 1 << signedIn;
        }
        QTest::newRow("device ratio 2, guest") << 1.0 << 2 << false;
        QTest::newRow("device ratio 2, signed in") << 1.0 << 2 << true;
    }

    void theRingIsRoundAndLeavesTheTextItsMargin()
    {
        QFETCH(double, scale);
        QFETCH(int, ratio);
        QFETCH(bool, signedIn);
        // The scale is read once for a process: another scale is this test again in a process of its own.
        if (ZLiteStyle::dpi() != scale || qRound(qApp->devicePixelRatio()) != ratio)
            return runAtOwnScale(scale, ratio);

        QImage red(16, 16, QImage::Format_RGB32);
        red.fill(Qt::red);
        const QString picture = QDir::temp().filePath("headerrings.png");
        QVERIFY(red.save(picture));
        account() = test::FakeAccount();
        if (signedIn) {
            account().user = "7";
            account().picture = picture;
        }
        announceLogin();

        const test::TabbedWindow window;
        // The avatar stands in the header of every page but the start page.
        window.addTab("Notes");
        // Wide enough that the name has its room at every scale.
        window->resize(1800, 600);
        auto *avatar = static_cast<Avatar *>(window->headerBar()->headerAvatar());
        QVERIFY(avatar);
        if (signedIn)
            avatar->setLoginUserName("Alice Example");
        QTRY_COMPARE(avatar->isLogin(), signedIn);
        QTRY_VERIFY(!avatar->option().text.isEmpty());
        QTRY_COMPARE(avatar->width(), avatar->sizeHint().width());

        avatar->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(avatar->hasFocus());
        window->enableFocusNavigation(false);
        const QImage bare = shown(avatar);
        window->enableFocusNavigation(true);
        QVERIFY(window->isFocusNavigateEnable());
        const QImage ringed = shown(avatar);
        QCOMPARE(ringed.size(), bare.size());

        const int width = ringed.width();
        const int height = ringed.height();
        const auto ring = [&](int x, int y) { return differs(ringed.pixel(x, y), bare.pixel(x, y)); };
        // Drawn round the whole room: along the top and at either end.
        QVERIFY(ring(width / 2, 0) && ring(width / 2, height - 1));
        QVERIFY(ring(0, height / 2) && ring(width - 1, height / 2));
        // With the background's round corners, not square ones.
        for (const QPoint corner :
             {QPoint(0, 0), QPoint(width - 1, 0), QPoint(0, height - 1), QPoint(width - 1, height - 1)})
            QVERIFY2(!ring(corner.x(), corner.y()),
                     qPrintable(QString("ring at %1,%2").arg(corner.x()).arg(corner.y())));

        // The text's ink, found in the bare picture against the header beside it.
        const ZDrovStyleOptionDrovHeaderAvatar option = avatar->option();
        const QRect text = avatar->style()->subElementRect(ZDrovStyle::SE_DrovHeaderAvatarText, &option, avatar);
        const qreal pixelRatio = ringed.devicePixelRatio();
        const QRect textPixels =
            QRectF(QPointF(text.topLeft()) * pixelRatio, QSizeF(text.size()) * pixelRatio).toRect();
        const QRgb header = bare.pixel(textPixels.center().x(), 0);
        // No ring within the text's margin of any of its ink.
        const int margin = int(ZLiteStyle::scaled(TextMargin) * pixelRatio);
        int ink = 0;
        for (int y = textPixels.top(); y <= textPixels.bottom() && y < height; ++y) {
            for (int x = textPixels.left(); x <= textPixels.right() && x < width; ++x) {
                if (!differs(bare.pixel(x, y), header))
                    continue;
                ++ink;
                const QRect near = QRect(x - margin, y - margin, 2 * margin + 1, 2 * margin + 1) & ringed.rect();
                for (int ringY = near.top(); ringY <= near.bottom(); ++ringY) {
                    for (int ringX = near.left(); ringX <= near.right(); ++ringX)
                        QVERIFY2(
                            QLineF(x, y, ringX, ringY).length() > margin || !ring(ringX, ringY),
                            qPrintable(
                                QString("ring at %1,%2 by the text at %3,%4").arg(ringX).arg(ringY).arg(x).arg(y)));
                }
            }
        }
        QVERIFY(ink > 0);

        // The name ends in its last letter, whose ink stands as tall as a small letter, not in the dots that cut it
        // short.
        if (signedIn) {
            int lastColumn = -1;
            for (int x = textPixels.right(); x >= textPixels.left() && lastColumn < 0; --x) {
                for (int y = textPixels.top(); y <= textPixels.bottom() && y < height; ++y) {
                    if (x < width && differs(bare.pixel(x, y), header))
                        lastColumn = x;
                }
            }
            QVERIFY(lastColumn >= 0);
            int top = height;
            int bottom = -1;
            for (int x = lastColumn - 1; x <= lastColumn; ++x) {
                for (int y = 0; y < height; ++y) {
                    if (differs(bare.pixel(x, y), header)) {
                        top = qMin(top, y);
                        bottom = qMax(bottom, y);
                    }
                }
            }
            const QFontMetrics metrics(ZDrawHelper::getFontFromTheme("ZDrovHeaderAvatar", ZDrawHelper::Prop_Text));
            QVERIFY2(bottom - top + 1 >= metrics.xHeight() * pixelRatio * 3 / 4,
                     qPrintable(QString("the name ends in ink %1 pixels tall").arg(bottom - top + 1)));
        }
    }

    void captionRingsFollowTheirBackgrounds_data()
    {
        QTest::addColumn<int>("element");
        QTest::addColumn<bool>("maximized");
        QTest::addColumn<int>("ratio");
        // Whether the ring is square at each corner, clockwise from the top left, as the background is.
        QTest::addColumn<QVector<bool>>("squareCorners");
        for (const int ratio : {1, 2}) {
            const auto row = [ratio](const char *name) { return &QTest::addRow("%s, ratio %d", name, ratio); };
            *row("minimize") << int(ZDrovStyle::CE_DrovMinimizeButton) << false << ratio
                             << QVector<bool>{true, true, false, false};
            *row("close") << int(ZDrovStyle::CE_DrovCloseButton) << false << ratio
                          << QVector<bool>{true, false, true, true};
            *row("close, maximized") << int(ZDrovStyle::CE_DrovCloseButton) << true << ratio
                                     << QVector<bool>{true, true, true, true};
        }
    }

    // A caption button that has the keys rings the background that a hover gives it, round where that is round.
    void captionRingsFollowTheirBackgrounds()
    {
        QFETCH(int, element);
        QFETCH(bool, maximized);
        QFETCH(int, ratio);
        QFETCH(QVector<bool>, squareCorners);
        QTemporaryDir root;
        QDir().mkpath(root.filePath("captions"));
        for (const auto &[name, content] :
             {std::pair("theme.ini", QByteArray()),
              {"all.theme", "[QWidget]\nbackground-hover = #ff0000\nbottom-radius = 8\nradius = 8\n"
                            "border-focus = #0000ff\n"}}) {
            QFile file(root.filePath("captions/") + name);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        const std::optional<ZTheme> theme = ZTheme::load("captions", {root.path()});
        QVERIFY(theme);
        ZThemeLoader::instance()->setTheme(*theme);
        const auto restore = qScopeGuard([] { ZThemeLoader::instance()->setTheme(ZThemeLoader::DefaultLightTheme); });

        const ZDrovStyle style;
        const QWidget button;
        ZDrovStyleOptionWindowTitleButton option;
        option.rect = {0, 0, 40, 30};
        option.state = QStyle::State_Enabled | QStyle::State_Active | QStyle::State_MouseOver | QStyle::State_HasFocus;
        option.windowMaximized = maximized;
        QImage image(option.rect.size() * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        style.drawControl(QStyle::ControlElement(element), &option, &painter, &button);
        painter.end();

        const int right = image.width() - 1;
        const int bottom = image.height() - 1;
        const auto ringAt = [&](int x, int y) { return image.pixelColor(x, y).blue() > 128; };
        // Along each side.
        QVERIFY(ringAt(right / 2, 0) && ringAt(right / 2, bottom) && ringAt(0, bottom / 2)
                && ringAt(right, bottom / 2));
        const QPoint corners[] = {{0, 0}, {right, 0}, {right, bottom}, {0, bottom}};
        for (int corner = 0; corner < 4; ++corner) {
            QVERIFY2(ringAt(corners[corner].x(), corners[corner].y()) == squareCorners[corner],
                     qPrintable(QString("corner %1").arg(corner)));
            // Beyond a round corner there is neither ring nor hover.
            if (!squareCorners[corner])
                QCOMPARE(image.pixelColor(corners[corner]).alpha(), 0);
        }
    }

    void theTabListsRingLeavesItsIconClear_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("ratio");
        QTest::newRow("scale 1") << 1.0 << 1;
        QTest::newRow("scale 1.5") << 1.5 << 1;
        QTest::newRow("scale 2") << 2.0 << 1;
        QTest::newRow("device ratio 2") << 1.0 << 2;
    }

    // The tab list's icon fills its button, whose width the header cannot spare: while the keyboard's ring shows
    // round the button's edge, the icon and its count stand inside it, with a clear pixel between them and the ring.
    void theTabListsRingLeavesItsIconClear()
    {
        QFETCH(double, scale);
        QFETCH(int, ratio);
        if (ZLiteStyle::dpi() != scale || qRound(qApp->devicePixelRatio()) != ratio)
            return runAtOwnScale(scale, ratio);

        const TabListButton button;
        QCOMPARE(button.size(), ZLiteStyle::dpiScaledSize(24, 24));
        const QImage bare = button.drawn(false, ratio);
        const QImage ringed = button.drawn(true, ratio);
        test::savePicture(ringed, QString("tab-list-ring-x%1").arg(scale * ratio));
        const QColor focus = ZDrawHelper::getColorFromTheme("ZWorkAreaButton", "border-focus",
                                                            ZDrawHelper::paletteColor("focus"), false);
        const auto isRing = [&](QColor pixel) {
            pixel.setAlpha(255);
            return qAbs(pixel.red() - focus.red()) + qAbs(pixel.green() - focus.green())
                       + qAbs(pixel.blue() - focus.blue())
                   <= InkThreshold;
        };
        const auto isInk = [](const QImage &image, int x, int y) { return image.pixelColor(x, y).alpha() > 64; };
        const int side = ringed.width();
        // The ring's band and the clear pixel inside it, in device pixels.
        const int band = (ZLiteStyle::scaled(2) + ZLiteStyle::scaled(1)) * ratio;
        const auto inBand = [&](int x, int y) { return qMin(qMin(x, y), qMin(side - 1 - x, side - 1 - y)) < band; };

        // Without the ring the icon's outline runs into that band, where the ring would cover it.
        int bareInkInBand = 0;
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x)
                bareInkInBand += inBand(x, y) && isInk(bare, x, y);
        }
        QVERIFY(bareInkInBand > 0);

        // With it, the band holds the ring alone, and the icon is still drawn inside.
        QVERIFY(isRing(ringed.pixelColor(side / 2, 0)) && isRing(ringed.pixelColor(0, side / 2)));
        int inkInside = 0;
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                if (!isInk(ringed, x, y))
                    continue;
                if (inBand(x, y))
                    QVERIFY2(isRing(ringed.pixelColor(x, y)), qPrintable(QString("icon at %1,%2").arg(x).arg(y)));
                else
                    ++inkInside;
            }
        }
        QVERIFY(inkInside > side);
    }

private:
    void runAtOwnScale(double scale, int ratio)
    {
        VERIFY_PASSES_AT_SCALE(test::thisRow(), {"QT_DPI_TARGET", QString::number(BaseDpi * scale)},
                               {"QT_SCALE_FACTOR", QString::number(ratio)});
    }
};

DROV_APP_TEST_MAIN(TestHeaderRings, test::ShellApplication)
#include "tst_headerrings.moc"
