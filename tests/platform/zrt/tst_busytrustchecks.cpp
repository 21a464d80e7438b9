#include "os/manifest.h"
#include "support/busypointer.h"
#include "support/files.h"
#include "support/screencursor.h"
#include "support/signing.h"
#include "support/testmain.h"
#include "zrt/signature.h"

#include <QSet>
#include <QTemporaryDir>
#include <QWidget>

// A trust check reads the whole file that it vouches for. Of a large one, as an installer, that holds the windows'
// thread up for a while: the pointer over them says so meanwhile, and is theirs again once the check is done.

namespace {

constexpr qint64 LargeFileBytes = qint64(64) << 20;

/// A file of \a bytes zeros, most of them a hole, which takes no room on the disk.
QString largeFile(const QString &path, qint64 bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !file.resize(bytes))
        qFatal("cannot make %s", qPrintable(path));
    return path;
}

} // namespace

class BusyTrustChecksTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_folder;
    QWidget m_window;

private slots:
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        // The build lays the installation's manifest beside the programs, as an installation has it.
        QVERIFY(QFile::exists(os::manifestPath()));
        QVERIFY(test::showUnderThePointer(m_window));
    }

    void aLargeFileIsCheckedUnderTheBusyPointer_data()
    {
        QTest::addColumn<bool>("bySignature");
        // Its signature is verified over the whole file.
        QTest::newRow("signature") << true;
        // The manifest is looked up by the digest of the whole file.
        QTest::newRow("manifest") << false;
    }

    void aLargeFileIsCheckedUnderTheBusyPointer()
    {
        QFETCH(bool, bySignature);
        const QString path = largeFile(m_folder.filePath(QTest::currentDataTag()), LargeFileBytes);
        if (bySignature)
            test::signFile(path);
        const test::ScreenCursor cursor;
        const quint32 normal = cursor.serial();
        QVERIFY(normal != 0);

        bool trusted = false;
        const QSet<quint32> shown = test::cursorsShownWhile(
            [&] { trusted = bySignature ? zrt::zsafe::hasValidSignature(path) : os::isSignedByMaker(path); });
        // Only the signature vouches for it: the manifest lists none of the tests' files.
        QCOMPARE(trusted, bySignature);
        QVERIFY2(!(shown - QSet<quint32>{normal}).isEmpty(), "the pointer did not change while the file was checked");
        QCOMPARE(cursor.serial(), normal);
        QFile::remove(path);
    }
};

DROV_GUI_TEST_MAIN(BusyTrustChecksTest)
#include "tst_busytrustchecks.moc"
