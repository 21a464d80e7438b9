/*
 * Checks how the shell answers the account service's switch and logout tasks while documents of
 * the account are open, and when the login gate asks. TaskSdk takes the service's place and
 * collects the steps that the shell registers; runStep() calls the one for a scene with a
 * RecordedTask, which notes the answers. Close questions reach ScriptedWriter, where
 * answerCloses() replies to them, while DialogAnswers deals with the dialogs. The TaskSdk is
 * attached once and serves all tests, whereas the window and the page are made anew for each.
 */
#include "resourcemanagement/process/standinprocess.h"

#include "cloud/service/zdrovcloudsvrproxy.h"
#include "docpages/container/zdrovwindowcontainerwidget.h"
#include "docpages/page/zdrovardopage.h"
#include "docpages/subpage/zdrovardosubpage.h"
#include "dozovov/account/zaccountsdkproxy.h"
#include "mainwindow/window/zdrovcentralsubpages.h"
#include "os/x11/windowmessages.h"
#include "resourcemanagement/host/zdrovprocesshost.h"
#include "support/dialoganswers.h"
#include "support/eventually.h"
#include "support/shell/tabbedwindow.h"
#include "support/shell/writerchannel.h"
#include "support/testmain.h"
#include "util/system/windowmessage.h"

#include <QLabel>

using namespace ardo::zdrov;
using namespace zacctoutsdk;
using SubPage = ZDrovArdoSubPage;
using Answer = std::function<void(const int32_t &)>;

void GetHostInterface(IZHostInterface **host)
{
    *host = &test::launcher();
}

namespace {

// The values with which a writer answers a close question. 0 is neither of them, which lets the
// data table use it for a run in which no question is asked.
constexpr int CloseAccepted = 1;
constexpr int CloseRefused = -1;

/// The writer's side of the channel: it keeps each close question for the test to answer.
class ScriptedWriter : public zdrovservicesCobSvNull
{
public:
    struct Request
    {
        FileItem file;
        Answer answer;
    };

    void openFiles(Answer answer, int64_t, const std::vector<FileItem> &files, const std::string &) override
    {
        opens << Request{files.at(0), answer};
    }
    void queryCloseSubWindow(Answer answer, int64_t, bool, bool, const std::string &) override
    {
        // Only the answer is kept, without a file, so the tests count the close questions but do
        // not tell which document each is about.
        closes << Request{{}, answer};
    }

    QList<Request> opens;
    QList<Request> closes;
};

/// A running account task as the shell's step sees it; it records how the step answered.
class RecordedTask : public ITaskContext
{
public:
    explicit RecordedTask(QVariantMap parameters)
        : m_parameters(std::move(parameters))
    {
    }

    bool wait() override { return record("wait"); }
    bool goOn() override { return record("goOn"); }
    bool stop() override { return record("stop"); }
    QVariantMap parameters() const override { return m_parameters; }

    // In the order of the calls and with repeats, so that a task answered twice shows up in a
    // comparison.
    QStringList answers;

private:
    bool record(const QString &answer)
    {
        answers << answer;
        return true;
    }

    QVariantMap m_parameters;
};

/// The account service with the steps that the shell adds and the tasks that the test runs.
class TaskSdk : public IAccountSdk, public IAccountService, public ITaskRegistry
{
public:
    struct Step
    {
        QString scene;
        QString name;
        TaskStep run;
    };

    IAccount *getAccount(const QString &) override { return nullptr; }
    IAccountService *getAccountService() override { return this; }
    bool isEnable(const QString &) const override { return false; }
    bool isSwitching() const override { return false; }
    QVariant query(const QString &, const QVariant &fallback) const override { return fallback; }
    void setAccountProperty(const QString &, const QVariant &) override {}
    bool login(const QVariantMap &) override { return false; }
    void logout(const QVariantMap &options) override { logouts << options; }
    ITaskRegistry *taskRegistry() override { return this; }

    void addTask(const QString &scene, const QString &name, QObject *, TaskStep step) override
    {
        steps << Step{scene, name, std::move(step)};
    }
    // The map holds the owning pointer, so the weak one stays valid until the scene gets another
    // task or init() clears the map. An unknown name gives an empty pointer.
    std::weak_ptr<ITaskContext> runningTask(const QString &name) const override { return running.value(name); }

    QList<Step> steps;
    QMap<QString, std::shared_ptr<RecordedTask>> running;
    QList<QVariantMap> logouts;
};

// The application takes ownership of the object on the first call, and the static pointer only
// remembers it. initTestCase() makes that call, so the steps can be registered before the first
// window exists.
TaskSdk *sdk()
{
    static TaskSdk *const attached = [] {
        auto *made = new TaskSdk;
        drovApp->getAccountSDK()->attach(std::unique_ptr<IAccountSdk>(made));
        return made;
    }();
    return attached;
}

ZDrovProcessHost *host()
{
    return drovApp->processHost();
}

} // namespace

// Each test gets a window with a fresh Ardo page. The documents, and the writer behind them, are
// added by the tests that need them through openSecurityDocument().
class AccountTasksTest : public QObject
{
    Q_OBJECT

    std::optional<test::TabbedWindow> window;
    // Belongs to the window, so it must be looked up again in init() after each cleanup().
    QPointer<ZDrovArdoPage> page;
    QWidget clientWindow;
    std::shared_ptr<ScriptedWriter> writer;
    test::WriterChannel shell;
    // Not reset between tests, so that no two documents of a run share the low half of their id.
    quint32 serial = 0;

    // The widget is there only to lend a real native window id; winId() creates the native window
    // if there is none yet.
    qint64 wid() const { return qint64(clientWindow.winId()); }

    void connectWriter()
    {
        writer = std::make_shared<ScriptedWriter>();
        shell.connectWriter(writer);
        if (QTest::currentTestFailed())
            return;
        // A failed check returns only from the function it stands in, so each stage has to ask
        // whether the one before it failed.
        shell.showWindow(page, wid());
        if (!QTest::currentTestFailed())
            shell.attachWindow(page, wid());
    }

    /// A document of the account, which must close before the account changes.
    void openSecurityDocument(const QString &path, QPointer<SubPage> &opened)
    {
        // The document is passed back through a parameter because the checks below return without
        // a value, which only a void function allows. It is set last, so after a failed check the
        // caller's pointer is still null.
        auto *subPage = new SubPage(page->subPages(), 0);
        subPage->setDocumentID(ZDrovArdoPage::nextDocumentID());
        subPage->setOpenDocMode(SubPage::OpenDocumentMode);
        subPage->setDocPath(path);
        page->subPages()->addSubPage(subPage);
        page->centralArea()->subPages()->addSubPage(subPage, ZDrovPage::ActivateNone, nullptr);
        subPage->activate();
        // The first document of a test brings up the writer; a second one finds the channel
        // connected and uses the same writer.
        if (!shell.isConnected())
            connectWriter();
        EVENTUALLY(!writer->opens.isEmpty());
        const ScriptedWriter::Request open = writer->opens.takeFirst();
        // The request's file id goes into the high half and the serial into the low one: file 5
        // with serial 2 gives 21474836482. The cast to quint32 keeps a negative id from spreading
        // its sign.
        const auto id = qint64(quint64(quint32(open.file.id)) << 32 | ++serial);
        emit host()->subWindowAdded(wid(), id, QFileInfo(path).fileName(), path, true, false, false);
        open.answer(0);
        shell.settle(2);
        // The document becomes one of the account only through this report, which names the same
        // window and id as the report of its opening.
        emit host()->docInfoChanged(wid(), id, {{"isFileSecurityDoc", "1"}});
        QVERIFY(subPage->isSecurityDoc());
        opened = subPage;
    }

    /// Answers the questions as they come: the documents are asked one at a time.
    void answerCloses(int count, int answer)
    {
        for (int i = 0; i < count; ++i) {
            EVENTUALLY(!writer->closes.isEmpty());
            QCOMPARE(writer->closes.size(), 1);
            // The question leaves the list before its answer runs, so that a next one, asked from
            // within the answer, is again the only one there.
            writer->closes.takeFirst().answer(answer);
        }
    }

    /// Runs the shell's step of \a scene as the account service would, for a task started from \a from.
    std::shared_ptr<RecordedTask> runStep(const QString &scene, const QString &from, const QVariantMap &extra = {})
    {
        QVariantMap parameters{{"from", from}, {"logoutUserId", ""}, {"bFilterOfflineDocument", false}};
        // Keys in the extra map replace the defaults of the same name.
        parameters.insert(extra);
        auto task = std::make_shared<RecordedTask>(parameters);
        // Registered before the step runs, so that runningTask() already finds it if the step
        // asks.
        sdk()->running.insert(scene, task);
        for (const TaskSdk::Step &step : sdk()->steps) {
            if (step.scene == scene && step.name == "checkDocumentExists")
                step.run(task);
        }
        return task;
    }

private slots:
    void initTestCase()
    {
        test::installDocumentProgram();
        (void)sdk();
    }

    void init()
    {
        window.emplace();
        window->addTab("Help");
        page = qobject_cast<ZDrovArdoPage *>((*window)->centralArea()->addPage(ZDrovPage::pageArdo));
        QVERIFY(page);
        // The collected steps are left alone: the shell adds them once for the whole run, and
        // without them runStep() would find nothing to call.
        sdk()->running.clear();
        sdk()->logouts.clear();
    }

    void cleanup()
    {
        // The writer goes first, while there is still a page to hand to the channel.
        shell.killWriter(page);
        window.reset();
    }

    void theStepIsAddedOnceForBothTasks()
    {
        // Attaching again, as a module does when it comes late, adds nothing.
        emit drovApp->getAccountSDK()->currentAccountChanged();
        QStringList scenes;
        for (const TaskSdk::Step &step : sdk()->steps)
            scenes << step.scene + '/' + step.name;
        // The order counts as well: the step for switching is added before the one for logging
        // out.
        QCOMPARE(scenes, (QStringList{"switchaccount/checkDocumentExists", "logout/checkDocumentExists"}));
    }

    void withoutAccountDocumentsTheTaskGoesOnAtOnce()
    {
        const test::DialogAnswers answers;
        const auto task = runStep("logout", "logoutaccount");
        // Compared before any events are processed, so the answer has to come from within the step
        // itself, with no wait before it.
        QCOMPARE(task->answers, QStringList{"goOn"});
        // Gives a dialog that was only queued the time to appear.
        QTest::qWait(50);
        QVERIFY(answers.seen().isEmpty());
    }

    // Every way out of the question answers the task that waits: once, with the outcome of the closes.
    void theTaskHearsHowTheClosesEnded_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("closeAnswer");
        QTest::addColumn<QStringList>("answers");
        QTest::newRow("closed") << "Close force" << CloseAccepted << QStringList{"wait", "goOn"};
        // No document is asked to close here, and the 0 makes the test skip answerCloses().
        QTest::newRow("cancelled") << "Cancel" << 0 << QStringList{"wait", "stop"};
        QTest::newRow("a save prompt cancelled") << "Close force" << CloseRefused << QStringList{"wait", "stop"};
    }

    void theTaskHearsHowTheClosesEnded()
    {
        QFETCH(QString, button);
        QFETCH(int, closeAnswer);
        QFETCH(QStringList, answers);
        QPointer<SubPage> first;
        QPointer<SubPage> second;
        openSecurityDocument("/docs/a.docx", first);
        openSecurityDocument("/docs/b.docx", second);
        const test::DialogAnswers dialogs({test::DialogAnswers::press(button)});

        const auto task = runStep("switchaccount", "switchaccount");
        QCOMPARE(task->answers, QStringList{"wait"});
        EVENTUALLY(dialogs.seen().size() == 1);
        // Both documents are asked even when the first refuses, so two answers are needed in
        // either case.
        if (closeAnswer != 0)
            answerCloses(2, closeAnswer);
        EVENTUALLY(task->answers.size() == 2);
        QCOMPARE(task->answers, answers);
        // After a cancel or a refusal both documents must still exist; after accepted closes they
        // must not.
        QCOMPARE(bool(first) && bool(second), closeAnswer != CloseAccepted);
        // The quick closing ends with them, so that the page shows the next document that it opens.
        QVERIFY(page && !page->isFileTurboLoad());
        // An outcome reported a second time could arrive late through the event loop, so the count
        // is read again after a pause.
        QTest::qWait(50);
        QCOMPARE(task->answers.size(), 2);
    }

    void aSecondQuestionWhileOneIsOpenIsRefused()
    {
        QPointer<SubPage> document;
        openSecurityDocument("/docs/a.docx", document);
        std::shared_ptr<RecordedTask> second;
        // The second step runs from inside the first one's dialog, which is the only time when a
        // question is open. It must be turned down before the dialog is rejected; that rejection
        // then stops the first task.
        const test::DialogAnswers dialogs({[&](QDialog *dialog) {
            second = runStep("logout", "logoutaccount");
            EVENTUALLY(second->answers.size() == 2);
            dialog->reject();
        }});
        const auto first = runStep("switchaccount", "switchaccount");
        EVENTUALLY(first->answers.size() == 2);
        QCOMPARE(first->answers, (QStringList{"wait", "stop"}));
        QCOMPARE(second->answers, (QStringList{"wait", "stop"}));
    }

    // A crashed document closes at once, with nothing left to wait for: the task goes on all the same.
    void aCloseThatEndsAtOnceLetsTheTaskGoOn()
    {
        QPointer<SubPage> document;
        openSecurityDocument("/docs/a.docx", document);
        shell.killWriter(page);
        // The page has to know of the crash before the step runs, since no writer is left to
        // answer a close question.
        EVENTUALLY(document->isCrash());
        const test::DialogAnswers dialogs({test::DialogAnswers::press("Close force")});
        const auto task = runStep("switchaccount", "switchaccount");
        EVENTUALLY(task->answers.size() == 2);
        QCOMPARE(task->answers, (QStringList{"wait", "goOn"}));
        EVENTUALLY(!document);
    }

    // Saving is refused until somebody is signed in, whatever the network says.
    void theLoginGateAsksOnlyWhileNobodyIsSignedIn()
    {
        const test::DialogAnswers dialogs({[](QDialog *dialog) {
            QVERIFY(dialog->findChild<QLabel *>());
            QStringList texts;
            for (const QLabel *label : dialog->findChildren<QLabel *>())
                texts << label->text();
            QVERIFY2(texts.contains("Enterprise control, please log in to your account first before creating a save "
                                    "document."),
                     qPrintable(texts.join('|')));
            test::DialogAnswers::press("Cancel")(dialog);
        }});
        // The count is read straight after the call, so the dialog must have been shown within it.
        QVERIFY(!drovApp->checkLoginAndRequest(false));
        QCOMPARE(dialogs.seen().size(), 1);

        ZLumoIpcLoginCache login;
        login.isLogined = true;
        login.userID = "7";
        drovApp->cloudService()->setLoginInfo(login);
        QVERIFY(drovApp->checkLoginAndRequest(false));
        // Still the one dialog from before: the call after the login asked nothing.
        QCOMPARE(dialogs.seen().size(), 1);
        // The application outlives this test, so the login is taken back for the tests that
        // follow.
        drovApp->cloudService()->setLoginInfo({});
    }

    void aDirectLogoutLogsOutAndEndsTheTask()
    {
        QPointer<SubPage> document;
        openSecurityDocument("/docs/a.docx", document);
        const test::DialogAnswers dialogs({test::DialogAnswers::press("Close force")});
        const QVariantMap options{{"directGotoLogout", true}};
        const auto task = runStep("logout", "logoutaccount", {{"logoutParams", options}});
        answerCloses(1, CloseAccepted);
        EVENTUALLY(task->answers.size() == 2);
        // The closes succeed, yet the task is stopped instead of going on, because the step has
        // called logout() itself. The options must arrive there just as they were given.
        QCOMPARE(task->answers, (QStringList{"wait", "stop"}));
        QCOMPARE(sdk()->logouts, QList<QVariantMap>{options});
    }
};

DROV_APP_TEST_MAIN(AccountTasksTest, test::ShellApplication)
#include "tst_accounttasks.moc"
