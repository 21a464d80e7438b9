#include "headeravatar/prompts/zdrovchecknetdialog.h"
#include "os/registry.h"
#include "support/shell/shellapplication.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "util/settings/zdrovsettings.h"

#include <QElapsedTimer>
#include <QTimer>

namespace {

const QString Reachable = "The detection is complete and the cloud service environment has been successfully accessed";
const QString Unreachable = "The detection is complete and the cloud service environment cannot be accessed";

struct Run
{
    QStringList contents;
    int result = -1;
    qint64 elapsedMs = 0;
};

/// Runs the dialog as the main window does, noting its text as it changes.
Run runDialog()
{
    Run run;
    // From before the dialog is made, since it starts waiting as it is made.
    QElapsedTimer clock;
    clock.start();
    ZDrovCheckNetDialog dialog(nullptr, ZLiteContentDlg::InformationIcon);
    run.contents << dialog.content();
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (run.contents.constLast() != dialog.content())
            run.contents << dialog.content();
    });
    watch.start(20);
    run.result = dialog.exec();
    run.elapsedMs = clock.elapsed();
    return run;
}

} // namespace

class TestCheckNetDialog : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        test::setSwitches({{"ForceIntranet", false}});
        ZDrovSettings settings;
        settings.beginGroup("Application Settings");
        settings.remove("CheckCloudEnvTimeoutMs");
    }

    // The configured addresses count as checked: the result a second after the start, the close a second later.
    // Only an edition forced into an intranet that it does not find fails.
    void showsTheResultThenCloses_data()
    {
        QTest::addColumn<bool>("forceIntranet");
        QTest::addColumn<QString>("result");
        QTest::newRow("public") << false << Reachable;
        QTest::newRow("forced into a missing intranet") << true << Unreachable;
    }

    void showsTheResultThenCloses()
    {
        QFETCH(bool, forceIntranet);
        QFETCH(QString, result);
        test::setSwitches({{"ForceIntranet", forceIntranet}});
        const Run run = runDialog();
        QCOMPARE(run.contents, QStringList({"The cloud service environment is being tested, please wait...", result}));
        QCOMPARE(run.result, int(QDialog::Accepted));
        QVERIFY2(run.elapsedMs >= 2000 && run.elapsedMs < 5000, qPrintable(QString::number(run.elapsedMs)));
    }

    // A domain manager that takes longer than the configured limit is not waited for.
    void givesUpAfterTheConfiguredTime()
    {
        ZDrovSettings settings;
        settings.beginGroup("Application Settings");
        settings.setValue("CheckCloudEnvTimeoutMs", 100);
        settings.endGroup();
        QCOMPARE(ZDrovCheckNetDialog::checkTimeoutMs(), 100);
        const Run run = runDialog();
        QCOMPARE(run.contents.constLast(), Reachable);
        QVERIFY2(run.elapsedMs < 2000, qPrintable(QString::number(run.elapsedMs)));
    }
};

DROV_APP_TEST_MAIN(TestCheckNetDialog, test::ShellApplication)
#include "tst_checknetdialog.moc"
