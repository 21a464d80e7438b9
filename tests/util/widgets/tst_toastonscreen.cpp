#include "dozovov/app/zcoreapplication.h"
#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zlitestyle.h"
#include "support/desktop.h"
#include "support/testmain.h"
#include "util/widgets/zdrovtoast.h"

#include <QPointer>
#include <QProcess>
#include <QStandardPaths>

namespace {

// The notice that a start shows for a settings file that cannot be read: long, wrapped, with a close button.
const char *const NoticeText =
    "Your settings file /home/user/.config/ardooffice/registry.json cannot be read (a pipe is in its place). It is "
    "left as it is, and what it holds is not used until it can be read.";

// A pixel that is about black: what a window shows where the desktop cannot blend what it leaves translucent.
bool isBlack(QRgb pixel)
{
    return qRed(pixel) + qGreen(pixel) + qBlue(pixel) < 40;
}

// The share of the picture's outermost ring of pixels that is black.
double blackBorderShare(const QImage &picture)
{
    int black = 0;
    int all = 0;
    for (int x = 0; x < picture.width(); ++x) {
        for (const int y : {0, picture.height() - 1}) {
            black += isBlack(picture.pixel(x, y));
            ++all;
        }
    }
    for (int y = 1; y < picture.height() - 1; ++y) {
        for (const int x : {0, picture.width() - 1}) {
            black += isBlack(picture.pixel(x, y));
            ++all;
        }
    }
    return all ? double(black) / all : 1;
}

} // namespace

// What the X server shows of a toast over a window, read from the screen as the user sees it, with and without a
// compositor: its plate, its text in the text's colour, and no black where its shadow would be.
class ToastOnScreenTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        (new ZLiteStyle)->setStyleToApp();
        QApplication::setFont(ZDrawHelper::getFontFromTheme("ZDrovApplication", ZDrawHelper::Prop_Text));
    }

    void readsWhole_data()
    {
        // Whether a compositor runs when the toast comes up, and when it has shown.
        QTest::addColumn<bool>("composited");
        QTest::addColumn<bool>("compositedLater");
        QTest::newRow("no compositor") << false << false;
        QTest::newRow("compositor") << true << true;
        QTest::newRow("compositor stops while it shows") << true << false;
        QTest::newRow("compositor starts while it shows") << false << true;
    }

    void readsWhole()
    {
        QFETCH(bool, composited);
        QFETCH(bool, compositedLater);
        if (test::VirtualScreen::composited() && !(composited && compositedLater))
            QSKIP("The screen has a compositor of its own");
        if ((composited || compositedLater) && QStandardPaths::findExecutable("xcompmgr").isEmpty())
            QSKIP("xcompmgr is not installed");
        if (composited)
            QVERIFY(setCompositor(true));

        QWidget page(nullptr, Qt::FramelessWindowHint);
        page.setGeometry(QRect(QPoint(), ZLiteStyle::dpiScaledSize(1200, 700)));
        page.setAutoFillBackground(true);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));

        // As a start shows it: without focus, with its close button, long enough to be read, fading in.
        QPointer<ZDrovToast> toast = new ZDrovToast(&page, NoticeText, ZDrovToast::Error, Qt::Tool);
        toast->setWindowFlag(Qt::WindowDoesNotAcceptFocus);
        toast->setDefaultCloseBtnVisible(true);
        toast->setShowStayDuration(600'000);
        toast->show(nullptr, Qt::AlignCenter);
        toast->adjustAndMove();
        QVERIFY(QTest::qWaitForWindowExposed(toast));
        QTRY_COMPARE(toast->windowOpacity(), 1.0);

        QVERIFY(setCompositor(compositedLater));

        const QColor textColour = ZDrawHelper::getColorFromTheme("ZLiteToastWidget", ZDrawHelper::Prop_Text);
        const QRect area = toast->frameGeometry();
        // The screen as the X server holds it, not what the toast paints for itself.
        const auto picture = [&] { return test::grabScreen(area); };
        const auto reads = [&] {
            const QImage shown = picture();
            return test::pixelsNear(shown, textColour) > 200 && blackBorderShare(shown) < 0.05;
        };
        std::ignore = QTest::qWaitFor(reads, 5'000);
        const QImage shown = picture();
        test::savePicture(shown, QString("toast-on-screen-") + QString(QTest::currentDataTag()).replace(' ', '-'));
        QVERIFY2(test::pixelsNear(shown, textColour) > 200, "the toast's text does not show");
        QVERIFY2(blackBorderShare(shown) < 0.05, "the toast has a black edge");
        delete toast;
    }

    void cleanup() { QVERIFY(setCompositor(false)); }

private:
    // Whether the desktop has come to the state asked for.
    bool setCompositor(bool running)
    {
        // The screen's own compositor stays for the whole run; only the rows that it serves run.
        if (test::VirtualScreen::composited())
            return true;
        if (running && m_compositor.state() == QProcess::NotRunning) {
            m_compositor.start("xcompmgr", QStringList());
            if (!m_compositor.waitForStarted())
                return false;
        } else if (!running && m_compositor.state() != QProcess::NotRunning) {
            m_compositor.terminate();
            m_compositor.waitForFinished();
        }
        return QTest::qWaitFor([running] { return ZLiteStyle::supportsTranslucentWindows() == running; }, 20'000);
    }

    QProcess m_compositor;
};

DROV_APP_TEST_MAIN(ToastOnScreenTest, ZCoreApplication)

#include "tst_toastonscreen.moc"
