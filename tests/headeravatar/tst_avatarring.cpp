#include "avatarlogin.h"
#include "dozovov/theme/zlitestyle.h"
#include "headeravatar/avatar/zdrovheaderavatar.h"
#include "mainwindow/header/zdrovheaderbarbase.h"
#include "style/metrics/zdrovstyle.h"
#include "style/metrics/zdrovstyleoptions.h"
#include "support/shell/shellapplication.h"
#include "support/shell/tabbedwindow.h"
#include "support/switches.h"
#include "support/testmain.h"

#include <QImage>
#include <QProcess>

// The header avatar's keyboard focus ring, at the display's scales and the device's pixel ratios: it follows the
// rounded shape of the avatar's background, lies in the avatar's own room and leaves the text its margin.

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

} // namespace

class TestAvatarRing : public QObject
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
        const QString picture = QDir::temp().filePath("avatarring.png");
        QVERIFY(red.save(picture));
        test::avatarAccount() = test::FakeAccount();
        if (signedIn) {
            test::avatarAccount().user = "7";
            test::avatarAccount().picture = picture;
        }
        test::announceLogin();

        const test::TabbedWindow window;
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
    }

private:
    void runAtOwnScale(double scale, int ratio)
    {
        QProcess own;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_DPI_TARGET", QString::number(BaseDpi * scale));
        environment.insert("QT_SCALE_FACTOR", QString::number(ratio));
        own.setProcessEnvironment(environment);
        own.setProcessChannelMode(QProcess::MergedChannels);
        own.start(QCoreApplication::applicationFilePath(),
                  {QString("%1:%2").arg(QTest::currentTestFunction(), QTest::currentDataTag())});
        QVERIFY(own.waitForFinished(test::Patience));
        QVERIFY2(own.exitStatus() == QProcess::NormalExit && own.exitCode() == 0, own.readAll().constData());
    }
};

DROV_APP_TEST_MAIN(TestAvatarRing, test::ShellApplication)
#include "tst_avatarring.moc"
