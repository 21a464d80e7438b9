#include "mainwindow/open/filetypes.h"
#include "mainwindow/open/smartdispatch.h"
#include "mainwindow/zdrovmainwindow_p.h"
#include "os/x11/windows.h"
#include "pages/plugin/zdrovpluginwidgetfactoryitem.h"
#include "plugins/create/zdrovnewhelper.h"
#include "resourcemanagement/host/zdrovprocesshost.h"
#include "support/dialoganswers.h"
#include "support/eventually.h"
#include "support/shell/documentclickedelsewhere.h"
#include "support/shell/shellapplication.h"
#include "support/shell/tabbedwindow.h"
#include "support/switches.h"
#include "support/testmain.h"

#include <QTemporaryDir>

using test::DialogAnswers;
using OpenMode = ZDrovStartup::OpenMode;

// QFETCH and addColumn need both types known to QMetaType, and the macro has to stand outside the
// unnamed namespace.
Q_DECLARE_METATYPE(ZFileFormatSniffer::Format)
Q_DECLARE_METATYPE(QList<ZFileFilter::FileFilterType>)

namespace {

/// What the pages were asked: "<operation> <page type> <file> <strategy>".
QStringList calls;
// Options of the latest recorded request. init() does not clear them, so read them only after a
// request of the same test has reached a page.
QVariantMap lastOptions;

// Reports success for each operation and records it instead of touching the file, so most paths in
// these tests need not exist.
class RecordingPage : public ZDrovPage
{
public:
    // init() passes a type for the four document pages. Without one the page counts as the mail
    // page, which is 81 in the recorded lines.
    explicit RecordingPage(QWidget *parent, WidgetType type = pageEmailFile)
        : ZDrovPage(parent)
        , m_type(type)
    {
    }

    WidgetType type() const override { return m_type; }
    QString getPageTitle() const override { return {}; }
    // Files that arrive in one call are joined by a comma into one line. The expected lines name
    // one file each, which proves that the window hands files over one by one.
    bool openFiles(const QStringList &files, const QList<QVariant> &, ProxyStrategy strategy, ZDrovSubPage *,
                   const QVariantMap &extra, bool) override
    {
        return note("open", files.join(','), strategy, extra);
    }
    bool newDocument(const QString &file, const QList<QVariant> &, ProxyStrategy strategy, ZDrovSubPage *,
                     const QVariantMap &extra) override
    {
        return note("new", file, strategy, extra);
    }
    bool printFiles(const QStringList &files) override
    {
        // Names that start with "/quick" play a print job that ends before printFiles() has even
        // returned. The list must not be empty here.
        if (files.first().startsWith("/quick"))
            emit printFinshed(files, true);
        // Printing has no strategy of its own. ActivateEach only fills the field, hence the final
        // 0 in "print 5 /c.xyz 0".
        return note("print", files.join(','), ActivateEach, {});
    }
    // Commands are kept word for word, with no type or strategy added, and empty ones are left out
    // so that they don't disturb the comparison.
    void notify(const QString &command) override
    {
        if (!command.isEmpty())
            calls << command;
    }

private:
    // Builds the line that the tests compare: opening /a.docx in page type 3 with strategy 2 gives
    // "open 3 /a.docx 2". An empty file name leaves two spaces in a row, as in "new 4  2".
    bool note(const char *operation, const QString &file, ProxyStrategy strategy, const QVariantMap &extra)
    {
        calls << QStringList{operation, QString::number(m_type), file, QString::number(strategy)}.join(' ');
        lastOptions = extra;
        return true;
    }

    const WidgetType m_type;
};

// The name under which DialogAnswers::seen() lists the dialog that asks for an application.
const QString Selector = QStringLiteral("ZDrovaneOpenSelectorDlg");

} // namespace

// The window lives in m_window from init() to cleanup(). window() turns null once the window
// itself is deleted, which two of the tests bring about.
class TestOpenRequests : public QObject
{
    Q_OBJECT

    ZDrovMainWindow *window() const { return m_window->get(); }
    ZDrovPage *page(ZDrovPage::WidgetType type) const { return window()->centralArea()->pageByType(type); }
    // Asks with ActivateLast, which reaches the pages as 2 for the last file and as 1 for those
    // before it.
    void open(const QStringList &files, const QVariantMap &options = {}, OpenMode mode = OpenMode::None)
    {
        window()->notifyOpenFiles(files, ZDrovPage::ActivateLast, nullptr, options, true, mode);
    }

    std::optional<test::TabbedWindow> m_window;
    // Lives as long as the test object and supplies the mail page, which init() does not add.
    ZDrovPluginWidgetFactoryItem<RecordingPage> m_mailPages{ZDrovPage::pageEmailFile};

private slots:
    void init()
    {
        // Set again before each test, since some tests turn SmartDispatch on or a component off.
        test::setSwitches(
            {{"SmartDispatch", false}, {"PDFComponent", true}, {"OfdComponent", true}, {"EmailFileCapability", true}});
        m_window.emplace();
        // Requests made before the first window has been shown can be parked instead of carried
        // out, as parkedRequestsKeepTheirOperation() shows, so the tests wait for that moment.
        EVENTUALLY(window()->hasFirstShown() && ZDrovMainWindow::isFirstMainFristShown());
        // The numbers 3, 4, 5 and 17 in the expected lines are the types of these four pages.
        for (const auto type : {ZDrovPage::pageArdo, ZDrovPage::pageCalq, ZDrovPage::pageSlyd, ZDrovPage::pageMarrel}) {
            auto *added = new RecordingPage(window()->centralArea(), type);
            window()->centralArea()->addPage(added);
            added->init({});
        }
        // Comes last, to drop whatever the pages recorded while the window was starting.
        calls.clear();
    }

    // Also runs after tests in which the window has already been deleted, so the holder has to
    // cope with that.
    void cleanup() { m_window.reset(); }

    void routes_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QVariantMap>("options");
        QTest::addColumn<OpenMode>("mode");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QStringList>("dialogs");
        // A row that names no dialogs asserts that none appears.
        const auto row = [](const char *name, const QStringList &files, const QVariantMap &options, OpenMode mode,
                            const QStringList &expected, const QStringList &dialogs = {}) {
            QTest::newRow(name) << files << options << mode << expected << dialogs;
        };
        const OpenMode any = OpenMode::None;
        // The suffix counts in either case, so /b.XLSX goes to page 4 like a lower-case name.
        row("only the last is activated", {"/a.docx", "/b.XLSX", "/c.pptx", "/d.pdf"}, {}, any,
            {"open 3 /a.docx 1", "open 4 /b.XLSX 1", "open 5 /c.pptx 1", "open 17 /d.pdf 2"});
        // Characters that mean something in links, patterns or shells must reach the page
        // unchanged.
        row("odd name", {"/a |&?%1\"#.docx"}, {}, any, {"open 3 /a |&?%1\"#.docx 2"});
        // The mode only chooses among several candidates. A .docx has one, so Spreadsheet is
        // ignored, while the .txt rows below follow their mode.
        row("one candidate beats the mode", {"/a.docx"}, {}, OpenMode::Spreadsheet, {"open 3 /a.docx 2"});
        // Mode numbers are not page types: mode 3 leads to page 4, and mode 2 to page 5.
        row("mode 3", {"/a.txt"}, {}, OpenMode(3), {"open 4 /a.txt 2"});
        row("mode 2", {"/a.txt"}, {}, OpenMode(2), {"open 5 /a.txt 2"});
        row("preferred mode", {"/a.xyz"}, {{"preferMode", 4}}, any, {"open 17 /a.xyz 2"});
        // This preferred mode does not settle a .txt, so the selector appears. Cancelling it drops
        // that file alone, and /b.docx still opens as the last one.
        row("cancelled selector", {"/a.txt", "/b.docx"}, {{"preferMode", 4}}, any, {"open 3 /b.docx 2"}, {Selector});
        // A forced type beats the suffix and may come as text. In the next row 96 matches no page,
        // so the suffix decides again and gives 3.
        row("forced type", {"/a.docx"}, {{"smartdispatch_target_wt", "4"}}, any, {"open 4 /a.docx 2"});
        row("no such type", {"/a.docx"}, {{"smartdispatch_target_wt", 96}}, any, {"open 3 /a.docx 2"});
        row("OFD in the PDF application", {"/a.ofd"}, {}, any, {"open 17 /a.ofd 2"});
        row("html", {"/a.html"}, {}, any, {}, {"ZxHtmlBrowserTipDlg"});
        // The link names a page but nothing to open in it. It is skipped, and its neighbours still
        // get the strategies 1 and 2.
        row("broken link", {"/a.docx", "plugin://pageEmailFile", "/b.docx"}, {}, any,
            {"open 3 /a.docx 1", "open 3 /b.docx 2"});
        // Of the link's parameters only cmd is passed on, behind the id; x=1 is dropped.
        row("link with a command", {"plugin://pageEmailFile?id?x=1&cmd=exec_print_preview"}, {}, any,
            {"open 81 id?cmd=exec_print_preview 2"});
        // In a plain path the question mark belongs to the name and starts no parameters.
        row("mail", {"/what?.eml"}, {}, any, {"open 81 /what?.eml 2"});
    }

    void routes()
    {
        QFETCH(QStringList, files);
        QFETCH(QVariantMap, options);
        QFETCH(OpenMode, mode);
        const DialogAnswers user;
        open(files, options, mode);
        // Compared with no wait in between: the request must have reached its pages by the time
        // open() returns.
        QTEST(calls, "expected");
        QTEST(user.seen(), "dialogs");
    }

    // Two files are refused by a single dialog, not by one each, and the upper-case suffix is
    // recognised too.
    void refusesOfdOnceWithoutItsComponent()
    {
        test::setSwitches({{"OfdComponent", false}});
        const DialogAnswers user;
        open({"/a.ofd", "/b.OFD"});
        QCOMPARE(calls, QStringList());
        QCOMPARE(user.seen(), QStringList{"ZDrovMessageContentDlg"});
    }

    void classifies()
    {
        using AppType = ZDrovStartup::IndependentAppType;
        const QTemporaryDir folder;
        test::writeFile(folder.filePath("b.pptx"), {});
        QVERIFY(QFile::link(folder.filePath("b.pptx"), folder.filePath("b.LNK")));
        TypedFileItems items;
        // Four names give two items. /a.PDF passes by its suffix though it does not exist, /none
        // and /c.xyz are dropped, and the link is replaced by the file it points to.
        obtainFilesWidgetType({"/a.PDF", "/none", "/c.xyz", folder.filePath("b.LNK")}, items);
        QCOMPARE(items.size(), 2);
        QCOMPARE(items[1].file, folder.filePath("b.pptx"));

        const DialogAnswers user;
        // Two more items of one page type. The .pos file becomes a flow chart, while the .xyz file
        // is refused and accounts for the one dialog.
        items += {{ZDrovPage::pageProcessonlocal, "/d.pos", {}}, {ZDrovPage::pageProcessonlocal, "/e.xyz", {}}};
        QCOMPARE(ZDrovMainWindowPrivate::_classifyFileList(items, window()).keys(),
                 QList<AppType>({AppType::Presentation, AppType::Pdf, AppType::FlowChart}));
        QCOMPARE(user.seen().size(), 1);

        // Without the PDF component a pdf falls to Writer, or to Spreadsheet if that mode is asked
        // for; the Ofd mode leaves no candidate.
        test::setSwitches({{"PDFComponent", false}});
        QVERIFY(collectCandidates("pdf", AppType::None) == OpenCandidates{OpenCandidate::Writer});
        QVERIFY(collectCandidates("pdf", AppType::Spreadsheet) == OpenCandidates{OpenCandidate::Spreadsheet});
        QVERIFY(collectCandidates("pdf", AppType::Ofd).isEmpty());
    }

    // A file that no application takes is refused in an ordinary dialog over its window, which the keys reach at once,
    // though the user was at work in another program as a launch handed the file over.
    void anUnsupportedFileIsRefusedInADialogOverItsWindow()
    {
        window()->setGeometry(40, 40, 700, 500);
        const os::WindowId owner = window()->winId();
        const test::DocumentClickedElsewhere elsewhere;
        // The test means something only if the other program really has the keyboard before the
        // dialog appears.
        QVERIFY(elsewhere.holdsKeyboard());
        // Set after the checks in the lambda. A QVERIFY that fails there returns from the lambda
        // alone, and the check of seen then fails the test itself.
        bool seen = false;
        const DialogAnswers user({[&](QDialog *dialog) {
            const os::WindowId id = dialog->winId();
            // The toolkit hears of the keyboard after the server has moved it.
            const bool hasTheKeys = QTest::qWaitFor(
                [id, dialog] {
                    // Three views have to agree: the active window, the server's keyboard focus,
                    // which may lie in a child of the dialog, and the toolkit's own idea.
                    return os::activeWindow() == id && os::isSameOrInside(os::focusWindow(), id)
                           && dialog->isActiveWindow();
                },
                test::Patience);
            QVERIFY(hasTheKeys);
            // The window manager keeps it, as the dialog of its window.
            QVERIFY(os::windowsInStackingOrder().contains(id));
            QCOMPARE(os::ownerWindow(id), owner);
            const QPoint offset = os::windowGeometry(id).center() - os::windowGeometry(owner).center();
            // The dialog has to be centred over its owner within 4 pixels, both directions added
            // up: an offset of 3, -1 passes and 3, 2 fails.
            QVERIFY2(offset.manhattanLength() <= 4, qPrintable(QString("%1, %2").arg(offset.x()).arg(offset.y())));
            seen = true;
            dialog->reject();
        }});
        const TypedFileItems items{{ZDrovPage::pageProcessonlocal, "/e.xyz", {}}};
        QVERIFY(ZDrovMainWindowPrivate::_classifyFileList(items, window()).isEmpty());
        QVERIFY(seen);
        QCOMPARE(user.seen(), QStringList{"ZDrovMessageContentDlg"});
    }

    void parkedRequestsKeepTheirOperation()
    {
        // The answers are used in the order of the dialogs: row 1 sends /b.txt to page 4, row 2
        // sends /c.xyz to page 5, and row 0 sends /d.txt to page 3.
        const DialogAnswers user(
            {DialogAnswers::openWithRow(1), DialogAnswers::openWithRow(2), DialogAnswers::openWithRow(0)});
        // Pretends that the first window has not been shown yet, so that requests which need the
        // selector are put aside.
        ZDrovMainWindowPrivate::s_bFirstMainFristShown = false;
        open({"/m.eml", "/a.docx", "/b.txt"});
        window()->notifyPrintFiles({"/c.xyz"}, true);
        window()->notifyNewFiles({"/d.txt"}, ZDrovPage::invalidWidgetType, ZDrovPage::ActivateLast, {}, false);
        ZDrovMainWindowPrivate::s_bFirstMainFristShown = true;
        // The mail goes through at once. /a.docx needs no selector either, but waits together with
        // /b.txt from its request.
        QCOMPARE(calls, QStringList{"open 81 /m.eml 2"});

        calls.clear();
        // Called twice, yet each parked request may be carried out only once, with its own
        // operation and in the order of arrival.
        window()->handleDelaySelectDlg();
        window()->handleDelaySelectDlg();
        QCOMPARE(calls, QStringList({"open 3 /a.docx 1", "open 4 /b.txt 2", "print 5 /c.xyz 0", "new 3 /d.txt 2"}));
    }

    // Deletes the window while its selector is open. Nothing may be opened afterwards, not even
    // /a.docx, which needed no choice, and the selector must not come up again for /c.txt.
    void windowMayGoDuringTheSelector()
    {
        const DialogAnswers user({[this](QDialog *) {
            drovApp->removeMainWindow(window());
            delete window();
        }});
        open({"/a.docx", "/b.txt", "/c.txt"});
        QCOMPARE(calls, QStringList());
        QCOMPARE(user.seen().size(), 1);
    }

    void quickSecondRequestStaysBehind()
    {
        // The strategy travels as JSON in Base64. Both requests ask for 0, but the second follows
        // at once and gets 1.
        const QVariantMap options{{"operateAction", QByteArray(R"({"proxyStrategy":0})").toBase64()}};
        window()->notifyOpenFilesMergeShortTime({"/a.docx"}, options, true, OpenMode::None);
        window()->notifyOpenFilesMergeShortTime({"/b.docx"}, options, true, OpenMode::None);
        QCOMPARE(calls, QStringList({"open 3 /a.docx 0", "open 3 /b.docx 1"}));
        // operateAction has been used up on the way and is not passed on to the page.
        QCOMPARE(lastOptions, QVariantMap({{"fileOpenEntrance", 771}}));
    }

    void remoteFileNeedsConsent()
    {
        // A host matches by itself or as a parent domain: docs.good.example passes, while
        // notgood.example only ends in the same letters and has to be confirmed.
        test::setSwitches({{"RemotePathCheckWhenOpenFile",
                            QJsonObject{{"support", true}, {"schemeList", "https"}, {"hostList", "good.example"}}}});
        // Cancel answers notgood.example and OK answers the http address, whose scheme is not
        // listed. No answer is left for evil.example, and that file is not opened.
        const DialogAnswers user({DialogAnswers::press("Cancel"), DialogAnswers::press("OK")});
        open({"/a.docx", "https://docs.good.example/b.docx"});
        open({"https://notgood.example/c.docx"});
        open({"http://good.example/d.docx"});
        open({"https://evil.example/e.docx"});
        QCOMPARE(calls, QStringList({"open 3 /a.docx 1", "open 3 https://docs.good.example/b.docx 2",
                                     "open 3 http://good.example/d.docx 2"}));
        QCOMPARE(user.seen().size(), 3);
    }

    void dispatchesByContents()
    {
        test::setSwitches({{"SmartDispatch", true}});
        const QTemporaryDir folder;
        const auto file = [&folder](const char *name, const QByteArray &bytes) {
            test::writeFile(folder.filePath(name), bytes);
            return folder.filePath(name);
        };
        const QString text = file("a.docx", "plain");
        // The suffix .dat tells nothing, so the first bytes have to show that this is a PDF.
        const QString pdf = file("b.dat", "%PDF-1.7");
        const DialogAnswers user({DialogAnswers::press("OK"), DialogAnswers::openWithRow(0)});
        // The octal escape ends after three digits. A hexadecimal one would swallow the E that
        // follows.
        open({text, file("c.dat", "\177ELF"), pdf});
        QCOMPARE(user.seen(), QStringList({"ZxUnsupportedFormatDlg", "ZxReopenConfirmDlg"}));
        QCOMPARE(calls, QStringList({"open 3 " + text + " 1", "open 17 " + pdf + " 2"}));
        // These are the options of the PDF, the last file opened; they name the format found in
        // its contents.
        QCOMPARE(lastOptions, QVariantMap({{"smartdispatch_final", "true"}, {"smartdispatch_real_format", "pdf"}}));

        // The writer gets the file without a question, unless it is the one that refused it.
        calls.clear();
        open({text}, {{"smartdispatch_request", true}, {"smartdispatch_source_wt", 4}});
        open({text}, {{"smartdispatch_request", true}, {"smartdispatch_source_wt", 3}});
        // Only the request from type 4 opens the text. The one from type 3, the writer itself,
        // brings up the third dialog and opens nothing.
        QCOMPARE(calls.size(), 1);
        QCOMPARE(user.seen().size(), 3);
    }

    void dispatchOffersEachComponentOnce_data()
    {
        using Kinds = QList<ZFileFilter::FileFilterType>;
        QTest::addColumn<ZFileFormatSniffer::Format>("format");
        QTest::addColumn<Kinds>("candidates");
        QTest::addColumn<QStringList>("rows");
        // Markdown's row carries no component name, hence the empty text. It is offered for
        // unknown contents but not for blank ones.
        const Kinds withMarkdown{ZFileFilter::Presentation, ZFileFilter::Spreadsheet, ZFileFilter::Markdown};
        QTest::newRow("unknown contents")
            << ZFileFormatSniffer::Unknown << withMarkdown << QStringList({"Presentation", "Spreadsheets", ""});
        QTest::newRow("blank contents") << ZFileFormatSniffer::BinaryFill << withMarkdown
                                        << QStringList({"Presentation", "Spreadsheets"});
    }

    void dispatchOffersEachComponentOnce()
    {
        QFETCH(ZFileFormatSniffer::Format, format);
        QFETCH(QList<ZFileFilter::FileFilterType>, candidates);
        test::setSwitches({{"SmartDispatch", true}});
        QStringList rows;
        const DialogAnswers user({[&rows](QDialog *dialog) {
            auto *list = dialog->findChild<QListWidget *>();
            // The part of the status tip after its first word is what gets compared, so a tip of a
            // single word gives an empty text.
            for (int row = 0; row < list->count(); ++row)
                rows << list->item(row)->statusTip().section(' ', 1);
            dialog->reject();
        }});
        const DispatchOutcome outcome = smartDispatchFileKind(window(), "/a.md", format, candidates, false);
        QCOMPARE(outcome.action, DispatchOutcome::Cancelled);
        QTEST(rows, "rows");
    }

    void printingClosesTheWindowAfterTheLastFile()
    {
        // The window may close only after four reports. /quick.docx has already sent its own
        // during this call, and /a.docx is listed twice and must be reported twice.
        window()->notifyPrintFiles({"/quick.docx", "/a.docx", "/a.docx", "/b.xlsx"}, true);
        emit page(ZDrovPage::pageCalq)->printFinshed({"/b.xlsx"}, false);
        emit page(ZDrovPage::pageArdo)->printFinshed({"/a.docx"}, true);
        // Lets a close that was queued too early take effect, so that the next check would notice
        // it.
        QCoreApplication::sendPostedEvents();
        QVERIFY(window() && !window()->isMainWinClosing());
        emit page(ZDrovPage::pageArdo)->printFinshed({"/a.docx"}, true);
        EVENTUALLY(!window());
    }

    void createsDocuments()
    {
        // Of the two templates only the first reaches the page.
        window()->notifyNewFiles({"/t1", "/t2"}, ZDrovPage::pageCalq, ZDrovPage::ActivateLast, {}, false);
        window()->notifyShortCutNewTabTrigger({{"fileType", "PDF"}});
        QCOMPARE(calls, QStringList({"new 4 /t1 2", "new 17 blank 2"}));
        QCOMPARE(lastOptions.value("newCloudDocSource").toString(), "shortcut_keys");
    }

    // What a document process asks of the shell reaches the window that hosts it, here the only one.
    void documentProcessRequests_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QVariantMap>("options");
        QTest::addColumn<QString>("appName");
        QTest::addColumn<QStringList>("expected");
        const auto row = [](const char *name, const QStringList &files, const QVariantMap &options, const char *appName,
                            const QStringList &expected) {
            QTest::newRow(name) << files << options << QString(appName) << expected;
        };
        const QByteArray lastGetsNoFocus = QByteArray(R"({"proxyStrategy": 1})").toBase64();
        // The file goes to the application that asks, here page 4, and not to the one its suffix
        // suggests.
        row("a file for the requester", {"/a.docx"}, {}, "calq", {"open 4 /a.docx 2"});
        row("the request's strategy", {"/a.docx"}, {{"operateAction", lastGetsNoFocus}}, "ardo", {"open 3 /a.docx 1"});
        // An empty file name together with adapterNewDoc makes a new document. The flag is read in
        // either case, and the rows below show that "false" or a real file name leads to an
        // ordinary open.
        row("new documents in place of none", {""}, {{"adapterNewDoc", QByteArray("TRUE")}}, "calq", {"new 4  2"});
        row("no new documents unasked", {""}, {{"adapterNewDoc", QByteArray("false")}}, "calq", {"open 4  2"});
        row("no new documents for a file", {"/a.docx"}, {{"adapterNewDoc", QByteArray("1")}}, "calq",
            {"open 4 /a.docx 2"});
    }

    void documentProcessRequests()
    {
        QFETCH(QStringList, files);
        QFETCH(QVariantMap, options);
        QFETCH(QString, appName);
        emit drovApp->processHost()->drovOpenFiles(0, files, options, appName, QString());
        // Delivers what the signal has queued before the result is compared.
        QCoreApplication::sendPostedEvents();
        QTEST(calls, "expected");
    }

    // The window classifies the file itself, and learns which application asked.
    void smartDispatchRequestCarriesTheRequestersType()
    {
        emit drovApp->processHost()->drovOpenFiles(0, {"/a.docx"}, {{"smartdispatch_request", QByteArray("1")}}, "slyd",
                                                   QString());
        QCoreApplication::sendPostedEvents();
        QCOMPARE(calls, QStringList{"open 3 /a.docx 2"});
        QCOMPARE(lastOptions.value("smartdispatch_source_wt"), QVariant(int(ZDrovPage::pageSlyd)));
    }

    void documentProcessAsksForNewDocuments()
    {
        emit drovApp->processHost()->drovNewFiles(0, {"extcmd:x=1", "b", "extcmd:y=2"}, "calq");
        // The page takes the first entry.
        QCOMPARE(calls, QStringList{"new 4 extcmd:x=1 2"});
        calls.clear();
        test::setSwitches({{"AIConfig", QJsonObject{{"needExtcmd", true}}}});
        // The first entry, now empty, is the one the page takes, which leaves two spaces in the
        // recorded line.
        emit drovApp->processHost()->drovNewFiles(0, {"extcmd:x=1", "b", "extcmd:y=2"}, "calq");
        // Extended commands become empty entries, and the options carry the text of the last one.
        QCOMPARE(calls, QStringList{"new 4  2"});
        QCOMPARE(lastOptions.value("extcmd"), "y=2");
        // init() does not set this switch, so it has to be undone here for the tests that follow.
        test::setSwitches({{"AIConfig", QJsonObject{}}});
    }

    void startPageCommandCannotBeForged()
    {
        // init() adds no start page, so this test brings its own to receive the command.
        auto *startPage = new RecordingPage(window()->centralArea(), ZDrovPage::pageStartPage);
        window()->centralArea()->addPage(startPage);
        startPage->init({});
        // The command's fields are joined by &, so a name or source that contains one could add
        // fields of its own. Both such requests are dropped.
        ZDrovNewHelper::handleCreateBlankFile("x&y", {}, "menu", {});
        ZDrovNewHelper::handleCreateBlankFile("x", {}, "menu&y", {});
        ZDrovNewHelper::handleCreateBlankFile("x%3", {}, "menu", {{"a", 1}});
        // The %3 has to come through as it stands and not be filled in like a QString::arg()
        // marker. The parameters go in Base64, which contains no &.
        QCOMPARE(calls, QStringList{"createAndOpenFile&x%3&menu&" + QByteArray("a=1&").toBase64()});
    }
};

// The class with Q_OBJECT stands in a source file, so its generated meta-object code has to be
// included below it.
DROV_APP_TEST_MAIN(TestOpenRequests, test::ShellApplication)
#include "tst_openrequests.moc"
