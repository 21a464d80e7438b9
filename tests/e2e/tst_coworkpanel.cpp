#include "os/paths.h"
#include "os/programs.h"
#include "servedcloud.h"
#include "support/desktop.h"
#include "support/files.h"
#include "support/pageserver.h"
#include "support/shell/draggingrun.h"
#include "support/shell/look.h"
#include "support/shell/shelllog.h"
#include "support/shell/suiterun.h"
#include "support/switches.h"
#include "support/testmain.h"

#include <QClipboard>
#include <QDirIterator>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <memory>

// The collaboration panel beside the documents of a window, as a deep link opens it and the window's tabs drive it.

namespace {

using test::OwnProcess;

/// The text of every file of that name below the run's folders.
QString filesNamed(const test::SuiteRun &run, const QString &name)
{
    QString text;
    for (QDirIterator files(run.path(".."), {name}, QDir::Files, QDirIterator::Subdirectories); files.hasNext();)
        text += QString::fromUtf8(test::readFile(files.next()));
    return text;
}

/// The parameter of a logged dock message, read from its line.
QJsonObject loggedParameter(const QString &line)
{
    const int at = line.indexOf("jsonParam: ");
    return at < 0 ? QJsonObject() : QJsonDocument::fromJson(line.mid(at + 11).toUtf8()).object();
}

/// Two documents open in one window, the second in front.
struct TwoDocuments
{
    QProcess *shell = nullptr;
    QString first;
    QString second;
    int narrowWidth = 0;
};

TwoDocuments openTwoDocuments(test::SuiteRun &run, const QStringList &switches = {})
{
    TwoDocuments documents{nullptr, run.path("a.docx"), run.path("b.docx")};
    test::writeFile(documents.first, "first words");
    test::writeFile(documents.second, "second words");
    QProcess *shell = run.start(switches + QStringList{"a.docx"});
    if (!shell || !run.awaitEditing("first words") || run.awaitExit(run.launch({"b.docx"})) != 0
        || !run.awaitEditing("second words"))
        return documents;
    documents.shell = shell;
    documents.narrowWidth = run.find("ZDrovMainWindow").rect.width();
    return documents;
}

QJsonArray contentsOf(const QStringList &paths)
{
    QJsonArray contents;
    for (const QString &path : paths)
        contents.append(QJsonObject{{"type", "file"}, {"path", path}});
    return contents;
}

/// The deep link that asks the collaboration panel for a summary of those files.
QString coworkLink(const QJsonArray &contents)
{
    const QJsonObject link{{"source", "e2e"}, {"suggest_type", "Summary"}, {"contents", contents}};
    return "plugin://pageCoworkDockPanel?"
           + QString::fromLatin1(QJsonDocument(link).toJson(QJsonDocument::Compact).toBase64());
}

/// Whether the panel's page has said that it is ready and asked for the current document.
bool pageIsReady(const test::SuiteRun &run)
{
    return !test::shellLines(run, "ZDrovWebDockPanelJsHandle::getActivePageInfo: ").isEmpty()
           && !run.find("ZDrovDockPanelLoadingPage");
}

/// The cloud service, serving the panels' page with what developers of the panel's pages look at: what the shell sends
/// it, as it comes, and the form that sends dock messages.
OwnProcess serveWithTools(test::SuiteRun &run)
{
    test::setSwitches({{"DockPanelDeveloperTools", true}});
    return test::serveCloud(run);
}

/// Opens the collaboration panel for both documents: true once its page is ready.
bool openPanelBeside(test::SuiteRun &run, const TwoDocuments &documents)
{
    return documents.shell
           && run.awaitExit(run.launch({coworkLink(contentsOf({documents.first, documents.second}))})) == 0
           && run.await("ZDrovWebEngineView") && QTest::qWaitFor([&run] { return pageIsReady(run); }, test::Patience);
}

/// In the window of a shell that runs already, opens the two documents, the second in front, and then the
/// collaboration panel for both: true once its page is ready, with the window's width before the panel in
/// \a documents.
bool openTwoDocumentsAndPanel(test::SuiteRun &run, TwoDocuments &documents)
{
    documents.first = run.path("a.docx");
    documents.second = run.path("b.docx");
    test::writeFile(documents.first, "first words");
    test::writeFile(documents.second, "second words");
    if (run.awaitExit(run.launch({"a.docx"})) != 0 || !run.awaitEditing("first words")
        || run.awaitExit(run.launch({"b.docx"})) != 0 || !run.click("ZDrovTab", "b.docx")
        || !run.awaitEditing("second words"))
        return false;
    documents.narrowWidth = run.find("ZDrovMainWindow").rect.width();
    return run.awaitExit(run.launch({coworkLink(contentsOf({documents.first, documents.second}))})) == 0
           && run.await("ZDrovWebEngineView") && QTest::qWaitFor([&run] { return pageIsReady(run); }, test::Patience);
}

/// Clicks the panel's page at its top, which holds only its heading: the keyboard's way through the page starts there.
void clickPanelPage(const test::SuiteRun &run)
{
    const test::Seen view = run.await("ZDrovWebEngineView");
    test::click(QPoint(view.rect.center().x(), view.rect.top() + 10));
}

/// Types into the panel page's form field \a field fields after its heading, and sends the form.
void typeIntoPanelForm(const test::SuiteRun &run, int field, const QString &text)
{
    clickPanelPage(run);
    for (int i = 0; i < field; ++i)
        test::pressKeys("Tab");
    test::pressKeys("ctrl+a");
    test::SuiteRun::type(text);
    test::pressKeys("Return");
}

/// Sends a dock message with the panel page's form, as a user fills it in.
void sendFromPanel(const test::SuiteRun &run, const QString &moduleId, const QString &cmd, const QJsonObject &param)
{
    clickPanelPage(run);
    for (const QString &value :
         {moduleId, cmd, QString::fromUtf8(QJsonDocument(param).toJson(QJsonDocument::Compact))}) {
        test::pressKeys("Tab");
        test::pressKeys("ctrl+a");
        test::SuiteRun::type(value);
    }
    // From the parameter's text to the button that sends it.
    test::pressKeys("Tab");
    test::pressKeys("Return");
}

/// Hides the panel with the close button of its page, the last of its controls: \a controls of them in all.
void closePanel(const test::SuiteRun &run, int controls)
{
    clickPanelPage(run);
    for (int i = 0; i < controls; ++i)
        test::pressKeys("Tab");
    test::pressKeys("Return");
}

/// The controls of the panel's page with the developers' tools: the form's three fields and its button, and the close
/// button.
constexpr int ControlsWithTools = 5;

/// All the text that the panel's page shows, as the user copies it.
QString panelPageText(const test::SuiteRun &run)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clickPanelPage(run);
    test::pressKeys("ctrl+a");
    test::pressKeys("ctrl+c");
    if (!QTest::qWaitFor([clipboard] { return !clipboard->text().isEmpty(); }, test::Patience))
        return {};
    return clipboard->text();
}

/// The part of the page's text between two of its headings.
QString section(const QString &text, const QString &heading, const QString &nextHeading)
{
    const int from = text.indexOf(heading);
    const int to = text.indexOf(nextHeading, from);
    return from < 0 || to < 0 ? QString() : text.mid(from, to - from);
}

/// The document id that the shell gave the panels for a document, from its tab's arrival.
QString documentId(const test::SuiteRun &run, const QString &fileName)
{
    const QStringList added = test::shellLines(run, "cmd: tabAdded, source: drovDock").filter(fileName);
    return added.isEmpty() ? QString() : loggedParameter(added.first()).value("docId").toString();
}

} // namespace

class TestCoworkPanel : public QObject
{
    Q_OBJECT

private slots:
    // A summary of two documents opens the collaboration panel alone: the window widens for it, the panel's page is
    // told to open the collaboration with a task of its own, and it follows the window's switches between the
    // documents.
    void aCoworkDeepLinkOpensThePanelBesideTheDocuments()
    {
        test::SuiteRun run;
        const OwnProcess service = test::serveCloud(run);
        E2E_VERIFY(filesNamed(run, "switches.json").contains("dockpanel_cowork"));
        const QString first = run.path("a.docx");
        const QString second = run.path("b.docx");
        test::writeFile(first, "first words");
        test::writeFile(second, "second words");
        QProcess *shell = run.start({"a.docx"});
        QVERIFY(shell && run.awaitEditing("first words"));
        QCOMPARE(run.awaitExit(run.launch({"b.docx"})), 0);
        QVERIFY(run.awaitEditing("second words"));
        const int narrow = run.find("ZDrovMainWindow").rect.width();
        QVERIFY(narrow > 0);

        const QJsonArray contents{QJsonObject{{"type", "file"}, {"path", first}},
                                  QJsonObject{{"type", "file"}, {"path", second}}};
        const QJsonObject link{{"source", "e2e"}, {"suggest_type", "Summary"}, {"contents", contents}};
        const QByteArray encoded = QJsonDocument(link).toJson(QJsonDocument::Compact).toBase64();
        QCOMPARE(run.awaitExit(run.launch({"plugin://pageCoworkDockPanel?" + QString::fromLatin1(encoded)})), 0);
        QVERIFY2(run.await("ZDrovWebEngineView"), qPrintable(run.describeScreen()));
        E2E_VERIFY(!run.find("ZDrovDockPanelLoadingPage"));
        E2E_VERIFY(run.find("ZDrovMainWindow").rect.width() > narrow);
        // Both documents are still open, the second in front.
        QCOMPARE(run.tabs(), QStringList({"a.docx", "b.docx"}));
        QVERIFY(run.awaitEditing("second words"));

        const QStringList sent = test::shellLines(run, "cmd: dockPanelNotification, source: ");
        QCOMPARE(sent.size(), 1);
        const QJsonObject message = loggedParameter(sent.first());
        QCOMPARE(message.value("receiverId").toString(), "dockpanel_cowork");
        const QJsonObject data = message.value("data").toObject();
        QCOMPARE(data.value("force_open_cowork"), QJsonValue(true));
        QVERIFY(!data.value("task_id").toString().isEmpty());
        QCOMPARE(data.value("contents").toArray(), contents);

        // The page asks for the current document when it is ready and at every tab change.
        const QString asked = "ZDrovWebDockPanelJsHandle::getActivePageInfo: ";
        E2E_VERIFY(!test::shellLines(run, asked).filter("\"fileName\":\"b.docx\"").isEmpty());
        test::pressKeys("ctrl+shift+Tab");
        QVERIFY(run.awaitEditing("first words"));
        E2E_VERIFY(!test::shellLines(run, asked).filter("\"fileName\":\"a.docx\"").isEmpty());
        const QStringList changes = test::shellLines(run, "cmd: currentTabChanged, source: drovDock").filter("a.docx");
        QVERIFY(!changes.isEmpty());
        QCOMPARE(loggedParameter(changes.last()).value("filePath").toString(), first);

        QVERIFY(run.click("ZDrovCloseButton"));
        QCOMPARE(test::SuiteRun::awaitExit(*shell), 0);
    }

    // The page that a user reads beside the documents says in words which document it is, who works on it and what
    // changed, and shows nothing of what the shell hands it as it comes: no ids, no escaped texts, no form. Its close
    // button hides the panel.
    void theUsersPageSaysInWordsWhatThePanelHears()
    {
        test::SuiteRun run;
        test::askForForcedLogin();
        const OwnProcess service = test::serveWithAlice(run);
        QVERIFY(service);
        QVERIFY(test::startSignedIn(run));
        TwoDocuments documents;
        QVERIFY2(openTwoDocumentsAndPanel(run, documents), qPrintable(run.describeScreen()));
        const int narrow = documents.narrowWidth;
        const QString docId = documentId(run, "b.docx");
        QVERIFY(!docId.isEmpty());

        QString shown;
        const auto shows = [&](const QString &text) {
            return QTest::qWaitFor(
                [&] {
                    shown = panelPageText(run);
                    return shown.contains(text);
                },
                test::Patience);
        };
        QVERIFY2(shows("Asked for a summary of a.docx and b.docx."), qPrintable(shown));
        QVERIFY2(shown.startsWith("Cowork"), qPrintable(shown));
        QVERIFY2(section(shown, "Document", "Who works on it").contains("b.docx"), qPrintable(shown));
        QVERIFY2(section(shown, "Who works on it", "What changed").contains("You, signed in as alice."),
                 qPrintable(shown));
        for (const QString &internal :
             {docId, QString("docId"), QString("nativeId"), QString("widgetType"), QString("task_id"), QString("{"),
              QString("\\\""), QString("Send a dock message"), QString("Tab changes"), QString("Parameter")})
            QVERIFY2(!shown.contains(internal), qPrintable(internal + " in " + shown));

        QVERIFY(run.click("ZDrovTab", "a.docx"));
        QVERIFY(run.awaitEditing("first words"));
        QVERIFY2(shows("You switched to a.docx."), qPrintable(shown));
        QVERIFY2(section(shown, "Document", "Who works on it").contains("a.docx"), qPrintable(shown));

        // Without the form, the close button is the page's one control.
        closePanel(run, 1);
        E2E_VERIFY(!run.find("ZDrovWebEngineView"));
        E2E_COMPARE(run.find("ZDrovMainWindow").rect.width(), narrow);
    }

    // Beside a cloud document the page names what the service holds of it: its owner, who may open it by its link, and
    // who saved its last version.
    void besideACloudDocumentThePageNamesItsOwnerAndItsLink_data() { test::addLooks(); }

    void besideACloudDocumentThePageNamesItsOwnerAndItsLink()
    {
        test::SuiteRun run;
        const test::Look look = test::applyLook(run);
        test::askForForcedLogin();
        const OwnProcess service = test::serveWithAlice(run);
        QVERIFY(service);
        if (!test::startSignedInWith(run, look.arguments()))
            return;
        test::writeFile(run.path("report.docx"), "cloud words");
        const QString id = test::cloudServiceOutput({"put", run.path("report.docx")});
        QVERIFY(!id.isEmpty());
        QVERIFY(test::runCloudService({"share", id, "--range", "anyone", "--permission", "write"}));
        QCOMPARE(run.awaitExit(run.launch({test::cloudServiceOutput({"link", id})})), 0);
        QVERIFY(run.awaitEditing("cloud words"));
        const QString copy = run.environment().value("XDG_DATA_HOME") + "/ardooffice/cloud/files/"
                             + test::signedInUser() + "/" + id + "/report.docx";
        QVERIFY2(QFileInfo::exists(copy), qPrintable(copy));

        QVERIFY(test::runCloudService({"cowork", copy}));
        QVERIFY2(run.await("ZDrovWebEngineView"), qPrintable(run.describeScreen()));
        QVERIFY(QTest::qWaitFor([&run] { return pageIsReady(run); }, test::Patience));
        QString shown;
        QVERIFY(QTest::qWaitFor(
            [&] {
                shown = panelPageText(run);
                return shown.contains("Anyone with its link may edit it.");
            },
            test::Patience));
        const QString document = section(shown, "Document", "Who works on it");
        QVERIFY2(document.contains("report.docx") && document.contains("A cloud document"), qPrintable(shown));
        const QString people = section(shown, "Who works on it", "What changed");
        QVERIFY2(people.contains("You, signed in as alice.") && people.contains("You own it.")
                     && people.contains("You saved version 1, "),
                 qPrintable(shown));
        QVERIFY2(!shown.contains("fileId") && !shown.contains("{"), qPrintable(shown));
        // A click below the lists, away from the one before copying (a second click there would be a double click),
        // leaves nothing selected in the picture.
        const test::Seen view = run.await("ZDrovWebEngineView");
        const QImage selected = test::grabScreen(view.rect);
        test::click(QPoint(view.rect.center().x(), view.rect.bottom() - 10));
        QVERIFY(QTest::qWaitFor([&] { return test::grabScreen(view.rect) != selected; }, test::Patience));
        run.savePicture(look.pictureName("finish/coworkpanel-cloud"));

        // A version saved from the document shows as the last one, with nothing else done in the window.
        QVERIFY(run.click("QPlainTextEdit"));
        test::SuiteRun::type("more ");
        test::pressKeys("ctrl+s");
        E2E_VERIFY(QFile::exists(os::dataDir() + QString("/cloud/store/%1/v2").arg(id)));
        const QString saved = run.find("QPlainTextEdit").text;
        QVERIFY(saved.contains("more "));
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         shown = panelPageText(run);
                         return shown.contains("You saved version 2, ");
                     },
                     test::Patience),
                 qPrintable(shown));
        QVERIFY2(!shown.contains("version 1"), qPrintable(shown));

        // A switch between the cloud document and a local one is one line each way, and so is the one to a document
        // that opens.
        test::writeFile(run.path("notes.docx"), "local words");
        QCOMPARE(run.awaitExit(run.launch({"notes.docx"})), 0);
        QVERIFY(run.awaitEditing("local words"));
        QVERIFY(run.click("ZDrovTab", "report.docx") && run.awaitEditing(saved));
        QVERIFY(run.click("ZDrovTab", "notes.docx") && run.awaitEditing("local words"));
        QVERIFY(QTest::qWaitFor(
            [&] {
                shown = panelPageText(run);
                return shown.contains("You switched to report.docx.")
                       && section(shown, "Document", "Who works on it").contains("notes.docx");
            },
            test::Patience));
        QVERIFY(run.click("ZDrovTab", "report.docx") && run.awaitEditing(saved));
        QVERIFY(QTest::qWaitFor(
            [&] {
                shown = panelPageText(run);
                return shown.count("You switched to report.docx.") >= 2;
            },
            test::Patience));
        QCOMPARE(shown.count("You switched to report.docx."), 2);
        QCOMPARE(shown.count("You switched to notes.docx."), 2);
        const QImage copied = test::grabScreen(view.rect);
        test::click(QPoint(view.rect.center().x(), view.rect.bottom() - 10));
        QVERIFY(QTest::qWaitFor([&] { return test::grabScreen(view.rect) != copied; }, test::Patience));
        run.savePicture(look.pictureName("coworkpanel-switches"));
    }

    // The panel's page hears the deep link's task once it is ready, however soon the link came. A click into the page
    // gives it the keyboard: what is typed fills its form, and the document beside it gets none of it until it is
    // clicked.
    void thePageHearsTheLinkAndTakesTheKeys()
    {
        test::SuiteRun run;
        const OwnProcess service = serveWithTools(run);
        E2E_VERIFY(filesNamed(run, "switches.json").contains("dockpanel_cowork"));
        const TwoDocuments documents = openTwoDocuments(run);
        QVERIFY2(openPanelBeside(run, documents), qPrintable(run.describeScreen()));
        const QJsonArray contents = contentsOf({documents.first, documents.second});

        // The page, once ready, was handed the link's task.
        const QJsonObject data = loggedParameter(test::shellLines(run, "cmd: dockPanelNotification, source: ").value(0))
                                     .value("data")
                                     .toObject();
        const QString taskId = data.value("task_id").toString();
        QVERIFY(!taskId.isEmpty());
        const QString shown = panelPageText(run);
        QVERIFY2(shown.contains(QString(R"("task_id": "%1")").arg(taskId)), qPrintable(shown));
        QVERIFY2(shown.contains(R"("force_open_cowork": true)"), qPrintable(shown));

        typeIntoPanelForm(run, 2, "typedIntoThePanel");
        E2E_VERIFY(!test::shellLines(run, "cmd: typedIntoThePanel, source: dockpanel_cowork").isEmpty());
        QCOMPARE(run.find("QPlainTextEdit").text, QString("second words"));

        // A click on the document gives the keyboard back to it.
        QVERIFY(run.click("QPlainTextEdit"));
        test::SuiteRun::type("x");
        QVERIFY(run.awaitEditing("second wordsx"));
    }

    void thePanelWearsTheSkin_data()
    {
        QTest::addColumn<bool>("tools");
        test::addLooks([](QTestData &row, const test::Look &) { row << false; });
        // The developers' page is longer than the panel, and its scroll bar is the skin's too.
        QTest::newRow("dark-tools") << true << test::Look{test::Look::DarkSkin, 1};
    }

    // The panel's page is in the colours of the shell's skin, as the service's other pages are, also at double scale.
    void thePanelWearsTheSkin()
    {
        QFETCH(bool, tools);
        test::SuiteRun run;
        const test::Look look = test::applyLook(run);
        const OwnProcess service = tools ? serveWithTools(run) : test::serveCloud(run);
        const TwoDocuments documents = openTwoDocuments(run, look.arguments());
        QVERIFY2(openPanelBeside(run, documents), qPrintable(run.describeScreen()));
        const test::Seen view = run.await("ZDrovWebEngineView");
        QVERIFY(view);
        E2E_COMPARE(test::meanLightness(view.rect) < 128, look.isDark());
        // The scroll bar's track at the panel's right edge.
        const QRect track(view.rect.right() - 4 * look.scale, view.rect.top(), 2, view.rect.height());
        E2E_COMPARE(test::meanLightness(track) < 128, look.isDark());
        run.savePicture(look.pictureName(tools ? "finish/coworkpanel-tools" : "finish/coworkpanel"));
    }

    // A message that the panel sends to a document reaches that document's process, also when it is not the one in
    // front; one for no open document goes to the page of documents, and no process hears it.
    void aPanelMessageForADocumentReachesOnlyThatDocument()
    {
        test::SuiteRun run;
        const OwnProcess service = serveWithTools(run);
        E2E_VERIFY(filesNamed(run, "switches.json").contains("dockpanel_cowork"));
        const TwoDocuments documents = openTwoDocuments(run);
        QVERIFY2(openPanelBeside(run, documents), qPrintable(run.describeScreen()));
        const QString firstId = documentId(run, "a.docx");
        QVERIFY(!firstId.isEmpty() && firstId != documentId(run, "b.docx"));

        const auto heard = [&run] { return filesNamed(run, "zdocument.log").split('\n').filter("dock message for "); };
        sendFromPanel(run, "pageArdo", "toTheFirst", {{"receiverId", firstId}});
        E2E_COMPARE(heard().size(), 1);
        const QString line = heard().first();
        QVERIFY2(line.contains("dock message for " + documents.first + ": ") && line.contains("toTheFirst"),
                 qPrintable(line));
        QVERIFY(!line.contains(documents.second));
        QCOMPARE(run.currentTab(), QString("b.docx"));

        sendFromPanel(run, "pageArdo", "toNoDocument", {{"receiverId", "12345"}});
        E2E_VERIFY(!test::shellLines(run, "moduleId: pageArdo, cmd: toNoDocument").isEmpty());
        const QString shown = panelPageText(run);
        QVERIFY2(!shown.contains("Not sent") && shown.contains("Sent."), qPrintable(shown));
        QCOMPARE(heard().size(), 1);
    }

    // Each switch of the window's documents reaches the page as {fileId, shared, extraParam}, and the page's close
    // button narrows the window back.
    void thePanelFollowsTheTabsAndHidingItNarrowsTheWindow()
    {
        test::SuiteRun run;
        const OwnProcess service = serveWithTools(run);
        E2E_VERIFY(filesNamed(run, "switches.json").contains("dockpanel_cowork"));
        const TwoDocuments documents = openTwoDocuments(run);
        QVERIFY2(openPanelBeside(run, documents), qPrintable(run.describeScreen()));
        E2E_VERIFY(run.find("ZDrovMainWindow").rect.width() > documents.narrowWidth);

        QVERIFY(run.click("ZDrovTab", "a.docx"));
        QVERIFY(run.awaitEditing("first words"));
        const QString changes = section(panelPageText(run), "Tab changes", "Dock messages");
        QVERIFY2(changes.contains(R"("shared": false)") && changes.contains(R"("extraParam": {)")
                     && changes.contains(R"("fileName": "a.docx")"),
                 qPrintable(changes));

        closePanel(run, ControlsWithTools);
        E2E_VERIFY(!run.find("ZDrovWebEngineView"));
        E2E_COMPARE(run.find("ZDrovMainWindow").rect.width(), documents.narrowWidth);
    }

    // The close button of a panel whose page is still loading narrows the window back.
    void theCloseButtonOfALoadingPanelNarrowsTheWindow()
    {
        test::SuiteRun run;
        test::PageServer pages;
        pages.addPage("/cowork.html", "<!doctype html><title>cowork</title><body>cowork</body>");
        test::setSwitches(
            {{"Servers", QJsonObject{{"dockpanel_cowork", pages.trustedUrl("/cowork.html").toString()}}}});
        test::trustOrigins({pages.trustedUrl().toString()});
        const TwoDocuments documents = openTwoDocuments(run);
        QVERIFY(documents.shell);
        QCOMPARE(run.awaitExit(run.launch({coworkLink(contentsOf({documents.first, documents.second}))})), 0);
        QVERIFY(run.await("ZDrovDockPanelLoadingPage"));
        E2E_VERIFY(run.find("ZDrovMainWindow").rect.width() > documents.narrowWidth);

        QVERIFY(run.click("TitleActionButton"));
        E2E_VERIFY(!run.find("ZDrovDockPanelLoadingPage"));
        E2E_COMPARE(run.find("ZDrovMainWindow").rect.width(), documents.narrowWidth);
    }

    // A second window has a panel of its own, which follows that window's switches.
    void aSecondWindowsPanelFollowsItsTabs()
    {
        test::DraggingRun run;
        const OwnProcess service = serveWithTools(run);
        E2E_VERIFY(filesNamed(run, "switches.json").contains("dockpanel_cowork"));
        QVERIFY(run.startWith({"a.docx", "c.docx", "d.docx"}));
        QVERIFY(run.tearOff("d.docx") && run.awaitEditing("d.docx"));
        QVERIFY(run.click("ZDrovTab", "c.docx") && run.awaitEditing("c.docx"));
        QVERIFY(run.click("ZDrovTab", "d.docx") && run.awaitEditing("d.docx"));
        test::writeFile(run.path("e.docx"), "e.docx");
        QCOMPARE(run.awaitExit(run.launch({"e.docx"})), 0);
        QVERIFY(run.awaitEditing("e.docx"));
        E2E_COMPARE(run.windows(), (test::DraggingRun::Windows{"a.docx c.docx", "d.docx e.docx"}));

        QCOMPARE(run.awaitExit(run.launch({coworkLink(contentsOf({run.path("d.docx"), run.path("e.docx")}))})), 0);
        QVERIFY2(run.await("ZDrovWebEngineView"), qPrintable(run.describeScreen()));
        E2E_VERIFY(pageIsReady(run));
        QCOMPARE(run.findAll("ZDrovWebEngineView").size(), 1);

        QVERIFY(run.shows("d.docx", "d.docx"));
        const QString changes = section(panelPageText(run), "Tab changes", "Dock messages");
        QVERIFY2(changes.contains(R"("extraParam": {)") && changes.contains(R"("fileName": "d.docx")")
                     && !changes.contains("c.docx"),
                 qPrintable(changes));
    }

    // The assistant's panel joins the collaboration panel only through its own link, which waits for a signed-in
    // account, and comes to the front. A message that it should not be shown changes nothing for a panel that is
    // there: it only hears it. Hiding it brings the collaboration panel back, and hiding that one narrows the window.
    void theWindowNarrowsOnceTheAssistantAndTheCollaborationPanelAreHidden()
    {
        test::SuiteRun run;
        test::askForForcedLogin();
        test::setSwitches({{"DockPanelDeveloperTools", true}});
        const OwnProcess service = test::serveWithAlice(run);
        QVERIFY(service);
        E2E_VERIFY(filesNamed(run, "switches.json").contains("dockpanel_ombrel"));
        QVERIFY(test::startSignedIn(run));

        TwoDocuments documents;
        QVERIFY2(openTwoDocumentsAndPanel(run, documents), qPrintable(run.describeScreen()));
        const int narrow = documents.narrowWidth;
        E2E_VERIFY(run.find("ZDrovMainWindow").rect.width() > narrow);

        // The assistant's link of one open document brings that document forward, and the panel once signed in.
        const QJsonObject link{
            {"source", "e2e"}, {"suggest_type", "Summary"}, {"contents", contentsOf({documents.first})}};
        QCOMPARE(run.awaitExit(run.launch(
                     {"plugin://pageOmbrelDockPanel?"
                      + QString::fromLatin1(QJsonDocument(link).toJson(QJsonDocument::Compact).toBase64())})),
                 0);
        QVERIFY(run.awaitEditing("first words"));
        E2E_VERIFY(!test::shellLines(run, "flush ombrel deeplink show panel=dockpanel_ombrel").isEmpty());
        E2E_VERIFY(!test::shellLines(run, "getActivePageInfo: browserId: 2,").isEmpty());
        QString shown = panelPageText(run);
        QVERIFY2(shown.startsWith("Ombrel") && shown.contains(R"("force_open_ombrel": true)"), qPrintable(shown));

        sendFromPanel(run, "dockContainer", "dockPanelNotification",
                      {{"receiverId", "dockpanel_ombrel"}, {"bShowPanel", false}, {"probe", "unseen"}});
        E2E_VERIFY(!test::shellLines(run, R"("probe":"unseen")").isEmpty());
        shown = panelPageText(run);
        QVERIFY2(shown.startsWith("Ombrel") && shown.contains(R"("probe": "unseen")"), qPrintable(shown));
        QVERIFY(test::shellLines(run, "DockPanel compatibility forwarding").isEmpty());
        QCOMPARE(run.findAll("ZDrovWebEngineView").size(), 1);

        const auto hidePanel = [&run] { closePanel(run, ControlsWithTools); };
        const auto hidden = [&run] {
            return test::shellLines(run, "ZDrovDockContainerWidget::onDockPanelHide").size();
        };
        const int hiddenBefore = hidden();
        hidePanel();
        E2E_VERIFY(hidden() > hiddenBefore);
        shown = panelPageText(run);
        QVERIFY2(shown.startsWith("Cowork"), qPrintable(shown));
        QVERIFY(run.find("ZDrovMainWindow").rect.width() > narrow);
        hidePanel();
        E2E_VERIFY(!run.find("ZDrovWebEngineView"));
        E2E_COMPARE(run.find("ZDrovMainWindow").rect.width(), narrow);
    }

    // A link of one file opens that document and no panel.
    void aLinkOfOneFileOpensThatDocument()
    {
        test::SuiteRun run;
        const OwnProcess service = test::serveCloud(run);
        E2E_VERIFY(filesNamed(run, "switches.json").contains("dockpanel_cowork"));
        const QString path = run.path("only.docx");
        test::writeFile(path, "only words");
        test::writeFile(run.path("other.docx"), "other words");
        QVERIFY(run.start({"other.docx"}) && run.awaitEditing("other words"));
        const int width = run.find("ZDrovMainWindow").rect.width();

        QCOMPARE(run.awaitExit(run.launch({coworkLink(contentsOf({path}))})), 0);
        QVERIFY(run.awaitEditing("only words"));
        QCOMPARE(run.tabs(), QStringList({"other.docx", "only.docx"}));
        QVERIFY(!run.find("ZDrovDockContainerWidget"));
        QCOMPARE(run.find("ZDrovMainWindow").rect.width(), width);
    }
};

DROV_GUI_TEST_MAIN(TestCoworkPanel)
#include "tst_coworkpanel.moc"
