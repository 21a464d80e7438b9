#include "cloudfiles.h"
#include "os/programs.h"
#include "support/desktop.h"
#include "support/files.h"
#include "support/shell/look.h"
#include "support/shell/suiterun.h"
#include "support/switches.h"
#include "support/testmain.h"

#include <QFile>

#include <csignal>

// The tab of a document whose file had gone when the tab came to open it again: its card says so, with neither a
// folder nor a time of a file that is not there, and its menu offers nothing that needs the document.

namespace {

const QString Gone = QStringLiteral("File not found");

} // namespace

class TestFailedLocalTab : public QObject
{
    Q_OBJECT

private slots:
    void aTabWhoseFileHadGoneSaysSo_data() { test::addLooks(); }

    void aTabWhoseFileHadGoneSaysSo()
    {
        test::SuiteRun run;
        const test::Look look = test::applyLook(run);
        test::setSwitches({{"CloudDocs", true}, {"CloudDocOnline", true}});
        for (const char *name : {"a.docx", "b.docx"})
            test::writeFile(run.path(name), QByteArray(name) + " words");
        QVERIFY(run.start(look.arguments({"a.docx", "b.docx"})) && run.awaitEditing("b.docx words"));
        const QList<qint64> writer = run.processes("--app=ardo");
        QCOMPARE(writer.size(), 1);
        QCOMPARE(::kill(pid_t(writer[0]), SIGKILL), 0);
        QVERIFY(run.await("ZDrovCrashPageButton", "Reload File") && QFile::remove(run.path("a.docx")));
        QVERIFY(run.click("ZDrovCrashPageButton", "Reload File") && run.awaitEditing("b.docx words"));
        QVERIFY(run.click("ZDrovTab", "a.docx") && run.await("QLabel", Gone));

        const test::Seen tab = run.await("ZDrovTab", "a.docx");
        QVERIFY(tab);
        // A card shows for a pointer that comes to rest on the tab, not for the one that clicked it.
        const QPoint away(tab.rect.right() + 300, tab.rect.bottom() + 300);
        test::movePointer(away);
        test::awaitCard(run, tab, [](const QStringList &card) { return card.contains("Not opened"); });
        run.savePicture(look.pictureName("gone-file-tab-card"));
        // Neither a folder nor a time: only the name and what became of the document.
        const auto sorted = [](QStringList texts) {
            texts.sort();
            return texts;
        };
        E2E_COMPARE(sorted(test::cardTexts(run)), sorted({"a.docx", "Not opened", Gone}));
        test::movePointer(away);

        test::click(tab.rect.center(), Qt::RightButton);
        QVERIFY(run.await("MenuItem", "Close"));
        run.savePicture(look.pictureName("gone-file-tab-menu"));
        for (const char *entry : {"Save", "Save As...", "Copy Link", "Properties", "Open File Location"})
            QVERIFY2(!run.find("MenuItem", entry), entry);
    }

    void aTabWhoseProgramIsMissingSaysWhatItsPageSays_data()
    {
        test::addLookColumns();
        QTest::addColumn<bool>("launchFailurePage");
        QTest::addColumn<QString>("heading");
        for (const char *skin : {test::Look::LightSkin, test::Look::DarkSkin}) {
            const test::Look look{skin, 1};
            QTest::newRow(qPrintable(look.name() + "-crash page"))
                << look << false << QString("We have encountered a problem");
            QTest::newRow(qPrintable(look.name() + "-launch failure page"))
                << look << true << QString("Program startup encountered a problem");
        }
    }

    // No document came, so the card has neither a folder nor a time, nor anything to upload: it says what the
    // failure page heads.
    void aTabWhoseProgramIsMissingSaysWhatItsPageSays()
    {
        QFETCH(bool, launchFailurePage);
        QFETCH(QString, heading);
        test::SuiteRun run;
        const test::Look look = test::applyLook(run);
        test::setSwitches({{"CloudDocs", true}, {"CloudDocOnline", true}, {"LaunchFailCrashUI", launchFailurePage}});
        run.uninstall(os::programName(os::Program::Document));
        test::writeFile(run.path("a.docx"), "text");
        QVERIFY(run.start(look.arguments({"a.docx"})) && run.await("QLabel", heading));

        const test::Seen tab = run.await("ZDrovTab", "a.docx");
        QVERIFY(tab);
        const QPoint away(tab.rect.right() + 300, tab.rect.bottom() + 300);
        test::movePointer(away);
        test::awaitCard(run, tab, [](const QStringList &card) { return card.contains("Not opened"); });
        run.savePicture(look.pictureName(launchFailurePage ? "launch-failure-tab-card" : "missing-program-tab-card"));
        const auto sorted = [](QStringList texts) {
            texts.sort();
            return texts;
        };
        E2E_COMPARE(sorted(test::cardTexts(run)), sorted({"a.docx", "Not opened", heading}));
    }
};

DROV_GUI_TEST_MAIN(TestFailedLocalTab)
#include "tst_failedlocaltab.moc"
