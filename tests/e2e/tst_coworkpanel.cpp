#include "os/programs.h"
#include "support/desktop.h"
#include "support/files.h"
#include "support/shell/suiterun.h"
#include "support/testmain.h"

#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <memory>

// The collaboration panel beside the documents of a window, as a deep link opens it and the window's tabs drive it.

namespace {

struct EndProcess
{
    void operator()(QProcess *process) const
    {
        process->kill();
        process->waitForFinished(test::Patience);
        delete process;
    }
};
using OwnProcess = std::unique_ptr<QProcess, EndProcess>;

/// The cloud service, which serves the panels' pages, as the user runs it.
OwnProcess serve(test::SuiteRun &run)
{
    OwnProcess service(new QProcess);
    service->setProcessEnvironment(run.environment());
    service->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    service->start(os::programPath(os::Program::CloudService), {"serve"});
    service->waitForStarted(test::Patience);
    return service;
}

/// The text of every file of that name below the run's folders.
QString filesNamed(const test::SuiteRun &run, const QString &name)
{
    QString text;
    for (QDirIterator files(run.path(".."), {name}, QDir::Files, QDirIterator::Subdirectories); files.hasNext();)
        text += QString::fromUtf8(test::readFile(files.next()));
    return text;
}

/// The shell's log lines that contain \a text.
QStringList shellLines(const test::SuiteRun &run, const QString &text)
{
    return filesNamed(run, "ardo.log").split('\n').filter(text);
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

TwoDocuments openTwoDocuments(test::SuiteRun &run)
{
    TwoDocuments documents{nullptr, run.path("a.docx"), run.path("b.docx")};
    test::writeFile(documents.first, "first words");
    test::writeFile(documents.second, "second words");
    QProcess *shell = run.start({"a.docx"});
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
    return !shellLines(run, "ZDrovWebDockPanelJsHandle::getActivePageInfo: ").isEmpty()
           && !run.find("ZDrovDockPanelLoadingPage");
}

/// Types into the panel page's form field that follows the click, \a field fields on, and sends the form.
void typeIntoPanelForm(const test::SuiteRun &run, int field, const QString &text)
{
    const test::Seen view = run.await("ZDrovWebEngineView");
    // The top of the page holds only its heading: a click there starts the keyboard's way through the form.
    test::click(QPoint(view.rect.center().x(), view.rect.top() + 10));
    for (int i = 0; i < field; ++i)
        test::pressKeys("Tab");
    test::pressKeys("ctrl+a");
    test::SuiteRun::type(text);
    test::pressKeys("Return");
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
        const OwnProcess service = serve(run);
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

        const QStringList sent = shellLines(run, "cmd: dockPanelNotification, source: ");
        QCOMPARE(sent.size(), 1);
        const QJsonObject message = loggedParameter(sent.first());
        QCOMPARE(message.value("receiverId").toString(), "dockpanel_cowork");
        const QJsonObject data = message.value("data").toObject();
        QCOMPARE(data.value("force_open_cowork"), QJsonValue(true));
        QVERIFY(!data.value("task_id").toString().isEmpty());
        QCOMPARE(data.value("contents").toArray(), contents);

        // The page asks for the current document when it is ready and at every tab change.
        const QString asked = "ZDrovWebDockPanelJsHandle::getActivePageInfo: ";
        E2E_VERIFY(!shellLines(run, asked).filter("\"fileName\":\"b.docx\"").isEmpty());
        test::pressKeys("ctrl+shift+Tab");
        QVERIFY(run.awaitEditing("first words"));
        E2E_VERIFY(!shellLines(run, asked).filter("\"fileName\":\"a.docx\"").isEmpty());
        const QStringList changes = shellLines(run, "cmd: currentTabChanged, source: drovDock").filter("a.docx");
        QVERIFY(!changes.isEmpty());
        QCOMPARE(loggedParameter(changes.last()).value("filePath").toString(), first);

        QVERIFY(run.click("ZDrovCloseButton"));
        QCOMPARE(test::SuiteRun::awaitExit(*shell), 0);
    }

    // A click into the panel's page gives it the keyboard: what is typed fills its form, and the document beside it
    // gets none of it until it is clicked.
    void keysTypedIntoThePanelReachItsPage()
    {
        test::SuiteRun run;
        const OwnProcess service = serve(run);
        E2E_VERIFY(filesNamed(run, "switches.json").contains("dockpanel_cowork"));
        const TwoDocuments documents = openTwoDocuments(run);
        QVERIFY(documents.shell);
        const QJsonArray contents = contentsOf({documents.first, documents.second});
        QCOMPARE(run.awaitExit(run.launch({coworkLink(contents)})), 0);
        QVERIFY2(run.await("ZDrovWebEngineView"), qPrintable(run.describeScreen()));
        E2E_VERIFY(pageIsReady(run));

        typeIntoPanelForm(run, 2, "typedIntoThePanel");
        E2E_VERIFY(!shellLines(run, "cmd: typedIntoThePanel, source: dockpanel_cowork").isEmpty());
        QCOMPARE(run.find("QPlainTextEdit").text, QString("second words"));

        // A click on the document gives the keyboard back to it.
        QVERIFY(run.click("QPlainTextEdit"));
        test::SuiteRun::type("x");
        QVERIFY(run.awaitEditing("second wordsx"));
    }
};

DROV_GUI_TEST_MAIN(TestCoworkPanel)
#include "tst_coworkpanel.moc"
