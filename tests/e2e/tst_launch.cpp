#include "os/namedmutex.h"
#include "os/x11/windows.h"
#include "support/desktop.h"
#include "support/files.h"
#include "support/shell/suiterun.h"
#include "support/switches.h"
#include "support/testmain.h"

#include <QRegularExpression>

#include <csignal>

namespace {

QString procFile(qint64 pid, const char *name)
{
    QFile file(QString("/proc/%1/%2").arg(pid).arg(name));
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
}

bool catchesSigterm(qint64 pid)
{
    const QRegularExpression caught("^SigCgt:\\s*([0-9a-f]+)$", QRegularExpression::MultilineOption);
    const quint64 mask = caught.match(procFile(pid, "status")).captured(1).toULongLong(nullptr, 16);
    return mask & (quint64(1) << (SIGTERM - 1));
}

} // namespace

/// What a launch asks before the shell may be used, and what it does with its arguments.
class TestLaunch : public QObject
{
    Q_OBJECT

private slots:
    void licenceIsAskedUntilAccepted()
    {
        test::SuiteRun run;
        test::setSwitches({{"EULAPopup", true}});
        QProcess &declining = run.launch();
        QVERIFY(run.click("btnDecline"));
        QCOMPARE(run.awaitExit(declining), 255);

        QProcess &accepting = run.launch();
        QVERIFY(run.click("helpUsImproveCheckBox") && run.click("btnAccept"));
        QVERIFY(run.await("ZStartPage"));
        accepting.terminate();
        QCOMPARE(run.awaitExit(accepting), 0);

        QVERIFY(run.start());
        QVERIFY(!run.find("QDialog"));
        // The dialog's page views bring the web engine, which announces how it renders and whether it is sandboxed.
        const QRegularExpression engineNotice(
            "^(Qt WebEngine seems to be initialized from a plugin|Sandboxing disabled)");
        QStringList written = run.errorOutput().split('\n', Qt::SkipEmptyParts);
        written.erase(std::remove_if(written.begin(), written.end(),
                                     [&](const QString &line) { return engineNotice.match(line).hasMatch(); }),
                      written.end());
        QCOMPARE(written, QStringList());
    }

    void privacyIsAskedUntilAccepted()
    {
        test::SuiteRun run;
        test::setSwitches({{"isNeedAcceptPrivacy", true}});
        QProcess &declining = run.launch();
        QVERIFY(run.await("ZLumoLoginProtocolDlg"));
        test::pressKeys("Escape");
        QCOMPARE(run.awaitExit(declining), 0);

        QProcess &signalled = run.launch();
        QVERIFY(run.await("ZLumoLoginProtocolDlg"));
        signalled.terminate();
        QCOMPARE(run.awaitExit(signalled), 0);

        QProcess &accepting = run.launch();
        QVERIFY(run.await("ZLumoLoginProtocolDlg") && run.click("ZLiteButton", "Agree"));
        E2E_VERIFY(!run.find("QDialog"));
        QVERIFY(run.click("ZDrovCloseButton"));
        QCOMPARE(run.awaitExit(accepting), 0);

        QVERIFY(run.start() && run.await("ZStartPage"));
        QVERIFY(!run.find("QDialog"));
        QCOMPARE(run.errorOutput(), QString());
    }

    // The signal comes as soon as the launcher takes it or has loaded the shell, long before the shell has a window.
    void quitSignalAtTheStartEndsTheShellInOrder()
    {
        test::SuiteRun run;
        QProcess &launched = run.launch();
        const qint64 pid = launched.processId();
        QVERIFY(QTest::qWaitFor([&] { return catchesSigterm(pid) || procFile(pid, "maps").contains("libzdrovane.so"); },
                                test::Patience));
        launched.terminate();
        QCOMPARE(run.awaitExit(launched), 0);
    }

    void prestartedShellShowsItselfAtTheNextLaunch()
    {
        test::SuiteRun run;
        QProcess &waiting = run.launch({"/prestart-type=1"});
        E2E_VERIFY(os::NamedMutex::exists("PRESTART_INSTANCE_" + QString::number(waiting.processId()))
                   && QFile::exists(run.path("../probes/" + QString::number(waiting.processId()))));
        QVERIFY(!run.find("ZDrovMainWindow"));

        QCOMPARE(run.awaitExit(run.launch()), 0);
        QCOMPARE(run.await("ZStartPage").pid, waiting.processId());
        E2E_COMPARE(os::windowProcessId(os::activeWindow()), waiting.processId());
    }

    // Started as a user starts it, without QT_XCB_GL_INTEGRATION, which the tests set, the suite loads none of the
    // toolkit's OpenGL integrations nor an OpenGL driver, and a program that it opens for the user finds the user's
    // environment. A user's own setting is kept, for the suite and what it opens.
    void theToolkitsOpenGlIntegrationIsTheUsersChoice_data()
    {
        QTest::addColumn<QByteArray>("users");
        QTest::newRow("none named") << QByteArray();
        QTest::newRow("one named") << QByteArray("xcb_glx");
    }

    void theToolkitsOpenGlIntegrationIsTheUsersChoice()
    {
        QFETCH(QByteArray, users);
        test::SuiteRun run;
        const QString opener = run.path("opener");
        test::writeFile(opener, R"(#!/bin/sh
if [ "${QT_XCB_GL_INTEGRATION+set}" ]; then echo "$QT_XCB_GL_INTEGRATION"; else echo unset; fi > "$HOME/opened"
)");
        QFile::setPermissions(opener, QFile::ReadOwner | QFile::ExeOwner);
        run.environment().insert("ARDOOFFICE_OPENER", opener);
        if (users.isNull())
            run.environment().remove("QT_XCB_GL_INTEGRATION");
        else
            run.environment().insert("QT_XCB_GL_INTEGRATION", users);
        test::writeFile(run.path("a.docx"), "words");
        QProcess *shell = run.start({"a.docx"});
        QVERIFY(shell && run.awaitEditing("words"));
        const QList<qint64> documents = run.processes("--app=ardo");
        QCOMPARE(documents.size(), 1);

        const QStringList openGl{"/libqxcb-glx-integration.so", "/libqxcb-egl-integration.so", "/libGLX_mesa.so",
                                 "/libEGL_mesa.so", "_dri.so"};
        const auto mapsOpenGl = [&](qint64 pid) {
            const QString maps = procFile(pid, "maps");
            return std::any_of(openGl.begin(), openGl.end(), [&](const QString &name) { return maps.contains(name); });
        };
        QCOMPARE(mapsOpenGl(shell->processId()), !users.isNull());
        QCOMPARE(mapsOpenGl(documents[0]), !users.isNull());

        QVERIFY(run.click("ZDrovTab", "a.docx", Qt::RightButton) && run.click("MenuItem", "Open File Location"));
        E2E_COMPARE(test::readFile(run.path("opened")).trimmed(), users.isNull() ? QByteArray("unset") : users);
    }

    void aStartThatOpensNothingShowsTheStartPage_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("warning");
        QTest::newRow("a page link without its argument") << "plugin://pageInfoCenter"
                                                          << "";
        QTest::newRow("a link to no page") << "plugin://pageNoSuchPage?source=e2e"
                                           << "";
        QTest::newRow("a missing file") << "missing.docx"
                                        << "missing.docx Not a valid file.";
    }

    // A start that was to open something and opened nothing shows the start page as a plain start does, and no tab
    // besides it.
    void aStartThatOpensNothingShowsTheStartPage()
    {
        QFETCH(QString, argument);
        QFETCH(QString, warning);
        test::SuiteRun run;
        QProcess *shell = run.start({argument});
        QVERIFY(shell);
        if (!warning.isEmpty())
            QVERIFY(run.await("QMessageBox", warning) && run.click("QPushButton", "OK"));
        QVERIFY2(run.await("ZStartPage"), qPrintable(run.describeScreen()));
        QCOMPARE(run.tabs(), QStringList());
        QVERIFY(run.click("ZDrovCloseButton"));
        QCOMPARE(test::SuiteRun::awaitExit(*shell), 0);
    }

    // A launch that the system could not start has handed nothing over, and its exit code of 0 says nothing.
    void aLaunchThatCouldNotStartIsNoSuccess()
    {
        test::SuiteRun run;
        QVERIFY(run.start());
        // A folder where the launch's error output goes: its process cannot be made.
        const QString errorOutput = run.path("../stderr");
        QVERIFY(QFile::remove(errorOutput) && QDir().mkpath(errorOutput));
        QCOMPARE(test::SuiteRun::awaitExit(run.launch({"a.docx"})), -1);
    }

    void aRefusalComesUpAboveTheWindowThatItConcerns_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        const QString blocked =
            "The command cannot be performed because a dialog box is open. Click OK, and then close "
            "open dialog boxes to continue.";
        QTest::newRow("a dialog open") << "dialog" << QStringList{"b.docx"} << blocked;
        QTest::newRow("a dialog open in a second window") << "second window" << QStringList{"b.docx"} << blocked;
        QTest::newRow("a missing file") << "" << QStringList{"missing.docx"} << "missing.docx Not a valid file.";
        QTest::newRow("a missing file, the window minimised")
            << "minimised" << QStringList{"missing.docx"} << "missing.docx Not a valid file.";
    }

    // The shell's box that refuses a later launch's command belongs to the window that the command was for, which the
    // window manager keeps it above, whatever else is open.
    void aRefusalComesUpAboveTheWindowThatItConcerns()
    {
        QFETCH(QString, situation);
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        test::SuiteRun run;
        for (const char *name : {"a.docx", "b.docx"})
            test::writeFile(run.path(name), name);
        const QProcess *shell = situation == "second window" ? run.start({"a.docx"}) : run.start();
        QVERIFY(shell);
        quint32 concerned = run.await("ZDrovMainWindow").window();
        if (situation == "dialog") {
            QVERIFY(run.click("open") && run.await("QFileDialog"));
        } else if (situation == "second window") {
            QVERIFY(run.awaitEditing("a.docx") && run.click("ZDrovTab", "a.docx", Qt::RightButton)
                    && run.click("MenuItem", "Open in Separate Window"));
            concerned = run.await("ZDrovStandaloneWindowHeaderbar").window();
            E2E_VERIFY(os::isSameOrInside(os::focusWindow(), concerned));
            test::pressKeys("ctrl+o");
            QVERIFY(run.await("QFileDialog"));
        } else if (situation == "minimised") {
            os::minimizeWindow(concerned);
            E2E_VERIFY(os::isWindowMinimized(concerned));
        }

        QCOMPARE(run.awaitExit(run.launch(arguments)), 0);
        const test::Seen box = run.await("QMessageBox", message);
        QVERIFY2(box, qPrintable(run.describeScreen()));
        QCOMPARE(box.pid, shell->processId());
        test::savePicture(test::grabScreen(), "refusal " + QString(QTest::currentDataTag()));
        QCOMPARE(os::ownerWindow(box.window()), concerned);
        QVERIFY(os::isWindowVisible(box.window()));
        if (situation != "minimised") {
            const QVector<os::WindowId> frontFirst = os::windowsInStackingOrder();
            QVERIFY2(frontFirst.indexOf(box.window()) < frontFirst.indexOf(concerned),
                     qPrintable(run.describeScreen()));
        }
        QVERIFY(run.click("QPushButton", "OK"));
        E2E_VERIFY(!run.find("QMessageBox"));
    }

    void aLaunchsRefusalComesUpAboveTheShell_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::newRow("the window in front") << "";
        QTest::newRow("a second window in front") << "second window";
        // Nothing of the shell shows that the box could stand above.
        QTest::newRow("the window minimised") << "minimised";
        // A shell of another configuration shows on the same screen, in front.
        QTest::newRow("another configuration's window in front") << "other configuration";
    }

    // A launch that cannot hand its request over says so in a box of its own. The user has just used the shell's
    // window, and the window manager would keep a window of a program that they have not touched yet behind it: the
    // box belongs to the shell's window in front.
    void aLaunchsRefusalComesUpAboveTheShell()
    {
        QFETCH(QString, situation);
        test::SuiteRun run;
        test::writeFile(run.path("a.docx"), "words");
        QVERIFY(situation == "second window" ? run.start({"a.docx"}) : run.start());
        quint32 front = run.await("ZDrovMainWindow").window();
        if (situation == "second window") {
            QVERIFY(run.awaitEditing("words") && run.click("ZDrovTab", "a.docx", Qt::RightButton)
                    && run.click("MenuItem", "Open in Separate Window"));
            front = run.await("ZDrovStandaloneWindowHeaderbar").window();
            E2E_VERIFY(os::isSameOrInside(os::focusWindow(), front));
        } else {
            QVERIFY(run.click("ZStartPage"));
        }
        if (situation == "minimised") {
            os::minimizeWindow(front);
            E2E_VERIFY(os::isWindowMinimized(front));
        }
        test::SuiteRun other;
        if (situation == "other configuration") {
            QVERIFY(other.start());
            const quint32 otherWindow = other.await("ZDrovMainWindow").window();
            QVERIFY(otherWindow && otherWindow != front);
            QVERIFY(other.click("ZStartPage"));
            E2E_COMPARE(os::windowsInStackingOrder().value(0), otherWindow);
        }

        // Each value is as long as one argument can be, and every character of it takes three in the channel.
        const QString huge(130'000, u'%');
        QProcess &launch = run.launch({"/drovdockmsg=" + huge, "/smartdispatch_final=" + huge, "a.docx"});
        const test::Seen box = run.await("QMessageBox");
        QVERIFY2(box, qPrintable(run.describeScreen()));
        QCOMPARE(box.pid, launch.processId());
        test::savePicture(test::grabScreen(), "launch refusal " + QString(QTest::currentDataTag()));
        QVERIFY(os::isWindowVisible(box.window()));
        if (situation == "minimised") {
            QVERIFY(os::ownerWindow(box.window()) != front);
        } else {
            QCOMPARE(os::ownerWindow(box.window()), front);
            E2E_COMPARE(os::windowsInStackingOrder().value(0), box.window());
            E2E_COMPARE(os::activeWindow(), box.window());
        }
        QVERIFY(run.click("QPushButton", "OK"));
        QCOMPARE(run.awaitExit(launch), 1);
    }

    void dismissedBoxesLeaveNoWarning()
    {
        test::SuiteRun run;
        QVERIFY(run.start());
        const QStringList missing{"a.docx", "b.docx", "c.docx", "d.docx"};
        QCOMPARE(run.awaitExit(run.launch(missing)), 0);
        for (const QString &file : missing)
            QVERIFY(run.await("QMessageBox", file + " Not a valid file.") && run.click("QPushButton", "OK"));
        E2E_VERIFY(!run.find("QDialog"));
        QCOMPARE(run.errorOutput(), QString());
    }
};

DROV_GUI_TEST_MAIN(TestLaunch)
#include "tst_launch.moc"
