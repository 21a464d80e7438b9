/*
 * Checks which files the archive opener takes, depending on a remote switch, and what happens to
 * their configuration keys when it refuses. The opener is a single shared object that keeps the
 * switch between tests. The test of the default state therefore comes first, before anything is
 * delivered.
 */
#include "cloud/files/zarchivefileopenutil.h"
#include "support/remoteconfig.h"
#include "support/shell/shellapplication.h"
#include "support/testmain.h"
#include "zrt/zcc.h"

namespace {

constexpr char KeyPrefix[] = "ardooffice/plugins/zuzidaveduru";

// Reads the switch through the opener's own query. The file named here is not created, and the
// reason is dropped.
bool switchState()
{
    QString reason;
    return ZArchiveFileOpenUtil::instance()->isSupportArchiveFileOpen("ignored.zip", reason);
}

} // namespace

class TestArchiveFileOpen : public QObject
{
    Q_OBJECT

    [[nodiscard]] static bool deliver(const QJsonValue &value)
    {
        return test::deliverRemoteGroup(ZArchiveFileOpenUtil::RemoteItem, {{"enableInternalZuzidaveduru", value}},
                                        ZArchiveFileOpenUtil::RemoteProject);
    }

private slots:
    void withTheSwitchOffArchivesStayAndTheirKeyGoes()
    {
        QVERIFY(!switchState());
        // An archive's key is the prefix followed by its full path, here
        // "ardooffice/plugins/zuzidaveduru/a/b.zip".
        const QString key = KeyPrefix + QStringLiteral("/a/b.zip");
        QVERIFY(zrt::zcc::setValue(key, 1));
        // A refused archive also loses its stored key, which is why the value is set first and
        // looked up afterwards.
        QVERIFY(!ZArchiveFileOpenUtil::instance()->openArchiveFiles("/a/b.zip", "open", false));
        QVERIFY(!zrt::zcc::value(key).isValid());

        // Not an archive: the configuration is not touched.
        const QString tarKey = KeyPrefix + QStringLiteral("/a/b.tar");
        QVERIFY(zrt::zcc::setValue(tarKey, 1));
        QVERIFY(!ZArchiveFileOpenUtil::instance()->openArchiveFiles("/a/b.tar", "open", false));
        QCOMPARE(zrt::zcc::value(tarKey), QVariant(1));
        // An empty path is refused too, even with the last argument true.
        QVERIFY(!ZArchiveFileOpenUtil::instance()->openArchiveFiles("", "open", true));
    }

    void theRemoteSwitchDecides()
    {
        QVERIFY(deliver(true));
        // The delivered value may take effect a little later, so the check is repeated until it
        // holds.
        QTRY_VERIFY(switchState());
        // The suffix is compared without regard to case, and the file need not exist for the
        // opener to accept it.
        QVERIFY(ZArchiveFileOpenUtil::instance()->openArchiveFiles("/a/B.ZIP", "open", false));
        // For a file that is no archive, the open switch is not enough: the same .docx is taken
        // with "smart_dispatch" and true, but refused with "drag" and false.
        QVERIFY(ZArchiveFileOpenUtil::instance()->openArchiveFiles("/a/x.docx", "smart_dispatch", true));
        QVERIFY(!ZArchiveFileOpenUtil::instance()->openArchiveFiles("/a/x.docx", "drag", false));

        // A value that is no boolean leaves the switch as it was.
        QVERIFY(deliver("no"));
        QVERIFY(switchState());
        QVERIFY(deliver(false));
        QTRY_VERIFY(!switchState());
        QVERIFY(!ZArchiveFileOpenUtil::instance()->openArchiveFiles("/a/b.7z", "open", false));
    }
};

DROV_APP_TEST_MAIN(TestArchiveFileOpen, test::ShellApplication)
#include "tst_archivefileopen.moc"
