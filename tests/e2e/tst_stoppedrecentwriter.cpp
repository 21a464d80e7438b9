#include "support/files.h"
#include "support/peer.h"
#include "support/shell/installationcopy.h"
#include "support/shell/suiterun.h"
#include "support/testmain.h"
#include "twoshells.h"
#include "zrt/dirs.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <csignal>

// A shell stopped while it writes the recent files, and so keeps their lock, holds another shell's recording of a file
// up for a while only; let go on, it makes its own change again to the list that the other has written meanwhile.

namespace {

QStringList listed()
{
    QStringList paths;
    const QByteArray list = test::readFile(zrt::dirs::officeData() + "/recentfiles.json");
    for (const QJsonValue row : QJsonDocument::fromJson(list).array())
        paths << QFileInfo(row.toObject().value("path").toString()).fileName();
    return paths;
}

} // namespace

class TestStoppedRecentWriter : public QObject
{
    Q_OBJECT

private slots:
    void aStoppedWriterLosesNoFileOfTheOther_data()
    {
        QTest::addColumn<bool>("killed");
        QTest::addColumn<QStringList>("kept");
        QTest::newRow("let go on") << false << QStringList{"a.docx", "b.docx"};
        QTest::newRow("killed there") << true << QStringList{"b.docx"};
    }
    void aStoppedWriterLosesNoFileOfTheOther()
    {
        QFETCH(bool, killed);
        QFETCH(QStringList, kept);
        test::SuiteRun run;
        test::writeFile(run.path("a.docx"), "first");
        test::writeFile(run.path("b.docx"), "second");
        // The first shell stops as it puts each list in place, until it is let go on or killed there.
        run.environment().insert("ZDROVANE_STOP_BEFORE", "recentfiles");
        QProcess &first = run.launch({run.path("a.docx")});
        E2E_VERIFY(test::isStopped(first.processId()));
        run.environment().remove("ZDROVANE_STOP_BEFORE");

        test::launchSecondShell(run, {"/n", run.path("b.docx")});
        E2E_VERIFY(listed().contains("b.docx"));
        if (killed) {
            QVERIFY(test::signalProcess(first, SIGKILL));
            QCOMPARE(test::SuiteRun::awaitExit(first), -1);
        } else {
            // Each of its writes stops again, until the list holds its file.
            const auto recorded = [&] {
                if (test::isStopped(first.processId()))
                    test::signalProcess(first, SIGCONT);
                return listed().contains("a.docx");
            };
            QVERIFY(QTest::qWaitFor(recorded, test::Patience));
        }
        for (const QString &name : kept)
            E2E_VERIFY(listed().contains(name));
        QCOMPARE(listed().contains("a.docx"), !killed);
    }
};

DROV_GUI_TEST_MAIN(TestStoppedRecentWriter)
#include "tst_stoppedrecentwriter.moc"
