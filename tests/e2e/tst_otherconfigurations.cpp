// Two configurations of one user on one display, such as a home of the user's own and one made for a clean run: a
// launch hands its files only to a shell of its own configuration, never to one with other settings and accounts, even
// where both share a runtime folder or the session names none.

#include "support/files.h"
#include "support/shell/suiterun.h"
#include "support/testmain.h"
#include "twoshells.h"

#include <QDir>

class TestOtherConfigurations : public QObject
{
    Q_OBJECT

private slots:
    void aLaunchOfAnotherConfigurationOpensInAShellOfItsOwn_data()
    {
        QTest::addColumn<bool>("sessionRuntimeFolder");
        QTest::newRow("one runtime folder") << true;
        // The fallback folder that every launch of the user then agrees on, kept apart from other runs by $TMPDIR.
        QTest::newRow("no runtime folder") << false;
    }

    void aLaunchOfAnotherConfigurationOpensInAShellOfItsOwn()
    {
        QFETCH(bool, sessionRuntimeFolder);
        test::SuiteRun run;
        if (!sessionRuntimeFolder) {
            run.environment().remove("XDG_RUNTIME_DIR");
            run.environment().insert("TMPDIR", run.path());
        }
        test::writeFile(run.path("a.docx"), "mine");
        test::writeFile(run.path("b.docx"), "theirs");
        QProcess *first = run.start({"a.docx"});
        QVERIFY(first && run.awaitEditing("mine"));

        const QProcessEnvironment own = run.environment();
        for (const char *variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) {
            const QString folder = run.path(QString("other/") + variable);
            QVERIFY(QDir().mkpath(folder));
            run.environment().insert(variable, folder);
        }
        QProcess &second = run.launch({run.path("b.docx")});
        run.environment() = own;

        // The other configuration's launch becomes its shell, and shows its file in a window of its own.
        E2E_VERIFY(test::tabsOf(run, second.processId()).contains("b.docx"));
        QVERIFY(run.awaitEditing("theirs"));
        QCOMPARE(second.state(), QProcess::Running);
        E2E_COMPARE(test::tabsOf(run, first->processId()).filter(".docx"), QStringList{"a.docx"});

        // A later launch of the first configuration still finds its own shell.
        QCOMPARE(run.awaitExit(run.launch({run.path("a.docx")})), 0);
        QCOMPARE(test::tabsOf(run, first->processId()).filter(".docx"), QStringList{"a.docx"});
        QCOMPARE(test::tabsOf(run, second.processId()).filter(".docx"), QStringList{"b.docx"});
    }
};

int main(int argc, char **argv)
{
    const test::Sandbox sandbox;
    const test::VirtualScreen screen;
    return test::run<TestOtherConfigurations, QApplication>(argc, argv);
}
#include "tst_otherconfigurations.moc"
