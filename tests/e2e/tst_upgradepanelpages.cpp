// The upgrade panel as a user of the shipped build meets it: popped up by itself over the start page after a shell's
// end found a newer version, and its failed page after Update Now, in either skin and at double scale.

#include "support/desktop.h"
#include "support/eventually.h"
#include "support/files.h"
#include "support/shell/look.h"
#include "support/shell/suiterun.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "updateoffer.h"

namespace {

using test::OfferedVersion;
using test::recordTheOffer;

} // namespace

class TestUpgradePanelPages : public QObject
{
    Q_OBJECT

private slots:
    void thePanelNamesTheVersionAndLeavesTheStartPageItsEntries_data() { test::addLooks(); }

    void thePanelNamesTheVersionAndLeavesTheStartPageItsEntries()
    {
        test::SuiteRun run;
        const test::Look look = test::applyLook(run);
        QVERIFY(recordTheOffer(run));
        QVERIFY(run.start(look.arguments()));
        QVERIFY(run.await("ZStartPage"));
        const auto picture = [&](const QString &what) {
            test::movePointer({0, 0});
            test::savePicture(test::grabScreen(), look.pictureName("upgradepanel-" + what));
        };

        // The offer pops up by itself and says which version it is.
        const test::Seen panel = run.await("ZDrovUpgradeBtnPopPanel");
        picture("offer");
        QVERIFY(run.find("ZLiteLabel", QString("ARDO Office ") + OfferedVersion));
        const QRect screen = test::grabScreen().rect();
        QVERIFY2(screen.contains(panel.rect), qPrintable(run.describeScreen()));
        // It gives way to the first press elsewhere, which reaches what it was aimed at, and then covers none of the
        // start page's entries.
        QVERIFY(run.click("ZStartPageSearchBox"));
        E2E_VERIFY(!run.find("ZDrovUpgradeBtnPopPanel"));
        E2E_VERIFY(run.find("QLineEdit").is("focused"));
        QVERIFY(run.await("ZLiteButton", "Skin") && run.await("ZStartPageUserInfo"));

        // Opened by the user, it stays until the user closes it.
        QVERIFY(run.click("ZUpgradeBtnOnTabBar2024"));
        QVERIFY(run.await("ZDrovUpgradeBtnPopPanel"));
        // This build is not laid out for updates: Update Now fetches nothing and says so.
        QVERIFY(run.click("ZLiteButton", "Update Now"));
        QVERIFY(run.await("ZLiteLabel", "This installation cannot be updated."));
        const test::Seen failed = run.await("ZDrovUpgradeBtnPopPanel");
        QVERIFY2(screen.contains(failed.rect), qPrintable(run.describeScreen()));
        QVERIFY(run.find("ZDrovUpgradeBtnPopPanel_failed_reason")
                    .text.startsWith("This installation is updated by whoever installed it"));
        picture("failed");
        QVERIFY(QDir(run.path(".local/share/ardooffice/tolvane/razizo6/update/down"))
                    .entryList({"*.zpkg", "*.part"}, QDir::Files)
                    .isEmpty());
    }

    void theClassicBarsPanelLiesWholeInsideTheWindow_data() { test::addLooks(); }

    // The classic bar's button stands at the right end of a document's header; on a small screen, where a first
    // start's window fills the screen, the panel that drops from it keeps its right border inside the window.
    void theClassicBarsPanelLiesWholeInsideTheWindow()
    {
        test::SuiteRun run;
        const test::Look look = test::applyLook(run);
        QVERIFY(test::startClassicBarWithAnOffer(run, look));
        const test::Seen panel = run.await("ZDrovUpgradeBtnPopPanel");
        QVERIFY(panel);
        test::movePointer({0, 0});
        test::savePicture(test::grabScreen(), look.pictureName("upgradepanel-classic"));
        const QRect window = run.find("ZDrovMainWindow").rect;
        QVERIFY2(window.adjusted(1, 0, -1, 0).contains(panel.rect),
                 qPrintable(QString("the panel at %1,%2 %3x%4 in the window at %5,%6 %7x%8")
                                .arg(panel.rect.x())
                                .arg(panel.rect.y())
                                .arg(panel.rect.width())
                                .arg(panel.rect.height())
                                .arg(window.x())
                                .arg(window.y())
                                .arg(window.width())
                                .arg(window.height())));
    }
};

DROV_GUI_TEST_MAIN_ON_SCREEN(TestUpgradePanelPages, 1600, 1000)
#include "tst_upgradepanelpages.moc"
