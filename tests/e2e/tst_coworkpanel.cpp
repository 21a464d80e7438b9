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
};

DROV_GUI_TEST_MAIN(TestCoworkPanel)
#include "tst_coworkpanel.moc"
