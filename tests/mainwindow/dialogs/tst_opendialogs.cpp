/*
 * Builds the dialogs that come up around opening a file with made-up paths and choices, answers
 * them by mouse or keys, and reads the outcome from their result, their chosen component or the
 * posted events. Two helpers turn a dialog's list into plain names and unfold its further rows.
 * Switches, a configuration value and the theme are set through global calls rather than on a
 * dialog, and Qt Test runs the tests in the order of their declaration. The last test also saves a
 * picture of six dialogs for each theme.
 */
#include "dozovov/theme/zthemeloader.h"
#include "mainwindow/dialogs/htmlbrowsertip.h"
#include "mainwindow/dialogs/zdrovaneopenselectordlg.h"
#include "mainwindow/dialogs/zxcomponentfilemimetypehelper.h"
#include "mainwindow/dialogs/zxhtmlbrowsertipdlg.h"
#include "mainwindow/dialogs/zxreopenconfirmdlg.h"
#include "mainwindow/dialogs/zxunsupportedformatdlg.h"
#include "support/desktop.h"
#include "support/dialoganswers.h"
#include "support/eventually.h"
#include "support/namedcontrols.h"
#include "support/recorded.h"
#include "support/shell/shellapplication.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "util/widgets/accessibility/zaccessiblefactory.h"
#include "zrt/zcc.h"

#include <QLabel>
#include <QPainter>

using test::DialogAnswers;
using Reopen = ZxReopenConfirmDlg;

namespace {

QStringList rows(const QDialog &dialog)
{
    // Each name is the row's status tip without its first word: a tip "A B C" gives "B C". An
    // empty or one-word tip gives an empty string, which is what the row that unfolds the others
    // yields.
    QStringList names;
    const auto *list = dialog.findChild<QListWidget *>();
    for (int row = 0; row < list->count(); ++row)
        names << list->item(row)->statusTip().section(' ', 1);
    return names;
}

void toggleMore(const QDialog &dialog)
{
    // The unfolding button is looked for in the second row, so the dialog must have been given
    // exactly one way to show ahead of the others. The same click folds the rows again.
    const auto *list = dialog.findChild<QListWidget *>();
    QTest::mouseClick(list->itemWidget(list->item(1))->findChild<QAbstractButton *>(), Qt::LeftButton);
}

} // namespace

class TestOpenDialogs : public QObject
{
    Q_OBJECT

private slots:
    // Runs before any test builds a dialog: Qt asks the installed factories when a widget's
    // accessible interface is first needed, and then keeps that interface.
    void initTestCase() { ZAccessibleFactory::install(); }

    // A screen reader names each way to open the file by what its row shows, the row that unfolds the others too.
    void everyWayToOpenIsNamed()
    {
        Reopen reopen;
        reopen.setFileInfo("/a.DAT", "png", {Reopen::Images}, {Reopen::Pdf, Reopen::Writer});
        ZDrovaneOpenSelectorDlg selector(nullptr, "/a.txt", {OpenCandidate::Writer, OpenCandidate::Spreadsheet});
        for (QDialog *dialog : std::initializer_list<QDialog *>{&reopen, &selector}) {
            dialog->show();
            QVERIFY(QTest::qWaitForWindowExposed(dialog));
            const QStringList nameless = test::namelessControls(dialog);
            QVERIFY2(nameless.isEmpty(), qPrintable(nameless.join(", ")));
        }
        toggleMore(reopen);
        QCOMPARE(rows(reopen), QStringList({"Images", "", "Writer", "PDF"}));
        QStringList names;
        // The names come from the accessibility tree here, not from the status tips, so the
        // unfolding row has one too: its tip gives an empty name above, and its accessible name
        // ends in "other way".
        QAccessibleInterface *list = QAccessible::queryAccessibleInterface(reopen.findChild<QListWidget *>());
        for (int row = 0; row < list->childCount(); ++row)
            names << list->child(row)->text(QAccessible::Name).section(' ', 1);
        QCOMPARE(names, QStringList({"Images", "other way", "Writer", "PDF"}));
    }

    void reopenDialogUnfoldsTheOtherWays()
    {
        Reopen dialog;
        dialog.setFileInfo("/a.DAT", "png", {Reopen::Images}, {Reopen::Pdf, Reopen::Writer, Reopen::Unzip});
        dialog.show();
        auto *list = dialog.findChild<QListWidget *>();
        const auto *open = dialog.findChild<QAbstractButton *>("ReopenConfirmDlg_OpenBtn");
        // Folded, the list holds the one suggested way and the unfolding row. Open is enabled
        // although the test has not chosen a row.
        QCOMPARE(rows(dialog), QStringList({"Images", ""}));
        QVERIFY(open->isEnabled());

        const int folded = dialog.height();
        toggleMore(dialog);
        // Three other ways were given but two rows are added: Unzip gets none, and Writer stands
        // before PDF although it was given after it.
        QCOMPARE(rows(dialog), QStringList({"Images", "", "Writer", "PDF"}));
        // The dialog grows by the two new rows at 44 pixels each, so the list does not have to
        // scroll. The height is awaited, as it need not change at once.
        BECOMES(dialog.height(), folded + 2 * 44);
        // Row 3 is PDF, which folding takes away. The choice must go with it, and Open is disabled
        // instead of opening with a row that no longer shows.
        list->setCurrentRow(3);
        toggleMore(dialog);
        QCOMPARE(list->count(), 2);
        QVERIFY(!open->isEnabled());

        toggleMore(dialog);
        // Row 2 is Writer: Images is row 0 and the unfolding row counts as row 1.
        DialogAnswers::openWithRow(2)(&dialog);
        QCOMPARE(dialog.selectedComponent(), Reopen::Writer);
        // The first type comes from the path's suffix in lower case, "DAT" giving "dat", and the
        // second is the type handed to setFileInfo() beside the path.
        QCOMPARE(test::postedEvents("doc_dispatchpop_click").value(0), QVariantMap({{"surface_filetype", "dat"},
                                                                                    {"real_filetype", "png"},
                                                                                    {"select_option", "ardo"},
                                                                                    {"button_name", "open"}}));
    }

    // With the keys alone the other ways unfold and one of them opens the file: Tab reaches the list and the arrow that
    // unfolds them, where the keys reached Open alone.
    void reopenDialogIsAnsweredByKeyboard()
    {
        Reopen dialog;
        dialog.setFileInfo("/a.DAT", "png", {Reopen::Images}, {Reopen::Pdf, Reopen::Writer});
        dialog.show();
        EVENTUALLY(dialog.isActiveWindow());
        // Keys go to the window, not to a chosen widget, so that the dialog's own focus decides
        // who gets them.
        const auto press = [&dialog](Qt::Key key) { QTest::keyClick(dialog.windowHandle(), key); };
        const auto *list = dialog.findChild<QListWidget *>();
        // The limit of five ends the loop when Tab never reaches the list, and the comparison
        // below then fails instead of the test hanging.
        for (int presses = 0; presses < 5 && dialog.focusWidget() != list; ++presses)
            press(Qt::Key_Tab);
        QCOMPARE(dialog.focusWidget(), list);
        press(Qt::Key_Tab);
        QCOMPARE(dialog.focusWidget(), list->itemWidget(list->item(1))->findChild<QAbstractButton *>());
        press(Qt::Key_Space);
        QCOMPARE(rows(dialog), QStringList({"Images", "", "Writer", "PDF"}));
        // Focus is on the arrow after unfolding, so it has to go back to the list before the Down
        // keys can move through the rows. Two steps from Images, over the unfolding row, end on
        // Writer.
        press(Qt::Key_Backtab);
        press(Qt::Key_Down);
        press(Qt::Key_Down);
        press(Qt::Key_Return);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.selectedComponent(), Reopen::Writer);
    }

    void reopenDialogAlwaysOffersSomething()
    {
        Reopen nothingKnown;
        // With no type and no ways given, the dialog falls back on four ways of its own and needs
        // no unfolding row.
        nothingKnown.setFileInfo("/a", {}, {}, {});
        QCOMPARE(rows(nothingKnown), QStringList({"Writer", "Spreadsheets", "Presentation", "PDF"}));
        // With its component switched off, Ofd is dropped although it is the only suggested way.
        // The other ways then show at once, with no unfolding row, as nothing is left to put ahead
        // of them.
        test::setSwitches({{"OfdComponent", false}});
        Reopen notInstalled;
        notInstalled.setFileInfo("/a", {}, {Reopen::Ofd}, {Reopen::Pdf, Reopen::Writer});
        QCOMPARE(rows(notInstalled), QStringList({"Writer", "PDF"}));
    }

    void selectorListsEachDocumentApplicationOnce()
    {
        const ZDrovaneOpenSelectorDlg dialog(
            nullptr, "/a",
            {OpenCandidate::Presentation, OpenCandidate::Writer, OpenCandidate::Presentation, OpenCandidate::Ofd});
        // Presentation was given twice and has one row, Writer comes first although given second,
        // and Ofd has no row.
        QCOMPARE(rows(dialog), QStringList({"Writer", "Presentation"}));
        // Unlike the reopen dialog, the selector suggests nothing, so Open waits for a choice.
        QVERIFY(!dialog.findChild<QAbstractButton *>("openBtn")->isEnabled());
    }

    void selectorIsAnsweredByKeyboard()
    {
        ZDrovaneOpenSelectorDlg dialog(nullptr, "/a.txt", {OpenCandidate::Writer, OpenCandidate::Spreadsheet});
        dialog.show();
        EVENTUALLY(dialog.isActiveWindow());
        const auto press = [&dialog](Qt::Key key) { QTest::keyClick(dialog.windowHandle(), key); };
        // Return without a chosen row must neither accept nor close the dialog.
        press(Qt::Key_Return);
        QVERIFY(dialog.isVisible());
        // The first Down chooses the first row instead of stepping past it, so it takes a second
        // one to reach Spreadsheet.
        press(Qt::Key_Down);
        QCOMPARE(dialog.selectedComponent(), OpenCandidate::Writer);
        press(Qt::Key_Down);
        press(Qt::Key_Return);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.selectedComponent(), OpenCandidate::Spreadsheet);
    }

    // Whatever key first moves in the list chooses a row, where Home and Page Up, on the row current from the start,
    // chose nothing and left Open disabled.
    void theFirstKeyInTheSelectorChoosesARow_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("chosen");
        // Writer is the first row and PDF the last. Only End and Page Down go to the last row; Up
        // has nothing above it and still has to choose the first.
        QTest::newRow("Down") << int(Qt::Key_Down) << int(OpenCandidate::Writer);
        QTest::newRow("Up") << int(Qt::Key_Up) << int(OpenCandidate::Writer);
        QTest::newRow("Home") << int(Qt::Key_Home) << int(OpenCandidate::Writer);
        QTest::newRow("Page Up") << int(Qt::Key_PageUp) << int(OpenCandidate::Writer);
        QTest::newRow("End") << int(Qt::Key_End) << int(OpenCandidate::Pdf);
        QTest::newRow("Page Down") << int(Qt::Key_PageDown) << int(OpenCandidate::Pdf);
    }

    void theFirstKeyInTheSelectorChoosesARow()
    {
        QFETCH(int, key);
        QFETCH(int, chosen);
        ZDrovaneOpenSelectorDlg dialog(nullptr, "/a.txt",
                                       {OpenCandidate::Writer, OpenCandidate::Spreadsheet, OpenCandidate::Pdf});
        dialog.show();
        EVENTUALLY(dialog.isActiveWindow());
        QTest::keyClick(dialog.windowHandle(), Qt::Key(key));
        QCOMPARE(int(dialog.selectedComponent()), chosen);
        QVERIFY(dialog.findChild<QAbstractButton *>("openBtn")->isEnabled());
        QTest::keyClick(dialog.windowHandle(), Qt::Key_Return);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    void describesFileTypes()
    {
        // Only the last suffix counts, in either case: "a.b.DOCX" is described by "docx". An
        // unknown suffix is put in capitals before the word "file".
        QCOMPARE(ZxComponentFileMimeTypeHelper::fileTypeDescription("a.b.DOCX"), "Writer Document");
        QCOMPARE(ZxComponentFileMimeTypeHelper::fileTypeDescription("a.qqzz"), "QQZZ file");
        QCOMPARE(ZxComponentFileMimeTypeHelper::fileTypeDescription("a.png"), "PNG image");
    }

    void htmlTipFollowsItsConfiguration()
    {
        QVERIFY(isHtmlBrowserTipFile("HTML", false));
        QVERIFY(!isHtmlBrowserTipFile("txt", true));
        // From here on the configured list, parted by semicolons, decides in place of the built-in
        // answer. So "html", accepted above with false, is now refused with false, and still
        // accepted with true.
        zrt::zcc::setValue(zrt::zcc::commonPerfix() + "fpclocalconfig/htmlDialogVuzConfig",
                           QVariantMap{{"use_extlist", true}, {"extlist", "htm;mht"}});
        QVERIFY(isHtmlBrowserTipFile("htm", false));
        QVERIFY(!isHtmlBrowserTipFile("html", false));
        QVERIFY(isHtmlBrowserTipFile("html", true));
    }

    void htmlTipIsSwitchedOffOnlyByAgreeing()
    {
        // Makes an answer that ticks the box and then presses the given button, in that order,
        // since the button ends the dialog.
        const auto tickAnd = [](const char *button) {
            return [button](QDialog *dialog) {
                DialogAnswers::press("Don't show again")(dialog);
                DialogAnswers::press(button)(dialog);
            };
        };
        // Two answers serve three calls. The tick is forgotten after Cancel, so the second call
        // asks again; after agreeing it is kept, and the third call returns true without showing a
        // dialog.
        const DialogAnswers user({tickAnd("Cancel"), tickAnd("Open in Browser")});
        for (const bool agreed : {false, true, true})
            QCOMPARE(ZxHtmlBrowserTipDlg::confirmOpenWithBrowser(nullptr, "a.html", false, {}), agreed);
        QCOMPARE(user.seen().size(), 2);
    }

    // A file's name shows as it reads, also where it looks like markup.
    void fileNamesShowAsTheyRead()
    {
        // A name holds no slash, so its markup has no closing tags.
        const QString name = "<u>Eve<img src=x>.docx";
        Reopen reopen;
        reopen.setFileInfo('/' + name, {}, {Reopen::Unzip, Reopen::Writer}, {});
        ZxUnsupportedFormatDlg unsupported;
        unsupported.setFileInfo('/' + name, "mp3", false);
        const ZDrovaneOpenSelectorDlg selector(nullptr, '/' + name, {OpenCandidate::Writer, OpenCandidate::Pdf});
        const ZxHtmlBrowserTipDlg html(nullptr, name, false, {});
        for (const QDialog *dialog : QList<const QDialog *>{&reopen, &unsupported, &selector, &html}) {
            QStringList shown;
            for (const QLabel *label : dialog->findChildren<QLabel *>()) {
                // Only the start of the name is looked for, so a label that shortens its end is
                // still checked.
                if (!label->text().contains("<u>Eve"))
                    continue;
                // An AutoText label decides by mightBeRichText() whether to render markup, so it
                // passes only when that says no for its whole text.
                const bool plain = label->textFormat() == Qt::PlainText
                                   || (label->textFormat() == Qt::AutoText && !Qt::mightBeRichText(label->text()));
                QVERIFY2(plain, qPrintable(dialog->metaObject()->className() + QString(": ") + label->text()));
                shown << label->text();
            }
            // Without this a dialog that shows the name in no label would pass unchecked.
            QVERIFY2(!shown.isEmpty(), dialog->metaObject()->className());
        }
    }

    void nothingIsCutOff_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::newRow("light") << ZThemeLoader::DefaultLightTheme;
        QTest::newRow("dark") << ZThemeLoader::DefaultDarkTheme;
    }

    void nothingIsCutOff()
    {
        QFETCH(QString, theme);
        QVERIFY(ZThemeLoader::instance()->setTheme(theme));
        Reopen reopen;
        reopen.setFileInfo("/Report.docx", "png", {Reopen::Images},
                           {Reopen::Writer, Reopen::Spreadsheets, Reopen::Pdf});
        // Unfolded first, so that the labels of the further rows are measured too.
        toggleMore(reopen);
        Reopen unknown;
        // The name is 9 times 15 characters, 135 in all, far more than one line holds, and has
        // markup in it.
        unknown.setFileInfo('/' + QString("A long <b>name ").repeated(9), {}, {Reopen::Unzip, Reopen::Writer}, {});
        ZxUnsupportedFormatDlg unsupported;
        unsupported.setFileInfo(QCoreApplication::applicationFilePath(), "mp3", true);
        ZDrovaneOpenSelectorDlg selector(
            nullptr, "/Meeting notes.xyz",
            {OpenCandidate::Writer, OpenCandidate::Spreadsheet, OpenCandidate::Presentation, OpenCandidate::Pdf});
        ZDrovaneOpenSelectorDlg creator(nullptr, {}, {OpenCandidate::Writer, OpenCandidate::Spreadsheet});
        creator.setTitle("Please select the type of file you want to create");
        ZxHtmlBrowserTipDlg html(nullptr, "Newsletter.html", false, {});

        // Room for three columns of 425 pixels after a margin of 15, which makes 1290.
        QImage sheet(1290, 800, QImage::Format_RGB32);
        sheet.fill(Qt::gray);
        int index = 0;
        for (QDialog *dialog : QList<QDialog *>{&reopen, &selector, &html, &unknown, &creator, &unsupported}) {
            dialog->show();
            QVERIFY(QTest::qWaitForWindowExposed(dialog, test::Patience));
            for (const QLabel *label : dialog->findChildren<QLabel *>()) {
                // The tip with the overlong name is exempt from the check. A wrapping label must
                // be as high as its text needs at its present width; one on a single line must be
                // as wide as its text.
                if (label->isVisible() && label != unknown.findChild<QLabel *>("ReopenConfirmDlg_TipsLabel"))
                    QVERIFY2(label->wordWrap()
                                 ? label->height() >= label->heightForWidth(label->width())
                                 : label->width() >= label->fontMetrics().horizontalAdvance(label->text()),
                             qPrintable(label->text()));
            }
            // Dialogs fill the sheet row by row: index 4 is column 1 of row 1 and lands at 440,
            // 445.
            QPainter(&sheet).drawPixmap(15 + index % 3 * 425, 15 + index / 3 * 430, dialog->grab());
            dialog->hide();
            ++index;
        }
        // The data tag keeps the pictures of the two themes apart.
        test::savePicture(sheet, QString("opendialogs-") + QTest::currentDataTag());
    }
};

DROV_APP_TEST_MAIN(TestOpenDialogs, test::ShellApplication)
#include "tst_opendialogs.moc"
