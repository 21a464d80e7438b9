#include "cloudfiles.h"
#include "os/x11/windows.h"
#include "support/desktop.h"
#include "support/shell/look.h"
#include "support/shell/suiterun.h"
#include "support/switches.h"
#include "support/testmain.h"

#include <csignal>

// The tab of a cloud document that never came, as one whose file the cloud does not have: its card says what
// happened, its menu offers nothing to save, and its own window goes by the document's name.

namespace {

const QString Name = QStringLiteral("gone.docx");
const QString Failure = QStringLiteral("The file does not exist");

// The pixels of the ring's part of the screen in the failure's red, which is far redder than the ring's blue and any
// background of either skin.
int redPixels(const test::Seen &ring)
{
    const QImage image = test::grabScreen(ring.rect).convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor colour = image.pixelColor(x, y);
            count += colour.red() > colour.green() + 80 && colour.red() > colour.blue() + 80;
        }
    }
    return count;
}

} // namespace

class TestFailedCloudTab : public QObject
{
    Q_OBJECT

private slots:
    void theTabSaysWhatHappenedAndHasNothingToSave_data() { test::addLooks(); }

    void theTabSaysWhatHappenedAndHasNothingToSave()
    {
        test::SuiteRun run;
        const test::Look look = test::applyLook(run);
        test::setSwitches({{"CloudDocs", true}, {"CloudDocOnline", true}, {"StandaloneWindowInfo", true}});
        const test::OwnProcess service = test::serveAndStartSignedInWith(run, look.arguments());
        QVERIFY(service);
        const QString link = QString("zalardo://fileid=999&displayname=%1").arg(QString(Name.toUtf8().toBase64()));
        QCOMPARE(run.awaitExit(run.launch({link})), 0);
        QVERIFY2(QTest::qWaitFor([&] { return bool(run.find("QLabel", Failure)); }, test::Patience),
                 qPrintable(run.describeScreen()));

        const test::Seen tab = run.await("ZDrovTab", Name);
        QVERIFY(tab);
        const QStringList card =
            test::awaitCard(run, tab, [](const QStringList &card) { return card.filter(Failure).size() == 1; });
        if (QTest::currentTestFailed())
            return;
        run.savePicture(look.pictureName("failed-cloud-tab-card"));
        QVERIFY2(!card.contains("-") && !card.contains("Not saved"), qPrintable(card.join(" | ")));
        test::movePointer(QPoint(tab.rect.right() + 300, tab.rect.bottom() + 300));

        test::click(tab.rect.center(), Qt::RightButton);
        QVERIFY(run.await("MenuItem", "Open in Separate Window"));
        QVERIFY(!run.find("MenuItem", "Save") && !run.find("MenuItem", "Save As..."));
        run.savePicture(look.pictureName("failed-cloud-tab-menu"));
        QVERIFY(run.click("MenuItem", "Open in Separate Window"));
        const test::Seen header = run.await("ZDrovStandaloneWindowHeaderbar");
        QVERIFY(header);
        E2E_COMPARE(os::windowTitle(header.window()), Name);
        test::savePicture(test::grabScreen(os::windowGeometry(header.window())),
                          look.pictureName("failed-cloud-tab-window"));
    }

    // The menu of the tab offers nothing that needs the document, and while a Retry is under way the card says so
    // rather than the failure before it; once the Retry has failed too, the card says why again.
    void aRetryUnderWayIsWhatTheCardSays_data()
    {
        test::addLookColumns();
        for (const char *skin : {test::Look::LightSkin, test::Look::DarkSkin}) {
            const test::Look look{skin, 1};
            QTest::newRow(qPrintable(look.name())) << look;
        }
    }

    void aRetryUnderWayIsWhatTheCardSays()
    {
        test::SuiteRun run;
        const test::Look look = test::applyLook(run);
        test::setSwitches({{"CloudDocs", true}, {"CloudDocOnline", true}});
        const test::OwnProcess service = test::serveAndStartSignedInWith(run, look.arguments());
        QVERIFY(service);
        const QString link = QString("zalardo://fileid=999&displayname=%1").arg(QString(Name.toUtf8().toBase64()));
        QCOMPARE(run.awaitExit(run.launch({link})), 0);
        QVERIFY2(run.await("QLabel", Failure) && run.await("QPushButton", "Retry"), qPrintable(run.describeScreen()));
        const test::Seen tab = run.await("ZDrovTab", Name);
        QVERIFY(tab);
        const test::Seen ring = run.await("ZDrovRingsProgressBar");
        QVERIFY(ring);
        // The failure's ring is red once its animation has played.
        QVERIFY(QTest::qWaitFor([&] { return redPixels(ring) > 50; }, test::Patience));

        test::click(tab.rect.center(), Qt::RightButton);
        QVERIFY(run.await("MenuItem", "Open in Separate Window"));
        for (const char *entry : {"Save", "Copy Link", "Properties"})
            QVERIFY2(!run.find("MenuItem", entry), entry);
        test::pressKeys("Escape");
        E2E_VERIFY(!run.find("MenuItem", "Open in Separate Window"));

        // The stopped service holds the Retry's download until it goes on.
        QVERIFY(test::signalService(run, SIGSTOP));
        QVERIFY(run.click("QPushButton", "Retry") && run.await("QPushButton", "Cancel"));
        const QStringList retrying =
            test::awaitCard(run, tab, [](const QStringList &card) { return card.contains("Loading"); });
        run.savePicture(look.pictureName("retried-cloud-tab-card"));
        QVERIFY2(!retrying.contains(Failure), qPrintable(retrying.join(" | ")));
        test::movePointer(QPoint(tab.rect.right() + 300, tab.rect.bottom() + 300));
        E2E_VERIFY(!run.find("ZDrovTabFilePane"));
        // While the Retry waits, the ring looks as a download that starts, with nothing of the failure's red.
        E2E_VERIFY(run.find("ZDrovRingsProgressBar").rect == ring.rect);
        E2E_COMPARE(redPixels(ring), 0);
        run.savePicture(look.pictureName("retried-cloud-tab"));

        QVERIFY(test::signalService(run, SIGCONT));
        QVERIFY2(run.await("QPushButton", "Retry"), qPrintable(run.describeScreen()));
        test::awaitCard(run, tab, [](const QStringList &card) { return card.contains(Failure); });
    }
};

DROV_GUI_TEST_MAIN(TestFailedCloudTab)
#include "tst_failedcloudtab.moc"
