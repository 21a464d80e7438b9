/*
 * Drives a tab's file pane with string-to-string records and document paths, then reads back what
 * its widgets show: status lines, band page, action label, name and folder. The helpers find
 * widgets by a dynamic property or by type and turn rich text into plain text, so expectations are
 * written as the user would read them. Tests that need navigation use a main window whose start
 * page stores the commands sent to it, and one test swaps the cloud service's channel for a fake
 * that logs calls. The process-wide setup in initTestCase has to precede the first pane, because
 * switches and settings are shared by all tests.
 */
#include "backup/zdrovsecuritydocstatemgr.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "docpages/page/zdrovardopage.h"
#include "docpages/subpage/zdrovardosubpage.h"
#include "dozovov/account/lumorecords.h"
#include "dozovov/core/fileutils.h"
#include "dozovov/task/zasyncscheduler.h"
#include "dozovov/theme/zlitestyle.h"
#include "dozovov/widgets/zliteclickablelabel.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/window/zdrovcentralsubpages.h"
#include "os/paths.h"
#include "pages/model/zdrovsubpages.h"
#include "support/shell/fakecloudchannel.h"
#include "support/shell/shellapplication.h"
#include "support/shell/tabbedwindow.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "tabs/panes/zbigerrortipwidget.h"
#include "tabs/panes/zdrovdoctabstatuspane.h"
#include "tabs/panes/zdrovfilesizecalculatetask.h"
#include "tabs/panes/zdrovtabfilepane.h"
#include "tabs/panes/zdrovtipgroup.h"
#include "tabs/panes/zlitetiplabel.h"
#include "tabs/tab/zdrovtab.h"
#include "util/widgets/zautowraplabel.h"
#include "zrt/settings.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTextDocument>

namespace {

using Record = QMap<QString, QString>;

// Returns the first descendant of the wanted type whose "qtspyName" property equals the name, or
// null when there is none. Callers here use the result unchecked, so the name has to exist in the
// pane and the widget has to be of the requested type.
template <typename Widget = QWidget>
Widget *part(const QWidget *pane, const char *name)
{
    for (Widget *widget : pane->findChildren<Widget *>())
        if (widget->property("qtspyName").toString() == QLatin1String(name))
            return widget;
    return nullptr;
}

/// The texts of the status lines that show, as the user reads them.
QStringList shownLines(const QWidget *pane, const char *group = "drovTipStatusMsgGroup")
{
    QStringList texts;
    // isHidden() asks only whether the line itself was hidden, so this also works in tests that
    // never show the host. isVisible() would be false for every line there.
    for (ZLiteTipLabel *line : part<ZDrovTipGroup>(pane, group)->tipLabels()) {
        if (line->isHidden())
            continue;
        // Reading the line as HTML undoes escaping: "&lt;b&gt;" comes back as "<b>", while an
        // unescaped "<b>" would be taken as markup and vanish. The tests on messages with markup
        // in them depend on this.
        QTextDocument document;
        document.setHtml(line->text());
        texts.append(document.toPlainText());
    }
    return texts;
}

/// The colour that differs most from the background of what \a widget draws: its text's.
QColor inkOf(QWidget *widget)
{
    // The top left pixel is taken as the background, so the text must not reach that corner. A
    // widget that draws one flat colour yields the background itself.
    const QImage image = widget->grab().toImage();
    const QRgb background = image.pixel(0, 0);
    // Sum of the differences in red, green and blue, from 0 for equal colours to 765 for black
    // against white. Alpha is not counted.
    const auto distance = [background](QRgb pixel) {
        return qAbs(qRed(pixel) - qRed(background)) + qAbs(qGreen(pixel) - qGreen(background))
               + qAbs(qBlue(pixel) - qBlue(background));
    };
    QRgb ink = background;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The strict comparison keeps the first pixel found among equally distant ones.
            if (distance(image.pixel(x, y)) > distance(ink))
                ink = image.pixel(x, y);
        }
    }
    return QColor(ink);
}

// Index of the page in the first stacked widget below the pane, which is the band at its foot. The
// state table below expects 0 for settled states, 1 while uploading, 2 while checking and 3 while
// waiting.
int shownPage(const QWidget *pane)
{
    return pane->findChild<QStackedWidget *>()->currentIndex();
}

ZLiteClickableLabel *actionLabel(const QWidget *pane)
{
    return part<ZLiteClickableLabel>(pane, "drovTipActionLabel");
}

// Builds the record of a cloud file that the pane accepts as such, then lays the extra entries
// over it. insert() replaces the value of an existing key, so a test can override a default as
// well as add to the record.
Record cloudRecord(const Record &extra)
{
    Record record{{"fileId", "5"}, {"fileVersionTime", "1700000000"}, {"cloudDisplayPath", "Ardo Cloud\\Team\\a.docx"}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        record.insert(it.key(), it.value());
    return record;
}

/// A document tab's sub page, without a document process behind it.
struct Document
{
    explicit Document(const QString &path)
    {
        // init() comes first, since the sub page is then built on the page's subPages().
        page.init({});
        subPage = new ZDrovArdoSubPage(page.subPages(), 1);
        subPage->setDocPath(path);
    }

    ZDrovArdoPage page{nullptr, ZDrovPage::pageArdo};
    ZDrovArdoSubPage *subPage;
};

/// A start page that keeps the commands that it gets.
class RecordingStartPage : public ZDrovPage
{
public:
    using ZDrovPage::ZDrovPage;
    WidgetType type() const override { return pageStartPage; }
    QString getPageTitle() const override { return "Start"; }
    // Commands are kept in the order of arrival and unparsed, so tests compare whole strings such
    // as "locateLocalFile&" followed by the path.
    void notify(const QString &command) override { commands.append(command); }
    QStringList commands;
};

/// A main window with a start page that keeps its commands, and a document in a page of its own.
struct WindowWithStartPage
{
    WindowWithStartPage()
    {
        start = new RecordingStartPage(window->centralArea());
        window->centralArea()->addPage(start);
        auto *page = new ZDrovArdoPage(window->centralArea(), ZDrovPage::pageArdo);
        window->centralArea()->addPage(page);
        page->init({});
        document = new ZDrovArdoSubPage(page->subPages(), 2);
        // Only a path is made here, no file. The "&" in the name matters because commands use that
        // character between their fields, and the locate command is expected to carry the path
        // unchanged.
        document->setDocPath(QDir::temp().filePath("Plans & Notes.docx"));
    }

    // Const, yet it hands out a mutable window, so a test can hold the fixture as const and still
    // reach the central area.
    ZDrovMainWindow *operator->() const { return window.get(); }

    test::TabbedWindow window;
    RecordingStartPage *start = nullptr;
    ZDrovArdoSubPage *document = nullptr;
};

const QString RecommendTag = QStringLiteral("spring");

} // namespace

class TestTabFilePane : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Registers the map under the spelling used in signal signatures, so that a record can
        // travel as a signal argument and be read back from a QSignalSpy.
        qRegisterMetaType<Record>("QMap<QString,QString>");
        test::setSwitches({{"CloudDocs", true}, {"CloudDocOnline", true}});
        // The recommendation is read once per process, at the first pane.
        const QJsonObject recommendation{{"link_text", "Try the new templates"},
                                         {"link_url", "https://example.invalid/templates"},
                                         {"normal_color", "#417FF9"},
                                         {"link_tag", RecommendTag},
                                         {"expire_time", QDateTime::currentSecsSinceEpoch() + 3600}};
        // The setting holds the base64 form of the JSON text. Its expire_time lies an hour ahead
        // of the clock, so the recommendation stays current during the run.
        zrt::ZArdoCloudSettings().setValue("LumoRecommend", QJsonDocument(recommendation).toJson().toBase64());
    }

    // Each row adds entries to the default cloud record. firstLine is only a prefix, page is the
    // band's index, and an empty action means that the label's text is not checked.
    void cloudStatesShowTheirLinesPageAndAction_data()
    {
        QTest::addColumn<Record>("extra");
        QTest::addColumn<QString>("firstLine");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("enabled");

        // File state 0 covers several cases that the other entries tell apart: error code -2 for a
        // manual stop, a new version's path for an update, and neither for a check in progress.
        QTest::newRow("stopped") << Record{{"fileState", "0"}, {"errorCode", "-2"}} << "Manually stopped uploading" << 0
                                 << "" << false;
        QTest::newRow("newer in the cloud")
            << Record{{"fileState", "0"}, {"newVersionFilePath", "/x"}} << "New version is available. Please refresh."
            << 0 << "Refresh File" << true;
        // The isModify entry alone turns the offer to refresh into one to view.
        QTest::newRow("newer, changed here")
            << Record{{"fileState", "0"}, {"newVersionFilePath", "/x"}, {"isModify", "1"}}
            << "New version is available. Please view." << 0 << "View File" << true;
        QTest::newRow("checking") << Record{{"fileState", "0"}} << "Checking updates in the cloud" << 2 << "" << false;
        // A negative percentage is expected to read as complete: -5 gives 100%.
        QTest::newRow("uploading") << Record{{"fileState", "1"}, {"uploadPercent", "-5"}, {"fileSize", "2097152"}}
                                   << "Syncing cloud documents... 100%" << 1 << "" << false;
        QTest::newRow("saved") << Record{{"fileState", "2"}} << "Recent save: " << 0 << "Check update" << true;
        // Shared editing leaves the line and the action's text as for a plain save, but disables
        // the action.
        QTest::newRow("saved, shared editing")
            << Record{{"fileState", "2"}, {"isCooperated", "1"}} << "Recent save: " << 0 << "Check update" << false;
        QTest::newRow("history") << Record{{"fileState", "2"}, {"historyId", "7"}} << "This is a historical version"
                                 << 0 << "" << false;
        QTest::newRow("history 0 is none")
            << Record{{"fileState", "2"}, {"historyId", "0"}} << "Recent save: " << 0 << "Check update" << true;
        QTest::newRow("older copy") << Record{{"fileState", "2"}, {"isOldVersion", "1"}}
                                    << "New version is available, please lookup cloudfile state." << 0 << "" << false;
        QTest::newRow("waiting") << Record{{"fileState", "4"}} << "Waiting for sync" << 3 << "" << false;
    }

    void cloudStatesShowTheirLinesPageAndAction()
    {
        QFETCH(Record, extra);
        QFETCH(QString, firstLine);
        QFETCH(int, page);
        QFETCH(QString, action);
        QFETCH(bool, enabled);

        QWidget host;
        ZDrovTabFilePane pane(&host);
        // The spy is attached after construction, so the count of one below covers setFileInfo
        // alone: a whole record has to be announced once, not once per changed widget.
        QSignalSpy changed(&pane, &ZDrovTabFilePane::contentChanged);
        pane.setFileInfo(cloudRecord(extra));

        QCOMPARE(changed.count(), 1);
        const QStringList lines = shownLines(&pane);
        // A prefix is compared because the line on a recent save goes on with a time. On failure
        // all shown lines are printed, joined by "|".
        QVERIFY2(!lines.isEmpty() && lines.first().startsWith(firstLine), qPrintable(lines.join('|')));
        QCOMPARE(shownPage(&pane), page);
        // A disabled action keeps the text that it had.
        if (!action.isEmpty())
            QCOMPARE(actionLabel(&pane)->text(), action);
        QCOMPARE(actionLabel(&pane)->isEnabled(), enabled);
        // The display path "Ardo Cloud\Team\a.docx" is divided at its last separator between the
        // two labels.
        QCOMPARE(pane.fileNameLabel()->text(), "a.docx");
        QCOMPARE(pane.pathLabel()->text(), "Ardo Cloud\\Team");
    }

    // Each time stands apart from the words that name it.
    void timesStandApartFromTheirWords()
    {
        QWidget host;
        ZDrovTabFilePane pane(&host);
        pane.setFileInfo(cloudRecord({{"fileState", "0"},
                                      {"newVersionFilePath", "/x"},
                                      {"fileVersion", "3"},
                                      {"newVersionFileMoidfy", "1700000500"}}));
        const QStringList lines = shownLines(&pane);
        QCOMPARE(lines.size(), 3);
        // Demands a colon, exactly one space and then a digit: "cloud: 2023" passes and
        // "cloud:2023" does not. Either order of the two times is accepted.
        const QRegularExpression times("^(cloud|local): \\d");
        QVERIFY2(times.match(lines[1]).hasMatch() && times.match(lines[2]).hasMatch(), qPrintable(lines.join('|')));
    }

    // The folder line is drawn in the pane's text colour from the first show on, as after a change of skin.
    void theFolderLineHasThePanesColour()
    {
        QWidget host;
        host.resize(400, 300);
        ZDrovTabFilePane pane(&host);
        // The content is set before the first show, so the colours grabbed below come from that
        // show, with no later change of skin to correct them.
        pane.setNewFile("c.docx");
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        const QColor name = inkOf(pane.fileNameLabel());
        const QColor folder = inkOf(pane.pathLabel());
        // Some difference is allowed, as smoothed strokes in two labels may not reach the same
        // full colour. Greys of 34 and 51 per channel differ by 51 in total and pass; 34 and 64
        // differ by 90 and fail.
        QVERIFY2(qAbs(name.red() - folder.red()) + qAbs(name.green() - folder.green())
                         + qAbs(name.blue() - folder.blue())
                     < 60,
                 qPrintable(QString("the name in %1, the folder in %2").arg(name.name(), folder.name())));
    }

    // The band at the card's foot lies inside the border and the round corners that the card is drawn with.
    void theBottomBandStaysInsideTheCardsBorder()
    {
        WindowWithStartPage window;
        window.document->page()->subPages()->addSubPage(window.document);
        window->centralArea()->subPages()->addSubPage(window.document, ZDrovPage::ActivateLast, nullptr);
        // The tab may appear only after events have run, and anchorAt() below needs it, so the
        // test waits for it up to the patience limit.
        QVERIFY(QTest::qWaitFor([&] { return window.document->getTab() != nullptr; }, test::Patience));
        ZDrovDocTabStatusPane card(window.window.get());
        card.anchorAt(window.document->getTab());
        card.filePane()->setFileInfo(cloudRecord({{"fileState", "2"}}));
        card.show();
        QVERIFY(QTest::qWaitForWindowExposed(&card));
        const QImage drawn = card.grab().toImage();
        // The pane's geometry serves directly as pixel positions in the card's image, which holds
        // while one widget unit is one image pixel.
        const QRect box = card.filePane()->geometry();
        // Samples the band's own colour at mid width, a little above the foot and clear of the
        // border.
        const QRgb band = drawn.pixel(box.center().x(), box.bottom() - ZLiteStyle::scaled(4));
        const int border = ZLiteStyle::scaled(1);
        // QRect::bottom() is the last row inside the rectangle, so this is the innermost row of
        // the border. With a border of 1 it is bottom() itself; with 2 it is bottom() - 1.
        QVERIFY2(drawn.pixel(box.center().x(), box.bottom() - border + 1) != band,
                 "the band covers the border at the foot");
        // One border width in from the left and from the foot, a square band would cover this
        // point, while a rounded one leaves it free.
        QVERIFY2(drawn.pixel(box.left() + border, box.bottom() - border) != band, "the band fills the round corner");
    }

    void uploadShowsItsShareOfTheSize()
    {
        QWidget host;
        ZDrovTabFilePane pane(&host);
        pane.setFileInfo(cloudRecord({{"fileState", "1"}, {"uploadPercent", "-5"}, {"fileSize", "2097152"}}));
        // 2097152 bytes are 2 MB, and -5 percent counts as complete here too, so both halves are
        // equal.
        QCOMPARE(part<QLabel>(&pane, "drovTipUploadFileSizeLabel")->text(), "2.00/2.00 MB");

        // Units are steps of 1024 and the whole size picks the unit for both halves: 3145728 is 3
        // MB, half of it 1.50. 512000 is 500 KB, a tenth of it 50.00. A size of zero stays in KB.
        QCOMPARE(ZDrovTabFilePane::uploadSizeText(3145728, 50), "1.50/3.00 MB");
        QCOMPARE(ZDrovTabFilePane::uploadSizeText(512000, 10), "50.00/500.00 KB");
        QCOMPARE(ZDrovTabFilePane::uploadSizeText(0, 0), "0.00/0.00 KB");
    }

    void anUnknownStateShowsNoLines()
    {
        QWidget host;
        ZDrovTabFilePane pane(&host);
        // A known state comes first, so that there are lines and an enabled action for the unknown
        // state 9 to clear.
        pane.setFileInfo(cloudRecord({{"fileState", "2"}}));
        pane.setFileInfo(cloudRecord({{"fileState", "9"}}));
        QVERIFY(shownLines(&pane).isEmpty());
        QVERIFY(!actionLabel(&pane)->isEnabled());
    }

    void aRecordOutsideTheCloudShowsTheDocumentAsLocal()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath("Notes.docx");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("x") == 1);
        file.close();

        QWidget host;
        ZDrovTabFilePane pane(&host);
        // A file id of "0" with an empty task id marks the record as not belonging to the cloud.
        // Its file state 0 must then not be read as a check for updates.
        const Record outside{{"fileId", "0"}, {"taskId", ""}, {"fileState", "0"}};

        // Without a document the pane shows a new one; it keeps nothing of the cloud file shown before.
        pane.setFileInfo(cloudRecord({{"fileState", "2"}}));
        // Attached after the cloud record was shown, so only the switch to the new document is
        // counted.
        QSignalSpy changed(&pane, &ZDrovTabFilePane::contentChanged);
        pane.setFileInfo(outside);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(shownLines(&pane), QStringList{"-"});
        QCOMPARE(pane.pathLabel()->text(), "Not saved");
        QCOMPARE(actionLabel(&pane)->text(), "Upload");

        // With a sub page set, the same outside record leads to the document's own path on disk
        // instead of to an unsaved document.
        const Document document(path);
        pane.setSubPage(document.subPage);
        pane.setFileInfo(cloudRecord({{"fileState", "2"}}));
        pane.setFileInfo(outside);
        QVERIFY(pane.showsDirectory());
        QCOMPARE(pane.pathLabel()->text(), folder.path());
        QVERIFY(shownLines(&pane).contains("The document is saved locally, we supposed to change it to cloud file."));
    }

    // One card serves every tab: what it leaves out for a document that has not come is back for the next one.
    void aDocumentThatHasNotComeHasNoBandAndNoPlaceOrTime_data()
    {
        QTest::addColumn<bool>("failed");
        QTest::addColumn<QString>("next");
        // Gives six rows: both ways of not having come, each followed by each of the three kinds
        // of document.
        for (const bool failed : {true, false}) {
            for (const char *next : {"new", "local", "cloud"})
                QTest::addRow("%s, then %s", failed ? "failed" : "fetching", next) << failed << QString(next);
        }
    }

    void aDocumentThatHasNotComeHasNoBandAndNoPlaceOrTime()
    {
        QFETCH(bool, failed);
        QFETCH(QString, next);
        QTemporaryDir folder;
        const QString path = folder.filePath("Notes.docx");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("x") == 1);
        file.close();
        // Applied to the reused pane and to a fresh one, so both get exactly the same input.
        const auto showNext = [&](ZDrovTabFilePane &pane) {
            if (next == "new")
                pane.setNewFile("new.docx");
            else if (next == "local")
                pane.setLocalFile("Notes.docx", path, true);
            else
                pane.setFileInfo(cloudRecord({{"fileState", "2"}}));
        };
        QWidget host;
        ZDrovTabFilePane pane(&host);
        const auto *band = pane.findChild<QStackedWidget *>();

        // A tab that waited for its document may go by its path.
        pane.setUnopenedFile(folder.filePath("gone.docx"), failed ? "The file does not exist" : "Loading", failed);
        // The pane was given a full path, but the name label holds only its last part.
        QCOMPARE(pane.fileNameLabel()->sourceText(), "gone.docx");
        QCOMPARE(shownLines(&pane), QStringList{failed ? "The file does not exist" : "Loading"});
        QCOMPARE(pane.pathLabel()->text(), "Not opened");
        // The band has to be hidden itself, which isHidden() can tell although the host is never
        // shown.
        QVERIFY(!pane.showsDirectory() && band->isHidden() && !actionLabel(&pane)->isEnabled());

        showNext(pane);
        // The fresh pane supplies the expected values. Any difference from it is something left
        // over from the document that had not come.
        ZDrovTabFilePane fresh(&host);
        showNext(fresh);
        QVERIFY(!band->isHidden());
        QCOMPARE(shownPage(&pane), shownPage(&fresh));
        QCOMPARE(actionLabel(&pane)->isEnabled(), actionLabel(&fresh)->isEnabled());
        QCOMPARE(actionLabel(&pane)->text(), actionLabel(&fresh)->text());
    }

    void theEnterpriseUpgradeTipLastsOnlyWhileItsFailureDoes()
    {
        QWidget host;
        host.resize(400, 600);
        ZDrovTabFilePane pane(&host);
        // The checks below use isVisible(), which is true only when all parents are shown too, so
        // the host must be on screen first.
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        auto *tip = pane.findChild<ZBigErrorTipWidget *>();
        auto *group = part(&pane, "drovTipStatusMsgGroup");

        // Upload code 44 is what brings up the big tip in place of the status lines and the folder
        // line. Another code under the same failed state, such as 5 below, restores them.
        pane.setFileInfo(cloudRecord({{"fileState", "3"}, {"uploadCode", "44"}}));
        QVERIFY(tip->isVisible() && !group->isVisible() && !pane.pathLabel()->isVisible());
        QCOMPARE(tip->m_button->text(), "Save a copy");

        pane.setFileInfo(cloudRecord({{"fileState", "3"}, {"uploadCode", "5"}}));
        QVERIFY(!tip->isVisible() && group->isVisible() && pane.pathLabel()->isVisible());

        // The tip is brought back before each further change, so that every way out of it is
        // tested from the state where it shows.
        pane.setFileInfo(cloudRecord({{"fileState", "3"}, {"uploadCode", "44"}}));
        pane.setFileInfo(cloudRecord({{"fileState", "2"}}));
        QVERIFY(!tip->isVisible() && group->isVisible());

        // A document that is no longer a cloud file has no cloud version to keep either.
        pane.setFileInfo(cloudRecord({{"fileState", "3"}, {"uploadCode", "44"}}));
        pane.setNewFile("Untitled");
        QVERIFY(!tip->isVisible() && group->isVisible() && pane.pathLabel()->isVisible());
    }

    void uploadFailuresSayWhy_data()
    {
        QTest::addColumn<Record>("extra");
        QTest::addColumn<QStringList>("lines");

        // Both size rows carry error code 5, so the file size decides between them: 2147483648
        // bytes are 2 GB and over the limit, 10485760 are 10 MB and under it.
        QTest::newRow("over the limit") << Record{{"errorCode", "5"}, {"fileSize", "2147483648"}}
                                        << QStringList{"File exceeds 1G upload limit.",
                                                       "Uploading files over 1G is currently not supported."};
        QTest::newRow("under the limit") << Record{{"errorCode", "5"}, {"fileSize", "10485760"}}
                                         << QStringList{"Upload failed", "Failed to connect to server"};
        // The service's message is shown as the text it is, whatever it holds.
        QTest::newRow("the service's message")
            << Record{{"errorCode", "5"}, {"errorMessage", "Cannot write <b>x</b>.docx & its version"}}
            << QStringList{"Upload failed", "Cannot write <b>x</b>.docx & its version"};
    }

    void uploadFailuresSayWhy()
    {
        QFETCH(Record, extra);
        QFETCH(QStringList, lines);
        extra.insert("fileState", "3");

        QWidget host;
        ZDrovTabFilePane pane(&host);
        pane.setFileInfo(cloudRecord(extra));
        // Only the first two lines are compared; a failure may show more after them.
        QCOMPARE(shownLines(&pane).mid(0, 2), lines);
    }

    // The document's path is used when the display path is empty. A cloud path keeps its
    // backslashes, whereas a drive path turns to forward slashes and keeps the root's slash:
    // "C:\a.docx" gives "C:/" and not "C:".
    void displayPathsSplitIntoFolderAndName_data()
    {
        QTest::addColumn<QString>("displayPath");
        QTest::addColumn<QString>("docPath");
        QTest::addColumn<QString>("expectedFolder");
        QTest::addColumn<QString>("expectedName");

        QTest::newRow("cloud") << "Ardo Cloud\\Group\\a.docx"
                               << ""
                               << "Ardo Cloud\\Group"
                               << "a.docx";
        QTest::newRow("drive") << "C:\\a.docx"
                               << ""
                               << "C:/"
                               << "a.docx";
        QTest::newRow("local") << "/home/u/a.docx"
                               << ""
                               << "/home/u"
                               << "a.docx";
        QTest::newRow("none") << ""
                              << "/home/u/b.docx"
                              << "/home/u"
                              << "b.docx";
        // A cloud file's copy, before the place of its file in the cloud is known.
        QTest::newRow("cloud copy") << "" << dozovov::cloudCacheRoot() + "/1/7/c.docx"
                                    << "Ardo Cloud"
                                    << "c.docx";
    }

    void displayPathsSplitIntoFolderAndName()
    {
        QFETCH(QString, displayPath);
        QFETCH(QString, docPath);
        QFETCH(QString, expectedFolder);
        QFETCH(QString, expectedName);
        QString folder;
        QString name;
        ZDrovTabFilePane::splitDisplayPath(displayPath, docPath, folder, name);
        QCOMPARE(folder, expectedFolder);
        QCOMPARE(name, expectedName);
    }

    void theBackupStateIsShownAsText()
    {
        const Document document("/docs/secret.docx");
        // The manager's entries and the pane's update both go by this key, so both have to derive
        // it from the path in the same way.
        const QString key = os::pathKey("/docs/secret.docx");
        drovApp->securityDocStateMgr()->set(
            {{key, QVariantMap{{"state", "Backup <i>failed</i>"}, {"errorMessage", "<b>disk</b> full"}}}});

        QWidget host;
        ZDrovTabFilePane pane(&host);
        pane.setSubPage(document.subPage);
        // The state is set in the manager beforehand, and the pane takes it over on this call.
        pane.updateSecureBackupState(key);
        QCOMPARE(shownLines(&pane, "drovTipBackupStateMsgGroup"),
                 (QStringList{"Backup <i>failed</i>", "<b>disk</b> full"}));

        // A finished backup without an error message leaves nothing to tell, so the whole group is
        // hidden.
        drovApp->securityDocStateMgr()->set({{key, QVariantMap{{"state", "Backed up"}}}});
        pane.updateSecureBackupState(key);
        QVERIFY(part(&pane, "drovTipBackupStateMsgGroup")->isHidden());
    }

    void theRecommendationShowsUntilItIsClicked()
    {
        // Clears the tag of the last clicked recommendation before the pane is built. A stored tag
        // equal to the current one would keep the link from showing.
        zrt::ZArdoCloudSettings().setValue("LumoRecommendCk", QString());
        QWidget host;
        ZDrovTabFilePane pane(&host);
        QCOMPARE(part<ZLiteClickableLabel>(&pane, "drovTipRecommendLabel")->text(), "Try the new templates");
        QString tag;
        // The result tells whether there is a link to show, and the tag comes back through the
        // pointer.
        QVERIFY(pane.updateRecommendLink(&tag));
        QCOMPARE(tag, RecommendTag);

        // A link to a foreign domain opens nothing, but counts as clicked.
        pane.onRecommendLabelClick();
        QCOMPARE(zrt::ZArdoCloudSettings().value("LumoRecommendCk").toString(), RecommendTag);
        QVERIFY(!pane.updateRecommendLink(&tag));
    }

    void theCloudFolderOpensInTheStartPageWithItsPathEncoded()
    {
        const WindowWithStartPage window;
        QWidget host;
        ZDrovTabFilePane pane(&host);
        pane.setSubPage(window.document);
        ardo::lumo::GetCloudFileInfoResult result;
        result.state = 0;
        result.path = "Ardo Cloud\\R&D\\a=b.docx";
        result.ids = "1,2";
        result.itemInfo.id = "9";
        // The slot is called by name, as the service does with its answers, and the argument types
        // must match its signature. The pane lives in this thread, so the slot has run when the
        // call returns.
        QMetaObject::invokeMethod(&pane, "onGetCloudFileInfo", Q_ARG(bool, true), Q_ARG(QString, "1"),
                                  Q_ARG(ardo::lumo::GetCloudFileInfoResult, result));
        // The path contains "&" and "=". Unencoded, "R&D" would split into two fields of a command
        // whose parts are joined by "&"; base64 keeps it as one.
        const QString encoded = QString::fromLatin1(QByteArray("Ardo Cloud\\R&D\\a=b.docx").toBase64());
        QVERIFY2(window.start->commands.contains("loadCloudFiles&" + encoded + "&1,2&9"),
                 qPrintable(window.start->commands.join('|')));
        QCOMPARE(window->centralArea()->currentPage(), window.start);
    }

    void theFolderLineFindsTheDocumentWhereItIs()
    {
        const WindowWithStartPage window;
        QVector<test::SentCall> calls;
        // The fake writes each call into the local list through this pointer, so the list has to
        // outlive the channel.
        drovApp->cloudService()->setChannel(std::make_unique<test::FakeCloudChannel>(&calls));
        QWidget host;
        ZDrovTabFilePane pane(&host);
        pane.setSubPage(window.document);
        const QString locate = "locateLocalFile&" + window.document->getDocPath();

        pane.setLocalFile(QString(), window.document->getDocPath(), true);
        pane.onFileDirPathClicked();
        QCOMPARE(window.start->commands.count(locate), 1);

        // A cloud file's folder is asked of the service, but a roaming one is where its local file is.
        pane.setFileInfo(cloudRecord({{"fileState", "2"}, {"groupId", "7"}, {"isRoaming", "1"}}));
        pane.onFileDirPathClicked();
        // The counts are cumulative: the local file gave the first command and the roaming one the
        // second. The last case must leave it at two, as its folder is asked of the service.
        QCOMPARE(window.start->commands.count(locate), 2);
        QVERIFY(test::callsTo(calls, "getCloudFileInfo").isEmpty());

        pane.setFileInfo(cloudRecord({{"fileState", "2"}, {"groupId", "7"}}));
        pane.onFileDirPathClicked();
        const QVector<test::SentCall> asked = test::callsTo(calls, "getCloudFileInfo");
        QCOMPARE(asked.size(), 1);
        const auto query = asked.first().as<ardo::lumo::GetCloudFileInfoArg>();
        QCOMPARE(query.groudId, "7");
        QCOMPARE(query.fileId, "5");
        // The answer is addressed to the pane itself by the name of its slot, the same one that
        // the start page test invokes directly.
        QCOMPARE(asked.first().receiver.data(), &pane);
        QCOMPARE(asked.first().slot, "onGetCloudFileInfo");
        QCOMPARE(window.start->commands.count(locate), 2);
        // The service lives on after this test but the list of calls does not, so the channel that
        // points to it is removed here.
        drovApp->cloudService()->setChannel(nullptr);
    }

    void theSizeTaskMeasuresTheDocumentItself()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath("Big Report.docx");
        QFile file(path);
        // resize() gives the file its length without writing that much data.
        QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(3000000));
        file.close();

        // The record that comes back, and the path that it came with.
        const auto measure = [](const QString &path, const Record &record) {
            auto *task = new ZDrovFileSizeCalculateTask(path, record);
            // The spy is connected before the task is scheduled, so a quick finish cannot be
            // missed.
            QSignalSpy finished(task, &ZDrovFileSizeCalculateTask::sigCalculateFinished);
            drovApp->asyncScheduler()->schedule(task);
            // A timeout or a foreign path yields a marker record that equals none of the expected
            // values, so the comparison outside the lambda fails.
            if (!finished.wait(5000) || finished.first().at(0).toString() != path)
                return Record{{"failed", "1"}};
            return finished.first().at(1).value<Record>();
        };
        const Record record{{"errorCode", "19"}, {"fileSize", "1"}};
        // The measured size replaces the stale "1". A missing file leaves the record as it was,
        // and an empty record stays empty instead of gaining a size.
        QCOMPARE(measure(path, record).value("fileSize"), "3000000");
        QCOMPARE(measure(folder.filePath("gone.docx"), record), record);
        QCOMPARE(measure(path, Record()), Record());
    }
};

// The test class is declared in this source file, so its moc output has to be included here, after
// the class.
DROV_APP_TEST_MAIN(TestTabFilePane, test::ShellApplication)
#include "tst_tabfilepane.moc"
