#include "backup/recordedbackup.h"
#include "servedcloud.h"
#include "support/desktop.h"
#include "support/files.h"
#include "support/remoteconfig.h"
#include "support/sandbox.h"
#include "support/shell/look.h"
#include "support/shell/shelllog.h"
#include "support/shell/suiterun.h"
#include "support/testmain.h"
#include "support/virtualscreen.h"
#include "zrt/zbackupcenterhelper.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <csignal>

// A document's surfaces at twice the scale on a screen of 1600 x 1000, where the programs have 800 x 500 of their own
// pixels: the window that a first start gives takes the whole screen, and every text must still be read whole.

namespace {

constexpr QSize ScreenSize(1600, 1000);
/// The project of the remote configuration that holds the dock panels' width policies.
constexpr qint64 WidthPolicyProject = 84311;

void addLooksAtDoubleScale()
{
    test::addLookColumns();
    for (const char *skin : {test::Look::LightSkin, test::Look::DarkSkin}) {
        const test::Look look{skin, 2};
        QTest::newRow(qPrintable(look.name())) << look;
    }
}

// A backup counts once it is on record, where a reload looks for it; its file is written first.
bool isBackedUp(const QString &document, const QByteArray &text)
{
    const QString backup = recordedBackupOf("ardo", document);
    return !backup.isEmpty() && test::readFile(backup).contains(text);
}

/// The texts of the labels and buttons that a widget of that class holds, which are cut or stand outside \a window.
QStringList textsNotShownWhole(const test::SuiteRun &run, const QString &holder, const QRect &window)
{
    const QRect area = run.find(holder).rect;
    QStringList texts;
    for (const test::Seen &part : run.findAll("QLabel") + run.findAll("QAbstractButton")) {
        if (!part.text.isEmpty() && area.intersects(part.rect) && (part.is("cut") || !window.contains(part.rect)))
            texts << part.text;
    }
    return texts;
}

/// a.docx, with unsaved changes on record in a backup, is open in a first start's window when its process is killed.
bool crashWithABackup(test::SuiteRun &run, const test::Look &look)
{
    test::writeFile(run.path("a.docx"), "saved");
    if (!run.start(look.arguments({"a.docx"})) || !run.awaitEditing("saved"))
        return false;
    run.type("un");
    if (!QTest::qWaitFor([&] { return isBackedUp(run.path("a.docx"), "unsaved"); }, test::Patience))
        return false;
    kill(pid_t(run.processes("--app=ardo").value(0, INT_MAX)), SIGKILL);
    return run.await("ZDrovWindowCrashCenterWidget") && run.await("ZDrovCrashPageButton", "Reload File");
}

/// The deep link that asks the collaboration panel for a summary of the files.
QString coworkLink(const QStringList &paths)
{
    QJsonArray contents;
    for (const QString &path : paths)
        contents.append(QJsonObject{{"type", "file"}, {"path", path}});
    const QJsonObject link{{"source", "e2e"}, {"suggest_type", "Summary"}, {"contents", contents}};
    return "plugin://pageCoworkDockPanel?"
           + QString::fromLatin1(QJsonDocument(link).toJson(QJsonDocument::Compact).toBase64());
}

} // namespace

class TestSmallScreenDocuments : public QObject
{
    Q_OBJECT

private slots:
    void crashPageLiesWholeInTheWindow_data()
    {
        QTest::addColumn<bool>("backups");
        test::addLookColumns();
        for (const bool backups : {true, false}) {
            for (const char *skin : {test::Look::LightSkin, test::Look::DarkSkin}) {
                const test::Look look{skin, 2};
                QTest::newRow(qPrintable(look.name() + (backups ? "" : "-no-backups"))) << backups << look;
            }
        }
    }

    void crashPageLiesWholeInTheWindow()
    {
        QFETCH(bool, backups);
        test::SuiteRun run;
        const test::Look look = test::applyLook(run);
        if (backups) {
            QVERIFY(crashWithABackup(run, look));
        } else {
            ZBackupCenterHelper::setEnableBackup(false);
            test::writeFile(run.path("a.docx"), "saved");
            QVERIFY(run.start(look.arguments({"a.docx"})) && run.awaitEditing("saved"));
            run.type("un");
            QVERIFY(run.awaitEditing("unsaved"));
            kill(pid_t(run.processes("--app=ardo").value(0, INT_MAX)), SIGKILL);
            QVERIFY(run.await("ZDrovWindowCrashCenterWidget") && run.await("ZDrovCrashPageButton", "Reload File"));
        }
        const QRect window = run.find("ZDrovMainWindow").rect;
        run.savePicture("small-screen/crash-page-" + QString(QTest::currentDataTag()));
        const QStringList cut = textsNotShownWhole(run, "ZDrovWindowCrashCenterWidget", window);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(" | ")));

        // The block of picture and texts sits left of the page's middle by no more than its offset of 100 and keeps a
        // margin of 40 to either side, all at 100 %.
        const QRect page = run.find("ZDrovBackupCrashWidget").rect;
        const QRect block = run.find("ZDrovWindowCrashCenterWidget").rect;
        const QString where = QString("block %1 to %2 on a page from %3 to %4")
                                  .arg(block.left())
                                  .arg(block.right())
                                  .arg(page.left())
                                  .arg(page.right());
        QVERIFY2(block.left() - page.left() >= 40 * look.scale && page.right() - block.right() >= 40 * look.scale,
                 qPrintable(where));
        const int offset = page.center().x() - block.center().x();
        QVERIFY2(offset >= 0 && offset <= 100 * look.scale, qPrintable(where));
    }

    void recoveryNoticeIsReadWhole_data() { addLooksAtDoubleScale(); }

    void recoveryNoticeIsReadWhole()
    {
        test::SuiteRun run;
        const test::Look look = test::applyLook(run);
        QVERIFY(crashWithABackup(run, look));
        const QString time = ZBackupCenterHelper::backupTimeText(
            ZBackupCenterHelper::backupTime(recordedBackupOf("ardo", run.path("a.docx"))));
        QVERIFY(run.click("ZDrovCrashPageButton", "Reload File") && run.awaitEditing("unsaved"));
        const QString text = "Your unsaved changes as they were backed up at " + time
                             + " were recovered; what was typed after that is not in the backup. Save to keep them.";
        QVERIFY(run.await("QLabel", text));
        run.savePicture("small-screen/recovery-notice-" + look.name());
        const QRect window = run.find("ZDrovMainWindow").rect;
        const test::Seen notice = run.find("QLabel", text);
        QVERIFY(!notice.is("cut"));
        QVERIFY(window.contains(notice.rect));
    }

    void coworkPanelLeavesTheDocumentItsToolBar_data()
    {
        QTest::addColumn<bool>("policy");
        test::addLookColumns();
        for (const bool policy : {false, true}) {
            for (const char *skin : {test::Look::LightSkin, test::Look::DarkSkin}) {
                const test::Look look{skin, 2};
                QTest::newRow(qPrintable(look.name() + (policy ? "-policy" : ""))) << policy << look;
            }
        }
    }

    void coworkPanelLeavesTheDocumentItsToolBar()
    {
        QFETCH(bool, policy);
        test::SuiteRun run;
        const test::Look look = test::applyLook(run);
        // A width policy of the panel's own without tiers of its own: the built-in ones apply.
        if (policy) {
            const QJsonObject data{{"dockPanelId", "dockpanel_cowork"}, {"enabled", true}};
            const QJsonArray policies{QJsonObject{{"dockPanelWidthPolicyData", data}}};
            test::writeRemoteGroup(WidthPolicyProject, {{"dockPanelWidthPolicyConfig",
                                                         QString::fromUtf8(QJsonDocument(policies).toJson())}});
        }
        const test::OwnProcess service = test::serveCloud(run);
        test::writeFile(run.path("a.docx"), "first words");
        test::writeFile(run.path("b.docx"), "second words");
        QVERIFY(run.start(look.arguments({"a.docx"})) && run.awaitEditing("first words"));
        QCOMPARE(run.awaitExit(run.launch({"b.docx"})), 0);
        QVERIFY(run.awaitEditing("second words"));
        QCOMPARE(run.awaitExit(run.launch({coworkLink({run.path("a.docx"), run.path("b.docx")})})), 0);
        QVERIFY(run.await("ZDrovWebEngineView"));
        E2E_VERIFY(!run.find("ZDrovDockPanelLoadingPage"));
        QVERIFY(run.awaitEditing("second words"));
        run.savePicture("small-screen/cowork-panel-" + QString(QTest::currentDataTag()));

        // Without a policy the panel keeps the configured width, from 380 to 506 at 100 %; with one, a window of 800
        // and more but less than 1024 gives it 320. The container frames it.
        const test::Seen panel = run.find("ZDrovWebDockPanel");
        const int least = policy ? 320 : 380;
        const int most = policy ? 320 : 506;
        QVERIFY2(panel.rect.width() >= least * look.scale && panel.rect.width() <= most * look.scale,
                 qPrintable(QString::number(panel.rect.width())));
        const test::Seen dock = run.find("ZDrovDockContainerWidget");
        QVERIFY(dock.rect.contains(panel.rect));

        // The document's tool bar is left of the panel, and each of its buttons shows its text whole, or its icon
        // alone and its name as its tool tip.
        const QRect toolBar = run.find("DocumentToolBar").rect;
        QVERIFY(toolBar.right() < dock.rect.left());
        QStringList named;
        for (const test::Seen &button : run.findAll("ZLiteButton")) {
            if (!toolBar.contains(button.rect))
                continue;
            QVERIFY2(!button.is("cut"), qPrintable(button.details["accessibleName"].toString()));
            if (button.text.isEmpty())
                QVERIFY(button.details["toolTip"].toString().startsWith(button.details["accessibleName"].toString()));
            named << button.details["accessibleName"].toString();
        }
        QCOMPARE(named,
                 QStringList({"File", "Save", "Save As", "Print", "Export to PDF", "Undo (Ctrl+Z)", "Redo (Ctrl+Y)"}));
    }
};

int main(int argc, char **argv)
{
    const test::Sandbox sandbox;
    const test::VirtualScreen screen(ScreenSize);
    return test::run<TestSmallScreenDocuments, QApplication>(argc, argv);
}

#include "tst_smallscreendocuments.moc"
