// The upgrade panel as a user of the shipped build meets it: popped up by itself over the start page after a shell's
// end found a newer version, and its failed page after Update Now, in either skin and at double scale.

#include "support/desktop.h"
#include "support/eventually.h"
#include "support/files.h"
#include "support/shell/look.h"
#include "support/shell/shelllog.h"
#include "support/shell/suiterun.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "updateoffer.h"

#include <QLibraryInfo>

namespace {

using test::OfferedVersion;
using test::recordTheOffer;

// The failed page's headline in this build, when the installation is not laid out for updates.
constexpr char NotUpdatable[] = "This installation cannot be updated.";

/// A downloaded language of the user's, as the suite keeps it, that says \a text in the failed page's headline.
bool downloadLanguageSaying(test::SuiteRun &run, const QString &text)
{
    const QString folder = run.environment().value("XDG_DATA_HOME", qEnvironmentVariable("XDG_DATA_HOME"))
                           + "/ardooffice/tolvane/razizo6/mui/en_US";
    QDir().mkpath(folder);
    test::writeFile(folder + "/ardooffice.ts",
                    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n<TS version=\"2.1\" language=\"en_US\">"
                    "<context><name>ZDrovUpgradeBtnPopPanel</name><message><source>"
                        + QByteArray(NotUpdatable) + "</source><translation>" + text.toHtmlEscaped().toUtf8()
                        + "</translation></message></context></TS>\n");
    const QString lrelease = QLibraryInfo::location(QLibraryInfo::BinariesPath) + "/lrelease";
    return QProcess::execute(lrelease, {"-silent", folder + "/ardooffice.ts", "-qm", folder + "/ardooffice.qm"}) == 0
           && QFile::remove(folder + "/ardooffice.ts");
}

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

    void theFailedPagesLinkReachesTheDesktopOnlyThroughTheSuitesOpener_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("handedOver");
        QTest::newRow("web") << "http://example.org/ardo" << true;
        QTest::newRow("secure web") << "https://example.org/ardo?from=panel" << true;
        QTest::newRow("mail") << "mailto:someone@example.org" << true;
        QTest::newRow("a file of this machine") << "file:///etc/hostname" << false;
        QTest::newRow("network share") << "smb://x/" << false;
        QTest::newRow("a scheme of nobody's") << "x-unknown:y" << false;
        QTest::newRow("script") << "javascript:alert(1)" << false;
    }

    // A language that the user downloaded puts a link in the failed page's text. The user follows it: only a web or a
    // mail address reaches the desktop, through the suite's opener; the toolkit's own way there, which would hand any
    // scheme to whatever program the desktop names for it, is never taken.
    void theFailedPagesLinkReachesTheDesktopOnlyThroughTheSuitesOpener()
    {
        QFETCH(QString, link);
        QFETCH(bool, handedOver);
        test::SuiteRun run;
        const QString text = "<a href=\"" + link.toHtmlEscaped() + "\">Download the new version here</a>";
        QVERIFY(downloadLanguageSaying(run, text));
        run.recordOpenedAddresses();
        run.recordToolkitOpenedAddresses();
        QVERIFY(recordTheOffer(run));
        QVERIFY(run.start() && run.await("ZStartPage"));
        // The offer pops up by itself.
        QVERIFY(run.await("ZDrovUpgradeBtnPopPanel") && run.click("ZLiteButton", "Update Now"));

        const test::Seen headline = run.await("ZLiteLabel", text);
        QVERIFY(headline);
        test::click({headline.rect.left() + 10, headline.rect.center().y()});
        const auto opened = [&] { return QString::fromUtf8(test::readFile(run.path("opened"))).trimmed(); };
        const auto toldWhy = [&] { return !test::shellLines(run, "is not opened").isEmpty(); };
        if (handedOver)
            E2E_COMPARE(opened(), link);
        else
            static_cast<void>(QTest::qWaitFor(toldWhy, test::Patience));
        QCOMPARE(QString::fromUtf8(test::readFile(run.path("toolkit-opened"))), QString());
        QCOMPARE(opened(), handedOver ? link : QString());
        QCOMPARE(toldWhy(), !handedOver);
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
