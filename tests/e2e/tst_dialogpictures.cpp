#include "os/x11/windows.h"
#include "support/desktop.h"
#include "support/files.h"
#include "support/shell/look.h"
#include "support/shell/placedwindow.h"
#include "support/shell/saveas.h"
#include "support/shell/savequestions.h"
#include "support/shell/suiterun.h"
#include "support/switches.h"
#include "support/testmain.h"

namespace {

// Texts and icons cover little of a dialog, so its mean lightness is that of its background.
bool isDark(const QRect &area)
{
    const QImage picture = test::grabScreen(area);
    qint64 sum = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            sum += QColor(picture.pixel(x, y)).lightness();
    }
    return sum < qint64(picture.width()) * picture.height() * 128;
}

/// Where a window of the suite lies, without its frame, for a failure to show.
QString placeOf(const QRect &rect)
{
    return QString("%1, %2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

/// Whether the window that shows \a seen lies whole on the screen and, when \a over is given, in its middle.
bool standsWhole(const test::Seen &seen, const QRect &over = {})
{
    const QRect place = os::windowGeometry(seen.window());
    const bool whole = QGuiApplication::primaryScreen()->geometry().contains(place);
    const bool centred = over.isNull() || (place.center() - over.center()).manhattanLength() <= 4;
    if (!whole || !centred)
        qInfo().noquote() << seen.classes.value(0) << "at" << placeOf(place) << "over" << placeOf(over);
    return whole && centred;
}

/// The filters that the file dialog on the screen offers, as its list of types shows them when it opens.
QStringList offeredFilters(const test::SuiteRun &run)
{
    if (!run.click("fileTypeCombo"))
        return {};
    const test::Seen list = run.await("QComboBoxPrivateContainer");
    QStringList filters;
    for (const test::Seen &row : run.findAll("Row")) {
        if (row.window() == list.window())
            filters << row.text;
    }
    test::pressKeys("Escape");
    return filters;
}

} // namespace

/// The shell's own dialogs and toasts, as the user meets them in either skin.
class TestDialogPictures : public QObject
{
    Q_OBJECT

private slots:
    void dialogsAndToastsWearTheSkin_data() { test::addLooks(); }

    // Each stands whole on the screen and in the middle of the window that it belongs to, also at double scale.
    void dialogsAndToastsWearTheSkin()
    {
        test::SuiteRun run;
        const test::Look look = test::applyLook(run);
        const bool dark = look.isDark();
        test::setSwitches({{"OfdComponent", false}});
        test::writeFile(run.path("Plan.ofd"), "plan");
        test::writeFile(run.path("Notes.html"), "<p>notes</p>");
        QVERIFY(run.start(look.arguments()) && run.await("ZStartPage"));
        // Off the screen's middle, which a dialog placed by the screen alone would take as well.
        QVERIFY(test::placeMainWindow(run, QRect(240, 160, 1600, 1000)));
        const QRect window = os::windowGeometry(run.find("ZDrovMainWindow").window());
        const auto savePicture = [&](const QString &what) {
            test::movePointer({0, 0});
            run.savePicture(look.pictureName("dialogs-" + what));
        };

        // A message with a single button.
        QCOMPARE(run.awaitExit(run.launch({"Plan.ofd"})), 0);
        const test::Seen message = run.await("ZDrovMessageContentDlg");
        QVERIFY(run.find("QLabel", "It does not currently support opening OFD files."));
        QCOMPARE(isDark(message.rect), dark);
        QVERIFY(standsWhole(message, window));
        savePicture("message");
        QVERIFY(run.click("QAbstractButton", "OK"));
        E2E_VERIFY(!run.find("ZDrovMessageContentDlg"));

        // The file dialog's answer to a name that is not there.
        test::pressKeys("ctrl+o");
        E2E_VERIFY(run.find("fileNameEdit").is("focused"));
        QVERIFY(standsWhole(run.find("QFileDialog")));
        test::pressKeys("ctrl+a");
        run.type(run.path("Gone/Budget.xlsx"));
        test::pressKeys("Return");
        const test::Seen missing = run.await("ZDrovNotFoundFileDlg");
        QVERIFY(run.find("QLabel", "Open folder"));
        QCOMPARE(isDark(missing.rect), dark);
        QVERIFY(standsWhole(missing, window));
        savePicture("missing-file");
        QVERIFY(run.click("QAbstractButton", "Close"));
        E2E_VERIFY(!run.find("ZDrovNotFoundFileDlg"));
        test::pressKeys("Escape");
        E2E_VERIFY(!run.find("QFileDialog"));

        // A frameless dialog of its own, and the toast that follows it.
        QCOMPARE(run.awaitExit(run.launch({"Notes.html"})), 0);
        const test::Seen tip = run.await("ZxHtmlBrowserTipDlg");
        QCOMPARE(isDark(tip.rect), dark);
        QVERIFY(standsWhole(tip, window));
        savePicture("frameless");
        QVERIFY(run.click("QAbstractButton", "Open in Browser"));
        const test::Seen toast = run.await("ZDrovToast");
        QVERIFY(toast);
        // A toast goes after a few seconds, which a busy machine can spend on these looks; one that the pointer is
        // on stays until the pointer leaves it, as for a user who reads it.
        test::movePointer(toast.rect.center());
        QVERIFY(standsWhole(toast));
        QVERIFY(run.find("QLabel", "Please do not use ARDO Office to open HTML files."));
        savePicture("toast");
        E2E_COMPARE(run.tabs(), QStringList());
    }

    void theDocumentsSaveAsDialog_data() { test::addLooks(); }

    // A document's own Save As, in either skin and at either scale: in the skin, its columns whole.
    void theDocumentsSaveAsDialog()
    {
        test::SuiteRun run;
        const test::Look look = test::applyLook(run);
        // More files than the list shows at once, so that its scroll bar takes its share of the width.
        for (int file = 0; file < 40; ++file)
            test::writeFile(run.path(QString("Quarterly figures of the northern region %1.xlsx").arg(file)), "figures");
        const test::Seen dialog = test::openSaveAs(run, look);
        QVERIFY(dialog);
        test::movePointer({0, 0});
        run.savePicture(look.pictureName("finish/saveas"));
        QCOMPARE(isDark(dialog.rect), look.isDark());
        // No bar of the window manager's runs along its bottom: its frame is no thicker there than at its sides, and
        // past the frame and the line of the dialog's border lies the window behind it, in the skin.
        const QMargins frame = test::frameMargins(dialog.window());
        QVERIFY2(frame.bottom() <= frame.left(), qPrintable(QString::number(frame.bottom())));
        QCOMPARE(isDark(QRect(dialog.rect.left(), dialog.rect.bottom() + frame.bottom() + 3 * look.scale,
                              dialog.rect.width(), 2 * look.scale)),
                 look.isDark());
        test::pressKeys("Escape");
        E2E_VERIFY(!run.find("QFileDialog"));
    }

    void exportToPdfLooksAsSaveAsDoes_data() { test::addLooks(); }

    // The document's Export to PDF shows the shell's Save As as it stands: the same type size, the suite's pictures of
    // documents and, chosen first, the filter that lists PDF files.
    void exportToPdfLooksAsSaveAsDoes()
    {
        test::SuiteRun run;
        const test::Look look = test::applyLook(run);
        test::writeFile(run.path("Notes.pdf"), "notes");
        const auto measure = [&] {
            const test::Seen label = run.find("QLabel", "File name:");
            const test::Seen pdf = run.find("Row", "Notes.pdf");
            // The toolkit's pictures are grey; the suite's PDF is red.
            const QImage icon =
                test::grabScreen(QRect(pdf.rect.topLeft(), QSize(pdf.rect.height(), pdf.rect.height())));
            int coloured = 0;
            for (int y = 0; y < icon.height(); ++y) {
                for (int x = 0; x < icon.width(); ++x)
                    coloured += QColor(icon.pixel(x, y)).hsvSaturation() > 128 ? 1 : 0;
            }
            return std::make_pair(label.rect.height(), coloured);
        };
        // A compositor puts what the dialog draws on the screen a moment after the dialog has drawn it.
        const int leastColoured = 4 * look.scale * look.scale;
        const auto measureShown = [&] {
            auto measured = measure();
            std::ignore = QTest::qWaitFor([&] { return (measured = measure()).second > leastColoured; }, 5'000);
            return measured;
        };
        QVERIFY(test::openSaveAs(run, look));
        E2E_VERIFY(run.find("Row", "Notes.pdf"));
        const auto saveAs = measureShown();
        QVERIFY2(saveAs.second > leastColoured, qPrintable(QString::number(saveAs.second)));
        test::pressKeys("Escape");
        E2E_VERIFY(!run.find("QFileDialog"));

        QVERIFY(run.click("QAbstractButton", "Export to PDF"));
        E2E_VERIFY(run.find("QFileDialog", "Export to PDF") && run.find("fileNameEdit").is("focused"));
        E2E_VERIFY(run.find("Row", "Notes.pdf"));
        test::movePointer({0, 0});
        run.savePicture(look.pictureName("finish/exporttopdf"));
        const auto exported = measureShown();
        QCOMPARE(exported.first, saveAs.first);
        QVERIFY2(exported.second > leastColoured, qPrintable(QString::number(exported.second)));
        // The PDF filter leaves out the document itself.
        QVERIFY(!run.find("Row", "a.docx"));
        test::pressKeys("Escape");
        E2E_VERIFY(!run.find("QFileDialog"));
    }

    // A new document's Save As on closing offers the filters of the shell's Save As, all documents first.
    void saveAsOnClosingOffersWhatSaveAsDoes()
    {
        test::SuiteRun run;
        QVERIFY(test::openSaveAs(run, test::Look{test::Look::LightSkin}));
        const QStringList offered = offeredFilters(run);
        QVERIFY2(offered.value(0).startsWith("All Documents"), qPrintable(offered.join(", ")));
        E2E_VERIFY(!run.find("QComboBoxPrivateContainer"));
        test::pressKeys("Escape");
        E2E_VERIFY(!run.find("QFileDialog"));

        test::pressKeys("ctrl+n");
        QVERIFY(run.await("ZNewDocsPage") && run.click("new-ardo") && run.awaitEditing(""));
        run.type("letter");
        QVERIFY(run.awaitEditing("letter"));
        test::pressKeys("ctrl+w");
        E2E_VERIFY(!test::saveQuestions(run).isEmpty());
        const test::Seen save = test::buttonOf(run, test::saveQuestions(run).value(0), "Save");
        QVERIFY(save);
        test::click(save.rect.center());
        QVERIFY(run.await("QFileDialog", "Save As"));
        E2E_VERIFY(run.find("fileNameEdit").is("focused"));
        QCOMPARE(offeredFilters(run), offered);
        test::pressKeys("Escape");
        E2E_VERIFY(!run.find("QFileDialog"));
    }

    void menusWearTheSkin_data() { test::addLooks(); }

    // The tab list and a tab's menu, from a window that leaves room on the screen to the right of it.
    void menusWearTheSkin()
    {
        test::SuiteRun run;
        const test::Look look = test::applyLook(run);
        const bool dark = look.isDark();
        const QStringList names{"Quarterly budget review for the northern region 2026.docx", "b.docx"};
        for (const QString &name : names)
            test::writeFile(run.path(name), name.toUtf8());
        QVERIFY(run.start(look.arguments(names)) && run.awaitEditing("b.docx"));
        QVERIFY(test::placeMainWindow(run, QRect(100, 100, 1300, 820)));
        const auto savePicture = [&](const test::Seen &menu, const QString &what) {
            test::movePointer({0, 0});
            const QRect shown =
                os::windowGeometry(menu.window()) | os::windowGeometry(run.find("ZDrovMainWindow").window());
            test::savePicture(test::grabScreen(shown), look.pictureName("menus-" + what));
        };

        QVERIFY(run.click("ZDrovTabFileListButton"));
        const test::Seen list = run.await("TabListMenu");
        E2E_COMPARE(run.findAll("ZDrovTabFileListItemWidget").size(), 2);
        QCOMPARE(isDark(run.find("ZDrovTabFileListItemWidget", "b.docx").rect), dark);
        QVERIFY(standsWhole(list));
        savePicture(list, "tab-list");
        test::pressKeys("Escape");
        E2E_VERIFY(!run.find("TabListMenu"));

        QVERIFY(run.click("ZDrovTab", "b.docx", Qt::RightButton));
        const test::Seen close = run.await("MenuItem", "Close");
        QVERIFY(standsWhole(close));
        savePicture(close, "tab-menu");
        test::pressKeys("Escape");
        E2E_VERIFY(!run.find("MenuItem", "Close"));
    }
};

DROV_GUI_TEST_MAIN(TestDialogPictures)
#include "tst_dialogpictures.moc"
