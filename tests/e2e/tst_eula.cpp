#include "support/desktop.h"
#include "support/files.h"
#include "support/shell/focuswalk.h"
#include "support/shell/suiterun.h"
#include "support/switches.h"
#include "support/testmain.h"

#include <QJsonObject>

// The licence dialog of the real programs: it brings the web engine when it makes its page views, a start without it
// does not, and without the web module it still asks.

namespace {

// More than the dialog has controls.
constexpr int Presses = 8;

/// Presses Tab until a control of that class has the keys; whether one has.
bool tabToClass(const test::SuiteRun &run, const QString &kind)
{
    for (int press = 0; press < Presses && !test::focusedWidget(run).classes.contains(kind); ++press) {
        const test::Seen before = test::focusedWidget(run);
        test::pressKeys("Tab");
        static_cast<void>(
            QTest::qWaitFor([&] { return test::focusedWidget(run).rect != before.rect; }, test::Patience));
    }
    return test::focusedWidget(run).classes.contains(kind);
}

bool mapsWebEngine(qint64 pid)
{
    return test::readFile(QString("/proc/%1/maps").arg(pid)).contains("/libQt5WebEngineCore.so");
}

} // namespace

class TestEula : public QObject
{
    Q_OBJECT

private slots:
    void theWebEngineComesOnlyWithTheDialog()
    {
        test::SuiteRun run;
        QProcess *plain = run.start();
        QVERIFY(plain && run.await("ZStartPage"));
        QVERIFY(!mapsWebEngine(plain->processId()));
        plain->terminate();
        QCOMPARE(run.awaitExit(*plain), 0);

        test::setSwitches({{"EULAPopup", true}});
        QProcess &asked = run.launch();
        const test::Seen dialog = run.await("ZxDrovEulaDlg");
        QVERIFY(dialog);
        E2E_VERIFY(mapsWebEngine(asked.processId()));
        test::savePicture(test::grabScreen(run.await("ZxDrovEulaDlg").rect), "eula-dialog");
        QVERIFY(!run.find("btnAccept").is("enabled"));
        QVERIFY(run.click("btnDecline"));
        QCOMPARE(run.awaitExit(asked), 255);
    }

    void withoutTheWebModuleTheDialogStillAsks()
    {
        test::SuiteRun run;
        run.uninstall("modules/libzdrovbrowser.so");
        test::setSwitches({{"EULAPopup", true}});
        QProcess &accepting = run.launch();
        QVERIFY(run.await("ZxDrovEulaDlg"));
        QVERIFY(run.click("helpUsImproveCheckBox") && run.click("btnAccept"));
        QVERIFY(run.await("ZStartPage"));
        QVERIFY(!mapsWebEngine(accepting.processId()));
        accepting.terminate();
        QCOMPARE(run.awaitExit(accepting), 0);
    }

    // With the keys alone the user ticks the agree box, which Tab reaches, and confirms.
    void theKeysAloneAgree()
    {
        test::SuiteRun run;
        test::setSwitches({{"EULAPopup", true}});
        QProcess &accepting = run.launch();
        QVERIFY(run.await("ZxDrovEulaDlg"));
        QVERIFY2(test::tabTo(run, "I Decline", Presses), qPrintable(run.describeScreen()));
        QVERIFY(tabToClass(run, "QCheckBox"));
        test::pressKeys("space");
        E2E_VERIFY(run.find("btnAccept").is("enabled"));
        QVERIFY(test::tabTo(run, "I Confirm", Presses));
        test::pressKeys("Return");
        QVERIFY(run.await("ZStartPage"));
        accepting.terminate();
        QCOMPARE(run.awaitExit(accepting), 0);
    }

    // Tab reaches the licence's link beside the agree box, and Enter there opens the licence, with the dialog left
    // waiting for an answer.
    void theKeysAloneOpenTheLicence()
    {
        test::SuiteRun run;
        run.recordOpenedAddresses();
        test::setSwitches({{"EULAPopup", true}, {"EulaLicense", QJsonObject{{"url", "https://licence.invalid/eula"}}}});
        run.launch();
        QVERIFY(run.await("ZxDrovEulaDlg"));
        QVERIFY2(tabToClass(run, "ZLiteLabel"), qPrintable(run.describeScreen()));
        test::pressKeys("Return");
        E2E_VERIFY(test::readFile(run.path("opened")).contains("https://licence.invalid/eula"));
        QVERIFY(run.find("ZxDrovEulaDlg"));
    }
};

DROV_GUI_TEST_MAIN(TestEula)
#include "tst_eula.moc"
