// The suite's programs where the session lacks what they usually find: a display, a runtime folder, room on the disk,
// folders they may write.

#include "os/programs.h"
#include "support/crashreports.h"
#include "support/desktop.h"
#include "support/files.h"
#include "support/shell/suiterun.h"
#include "support/testmain.h"

#include <QDir>

Q_DECLARE_METATYPE(os::Program)

class TestHostileEnvironment : public QObject
{
    Q_OBJECT

private slots:
    void withoutADisplayAProgramSaysSoInOneLine_data()
    {
        QTest::addColumn<os::Program>("program");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("reason");
        const QString unreachable = unusedDisplay();
        for (const auto &[program, name] :
             {std::pair(os::Program::Launcher, "launcher"), std::pair(os::Program::Document, "document process")}) {
            QTest::addRow("%s, unset", name) << program << QString() << "no X display is set";
            QTest::addRow("%s, unreachable", name)
                << program << unreachable << QString("the X display \"%1\" cannot be reached").arg(unreachable);
        }
    }

    void withoutADisplayAProgramSaysSoInOneLine()
    {
        QFETCH(os::Program, program);
        QFETCH(QString, display);
        QFETCH(QString, reason);
        const test::Sandbox sandbox;
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DISPLAY", display);
        process.setProcessEnvironment(environment);
        process.start(os::programPath(program), {"--app=ardo", "--pipe=unused"});
        QVERIFY(process.waitForFinished(test::Patience));

        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 1);
        const QStringList lines =
            QString::fromLocal8Bit(process.readAllStandardError()).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines[0].contains("cannot start: " + reason), qPrintable(lines[0]));
        QCOMPARE(test::crashReports(), QStringList());
    }

    // Sockets and named objects then live in the folder that the toolkit would choose, kept apart by $TMPDIR here.
    void withoutARuntimeFolderTheSuiteWorks()
    {
        test::SuiteRun run;
        run.environment().remove("XDG_RUNTIME_DIR");
        run.environment().insert("TMPDIR", run.path());
        test::writeFile(run.path("a.docx"), "old");
        test::writeFile(run.path("b.docx"), "other");
        QProcess *shell = run.start({"a.docx"});
        QVERIFY(shell && run.awaitEditing("old"));
        run.type("new ");
        QVERIFY(run.awaitEditing("new old"));
        test::pressKeys("ctrl+s");
        E2E_COMPARE(test::readFile(run.path("a.docx")), "new old");

        // A second launch finds the first.
        QCOMPARE(run.awaitExit(run.launch({"b.docx"})), 0);
        E2E_COMPARE(run.tabs(), (QStringList{"a.docx", "b.docx"}));
        QCOMPARE(QDir(run.path()).entryList({"runtime-*"}, QDir::Dirs).size(), 1);

        QVERIFY(run.click("ZDrovCloseButton"));
        QCOMPARE(run.awaitExit(*shell), 0);
        QVERIFY2(!run.errorOutput().contains("XDG_RUNTIME_DIR"), qPrintable(run.errorOutput()));
    }

private:
    static QString unusedDisplay()
    {
        constexpr int FirstCandidate = 900;
        int number = FirstCandidate;
        while (QFileInfo::exists(QString("/tmp/.X11-unix/X%1").arg(number)))
            ++number;
        return QString(":%1").arg(number);
    }
};

DROV_GUI_TEST_MAIN(TestHostileEnvironment)
#include "tst_hostileenvironment.moc"
