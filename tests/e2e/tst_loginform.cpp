#include "os/paths.h"
#include "servedcloud.h"
#include "support/desktop.h"
#include "support/files.h"
#include "support/shell/draggingrun.h"
#include "support/shell/savequestions.h"
#include "support/switches.h"
#include "support/testmain.h"

#include <csignal>

// The account module's sign-in form as a user meets it from a document's header: it holds the keyboard from its first
// show, so that nothing typed into it reaches the document behind it.

namespace {

const QString Form = test::LoginForm;
const QString Avatar = QStringLiteral("ZDrovHeaderAvatar");

/// Whether the document's editor holds the keyboard and a text that contains \a part.
bool documentHolds(const test::SuiteRun &run, const QString &part)
{
    const test::Seen editor = run.find("QPlainTextEdit");
    return editor && editor.is("focused") && editor.text.contains(part);
}

/// The form with the window manager's frame around it.
QImage framedPicture(const test::Seen &form)
{
    constexpr int FrameWidth = 8;
    constexpr int CaptionHeight = 32;
    return test::grabScreen(form.rect.adjusted(-FrameWidth, -CaptionHeight, FrameWidth, FrameWidth));
}

/// Alice's account, a document in a window and, over it, the form that the avatar brings.
bool showFormOverDocument(test::DraggingRun &run)
{
    test::accountOn();
    return test::runCloudService({"account", "add", "alice"}, "secret\n") && run.startWith({"a.docx"})
           && run.click(Avatar) && run.await(Form);
}

/// A document in a window at the screen's top left, in the skin given, with the account entry on.
bool startInSkin(test::DraggingRun &run, const QString &skin)
{
    test::writeFile(run.path("a.docx"), "a.docx");
    return run.start({"/fskin=" + skin, "a.docx"}) && run.awaitEditing("a.docx") && run.makeRoom();
}

/// Whether the cloud store holds that version of the file, and with these bytes.
bool storesVersion(const QString &fileId, int version, const QByteArray &bytes)
{
    const QString path = os::dataDir() + QString("/cloud/store/%1/v%2").arg(fileId).arg(version);
    return QFile::exists(path) && test::readFile(path) == bytes;
}

/// A document in a window, alice signed in through the avatar's form, and bob's account there to switch to. The probe
/// asks for a login as a part of the shell does, which is how a signed-in user reaches the form again.
class AliceSignedIn
{
public:
    AliceSignedIn()
        : run({"cloudprobe"})
    {
        test::accountOn();
        QVERIFY(test::runCloudService({"account", "add", "bob"}, "pw\n"));
        service = test::serveWithAlice(run);
        QVERIFY(service && run.startWith({"a.docx"}));
        QVERIFY(run.click(Avatar));
        QVERIFY(run.await(Form));
        test::typeSignIn("alice", "secret");
        E2E_VERIFY(heard());
        alice = test::signedInUser();
    }

    /// Whether the form has gone and the shell has heard of the login of whoever is signed in now.
    bool heard() const { return !run.find(Form) && test::lastLogin(run) == "login " + test::signedInUser(); }

    /// Signs bob in through the login window and closes alice's cloud documents by force, as the switch offers.
    [[nodiscard]] bool switchToBob()
    {
        test::writeFile(run.path("cloudrequest"), "login");
        if (!run.await(Form))
            return false;
        test::typeSignIn("bob", "pw");
        return run.click("QAbstractButton", "Close force");
    }

    /// Whether alice has made way for another user, of whom the shell has heard.
    bool switched() const { return test::signedInUser() != alice && heard(); }

    test::DraggingRun run;
    test::OwnProcess service;
    QString alice;
};

} // namespace

class TestLoginForm : public QObject
{
    Q_OBJECT

private slots:
    // Must show: signed out, in a document tab, "login now", then typing at once signs in, and no key reaches the
    // document.
    void typingIntoTheFormAtOnceSignsInAndLeavesTheDocumentAlone()
    {
        test::DraggingRun run;
        QVERIFY(showFormOverDocument(run));
        test::typeSignIn("alice", "secret");
        E2E_VERIFY(!run.find(Form));
        E2E_VERIFY(test::signedInUser() == "1");
        QVERIFY(run.awaitEditing("a.docx"));
    }

    // The forced login of a start holds the keyboard as well.
    void theForcedLoginTakesTypingAtOnce()
    {
        test::SuiteRun run;
        test::askForForcedLogin();
        const test::OwnProcess service = test::serveWithAlice(run);
        QVERIFY(service);
        run.launch();
        QVERIFY(run.await(Form));
        test::typeSignIn("alice", "secret");
        E2E_VERIFY(!run.find(Form));
        E2E_VERIFY(test::signedInUser() == "1");
    }

    // Escape, typed at once, leaves the form and reaches no document either.
    void escapeAtOnceLeavesTheForm()
    {
        test::DraggingRun run;
        QVERIFY(showFormOverDocument(run));
        test::SuiteRun::type("alice");
        test::pressKeys("Escape");
        E2E_VERIFY(!run.find(Form));
        QVERIFY(test::signedInUser().isEmpty());
        QVERIFY(run.awaitEditing("a.docx"));
    }

    // The login window of its own closes with the window manager, as Alt+F4 asks it to: the sign-in is cancelled,
    // and the next request brings a new form.
    void theWindowManagerClosesTheLoginWindow()
    {
        test::DraggingRun run({"cloudprobe"});
        test::accountOn();
        QVERIFY(test::runCloudService({"account", "add", "alice"}, "secret\n"));
        QVERIFY(run.startWith({"a.docx"}));
        test::writeFile(run.path("cloudrequest"), "login");
        QVERIFY(run.await(Form));
        test::pressKeys("alt+F4");
        E2E_VERIFY(!run.find(Form));
        QVERIFY(test::signedInUser().isEmpty());

        test::writeFile(run.path("cloudrequest"), "login");
        QVERIFY(run.await(Form));
        test::typeSignIn("alice", "secret");
        E2E_VERIFY(!run.find(Form) && test::lastLogin(run) == "login 1");
    }

    // A signed-in user who signs in as another through the login window types into the document afterwards.
    void afterASwitchOfAccountTheDocumentTakesTheKeys()
    {
        // The probe asks for a login as a part of the shell does, which is how a signed-in user reaches the form.
        test::DraggingRun run({"cloudprobe"});
        test::accountOn();
        QVERIFY(test::runCloudService({"account", "add", "alice"}, "secret\n"));
        QVERIFY(test::runCloudService({"account", "add", "bob"}, "pw\n"));
        QVERIFY(run.startWith({"a.docx"}));
        QVERIFY(run.click(Avatar));
        QVERIFY(run.await(Form));
        test::typeSignIn("alice", "secret");
        E2E_VERIFY(!run.find(Form) && test::lastLogin(run) == "login 1");

        test::writeFile(run.path("cloudrequest"), "login");
        QVERIFY(run.await(Form));
        test::typeSignIn("bob", "pw");
        E2E_VERIFY(!run.find(Form) && test::lastLogin(run) == "login 2");
        test::SuiteRun::type("typed");
        E2E_VERIFY(documentHolds(run, "typed"));
    }

    // A switch that closes the cloud documents of the account signed in leaves the keyboard with the document that
    // stays.
    void aSwitchThatClosesCloudDocumentsLeavesTheKeysWithTheDocument()
    {
        AliceSignedIn signedIn;
        if (QTest::currentTestFailed())
            return;
        test::DraggingRun &run = signedIn.run;
        const QString local = run.path("cloud.docx");
        test::writeFile(local, "cloud");
        const QString fileId = test::cloudServiceOutput({"put", local});
        QVERIFY(!fileId.isEmpty());
        QCOMPARE(run.awaitExit(run.launch({test::cloudServiceOutput({"link", fileId})})), 0);
        QVERIFY(run.awaitEditing("cloud"));
        QVERIFY(run.click("ZDrovTab", "a.docx") && run.awaitEditing("a.docx"));

        QVERIFY(signedIn.switchToBob());
        E2E_VERIFY(signedIn.switched());
        E2E_VERIFY(!run.tabs().contains("cloud.docx"));
        QVERIFY(run.click("ZDrovTab", "a.docx"));
        E2E_VERIFY(documentHolds(run, "a.docx"));
        test::SuiteRun::type("typed");
        E2E_VERIFY(documentHolds(run, "typed"));
    }

    void aSwitchAsksAboutOneCloudDocumentAtATime_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::newRow("two programs") << QStringList{"cloud.docx", "cloud.xlsx"};
        QTest::newRow("one program") << QStringList{"cloud.xlsx", "other.xlsx"};
    }

    // A switch of account closes the cloud documents one at a time: each that holds unsaved text asks, alone on the
    // screen, and its answer is the one that counts, though another document waits behind it, in its own program or in
    // the same one.
    void aSwitchAsksAboutOneCloudDocumentAtATime()
    {
        QFETCH(QStringList, names);
        AliceSignedIn signedIn;
        if (QTest::currentTestFailed())
            return;
        test::DraggingRun &run = signedIn.run;
        QMap<QString, QString> fileIds;
        for (const QString &name : names) {
            test::writeFile(run.path(name), name.toUtf8());
            fileIds[name] = test::cloudServiceOutput({"put", run.path(name)});
            QVERIFY(!fileIds[name].isEmpty());
            QCOMPARE(run.awaitExit(run.launch({test::cloudServiceOutput({"link", fileIds[name]})})), 0);
            QVERIFY(run.awaitEditing(name));
            test::pressKeys("ctrl+End");
            test::SuiteRun::type(" typed");
            QVERIFY(run.awaitEditing(name + " typed"));
        }

        QVERIFY(signedIn.switchToBob());
        // The first document asked is saved, the second discarded, whichever comes first.
        QStringList asked;
        test::answerSaveQuestionsInTurn(run, names.size(), asked, test::AnsweredTab::Goes, test::Alone::InAWhile);
        if (QTest::currentTestFailed())
            return;
        E2E_VERIFY(signedIn.switched());
        QVERIFY(storesVersion(fileIds[asked[0]], 2, asked[0].toUtf8() + " typed"));
        QVERIFY(!QFile::exists(os::dataDir() + QString("/cloud/store/%1/v2").arg(fileIds[asked[1]])));
        QCOMPARE(run.tabs(), QStringList{"a.docx"});
    }

    // A switch of account closes crashed cloud documents too. When the current one goes first, the tab beside it comes
    // to the front while its own close waits; its program has started again for another document, and yet it is not
    // loaded again then, which would bring it back into a new tab as its tab goes.
    void aSwitchClosesCrashedCloudDocumentsForGood()
    {
        AliceSignedIn signedIn;
        if (QTest::currentTestFailed())
            return;
        test::DraggingRun &run = signedIn.run;
        for (const QString &name : {"cloud.docx", "cloud.xlsx"}) {
            test::writeFile(run.path(name), name.toUtf8());
            const QString fileId = test::cloudServiceOutput({"put", run.path(name)});
            QVERIFY(!fileId.isEmpty());
            QCOMPARE(run.awaitExit(run.launch({test::cloudServiceOutput({"link", fileId})})), 0);
            QVERIFY(run.awaitEditing(name));
            // Unsaved text brings a crashed cloud document back from its backup as soon as its tab loads.
            test::pressKeys("ctrl+End");
            test::SuiteRun::type(" typed");
            QVERIFY(run.awaitEditing(name + " typed"));
        }
        const auto killAll = [&](const QString &app) {
            const QList<qint64> processes = run.processes(app);
            QVERIFY(!processes.isEmpty());
            for (const qint64 pid : processes)
                ::kill(pid_t(pid), SIGKILL);
            E2E_VERIFY(run.processes(app).isEmpty());
        };
        killAll("--app=calq");
        // Another spreadsheet starts the program again, while the cloud one stays crashed behind its tab.
        test::writeFile(run.path("other.xlsx"), "other.xlsx");
        QCOMPARE(run.awaitExit(run.launch({run.path("other.xlsx")})), 0);
        QVERIFY(run.awaitEditing("other.xlsx"));
        killAll("--app=ardo");
        QVERIFY(run.click("ZDrovTab", "cloud.docx"));
        E2E_VERIFY(run.find("QAbstractButton", "Reload File"));

        QVERIFY(signedIn.switchToBob());
        E2E_VERIFY(signedIn.switched());
        const auto cloudTabs = [&] {
            const QStringList tabs = run.tabs();
            return tabs.filter("cloud.").join(' ');
        };
        E2E_COMPARE(cloudTabs(), QString());
        // A document that came back would come in its own tab once its program has it open. Whichever tab the
        // closes leave in front, the user goes to that one.
        const auto otherShown = [&] {
            if (run.currentTab() == "other.xlsx")
                return true;
            run.showTab("other.xlsx");
            return false;
        };
        E2E_VERIFY(otherShown());
        QVERIFY(run.awaitEditing("other.xlsx"));
        QCOMPARE(cloudTabs(), QString());
    }

    // A login asked for after a tab was torn off and merged back brings the form over the window that is left.
    void aLoginAfterATearOffAndMergeBringsTheForm()
    {
        test::DraggingRun run({"cloudprobe"});
        test::accountOn();
        QVERIFY(test::runCloudService({"account", "add", "alice"}, "secret\n"));
        QVERIFY(run.startWith({"a.docx", "b.docx"}));
        QVERIFY(run.tearOff("b.docx") && run.awaitEditing("b.docx"));
        QVERIFY(run.dragWindow("b.docx", run.pointOf("a.docx"), [&] { return run.windows().size() == 1; }));
        QVERIFY(run.awaitEditing("b.docx"));

        test::writeFile(run.path("cloudrequest"), "login");
        QVERIFY(run.await(Form));
        test::typeSignIn("alice", "secret");
        E2E_VERIFY(!run.find(Form) && test::lastLogin(run) == "login 1");
        QVERIFY(run.awaitEditing("b.docx"));
    }

    void aFailedSignInSaysWhyInTheErrorColour_data()
    {
        QTest::addColumn<QString>("skin");
        QTest::addColumn<QColor>("danger");
        QTest::newRow("light") << "2019white" << QColor(0xd7, 0x38, 0x2f);
        QTest::newRow("dark") << "2019white_dark" << QColor(0xe5, 0x53, 0x4b);
    }

    // The form is one framed dialog in each skin: the window manager's frame is its only caption. A failed sign-in
    // keeps it open and says why in the skin's error colour.
    void aFailedSignInSaysWhyInTheErrorColour()
    {
        QFETCH(QString, skin);
        QFETCH(QColor, danger);
        test::DraggingRun run;
        test::accountOn();
        QVERIFY(test::runCloudService({"account", "add", "alice"}, "secret\n"));
        QVERIFY(startInSkin(run, skin));
        QVERIFY(run.click(Avatar));
        const test::Seen form = run.await(Form);
        QVERIFY(form);
        QVERIFY(!run.find("QAbstractButton", "×") && !run.find("QAbstractButton", "–"));
        QVERIFY(!run.find("QLabel", "User Login"));
        test::movePointer(test::DraggingRun::FreeSpot);
        test::savePicture(framedPicture(form), QString("login-form-%1").arg(QTest::currentDataTag()));

        test::typeSignIn("alice", "wrong");
        test::Seen error;
        E2E_VERIFY((error = run.find("QLabel", "Wrong account or password.")));
        QVERIFY(run.find(Form));
        QVERIFY(test::pixelsNear(test::grabScreen(error.rect), danger) > 10);
        test::savePicture(framedPicture(run.find(Form)), QString("login-form-failed-%1").arg(QTest::currentDataTag()));

        // The password is selected for a second try, which still signs in.
        test::SuiteRun::type("secret");
        test::pressKeys("Return");
        E2E_VERIFY(!run.find(Form));
        E2E_VERIFY(test::signedInUser() == "1");
        QVERIFY(run.awaitEditing("a.docx"));
    }
};

DROV_GUI_TEST_MAIN(TestLoginForm)

#include "tst_loginform.moc"
