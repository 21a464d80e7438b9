/*
 * Checks the arguments built for the open dialog row by row as plain data, then operates real
 * modal file dialogs. Such a dialog blocks its caller, so a test arms whenShown first; its timer
 * fires inside the dialog's event loop, where enter types a name and accepts, and the blocked call
 * returns with a result to compare. The last test reports states for one page type through the
 * process host and expects them to be gone after that process is reported destroyed.
 */
#include "app/filedialog/opendialogarguments.h"
#include "dozovov/widgets/zlitecontentdlg.h"
#include "resourcemanagement/host/zdrovprocesshost.h"
#include "support/desktop.h"
#include "support/shell/shellapplication.h"
#include "support/shell/tabbedwindow.h"
#include "support/switches.h"
#include "support/testmain.h"

#include <QFileDialog>
#include <QLineEdit>

namespace {

/// Acts on the next modal window of the class, from inside its event loop.
template <typename Dialog>
void whenShown(const std::function<void(Dialog *)> &act)
{
    auto *poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        if (auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget())) {
            // Stopped before acting, because act may turn the event loop itself, as the wait for
            // exposure does, and a running timer would then call it again for the same dialog.
            poll->stop();
            act(dialog);
        }
    });
    poll->start(20);
}

void enter(QDialog *dialog, const QString &name)
{
    // This is the object name of the name field in Qt's own widget dialog, so the helper needs
    // that dialog and not a native one.
    dialog->findChild<QLineEdit *>("fileNameEdit")->setText(name);
    dialog->accept();
}

} // namespace

class TestFileDialogs : public QObject
{
    Q_OBJECT

private slots:
    void openFilterDependsOnWhoAsks_data()
    {
        QTest::addColumn<QVariantMap>("options");
        QTest::addColumn<QJsonObject>("switches");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("selectedEnd");
        QTest::newRow("general") << QVariantMap() << QJsonObject() << 21 << "*.epub;*.ofd;*.opg;*.md; *.markdown";
        QTest::newRow("no OFD") << QVariantMap() << QJsonObject{{"OfdComponent", false}} << 19
                                << "*.epub;*.md; *.markdown";
        QTest::newRow("Markdown") << QVariantMap{{"IsOpenMdFile", true}} << QJsonObject() << 3 << "*.markdown";
        QTest::newRow("OFD") << QVariantMap{{"IsOpenByOfd", true}} << QJsonObject() << 2 << "*.ofd";
        QTest::newRow("PDF first") << QVariantMap{{"IndexFilterEx", "pdf"}} << QJsonObject{{"IndexFilterByPDF", true}}
                                   << 21 << "*.pdf";
        QTest::newRow("PDF edition") << QVariantMap() << QJsonObject{{"PdfOpenFileDialog", true}, {"EbookRead", true}}
                                     << 6 << "*.pdf";
        QTest::newRow("caller's") << QVariantMap{{"BusinessFrom", "FD_Drovane_Eduworkbench"}, {"Filters", "X(*.x)|*.x"}}
                                  << QJsonObject() << 1 << "*.x";
    }

    void openFilterDependsOnWhoAsks()
    {
        QFETCH(QVariantMap, options);
        QFETCH(QJsonObject, switches);
        QFETCH(QString, selectedEnd);
        QFile::remove(zrt::zcmc::userFilePath());
        test::setSwitches(switches);
        const auto arguments = openDialogArguments(options);
        // The filter alternates names and patterns, two fields to a row, and the index counts rows
        // from 1. So row n has its pattern at field 2n-1: "X(*.x)|*.x" with index 1 gives field 1,
        // "*.x". An index out of range yields an empty string, which fails the check.
        const QStringList fields = arguments["Filter"].split('|');
        QTEST(fields.size() / 2, "rows");
        QVERIFY2(fields.value(2 * arguments["Index"].toInt() - 1).endsWith(selectedEnd),
                 qPrintable(arguments["Index"]));
    }

    void missingFileIsReportedAndTheDialogStays()
    {
        const test::TabbedWindow window;
        const QString existing = QDir::home().filePath("Report.DOCX");
        test::writeFile(existing, "x");
        bool prompted = false;
        whenShown<QFileDialog>([&](QFileDialog *dialog) {
            QVERIFY(drovApp->getModal());
            QVERIFY(QTest::qWaitForWindowExposed(dialog));
            test::savePicture(dialog->grab().toImage(), "open-dialog");
            // Armed before the name is entered, since accepting a missing file opens the prompt in
            // a loop of its own and returns only after that.
            whenShown<ZLiteContentDlg>([&](ZLiteContentDlg *prompt) {
                prompted = true;
                prompt->reject();
            });
            enter(dialog, "gone.docx");
            enter(dialog, "Report.DOCX");
        });
        QCOMPARE(drovApp->showSelectFileDialog(window.get(), {{"initialDir", QDir::homePath()}}, {}),
                 QStringList{existing});
        QVERIFY(prompted);
        // The modal state may end a little after the call has returned, hence the retry.
        QTRY_VERIFY(!drovApp->getModal());
    }

    void saveAsKeepsTheFolderAndTheSuffix()
    {
        whenShown<QFileDialog>([](QFileDialog *dialog) { enter(dialog, "copy"); });
        // The name is typed without a folder or suffix; both come from the proposed path.
        QCOMPARE(drovApp->showSaveAsFileDialog(nullptr, QDir::home().filePath("a.docx"), "1", {}),
                 QStringList{QDir::home().filePath("copy.docx")});
    }

    void nothingThatAProcessReportedOutlivesIt()
    {
        const int type = ZDrovPage::pageCalq;
        ZDrovProcessHost *host = drovApp->processHost();
        emit host->setIsOpenPreview(type, true);
        emit host->setIsOmbrelRunning(type, true);
        emit host->setAICopilotState(type, 2, false);
        QTRY_VERIFY(drovApp->isOpenPreview(type) && drovApp->isOmbrelRunning() && !drovApp->IsCanSwitchDocument());
        emit host->applicationDestroyed(type, true, {});
        QTRY_VERIFY(!drovApp->isOpenPreview(type) && !drovApp->isOmbrelRunning() && drovApp->IsCanSwitchDocument());
    }
};

DROV_APP_TEST_MAIN(TestFileDialogs, test::ShellApplication)
#include "tst_filedialogs.moc"
