/*
 * Checks that the functions for the two directions of a switch, cloud to local and local to cloud,
 * each reach their own collector. Both collectors are of one class and are published as
 * application properties, one for each direction. They write calls down as text, so one list
 * comparison covers content, order and the absence of further calls. Calls that must be ignored
 * are mixed in with the valid ones and show as missing lines.
 */
#include "app/zdrovapplication.h"
#include "cloud/files/cooperationstats.h"
#include "support/shell/shellapplication.h"
#include "support/shell/tabbedwindow.h"
#include "support/testmain.h"

// Stands in for the cloud module's collectors of a document's switches between its local and its cloud form.
class Collector : public QObject
{
    Q_OBJECT

public:
    Q_INVOKABLE void recordStartInfo(const QString &fileId, const QString &name, quint64 startTime)
    {
        calls << QString("start %1 %2 %3").arg(fileId, name).arg(startTime);
    }
    Q_INVOKABLE void recordStep(const QString &fileId, const QString &step, quint64 time)
    {
        calls << QString("step %1 %2").arg(fileId, step);
        times << time;
    }
    // The overload without a time adds nothing to times, so the last entry there belongs to the
    // latest step that came with one.
    Q_INVOKABLE void recordStep(const QString &fileId, const QString &step)
    {
        calls << QString("step %1 %2").arg(fileId, step);
    }
    Q_INVOKABLE void record(const QString &fileId, const QString &key, const QString &value)
    {
        calls << QString("record %1 %2 %3").arg(fileId, key, value);
    }
    Q_INVOKABLE void reportCloudToLocalFinish(const QString &fileId, bool first, bool second, const QString &text)
    {
        calls << QString("cloud finish %1 %2 %3 %4").arg(fileId).arg(first).arg(second).arg(text);
    }
    Q_INVOKABLE void reportLocalToCloudFinish(const QString &fileId, bool first, bool second, const QString &text)
    {
        calls << QString("local finish %1 %2 %3 %4").arg(fileId).arg(first).arg(second).arg(text);
    }

    QStringList calls;
    QList<quint64> times;
};

class TestCooperationStats : public QObject
{
    Q_OBJECT

    Collector cloudToLocal;
    Collector localToCloud;

private slots:
    void init()
    {
        // The collectors are members and outlive each test, so lines of the test before have to
        // go. The properties are set again because a test may have replaced them.
        cloudToLocal.calls.clear();
        localToCloud.calls.clear();
        drovApp->setProperty("CooperateInfoCollectCloudToLocal", QVariant::fromValue<QObject *>(&cloudToLocal));
        drovApp->setProperty("CooperateInfoCollectLocalToCloud", QVariant::fromValue<QObject *>(&localToCloud));
    }

    void eachCollectorHearsItsSteps()
    {
        const quint64 before = quint64(QDateTime::currentMSecsSinceEpoch());
        recordCloudToLocalStartInfo("f1", "a.docx", 100);
        recordCloudToLocalStartInfo("f1", "a.docx", 0);
        recordCloudToLocalStep("f1", "prepareRequest", 200);
        // An empty step, like the start time of 0 above and the empty file id below, leaves no
        // line.
        recordCloudToLocalStep("f1", "", 200);
        reportCloudToLocalFinish("f1", "start", "click closeCollaboration", false, false);
        reportCloudToLocalFinish("", "start", "nobody", false, false);
        QCOMPARE(cloudToLocal.calls, (QStringList{"start f1 a.docx 100", "step f1 prepareRequest", "step f1 start",
                                                  "cloud finish f1 0 0 click closeCollaboration"}));
        QCOMPARE(cloudToLocal.times.first(), quint64(200));
        QVERIFY(cloudToLocal.times.last() >= before);

        recordLocalToCloudStep("f2", "webfileready");
        // The empty step gives a finish line without a step line before it. The flags false and
        // true are written as 0 and 1.
        reportLocalToCloudFinish("f2", "", "mask show timeout", false, true);
        QCOMPARE(localToCloud.calls, (QStringList{"step f2 webfileready", "local finish f2 0 1 mask show timeout"}));

        drovApp->setProperty("CooperateInfoCollectCloudToLocal", QVariant());
        // A property that holds something other than an object counts as no collector. The lists
        // therefore stay at 4 and 2 lines.
        drovApp->setProperty("CooperateInfoCollectLocalToCloud", QVariant::fromValue(42));
        reportCloudToLocalFinish("f1", "start", "gone", false, false);
        reportLocalToCloudFinish("f2", "finish", "gone", true, true);
        QCOMPARE(cloudToLocal.calls.size(), 4);
        QCOMPARE(localToCloud.calls.size(), 2);
    }

    void theMaskStepSaysWhetherThePageIsThere()
    {
        const test::TabbedWindow window;
        // Without pages nothing is recorded.
        recordLocalToCloudShowMask(window.get(), "f3");
        // A writer's tab alone still gives existpage 0. The preview tab added afterwards turns it
        // into 1.
        window.addTab("writer", ZDrovPage::pageArdo);
        recordLocalToCloudShowMask(window.get(), "f3");
        window.addTab("preview", ZDrovPage::pageNimbraPreview);
        recordLocalToCloudShowMask(window.get(), "f3");
        QCOMPARE(localToCloud.calls, (QStringList{"step f3 showmask", "record f3 existpage 0", "step f3 showmask",
                                                  "record f3 existpage 1"}));

        // A writer's page counts only with a process that serves it.
        recordCloudToLocalShowMask(window.get(), "f4", "/d/report.docx");
        // This name, the one without a suffix and the missing window leave nothing at all, not
        // even a showmask step, so the expected list holds the lines of the first call alone.
        recordCloudToLocalShowMask(window.get(), "f4", "/d/a.b.c");
        recordCloudToLocalShowMask(window.get(), "f4", "/d/noSuffix");
        recordCloudToLocalShowMask(nullptr, "f4", "/d/report.docx");
        QCOMPARE(cloudToLocal.calls, (QStringList{"step f4 showmask", "record f4 existpage 0"}));
    }
};

DROV_APP_TEST_MAIN(TestCooperationStats, test::ShellApplication)
#include "tst_cooperationstats.moc"
