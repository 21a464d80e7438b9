#include "os/namedmutex.h"
#include "os/programs.h"
#include "os/registry.h"
#include "os/x11/windows.h"
#include "servedcloud.h"
#include "support/accessibilitybus.h"
#include "support/desktop.h"
#include "support/files.h"
#include "support/remoteconfig.h"
#include "support/shell/focuswalk.h"
#include "support/shell/offeredversion.h"
#include "support/shell/recentfiles.h"
#include "support/shell/savequestions.h"
#include "support/shell/spokenrun.h"
#include "support/shell/suiterun.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "update/helper/installermutexes.h"
#include "zrt/settings.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonObject>

#include <algorithm>
#include <csignal>
#include <functional>

// Tab round each window that a user reaches with the keys alone: at every stop the control that has the keys shows,
// shows that it has them and is heard by a screen reader, the chain comes back to where it began, and Escape closes a
// window that came over another and gives the keys back where they were.

/// A window that the keys brought up.
struct Opened
{
    Opened(
        const QRect &area = {}) // NOLINT(google-explicit-constructor): most windows are only their part of the screen
        : area(area)
    {
    }
    Opened(const QRect &area, const QString &window, const test::Seen &from)
        : area(area)
        , window(window)
        , from(from)
    {
    }

    /// The part of the screen that Tab goes round in; empty when it did not come.
    QRect area;
    /// The class of a window that Escape closes; empty for one that it does not.
    QString window;
    /// The control that had the keys as the window was asked for, and has them again once Escape has closed it.
    test::Seen from;
};

/// Brings a window up with the keys.
using Opener = std::function<Opened(test::SuiteRun &run)>;
Q_DECLARE_METATYPE(Opener)

namespace {

constexpr char MainWindow[] = "ZDrovMainWindow";
constexpr char Avatar[] = "ZDrovHeaderAvatar";
constexpr char AccountPanel[] = "ZDrovAccountPanel";
constexpr char UpgradeButton[] = "ZUpgradeBtnOnTabBar2024";
constexpr char UpdatePanel[] = "ZDrovUpgradeBtnPopPanel";
// More than any of these windows has controls, the header's among them.
constexpr int Presses = 40;

/// Presses Tab until a control of that class has the keys; whether one has.
bool tabToClass(const test::SuiteRun &run, const QString &kind)
{
    for (int press = 0; press < Presses; ++press) {
        const test::Seen before = test::focusedWidget(run);
        if (before.classes.contains(kind))
            return true;
        test::pressKeys("Tab");
        static_cast<void>(QTest::qWaitFor(
            [&] {
                const test::Seen now = test::focusedWidget(run);
                return now.rect != before.rect || now.text != before.text;
            },
            test::Patience));
    }
    return test::focusedWidget(run).classes.contains(kind);
}

/// Presses \a keys where the keys are, and answers the window of class \a window that they bring up.
Opened pressFor(const test::SuiteRun &run, const QString &keys, const QString &window)
{
    const test::Seen from = test::focusedWidget(run);
    test::pressKeys(keys);
    const test::Seen opened = run.await(window);
    return opened ? Opened(opened.rect, window, from) : Opened();
}

/// The shell's showing buttons that a screen reader is told take the keys and that are not among those \a heard.
QStringList untabbedButtons(const QList<test::AccessibleNode> &applications, const QStringList &heard)
{
    QStringList unreached;
    for (const test::AccessibleNode &application : applications) {
        if (application.name != "ardooffice")
            continue;
        for (const test::AccessibleNode *node : application.all()) {
            if (node->role == "push button" && node->focusable && node->showing && !heard.contains(node->describe()))
                unreached << node->describe();
        }
    }
    return unreached;
}

QRect mainWindow(const test::SuiteRun &run)
{
    return run.await(MainWindow).rect;
}

QRect firstStart(test::SuiteRun &run)
{
    return run.start() && run.await("ZStartPage") ? mainWindow(run) : QRect();
}

QRect laterStartWithTheAid(test::SuiteRun &run)
{
    test::setSwitches({{"AccessibilityKeyboard", true}});
    test::writeFile(run.path("a.docx"), "words");
    test::recordRecentFiles({run.path("a.docx")});
    return run.start() && run.await("Row", run.path("a.docx")) ? mainWindow(run) : QRect();
}

QRect documentWithTheAid(test::SuiteRun &run)
{
    test::setSwitches({{"AccessibilityKeyboard", true}});
    test::writeFile(run.path("a.docx"), "words");
    if (!run.start({"a.docx"}) || !run.awaitEditing("words") || !run.await("ZDrovTab", "a.docx"))
        return {};
    // Tab types into the document; F6 takes the keys to its tab.
    test::pressKeys("F6");
    return QTest::qWaitFor([&] { return test::focusedWidget(run).text == "a.docx"; }, test::Patience) ? mainWindow(run)
                                                                                                      : QRect();
}

QRect closeQuestion(test::SuiteRun &run)
{
    test::writeFile(run.path("a.docx"), "words");
    if (!run.start({"a.docx"}) || !run.awaitEditing("words"))
        return {};
    test::SuiteRun::type("more ");
    test::pressKeys("ctrl+w");
    QList<test::Seen> questions;
    if (!QTest::qWaitFor([&] { return !(questions = test::saveQuestions(run)).isEmpty(); }, test::Patience))
        return {};
    return os::windowGeometry(questions.constFirst().window());
}

QRect loginForm(test::SuiteRun &run)
{
    test::accountOn();
    if (!test::runCloudService({"account", "add", "alice"}, "secret\n") || !run.start() || !run.await("ZStartPage"))
        return {};
    if (!test::tabTo(run, "login now", Presses))
        return {};
    test::pressKeys("Return");
    return run.await(test::LoginForm).rect;
}

Opened accountPanel(test::SuiteRun &run)
{
    test::accountOn();
    test::setSwitches({{"AccessibilityKeyboard", true}});
    test::writeFile(run.path("a.docx"), "words");
    if (!test::runCloudService({"account", "add", "alice"}, "secret\n") || !run.start({"a.docx"})
        || !run.awaitEditing("words"))
        return {};
    test::signInFromAvatar(run);
    if (QTest::currentTestFailed())
        return {};
    test::click(run.find("QPlainTextEdit").rect.center());
    if (!run.awaitEditing("words"))
        return {};
    test::pressKeys("F6");
    if (!tabToClass(run, Avatar))
        return {};
    const Opened panel = pressFor(run, "Return", AccountPanel);
    return !panel.area.isEmpty() && QTest::qWaitFor([&] { return run.find(AccountPanel).is("active"); }, test::Patience)
               ? panel
               : Opened();
}

/// A shell with the keyboard aid that has an offer of a newer version from the run's feed, up with its upgrade button.
bool offerStarts(test::SuiteRun &run)
{
    test::setSwitches({{"AccessibilityKeyboard", true}});
    test::offerNewerVersionFrom(run.path("feed.json"));
    return run.start() && run.await("ZStartPage") && run.await(UpgradeButton);
}

/// The upgrade button of a shell with the keyboard aid that has an offer of a newer version from the run's feed, and
/// its panel gone if it came by itself.
bool upgradeOffered(test::SuiteRun &run)
{
    if (!offerStarts(run))
        return false;
    if (QTest::qWaitFor([&] { return bool(run.find(UpdatePanel)); }, 2000)) {
        // It shows without taking the keys from where they were.
        if (test::focusedWidget(run).rect.intersects(run.find(UpdatePanel).rect))
            return false;
        test::pressKeys("Escape");
        if (!QTest::qWaitFor([&] { return !run.find(UpdatePanel); }, test::Patience))
            return false;
    }
    return tabToClass(run, UpgradeButton);
}

QRect headerWithAnOffer(test::SuiteRun &run)
{
    return upgradeOffered(run) ? mainWindow(run) : QRect();
}

/// The update panel, opened from its button with the keys.
QRect updatePanel(test::SuiteRun &run)
{
    if (!upgradeOffered(run))
        return {};
    test::pressKeys("Return");
    return run.await(UpdatePanel).rect;
}

Opened skinCentre(test::SuiteRun &run)
{
    if (!run.start() || !test::tabTo(run, "Skin", Presses))
        return {};
    return pressFor(run, "Return", "ZSkinCenterDlg");
}

/// The dialog of that class that a later launch with \a arguments brings up over the start page.
Opened dialogOfALaunch(test::SuiteRun &run, const QStringList &arguments, const QString &dialog)
{
    if (!run.start() || !run.await("ZStartPage"))
        return {};
    const test::Seen from = test::focusedWidget(run);
    if (test::SuiteRun::awaitExit(run.launch(arguments)) != 0)
        return {};
    const test::Seen opened = run.await(dialog);
    return opened ? Opened(opened.rect, dialog, from) : Opened();
}

Opened unsupportedFile(test::SuiteRun &run)
{
    test::setSwitches({{"OfdComponent", false}});
    test::writeFile(run.path("Plan.ofd"), "plan");
    return dialogOfALaunch(run, {"Plan.ofd"}, "ZDrovMessageContentDlg");
}

Opened webFile(test::SuiteRun &run)
{
    test::writeFile(run.path("Notes.html"), "<p>notes</p>");
    return dialogOfALaunch(run, {"Notes.html"}, "ZxHtmlBrowserTipDlg");
}

Opened missingDocument(test::SuiteRun &run)
{
    return dialogOfALaunch(run, {"missing.docx"}, "QMessageBox");
}

QRect licence(test::SuiteRun &run)
{
    test::setSwitches({{"EULAPopup", true}});
    run.launch();
    return run.await("ZxDrovEulaDlg").rect;
}

QRect missingFile(test::SuiteRun &run)
{
    if (!run.start() || !run.await("ZStartPage"))
        return {};
    test::pressKeys("ctrl+o");
    if (!QTest::qWaitFor([&] { return run.find("fileNameEdit").is("focused"); }, test::Patience))
        return {};
    test::pressKeys("ctrl+a");
    test::SuiteRun::type(run.path("Gone/Budget.xlsx"));
    test::pressKeys("Return");
    return run.await("ZDrovNotFoundFileDlg").rect;
}

/// A document a.docx that holds "words", being edited.
bool editingADocument(test::SuiteRun &run)
{
    test::writeFile(run.path("a.docx"), "words");
    return run.start({"a.docx"}) && run.awaitEditing("words");
}

Opened printDialog(test::SuiteRun &run)
{
    return editingADocument(run) ? pressFor(run, "ctrl+p", "QPrintDialog") : Opened();
}

Opened saveAsDialog(test::SuiteRun &run)
{
    return editingADocument(run) ? pressFor(run, "ctrl+shift+s", "QFileDialog") : Opened();
}

Opened openDialog(test::SuiteRun &run)
{
    return run.start() && run.await("ZStartPage") ? pressFor(run, "ctrl+o", "QFileDialog") : Opened();
}

Opened createPanel(test::SuiteRun &run)
{
    test::setSwitches({{"DrovTabBar2024", true}, {"PDFDrovNewTabBtnUsingSplittedStyle", true}});
    return run.start() && run.await("ZStartPage") ? pressFor(run, "ctrl+n", "ZCreateFilePanel") : Opened();
}

/// Pictures to PDF, found by the start page's search, which has the keys at a start with the keyboard aid.
Opened picturesToPdf(test::SuiteRun &run)
{
    test::setSwitches({{"AccessibilityKeyboard", true}});
    if (!run.start() || !run.await("ZStartPage")
        || !QTest::qWaitFor([&] { return run.find("ZStartPage-Search").is("focused"); }, test::Patience))
        return {};
    test::SuiteRun::type("Pictures");
    return run.await("Row", "Pictures to PDF") ? pressFor(run, "Return", "ZPhoto2PdfDialog") : Opened();
}

Opened picturesToAdd(test::SuiteRun &run)
{
    if (picturesToPdf(run).area.isEmpty() || !test::tabTo(run, "Add Pictures...", Presses))
        return {};
    return pressFor(run, "Return", "QFileDialog");
}

/// The page that takes the place of a document whose process has ended, with the keys on it.
QRect endedDocument(test::SuiteRun &run)
{
    if (!editingADocument(run))
        return {};
    kill(pid_t(run.processes("--app=ardo").value(0, INT_MAX)), SIGKILL);
    if (!run.await("ZDrovCrashPageButton", "Reload File"))
        return {};
    return QTest::qWaitFor([&] { return run.find("ZDrovCrashPageButton", "Reload File").is("focused"); },
                           test::Patience)
               ? mainWindow(run)
               : QRect();
}

/// The page that says that an ended document's file has gone, once Reload File finds it gone.
QRect goneDocument(test::SuiteRun &run)
{
    if (endedDocument(run).isEmpty() || !QFile::remove(run.path("a.docx")))
        return {};
    test::pressKeys("Return");
    if (!run.await("ZDrovNotFoundWidget"))
        return {};
    // The tab fits itself to the page's title and state a moment after the page has come: the walk starts once its
    // close button has stood still, as it comes round to where it began.
    QRect last;
    QElapsedTimer still;
    still.start();
    const bool settled = QTest::qWaitFor(
        [&] {
            const QRect now = run.find("ZDrovWindowContainerTabCloseButton").rect;
            if (now != last) {
                last = now;
                still.restart();
            }
            return !now.isEmpty() && still.elapsed() >= 500;
        },
        test::Patience);
    return settled ? mainWindow(run) : QRect();
}

/// The newer page of a document whose application was interrupted.
QRect interruptedDocument(test::SuiteRun &run)
{
    test::setSwitches({{"EnableNewExceptionUI", true}, {"CrashCenterWidgetFeedback", true}});
    test::writeRemoteGroup(83836, {{"EnableNewExceptionUI", true}});
    if (!editingADocument(run))
        return {};
    kill(pid_t(run.processes("--app=ardo").value(0, INT_MAX)), SIGKILL);
    return run.await("QLabel", "Writer Application Interrupted") ? mainWindow(run) : QRect();
}

/// The page of a document whose program cannot start.
QRect unstartedDocument(test::SuiteRun &run)
{
    test::setSwitches({{"LaunchFailCrashUI", true}});
    run.uninstall(os::programName(os::Program::Document));
    test::writeFile(run.path("a.docx"), "words");
    // The tab grows to its title as the page comes.
    return run.start({"a.docx"}) && run.await("ZDrovLacunchFailCrashWidget") && run.await("ZDrovTab", "a.docx")
               ? mainWindow(run)
               : QRect();
}

/// The guide that offers to move the backups of an earlier installation, at a start that finds them.
QRect backupGuide(test::SuiteRun &run)
{
    test::setSwitches({{"MoveBackupFiles", true}});
    test::writeFile(run.path("old/a.0123456789ABCDEF0123456789ABCDEF.20200102030405.docx"), "first");
    zrt::ZCommonSettings().setValue("Backup/AutoRecoverFilePathHis", QStringList(run.path("old")));
    run.launch();
    return run.await("ZDrovConfigGuiderDlg").rect;
}

Opened openWithQuestion(test::SuiteRun &run)
{
    test::setSwitches({{"SmartDispatch", true}});
    test::writeFile(run.path("b.dat"), "%PDF-1.7");
    return dialogOfALaunch(run, {"b.dat"}, "ZxReopenConfirmDlg");
}

/// The question how to open an address that names no kind of document.
Opened addressQuestion(test::SuiteRun &run)
{
    return dialogOfALaunch(run, {"http://127.0.0.1:9/report"}, "ZDrovaneOpenSelectorDlg");
}

/// The question at a start whether to install the update that has been downloaded.
QRect downloadedUpdate(test::SuiteRun &run)
{
    os::Registry(os::Hive::User, "Software/Tolvane/Rizoze/6.0/Common/updateinfo").setValue("HaveNewPatch", "true");
    run.launch();
    return run.await("QMessageBox", "ARDO Office updates have been downloaded. Do you want to install them now?").rect;
}

/// The message of a start that an installation in progress turns away.
QRect installationUnderway(test::SuiteRun &run)
{
    os::NamedMutex installing(InstallerMutex::Setup);
    if (!installing.lock())
        return {};
    run.launch();
    return run.await("ZMessageBoxDialog").rect;
}

/// The question whether to restart for another display language, which the options centre's language entry asks for.
Opened languageRestart(test::SuiteRun &run)
{
    run.addPlugin("languagechooser");
    // An installation that offers two languages.
    run.uninstall("mui/lang_list");
    test::writeFile(run.path("../installation/mui/lang_list/lang_setting.json"), R"({"list": [
        {"lang": "en_US", "name_current_lang": "English", "plugin_name": "", "type": "builtin"},
        {"lang": "zh_CN", "name_current_lang": "Simplified Chinese", "plugin_name": "", "type": "builtin"}]})");
    test::setSwitches({{"MultiLanguage", true}});
    if (!run.start() || !run.await("ZStartPage"))
        return {};
    const test::Seen from = test::focusedWidget(run);
    test::placeFile(run.path("languagerequest"), "zh_CN");
    const test::Seen question = run.await("ZLiteContentDlg");
    return question && run.find("QLabel", "Display language") ? Opened(question.rect, "ZLiteContentDlg", from)
                                                              : Opened();
}

/// The login form that a start waits at where signing in is a must.
QRect forcedLogin(test::SuiteRun &run)
{
    test::setSwitches({{"LumoForceLogin", true}, {"Account", true}, {"AccountSDK", true}});
    os::Registry(os::Hive::User, os::Registry::productKey("6.0")).setValue("accountsdk/isNeedShowForceLoginWin", true);
    if (!test::runCloudService({"account", "add", "alice"}, "secret\n"))
        return {};
    run.launch();
    return run.await("ZDrovMaskWidget") ? run.await(test::LoginForm).rect : QRect();
}

/// The privacy agreement that a start asks the user to accept.
QRect privacyAgreement(test::SuiteRun &run)
{
    test::setSwitches({{"isNeedAcceptPrivacy", true}});
    run.launch();
    return run.await("ZLumoLoginProtocolDlg").rect;
}

/// The carousel that greets a new user, in English.
QRect carousel(test::SuiteRun &run)
{
    test::setSwitches({{"NewGuideWin", true}});
    run.launch({"/download_lang_on_start", "/lang=en_US"});
    return run.await("QPushButton", "Get Started") ? run.await("ZStartupPollingWindow").rect : QRect();
}

/// The window that \a open brings up, with the programs at double scale.
Opener atDoubleScale(const Opener &open)
{
    return [open](test::SuiteRun &run) {
        run.environment().insert("QT_SCALE_FACTOR", "2");
        return open(run);
    };
}

} // namespace

class TestTabStops : public QObject
{
    Q_OBJECT

    /// Walks round the window that the row's opener brings up, at each stop as the class says, and closes one that
    /// came over another with Escape.
    void walkRound()
    {
        QFETCH(Opener, open);
        QFETCH(QStringList, among);
        test::AccessibilityBus bus;
        QVERIFY2(bus.isReady(), qPrintable(bus.failure()));
        test::SuiteRun run;
        bus.addTo(run.environment());
        bus.listen();
        const Opened opened = open(run);
        QVERIFY2(!opened.area.isEmpty(), qPrintable(run.describeScreen()));
        // Away from every control, whose hover would show as a focus does.
        test::movePointer(opened.area.bottomRight() + QPoint(10, 10));
        const test::FocusWalk walk = test::walkFocus(run, opened.area, Presses, &bus);
        QVERIFY2(walk.failure.isEmpty(), qPrintable(walk.failure));
        for (const QString &stop : among)
            QVERIFY2(walk.stops.contains(stop), qPrintable(walk.stops.join(", ")));
        // Round the shell's window, every button that a screen reader is told takes the keys is one that Tab reaches.
        // The walk is done: a main window that has not come is not waited for, as where a start stops at a message.
        if (opened.area == run.find(MainWindow).rect) {
            const QStringList unreached = untabbedButtons(bus.applications(), walk.heard);
            QVERIFY2(unreached.isEmpty(), qPrintable(unreached.join(", ") + " are not among " + walk.heard.join(", ")));
        }
        if (opened.window.isEmpty())
            return;

        bus.clearEvents();
        test::pressKeys("Escape");
        QVERIFY2(QTest::qWaitFor([&] { return !run.find(opened.window); }, test::Patience),
                 qPrintable(run.describeScreen()));
        test::Seen back;
        QVERIFY2(
            QTest::qWaitFor(
                [&] {
                    back = test::focusedWidget(run);
                    // A search box that ran what it found is the same control, emptied.
                    return back.rect == opened.from.rect && back.classes == opened.from.classes;
                },
                test::Patience),
            qPrintable(QString("the keys are on %1 '%2', not %3 '%4'")
                           .arg(back.classes.value(0), back.text, opened.from.classes.value(0), opened.from.text)));
        const auto heardBack = [&] {
            const QList<test::AccessibleEvent> events = bus.events();
            return std::any_of(events.begin(), events.end(), [](const test::AccessibleEvent &event) {
                return event.kind == "focused" && !event.name.trimmed().isEmpty();
            });
        };
        QVERIFY2(QTest::qWaitFor(heardBack, test::Patience), "the keys come back unheard");
    }

private slots:
    // The shell's window, its pages and panels, and the pages of documents.
    void everyStopShowsThatItHasTheKeys_data()
    {
        QTest::addColumn<Opener>("open");
        QTest::addColumn<QStringList>("among");
        QTest::newRow("the start page of a first start")
            << Opener(firstStart)
            << QStringList{"QLineEdit", "ZRecentFileList", "Skin", "login now", "Document", "Open…"};
        QTest::newRow("the start page with a recent file and the keyboard aid")
            << Opener(laterStartWithTheAid) << QStringList{"ZRecentFileList", "ARDO Office", "Skin"};
        QTest::newRow("a document's tab with the keyboard aid")
            << Opener(documentWithTheAid) << QStringList{"ARDO Office", "a.docx"};
        QTest::newRow("the login form") << Opener(loginForm) << QStringList{"Sign in"};
        QTest::newRow("the account panel") << Opener(accountPanel) << QStringList{"Sign out"};
        QTest::newRow("the start page with an offer of a newer version")
            << Opener(headerWithAnOffer) << QStringList{"Update", "Skin"};
        QTest::newRow("the update panel") << Opener(updatePanel) << QStringList{"Update Now"};
        QTest::newRow("the skin centre") << Opener(skinCentre) << QStringList{"Light", "Done"};
        QTest::newRow("the panel that creates a document") << Opener(createPanel) << QStringList{};
        QTest::newRow("Pictures to PDF") << Opener(picturesToPdf) << QStringList{"Add Pictures..."};
        QTest::newRow("the page of a document that has ended") << Opener(endedDocument) << QStringList{"Reload File"};
        QTest::newRow("the page of a document whose file has gone") << Opener(goneDocument) << QStringList{};
        QTest::newRow("the newer page of an interrupted document")
            << Opener(interruptedDocument) << QStringList{"Reload"};
        QTest::newRow("the page of a document whose program cannot start")
            << Opener(unstartedDocument)
            << QStringList{"Reinstall ARDO Office",
                           "If you need to process documents urgently, we recommend temporarily using Tolvane Docs for "
                           "online editing.",
                           "Feedback"};
        QTest::newRow("the guide that moves earlier backups") << Opener(backupGuide) << QStringList{};
        QTest::newRow("the login form that a start waits at") << Opener(forcedLogin) << QStringList{"Sign in"};
    }

    void everyStopShowsThatItHasTheKeys() { walkRound(); }

    // The dialogs, messages and questions of the shell and of documents.
    void everyStopOfADialogShowsThatItHasTheKeys_data()
    {
        QTest::addColumn<Opener>("open");
        QTest::addColumn<QStringList>("among");
        QTest::newRow("the question before a document closes") << Opener(closeQuestion) << QStringList{"Save"};
        QTest::newRow("the message that a file cannot be opened") << Opener(unsupportedFile) << QStringList{"OK"};
        QTest::newRow("the offer to open a web page in the browser")
            << Opener(webFile) << QStringList{"Open in Browser"};
        QTest::newRow("the message that a file is missing") << Opener(missingFile) << QStringList{"Close"};
        QTest::newRow("the message that a document is missing") << Opener(missingDocument) << QStringList{"OK"};
        QTest::newRow("the licence") << Opener(licence)
                                     << QStringList{"QCheckBox",
                                                    "Have read and agreed to Tolvane Office Software License Agreement",
                                                    "I Decline"};
        QTest::newRow("a document's print dialog") << Opener(printDialog) << QStringList{"Print"};
        QTest::newRow("a document's save as dialog") << Opener(saveAsDialog) << QStringList{"Save"};
        QTest::newRow("the dialog that opens a file") << Opener(openDialog) << QStringList{"Cancel"};
        QTest::newRow("the dialog that adds pictures") << Opener(picturesToAdd) << QStringList{"Cancel"};
        QTest::newRow("the question how to open a file of no known kind")
            << Opener(openWithQuestion) << QStringList{"ZxComponentListWidget", "Cancel", "Open"};
        QTest::newRow("the question how to open an address")
            << Opener(addressQuestion) << QStringList{"zd::ZDListWidget"};
        QTest::newRow("the question whether to install a downloaded update")
            << Opener(downloadedUpdate) << QStringList{"Yes", "No"};
        QTest::newRow("the message that an installation is underway") << Opener(installationUnderway) << QStringList{};
        QTest::newRow("the question whether to restart in another language")
            << Opener(languageRestart) << QStringList{"Restart"};
        QTest::newRow("the privacy agreement") << Opener(privacyAgreement) << QStringList{"Agree"};
        QTest::newRow("the carousel of a new user") << Opener(carousel) << QStringList{"Get Started"};
    }

    void everyStopOfADialogShowsThatItHasTheKeys() { walkRound(); }

    // At double scale, where rings, margins and the places of controls are drawn anew.
    void everyStopAtDoubleScaleShowsThatItHasTheKeys_data()
    {
        QTest::addColumn<Opener>("open");
        QTest::addColumn<QStringList>("among");
        QTest::newRow("the start page of a first start, at double scale")
            << atDoubleScale(firstStart) << QStringList{"ZRecentFileList", "login now"};
        QTest::newRow("the login form, at double scale") << atDoubleScale(loginForm) << QStringList{"QCheckBox"};
        QTest::newRow("the update panel, at double scale") << atDoubleScale(updatePanel) << QStringList{"Update Now"};
        QTest::newRow("the question how to open a file of no known kind, at double scale")
            << atDoubleScale(openWithQuestion) << QStringList{"ZxComponentListWidget", "Open"};
        QTest::newRow("the message that a file is missing, at double scale")
            << atDoubleScale(missingFile) << QStringList{"Close"};
        QTest::newRow("the privacy agreement, at double scale")
            << atDoubleScale(privacyAgreement) << QStringList{"Agree"};
        QTest::newRow("the guide that moves earlier backups, at double scale")
            << atDoubleScale(backupGuide) << QStringList{};
        QTest::newRow("the account panel, at double scale") << atDoubleScale(accountPanel) << QStringList{"Sign out"};
        QTest::newRow("the skin centre, at double scale") << atDoubleScale(skinCentre) << QStringList{"Done"};
        QTest::newRow("Pictures to PDF, at double scale")
            << atDoubleScale(picturesToPdf) << QStringList{"Add Pictures..."};
        QTest::newRow("the question before a document closes, at double scale")
            << atDoubleScale(closeQuestion) << QStringList{"Save"};
        QTest::newRow("the carousel of a new user, at double scale")
            << atDoubleScale(carousel) << QStringList{"Get Started"};
    }

    void everyStopAtDoubleScaleShowsThatItHasTheKeys() { walkRound(); }

    // A panel that came by itself is no stop of Tab: from its button the keys go on along the header, and the panel
    // stays until Escape, which still reaches it.
    void aPanelThatCameByItselfIsNoStopOfTab()
    {
        test::SuiteRun run;
        QVERIFY2(offerStarts(run), qPrintable(run.describeScreen()));
        const test::Seen panel = run.await(UpdatePanel);
        QVERIFY(panel);
        QVERIFY(tabToClass(run, UpgradeButton));
        const test::Seen button = test::focusedWidget(run);
        test::pressKeys("Tab");
        QVERIFY(QTest::qWaitFor([&] { return test::focusedWidget(run).rect != button.rect; }, test::Patience));
        const test::Seen next = test::focusedWidget(run);
        QVERIFY2(!next.is("tipKeys") && !panel.rect.intersects(next.rect), qPrintable(next.text));
        QVERIFY(run.find(UpdatePanel));
        test::pressKeys("Escape");
        QVERIFY(QTest::qWaitFor([&] { return !run.find(UpdatePanel); }, test::Patience));
    }

    // The keys go to the update panel's buttons, not to its close button, which Escape stands for; Escape closes it,
    // and the keys are back on its button after, where a screen reader hears them.
    void theKeysPressTheUpdatePanelsButtons()
    {
        test::SpokenRun spoken;
        QVERIFY(spoken.ready());
        test::SuiteRun &run = *spoken.run;
        spoken.bus->listen();
        const auto heard = [&](const QString &name) {
            const QList<test::AccessibleEvent> events = spoken.bus->events();
            return std::any_of(events.begin(), events.end(), [&](const test::AccessibleEvent &event) {
                return event.kind == "focused" && event.role == "push button" && event.name == name;
            });
        };
        const QRect panel = updatePanel(run);
        QVERIFY2(!panel.isEmpty(), qPrintable(run.describeScreen()));
        const auto onButton = [&] { return test::focusedWidget(run).classes.contains(UpgradeButton); };
        const auto gone = [&] { return !run.find(UpdatePanel); };
        const auto inPanel = [&] {
            const test::Seen focused = test::focusedWidget(run);
            return focused.is("tipKeys") && !focused.is("titleCloseButton");
        };
        QVERIFY(QTest::qWaitFor(inPanel, test::Patience));
        QVERIFY(run.find("ZLiteCloseButton"));
        QVERIFY(test::tabTo(run, "Update Now", Presses));
        QVERIFY(QTest::qWaitFor([&] { return heard("Update Now"); }, test::Patience));
        spoken.bus->clearEvents();
        test::pressKeys("Escape");
        QVERIFY(QTest::qWaitFor(gone, test::Patience));
        QVERIFY(QTest::qWaitFor(onButton, test::Patience));
        const QString button = test::focusedWidget(run).text;
        QVERIFY2(QTest::qWaitFor([&] { return heard(button); }, test::Patience), qPrintable(button));
    }
};

DROV_GUI_TEST_MAIN(TestTabStops)
#include "tst_tabstops.moc"
