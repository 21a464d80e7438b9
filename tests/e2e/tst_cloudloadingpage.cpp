#include "servedcloud.h"
#include "support/desktop.h"
#include "support/shell/look.h"
#include "support/testmain.h"

#include <csignal>

// The page of a cloud document's tab while its download waits for a stopped service, in either skin and at Qt's
// scales: the ring and, once the wait has failed, its error stand clear of the file's name.

namespace {

const QString Name = QStringLiteral("report.docx");
// How long the shell waits for the service's answer to a download's start.
constexpr int AnswerLimitMs = 30000;

QString describe(const QRect &rect)
{
    return QString("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

/// Whether the ring stands whole above the name.
bool ringClearsTheName(const test::SuiteRun &run, QString *why)
{
    const test::Seen ring = run.find("ZDrovRingsProgressBar");
    const test::Seen name = run.find("ZLiteLabel", Name);
    *why = QString("the ring at %1, the name at %2").arg(describe(ring.rect), describe(name.rect));
    return ring && name && ring.rect.bottom() < name.rect.top() && !ring.rect.intersects(name.rect);
}

} // namespace

class TestCloudLoadingPage : public QObject
{
    Q_OBJECT

private slots:
    void theRingStandsClearOfTheName_data() { test::addLooks(); }

    // Must show: on a laptop's screen, where the window is lower than the page would have it, the ring and its error
    // stand above the name of the file.
    void theRingStandsClearOfTheName()
    {
        test::SuiteRun run;
        const test::Look look = test::applyLook(run);
        const test::OwnProcess service = test::serveAndStartSignedInWith(run, look.arguments());
        QVERIFY(service);
        test::writeFile(run.path(Name), "cloud words");
        const QString id = test::cloudServiceOutput({"put", run.path(Name)});
        QVERIFY(!id.isEmpty());
        const QString link = test::cloudServiceOutput({"link", id});
        QVERIFY(!link.isEmpty());

        QVERIFY(test::signalProcess(*service, SIGSTOP));
        QCOMPARE(run.awaitExit(run.launch({link})), 0);
        QVERIFY2(run.await("ZDrovRingsProgressBar"), qPrintable(run.describeScreen()));
        QString why;
        QVERIFY2(ringClearsTheName(run, &why), qPrintable(why));
        // The tab names the document once it has slid in.
        QVERIFY2(QTest::qWaitFor([&] {
                     const test::Seen tab = run.find("ZDrovTab", Name);
                     return tab && test::hasSettled(tab);
                 }),
                 qPrintable(run.describeScreen()));
        run.savePicture(look.pictureName("cloud-download-waiting"));

        QVERIFY(
            QTest::qWaitFor([&] { return bool(run.find("QPushButton", "Retry")); }, AnswerLimitMs + test::Patience));
        QVERIFY2(ringClearsTheName(run, &why), qPrintable(why));
        QVERIFY2(run.find("QLabel",
                          QString("The cloud service did not answer within %1 seconds.").arg(AnswerLimitMs / 1000)),
                 qPrintable(run.describeScreen()));
        run.savePicture(look.pictureName("cloud-download-failed"));
        QVERIFY(test::signalProcess(*service, SIGCONT));
    }
};

DROV_GUI_TEST_MAIN_ON_SCREEN(TestCloudLoadingPage, 1600, 1000)
#include "tst_cloudloadingpage.moc"
