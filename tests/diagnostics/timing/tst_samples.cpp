#include "diagnostics/timing/zsamplezapmuploader.h"
#include "diagnostics/timing/ztimeoutsender.h"
#include "os/paths.h"
#include "os/programs.h"
#include "support/peer.h"
#include "support/recorded.h"
#include "support/shell/shellapplication.h"
#include "support/testmain.h"
#include "zrt/zcc.h"

namespace {

using namespace zsample;
using Error = ZSampleUploadError;
using Params = ZSampleUploadParams;

QList<QJsonObject> reports(const QString &name)
{
    QList<QJsonObject> found;
    for (const QByteArray &line : test::readFile(os::dataDir() + "/samples/reports.jsonl").split('\n')) {
        if (const QJsonObject report = QJsonDocument::fromJson(line).object(); report["name"] == name)
            found << report;
    }
    return found;
}

Error uploadFile(const QString &path)
{
    return ZSampleZapmUploader::upload({ZSampleProductLine::Pdf, Params::File, path});
}

Error uploadBytes(const QByteArray &bytes, const QString &name = {})
{
    return ZSampleZapmUploader::upload({ZSampleProductLine::Spreadsheet, Params::Buffer, {}, bytes, name, "E=7"});
}

} // namespace

class TestSamples : public QObject
{
    Q_OBJECT

    QTemporaryDir m_files;
    QTemporaryDir m_temporary;

private slots:
    void initTestCase() { qputenv("TMPDIR", QFile::encodeName(m_temporary.path())); }

    void onlyOverdueOperationsAreReportedAndDumped()
    {
        zrt::zcc::setValue("ardooffice/calqOperationTimeoutTrackingDumpSampleRate", 1);
        const QString pid = QString::number(QCoreApplication::applicationPid());
        const auto notice = [&](const QString &id, const QString &timeout) {
            return QStringList{id, "recalculate " + id, timeout, "42", pid, "calq"};
        };
        const auto sender = std::make_shared<ZTimeoutSender>();
        sender->processOperationTimeoutTracking(notice("finished", "1"), true);
        sender->processOperationTimeoutTracking(notice("finished", "1"), false);
        sender->processOperationTimeoutTracking(notice("malformed", "abc"), true);
        sender->processOperationTimeoutTracking(notice("short", "1").mid(0, 5), true);
        std::make_shared<ZTimeoutSender>()->processOperationTimeoutTracking(notice("orphaned", "1"), true);
        sender->processOperationTimeoutTracking(notice("late", "50"), true);

        QTRY_COMPARE_WITH_TIMEOUT(reports("calqOperationTimeout").size(), 1, test::Patience);
        const QJsonObject dump = reports("calqOperationTimeout").first();
        QCOMPARE(dump["info"]["op_uuid"].toString(), "late");
        QCOMPARE(dump["threads"][0]["id"].toString(), pid);
        QCOMPARE(test::postedEvents("calq_performance_normalops_info"),
                 (QList<QVariantMap>{{{"String1", "operation_timeout"},
                                      {"string2", "recalculate late"},
                                      {"string3", "50"},
                                      {"string4", "42"}}}));
    }

    void unfitSamplesAreRefused()
    {
        const QString large = m_files.filePath("large");
        test::writeFile(large, {});
        QVERIFY(QFile::resize(large, ZSampleZapmUploader::MaxSampleSize + 1));
        QCOMPARE(uploadFile(large), Error::TooLarge);
        QCOMPARE(uploadFile(m_files.filePath("missing")), Error::FileUnavailable);
        for (const QString &path : QStringList{" ", m_files.path(), "/dev/null", R"(\\.\pipe)"})
            QCOMPARE(uploadFile(path), Error::InvalidArgument);
        QCOMPARE(uploadBytes({}), Error::InvalidArgument);
        QCOMPARE(ZSampleZapmUploader::upload({ZSampleProductLine(7), Params::File, large}), Error::InvalidArgument);
        QCOMPARE(ZSampleZapmUploader::upload({ZSampleProductLine::Pdf, Params::Unsupported}), Error::UnsupportedSource);
    }

    void samplesReachTheLibraryThroughTheLauncher()
    {
        const QString own = m_temporary.filePath("own.pdf");
        test::writeFile(own, "a file");
        QCOMPARE(uploadFile(own), Error::Ok);
        QCOMPARE(uploadBytes("some bytes", "../a:b?.bin"), Error::Ok);
        QTRY_VERIFY_WITH_TIMEOUT(!reports("pdf_sample").isEmpty() && !reports("calq_sample").isEmpty(), test::Patience);

        QCOMPARE(test::readFile(reports("pdf_sample").first()["file"].toString()), "a file");
        const QJsonObject report = reports("calq_sample").first();
        QCOMPARE(report["info"]["sample_name"].toString(), "a_b_.bin");
        QCOMPARE(report["info"]["errorCode"].toString(), "E=7");
        // The copy has the permissions of the file that carried the bytes.
        QFile copy(report["file"].toString());
        QCOMPARE(test::readFile(copy.fileName()), "some bytes");
        QVERIFY(!(copy.permissions() & (QFile::ReadGroup | QFile::ReadOther)));
        QCOMPARE(QDir(m_temporary.path()).entryList(QDir::Files), QStringList{"own.pdf"});
        QFile::remove(own);
    }

    void bytesDoNotStayWhenTheProcessCannotStart()
    {
        Params params{ZSampleProductLine::Writer, Params::Buffer, {}, "some bytes"};
        params.traceId = QString(1024 * 1024, 'x'); // more than an argument may hold
        QCOMPARE(ZSampleZapmUploader::upload(params), Error::Failed);
        QCOMPARE(QDir(m_temporary.path()).entryList(QDir::Files), QStringList());
    }

    void launcherRunsOnlyTheSuitesLibraries()
    {
        const QString foreign = m_files.filePath("libforeign.so");
        test::writeFile(foreign, test::readFile(os::libraryPath("zapmsdk")) + "changed");
        const QString sample = "/sample_path=" + foreign;
        const QString launcher = os::programPath(os::Program::Launcher);
        QCOMPARE(test::Peer(launcher, {"Run", "zapmsdk", "sample_file_report", sample}).awaitExit(), 0);
        QCOMPARE(test::Peer(launcher, {"Run", foreign, "sample_file_report", sample}).awaitExit(), 1);
        QCOMPARE(test::Peer(launcher, {"Run", "zapmsdk", "no_such_entry"}).awaitExit(), 1);
    }
};

DROV_APP_TEST_MAIN(TestSamples, test::ShellApplication)
#include "tst_samples.moc"
