#include "os/x11/windows.h"
#include "servedcloud.h"
#include "support/desktop.h"
#include "support/files.h"
#include "support/shell/look.h"
#include "support/switches.h"
#include "support/testmain.h"

#include <QImage>

// The start page's account entry and the window's title above it, with the real shell, account module and cloud
// service, in both skins and at double scale.

namespace {

const QString Entry = QStringLiteral("ZStartPage_UserInfoWidget");
const QString GuestText = QStringLiteral("login now");
// A name that draws underlined and red where it is taken for markup.
const QString MarkupName = QStringLiteral("<u>Eve</u><font color=red>ADMIN</font>");
const QString Password = QStringLiteral("secret");
const QString Brand = QStringLiteral("ARDO Office");
const QColor PictureColour(30, 90, 230);

int redPixels(const QImage &image)
{
    int red = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            red += pixel.red() > 150 && pixel.green() < 90 && pixel.blue() < 90;
        }
    }
    return red;
}

/// How many pixels stand out from the background, which the picture's first pixel shows.
int inkPixels(const QImage &image)
{
    const QColor background = image.pixelColor(0, 0);
    int ink = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            ink += qAbs(image.pixelColor(x, y).lightness() - background.lightness()) > 60;
    }
    return ink;
}

QString mainWindowTitle(const test::SuiteRun &run)
{
    const test::Seen window = run.find("ZDrovMainWindow");
    return window ? os::windowTitle(window.window()) : QString();
}

} // namespace

class TestStartPageAccount : public QObject
{
    Q_OBJECT

private slots:
    void theEntryShowsTheAccountAsItIsNamed_data()
    {
        QTest::addColumn<bool>("withPicture");
        // The account has a picture in the light skin at one scale and in the dark skin at the other.
        test::addLooks([](QTestData &row, const test::Look &look) { row << (look.isDark() == (look.scale != 1)); });
    }

    // Must show: a guest's entry has its icon, and an account named with markup shows its picture and its name as
    // typed, drawn as plain text; the window's title names the suite once on the start page, a document open or not.
    void theEntryShowsTheAccountAsItIsNamed()
    {
        QFETCH(bool, withPicture);
        test::SuiteRun run({"cloudprobe"});
        const test::Look look = test::applyLook(run);
        test::setSwitches({{"Account", true}, {"AccountSDK", true}});
        QImage picture(64, 64, QImage::Format_RGB32);
        picture.fill(PictureColour);
        const QString pictureFile = run.path("eve.png");
        QVERIFY(picture.save(pictureFile, "PNG"));
        QStringList account{"account", "add", MarkupName};
        if (withPicture)
            account << "--picture" << pictureFile;
        QVERIFY(test::runCloudService(account, Password.toUtf8() + '\n'));
        test::writeFile(run.path("a.docx"), "a.docx");
        QVERIFY(run.start(look.arguments({"a.docx"})));
        QVERIFY(run.awaitEditing("a.docx"));
        E2E_COMPARE(mainWindowTitle(run), "a.docx - " + Brand);
        // The start tab bears the suite's name.
        QVERIFY(run.click("ZDrovTab", Brand));
        QVERIFY(run.await("ZStartPage"));

        const test::Seen guest = run.await("ZLiteButton", GuestText);
        QVERIFY2(guest, qPrintable(run.describeScreen()));
        QVERIFY(guest.details["hasIcon"].toBool());
        QVERIFY(run.find(Entry).rect.contains(guest.rect));
        E2E_COMPARE(mainWindowTitle(run), Brand);
        run.savePicture(look.pictureName("startpage-account-guest"));

        QCOMPARE(test::signInFromShell(run, MarkupName, Password).isEmpty(), false);
        // The entry grows to the left as the name comes; it is looked at once it has settled.
        const test::Seen name = run.await("QLabel", MarkupName);
        const test::Seen entry = run.await(Entry);
        QVERIFY2(name && entry.rect.contains(name.rect), qPrintable(run.describeScreen()));
        QVERIFY(!run.find("ZLiteButton", GuestText));
        QCOMPARE(name.details["textFormat"].toInt(), int(Qt::PlainText));
        // Drawn as markup, the name would be shorter than its characters and partly red.
        const QImage nameShot = test::grabScreen(name.rect);
        QCOMPARE(redPixels(nameShot), 0);
        QVERIFY(inkPixels(nameShot) > 0);
        QVERIFY2(name.rect.width() > QFontMetrics(QFont()).horizontalAdvance("EveADMIN") * 3 / 2,
                 qPrintable(QString::number(name.rect.width())));
        // The account's picture, or the default face of an account without one, stands before the name.
        const QImage face = test::grabScreen(
            QRect(entry.rect.left(), entry.rect.top(), name.rect.left() - entry.rect.left(), entry.rect.height()));
        const int pictured = test::pixelsNear(face, PictureColour);
        QVERIFY2(withPicture ? pictured > 20 : pictured == 0 && inkPixels(face) > 10, qPrintable(run.describeScreen()));
        QCOMPARE(mainWindowTitle(run), Brand);
        run.savePicture(look.pictureName("startpage-account-signedin"));
    }
};

DROV_APP_TEST_MAIN(TestStartPageAccount, QApplication)
#include "tst_startpageaccount.moc"
