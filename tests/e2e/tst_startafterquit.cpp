#include "os/namedmutex.h"
#include "servedcloud.h"
#include "support/files.h"
#include "support/testmain.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QTimer>

#include <optional>

// A shell that starts while the cloud service is still on its way out, as after the last shell quit and the service
// was asked to quit, has a service of its own at once: the one that it starts waits for the other to let go of the
// service's mark and then serves, and the shell takes up the lasting login that the user left.

namespace {

/// What the shells of the run have heard of the login, in order: "login <user id>", or "login -" for nobody.
QStringList loginsHeard(const test::SuiteRun &run)
{
    return QString::fromUtf8(test::readFile(run.path("cloudevents")))
        .split('\n', Qt::SkipEmptyParts)
        .filter(QRegularExpression("^login "));
}

/// The lines of the programs' logs below the run's folder that contain \a text.
QStringList logged(const test::SuiteRun &run, const QString &text)
{
    QStringList lines;
    for (QDirIterator files(run.path(".."), {"*.log"}, QDir::Files, QDirIterator::Subdirectories); files.hasNext();) {
        for (const QString &line : QString::fromUtf8(test::readFile(files.next())).split('\n')) {
            if (line.contains(text))
                lines.append(line);
        }
    }
    return lines;
}

} // namespace

class TestStartAfterQuit : public QObject
{
    Q_OBJECT

private slots:
    // The shell is closed, the service is asked to quit and the shell is started again at once, with no wait for the
    // service to have gone: the new shell is served, and takes up the lasting login. Last, the start comes while the
    // quitting service still holds its mark, as one held up on a busy machine does.
    void aShellStartedAsTheServiceQuitsIsServedAtOnce()
    {
        test::SuiteRun run({"cloudprobe"});
        test::accountOn();
        QVERIFY(test::runCloudService({"account", "add", "alice"}, "secret\n"));
        QProcess *shell = run.start();
        QVERIFY(shell && run.await("ZStartPage"));
        const QString user = test::signInFromShell(run, "alice", "secret");
        QVERIFY(!user.isEmpty());

        constexpr int Rounds = 4;
        // Well within the time that a shell waits for a service that it started.
        constexpr qint64 ServedWithinMs = 10'000;
        constexpr int HeldMs = 2000;
        for (int round = 0; round < Rounds; ++round) {
            const bool held = round == Rounds - 1;
            const int heard = loginsHeard(run).size();
            QVERIFY(run.click("ZDrovCloseButton"));
            QCOMPARE(test::SuiteRun::awaitExit(*shell), 0);
            const QList<qint64> quitting = run.processes("serve");
            QCOMPARE(quitting.size(), 1);
            QVERIFY(test::runCloudService({"quit"}));
            std::optional<os::NamedMutex> mark;
            if (held) {
                E2E_VERIFY(run.processes("serve").isEmpty());
                mark.emplace(QStringLiteral("zcloudservice serve"));
                QVERIFY(mark->tryLock());
                QTimer::singleShot(HeldMs, [&mark] { mark.reset(); });
            }
            QElapsedTimer since;
            since.start();
            shell = run.start();
            QVERIFY(shell);
            QVERIFY2(QTest::qWaitFor(
                         [&] {
                             const QStringList logins = loginsHeard(run);
                             return logins.size() > heard && logins.last() == "login " + user;
                         },
                         test::Patience),
                     qPrintable(QString("round %1: the new shell heard no login").arg(round)));
            QVERIFY2(since.elapsed() < ServedWithinMs,
                     qPrintable(QString("round %1: the login came after %2 ms").arg(round).arg(since.elapsed())));
            QVERIFY(!mark);
            const QList<qint64> serving = run.processes("serve");
            QCOMPARE(serving.size(), 1);
            QVERIFY(!quitting.contains(serving.first()));
        }
        const QStringList failedStarts =
            logged(run, "ended without serving") + logged(run, "did not come up") + logged(run, "not available");
        QVERIFY2(failedStarts.isEmpty(), qPrintable(failedStarts.join('\n')));
    }
};

DROV_GUI_TEST_MAIN(TestStartAfterQuit)

#include "tst_startafterquit.moc"
