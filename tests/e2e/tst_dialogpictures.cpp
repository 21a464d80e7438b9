#include "support/desktop.h"
#include "support/files.h"
#include "support/shell/suiterun.h"
#include "support/switches.h"
#include "support/testmain.h"

namespace {

// Texts and icons cover little of a dialog, so its mean lightness is that of its background.
bool isDark(const QRect &area)
{
    const QImage picture = test::grabScreen(area);
    qint64 sum = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            sum += QColor(picture.pixel(x, y)).lightness();
    }
    return sum < qint64(picture.width()) * picture.height() * 128;
}

} // namespace

/// The shell's own dialogs and toasts, as the user meets them in either skin.
class TestDialogPictures : public QObject
{
    Q_OBJECT

private slots:
    void dialogsAndToastsWearTheSkin_data()
    {
        QTest::addColumn<QString>("skin");
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << "2019white" << false;
        QTest::newRow("dark") << "2019white_dark" << true;
    }

    void dialogsAndToastsWearTheSkin()
    {
        QFETCH(QString, skin);
        QFETCH(bool, dark);
        test::SuiteRun run;
        test::setSwitches({{"OfdComponent", false}});
        test::writeFile(run.path("Plan.ofd"), "plan");
        test::writeFile(run.path("Notes.html"), "<p>notes</p>");
        QVERIFY(run.start({"/fskin=" + skin}) && run.await("ZStartPage"));
        test::xdotool({"windowsize", QString::number(run.await("ZDrovMainWindow").window()), "1200", "680"});
        const auto savePicture = [&](const QString &what) {
            test::movePointer({0, 0});
            run.savePicture(QString("dialogs-%1-%2").arg(QTest::currentDataTag(), what));
        };

        // A message with a single button.
        QCOMPARE(run.awaitExit(run.launch({"Plan.ofd"})), 0);
        const test::Seen message = run.await("ZDrovMessageContentDlg");
        QVERIFY(run.find("QLabel", "It does not currently support opening OFD files."));
        QCOMPARE(isDark(message.rect), dark);
        savePicture("message");
        QVERIFY(run.click("QAbstractButton", "OK"));
        E2E_VERIFY(!run.find("ZDrovMessageContentDlg"));

        // The file dialog's answer to a name that is not there.
        test::pressKeys("ctrl+o");
        E2E_VERIFY(run.find("fileNameEdit").is("focused"));
        test::pressKeys("ctrl+a");
        run.type(run.path("Gone/Budget.xlsx"));
        test::pressKeys("Return");
        const test::Seen missing = run.await("ZDrovNotFoundFileDlg");
        QVERIFY(run.find("QLabel", "Open folder"));
        QCOMPARE(isDark(missing.rect), dark);
        savePicture("missing-file");
        QVERIFY(run.click("QAbstractButton", "Close"));
        E2E_VERIFY(!run.find("ZDrovNotFoundFileDlg"));
        test::pressKeys("Escape");
        E2E_VERIFY(!run.find("QFileDialog"));

        // A frameless dialog of its own, and the toast that follows it.
        QCOMPARE(run.awaitExit(run.launch({"Notes.html"})), 0);
        const test::Seen tip = run.await("ZxHtmlBrowserTipDlg");
        QCOMPARE(isDark(tip.rect), dark);
        savePicture("frameless");
        QVERIFY(run.click("QAbstractButton", "Open in Browser"));
        QVERIFY(run.await("ZDrovToast"));
        QVERIFY(run.find("QLabel", "Please do not use ARDO Office to open HTML files."));
        savePicture("toast");
        E2E_COMPARE(run.tabs(), QStringList());
    }
};

DROV_GUI_TEST_MAIN(TestDialogPictures)
#include "tst_dialogpictures.moc"
