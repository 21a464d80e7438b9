#include "support/desktop.h"
#include "support/files.h"
#include "support/shell/suiterun.h"
#include "support/switches.h"
#include "support/testmain.h"

// The licence dialog of the real programs: it brings the web engine when it makes its page views, a start without it
// does not, and without the web module it still asks.

namespace {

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
};

DROV_GUI_TEST_MAIN(TestEula)
#include "tst_eula.moc"
