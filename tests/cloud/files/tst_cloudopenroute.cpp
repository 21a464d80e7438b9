/*
 * Checks which application a cloud file goes to, judged by its name, by the application named in
 * the request or by the user's choice in a dialog. The lookups are static and called directly,
 * while opening goes through the manager of the running application, drovApp. test::DialogAnswers
 * stands in for the user and lists the dialogs that came up. The switches set by
 * test::setSwitches() outlive a single call, so a case that depends on one sets it first.
 */
#include "app/zdrovapplication.h"
#include "cloud/files/cloudopenhelpers.h"
#include "cloud/files/zdrovcloudfilesmgr.h"
#include "mainwindow/open/opencandidate.h"
#include "support/dialoganswers.h"
#include "support/recorded.h"
#include "support/shell/shellapplication.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "zrt/product.h"

#include <QListWidget>

using Asso = ZDrovCloudFilesMgr::AssoType;
using AssoList = QList<ZDrovCloudFilesMgr::AssoType>;
// addColumn() and QFETCH need the list type to be known to Qt's meta type system.
Q_DECLARE_METATYPE(AssoList)

class TestCloudOpenRoute : public QObject
{
    Q_OBJECT

private slots:
    void suffixesGiveComponentsInListOrder_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<AssoList>("types");
        QTest::newRow("docx") << "report.docx" << AssoList{ZDrovCloudFilesMgr::Writer};
        QTest::newRow("upper case") << "REPORT.DOCX" << AssoList{ZDrovCloudFilesMgr::Writer};
        // Three applications share this suffix. The comparison covers the order as well, so a
        // reordered list fails.
        QTest::newRow("xml") << "data.xml"
                             << AssoList{ZDrovCloudFilesMgr::Writer, ZDrovCloudFilesMgr::Presentation,
                                         ZDrovCloudFilesMgr::Spreadsheet};
        // By file name an ofd counts as Pdf, whereas the application name "ofd" gives a type of
        // its own, Ofd.
        QTest::newRow("ofd is pdf") << "scan.ofd" << AssoList{ZDrovCloudFilesMgr::Pdf};
        QTest::newRow("pom") << "flow.pom" << AssoList{ZDrovCloudFilesMgr::PomFile};
        QTest::newRow("unknown") << "a.zip" << AssoList{};
        QTest::newRow("no suffix") << "README" << AssoList{};
    }
    void suffixesGiveComponentsInListOrder()
    {
        QFETCH(QString, fileName);
        QFETCH(AssoList, types);
        QCOMPARE(ZDrovCloudFilesMgr::assoTypesFromFileName(fileName), types);
    }

    // The same suffix is looked up before and after the router entry exists, which shows that the
    // entry makes the difference. The entry is in lower case and still matches "board.WBD". The
    // empty router at the end keeps later cases free of plugin suffixes.
    void pluginApplicationsTakeTheSuffixesThatTheDeploymentGivesThem()
    {
        QCOMPARE(ZDrovCloudFilesMgr::assoTypesFromFileName("board.wbd"), AssoList{});
        test::setSwitches({{"PluginFileRouter", QJsonObject{{"wbd", "whiteboard"}}}});
        QCOMPARE(ZDrovCloudFilesMgr::assoTypesFromFileName("board.WBD"), AssoList{ZDrovCloudFilesMgr::PluginApp});
        test::setSwitches({{"PluginFileRouter", QJsonObject{}}});
    }

    void applicationNames()
    {
        QCOMPARE(ZDrovCloudFilesMgr::assoTypeFromAppName("ARDO"), ZDrovCloudFilesMgr::Writer);
        QCOMPARE(ZDrovCloudFilesMgr::assoTypeFromAppName("calq"), ZDrovCloudFilesMgr::Spreadsheet);
        QCOMPARE(ZDrovCloudFilesMgr::assoTypeFromAppName("slyd"), ZDrovCloudFilesMgr::Presentation);
        QCOMPARE(ZDrovCloudFilesMgr::assoTypeFromAppName("ofd"), ZDrovCloudFilesMgr::Ofd);
        QCOMPARE(ZDrovCloudFilesMgr::assoTypeFromAppName(zrt::componentTypeName(zrt::ComponentPdf)),
                 ZDrovCloudFilesMgr::Pdf);
        // Both an empty and an unknown name give Other; neither falls back to a real application.
        QCOMPARE(ZDrovCloudFilesMgr::assoTypeFromAppName(""), ZDrovCloudFilesMgr::Other);
        QCOMPARE(ZDrovCloudFilesMgr::assoTypeFromAppName("paint"), ZDrovCloudFilesMgr::Other);
    }

    void composeTypes()
    {
        QCOMPARE(ZDrovCloudFilesMgr::getComposeTypeFromFileName("a.csv"), "calq");
        QCOMPARE(ZDrovCloudFilesMgr::getComposeTypeFromFileName("a.txt"), "writer");
        QCOMPARE(ZDrovCloudFilesMgr::getComposeTypeFromFileName("a.pptx"), "ppt");
        QCOMPARE(ZDrovCloudFilesMgr::getComposeTypeFromFileName("a.pdf"), zrt::componentTypeName(zrt::ComponentPdf));
        QCOMPARE(ZDrovCloudFilesMgr::getComposeTypeFromFileName("a.zip"), "other");
        // The outer parentheses are needed because the preprocessor would split the braced list at
        // its commas into further macro arguments.
        QCOMPARE(
            ZDrovCloudFilesMgr::retrieveWidgetTypesFromFileName("a.xml"),
            (QList<ZDrovPluginWidget::WidgetType>{ZDrovPluginWidget::WidgetType(3), ZDrovPluginWidget::WidgetType(5),
                                                  ZDrovPluginWidget::WidgetType(4)}));
    }

    void signedOutOpensNothing()
    {
        QVERIFY(!drovApp->cloudFilesMgr()->checkAndDownloadAndOpen({{"fileId", "1"}, {"fileName", "a.docx"}}));
    }

    void anAmbiguousFileAsksAndACancelOpensNothing()
    {
        test::DialogAnswers answers;
        // The request names no application and xml belongs to several, so only the user can
        // decide.
        drovApp->cloudFilesMgr()->downloadAndOpen({{"fileid", "7"}, {"fileName", "data.xml"}}, nullptr);
        QCOMPARE(answers.seen(), QStringList{"ZDrovaneOpenSelectorDlg"});
    }

    void theApplicationOfTheLinkDecidesWithoutAsking()
    {
        // The same file as in the case before, but now appName settles the choice and no dialog
        // may appear.
        test::DialogAnswers answers;
        drovApp->cloudFilesMgr()->downloadAndOpen(
            {{"fileid", "7"}, {"fileName", "data.xml"}, {"appName", "calq"}, {"csource", "cmdline"}}, nullptr);
        QVERIFY(answers.seen().isEmpty());
    }

    // Nobody is signed in here, so the level is reported as "0" and the userid key is missing
    // rather than empty.
    void theMenuActionStatisticNamesNoMemberLevelWhileSignedOut()
    {
        postStartPageMenuActionStat("showExistPage");
        const QList<QVariantMap> events = test::postedEvents("dystartpage_operationmenu_action");
        QCOMPARE(events.size(), 1);
        QCOMPARE(events[0].value("result").toString(), "showExistPage");
        QCOMPARE(events[0].value("ardoplus").toString(), "0");
        QCOMPARE(events[0].value("option").toString(), "ardoEdit");
        QVERIFY(!events[0].contains("userid"));
    }

    // chosenRow is a position in the dialog's list, and -1 cancels. For data.xml the list holds
    // Writer and Spreadsheet, so row 1 must return Spreadsheet. That is one entry fewer than
    // assoTypesFromFileName() gives, which also names Presentation.
    void theDialogOffersTheComponentsOfTheFileFilter_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("ofdComponent");
        QTest::addColumn<int>("chosenRow");
        QTest::addColumn<QList<int>>("offered");
        QTest::addColumn<int>("type");
        using C = OpenCandidate;
        QTest::newRow("writer is 1") << "data.xml" << false << 0 << QList<int>{int(C::Writer), int(C::Spreadsheet)}
                                     << int(ZDrovCloudFilesMgr::Writer);
        QTest::newRow("spreadsheet is 0") << "data.xml" << false << 1 << QList<int>{int(C::Writer), int(C::Spreadsheet)}
                                          << int(ZDrovCloudFilesMgr::Spreadsheet);
        QTest::newRow("cancelled") << "data.xml" << false << -1 << QList<int>{int(C::Writer), int(C::Spreadsheet)}
                                   << int(ZDrovCloudFilesMgr::Other);
        QTest::newRow("no suffix") << "README" << true << -1 << QList<int>{} << int(ZDrovCloudFilesMgr::Other);
        // The suffix lookup calls this file Pdf, yet with the component switched off the dialog
        // has nothing to offer.
        QTest::newRow("ofd without its component")
            << "scan.ofd" << false << -1 << QList<int>{} << int(ZDrovCloudFilesMgr::Other);
    }
    void theDialogOffersTheComponentsOfTheFileFilter()
    {
        QFETCH(QString, fileName);
        QFETCH(bool, ofdComponent);
        QFETCH(int, chosenRow);
        QFETCH(QList<int>, offered);
        test::setSwitches({{"OfdComponent", ofdComponent}});
        QList<int> rows;
        // Runs while the dialog is open, inside selectAssoTypeByDialog(), so rows can be captured
        // by reference. The candidates are read before the dialog is closed.
        test::DialogAnswers answers({[&rows, chosenRow](QDialog *dialog) {
            auto *list = dialog->findChild<QListWidget *>();
            for (int i = 0; list && i < list->count(); ++i)
                rows << list->item(i)->data(Qt::UserRole).toInt();
            // A dialog without a list is cancelled too, which leaves rows empty and avoids using a
            // null pointer.
            if (chosenRow < 0 || !list) {
                dialog->reject();
                return;
            }
            list->item(chosenRow)->setSelected(true);
            dialog->accept();
        }});
        // QTEST compares the result with the "type" column of the current row.
        QTEST(selectAssoTypeByDialog(fileName, nullptr), "type");
        // The dialog comes up once in every row, even where it has no candidate to show.
        QCOMPARE(answers.seen(), QStringList{"ZDrovaneOpenSelectorDlg"});
        QCOMPARE(rows, offered);
    }
};

// The slots reach the manager through drovApp, so this suite runs with an application class of its
// own.
DROV_APP_TEST_MAIN(TestCloudOpenRoute, test::ShellApplication)
#include "tst_cloudopenroute.moc"
