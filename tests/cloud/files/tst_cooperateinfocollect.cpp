/*
 * Checks what the cooperation functions tell a collector that they find through a property of the
 * application. The test sets its own object there, whose methods turn each call into one line of
 * text, then plays one switch through and compares the lines. The property holds a bare pointer to
 * a local object, so it has to be emptied before the test returns.
 */
#include "app/zdrovapplication.h"
#include "cloud/files/cooperateinfocollect.h"
#include "support/shell/shellapplication.h"
#include "support/testmain.h"

// Stands in for the cloud module's collector of a document's way back from collaborative editing.
class Collector : public QObject
{
    Q_OBJECT

public:
    // Callers reach these methods by name at run time, so a changed name or parameter type still
    // compiles but is no longer heard.
    Q_INVOKABLE void recordStartInfo(const QString &fileId, const QString &name, quint64 startTime)
    {
        calls << QString("start %1 %2 %3").arg(fileId, name).arg(startTime);
    }
    Q_INVOKABLE void recordStep(const QString &fileId, const QString &step, quint64 time)
    {
        calls << QString("step %1 %2").arg(fileId, step);
        // Times are kept apart, since those taken from the clock cannot be part of an exact
        // comparison.
        times << time;
    }
    Q_INVOKABLE void reportCloudToLocalFinish(const QString &fileId, bool first, bool second, const QString &reason)
    {
        calls << QString("finish %1 %2 %3 %4").arg(fileId).arg(first).arg(second).arg(reason);
    }

    QStringList calls;
    QList<quint64> times;
};

class TestCooperateInfoCollect : public QObject
{
    Q_OBJECT

private slots:
    void theCollectorHearsEachStepInOrder()
    {
        Collector collector;
        drovApp->setProperty("CooperateInfoCollectCloudToLocal", QVariant::fromValue<QObject *>(&collector));
        const quint64 before = quint64(QDateTime::currentMSecsSinceEpoch());
        recordCooperateStartInfo("f1", "a.docx", 100);
        // A start time of 0 leaves no line, hence the single "start" in the expected list.
        recordCooperateStartInfo("f1", "a.docx", 0);
        recordCooperateStep("f1", "prepareRequest", 200);
        recordCooperateMaskPageState(nullptr, "f1", "a.docx");
        reportCooperateCloudToLocalFinish("f1", "start", "click closeCollaboration", false, false);
        // A time-out reports the end again, without a step.
        reportCooperateCloudToLocalFinish("f1", QString(), "mash show time out", false, false);
        QCOMPARE(collector.calls,
                 (QStringList{"start f1 a.docx 100", "step f1 prepareRequest", "step f1 showmask", "step f1 start",
                              "finish f1 0 0 click closeCollaboration", "finish f1 0 0 mash show time out"}));
        QCOMPARE(collector.times.first(), quint64(200));
        // The last time belongs to the step "start", which was reported without a time and so gets
        // the current one.
        QVERIFY(collector.times.last() >= before);
        drovApp->setProperty("CooperateInfoCollectCloudToLocal", QVariant());

        // Without a collector nothing is recorded, and nothing fails.
        reportCooperateCloudToLocalFinish("f1", "start", "click closeCollaboration", false, false);
        QCOMPARE(collector.calls.size(), 6);
    }
};

DROV_APP_TEST_MAIN(TestCooperateInfoCollect, test::ShellApplication)
#include "tst_cooperateinfocollect.moc"
