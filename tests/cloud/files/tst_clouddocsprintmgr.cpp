#include "app/zdrovapplication.h"
#include "cloud/files/zdrovclouddocsprintmgr.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "support/shell/shellapplication.h"
#include "support/shell/tabbedwindow.h"
#include "support/testmain.h"
#include "zrt/product.h"

#include <QJsonObject>

/// The shell's side of printing a cloud document: which editor opens the copy, and the answers that it gives.
class TestCloudDocsPrintMgr : public QObject
{
    Q_OBJECT

private slots:
    void theEditorFollowsTheSuffix_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("name");
        QTest::newRow("a document") << "DOCX"
                                    << "ardo";
        QTest::newRow("text, which three editors open") << "txt"
                                                        << "ardo";
        QTest::newRow("xml") << "xml"
                             << "ardo";
        QTest::newRow("a spreadsheet") << "csv"
                                       << "calq";
        QTest::newRow("a presentation") << "pptx"
                                        << "slyd";
        QTest::newRow("a PDF") << "pdf" << zrt::componentTypeName(3);
        QTest::newRow("an OFD") << "ofd" << zrt::componentTypeName(3);
        QTest::newRow("nothing") << "zip"
                                 << "";
        QTest::newRow("empty") << ""
                               << "";
    }

    void theEditorFollowsTheSuffix()
    {
        QFETCH(QString, suffix);
        QFETCH(QString, name);
        QCOMPARE(ZDrovCloudDocsPrintMgr::appNameBySuffix(suffix), name);
    }

    void aTabWithoutTheFileIdIsNoMatch()
    {
        const test::TabbedWindow window;
        ZDrovSubPage *plain = window.addTab("plain");
        // A page whose two ids are empty never matches, not even empty ids.
        plain->page()->setProperty("File_ID", QString());

        ZDrovCloudDocsPrintMgr manager(drovApp->cloudService());
        QList<QJsonObject> answers;
        const auto keep = [&answers](const QJsonObject &answer) { answers << answer; };
        manager.notifyOpenPrintFiles(window.get(), "/print/a.docx", "", "", keep);
        window.addTab("other")->page()->setProperty("File_ID", "9");
        manager.notifyOpenPrintFiles(window.get(), "/print/a.docx", "5", "6", keep);
        const QJsonObject noMatch{{"result", false}, {"reason", "Not match any tab page"}};
        QCOMPARE(answers, (QList<QJsonObject>{noMatch, noMatch}));
        QVERIFY(!manager.isInPrintPreview("/print/a.docx"));
        QVERIFY(!manager.isInPrintPreview(QString()));
    }
};

DROV_APP_TEST_MAIN(TestCloudDocsPrintMgr, test::ShellApplication)
#include "tst_clouddocsprintmgr.moc"
