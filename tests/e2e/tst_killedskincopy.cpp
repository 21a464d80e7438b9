#include "dozovov/theme/zliteuiskinutil.h"
#include "support/desktop.h"
#include "support/files.h"
#include "support/peer.h"
#include "support/shell/installationcopy.h"
#include "support/shell/suiterun.h"
#include "support/testmain.h"
#include "zrt/dirs.h"

#include <csignal>

// A shell killed while it copies an earlier version's skins, at any file, leaves them to the next start, which copies
// them whole.

namespace {

const QStringList SkinFiles{"user_1/ocean/theme.ini", "user_1/ocean/palette.theme", "user_2/dusk/theme.ini"};

QString skinsFolder(const QString &name)
{
    return zrt::dirs::officeHome() + '/' + name;
}

} // namespace

class TestKilledSkinCopy : public QObject
{
    Q_OBJECT

private slots:
    void theNextStartCopiesTheSkinsWhole_data()
    {
        QTest::addColumn<int>("copied");
        QTest::newRow("before the first file") << 0;
        QTest::newRow("before the second file") << 1;
        QTest::newRow("before the last file") << 2;
    }
    void theNextStartCopiesTheSkinsWhole()
    {
        QFETCH(int, copied);
        test::SuiteRun run;
        const QString oldRoot = skinsFolder(ZLiteuiSkinUtil::getOldSkinsFolderName());
        for (const QString &file : SkinFiles)
            test::writeFile(oldRoot + '/' + file, file.toUtf8());
        // The shell stops before each file, until it is let go on or killed there.
        run.environment().insert("ZDROVANE_STOP_BEFORE", "skinfile");
        QProcess &shell = run.launch();
        E2E_VERIFY(test::isStopped(shell.processId()));
        for (int file = 0; file < copied; ++file) {
            QVERIFY(test::signalProcess(shell, SIGCONT));
            E2E_VERIFY(test::isStopped(shell.processId()));
        }
        QVERIFY(test::signalProcess(shell, SIGKILL));
        QCOMPARE(test::SuiteRun::awaitExit(shell), -1);

        run.environment().remove("ZDROVANE_STOP_BEFORE");
        QVERIFY2(run.start(), qPrintable(run.describeScreen()));
        const QString root = skinsFolder(ZLiteuiSkinUtil::getSkinsFolderName());
        for (const QString &file : SkinFiles)
            QCOMPARE(test::readFile(root + '/' + file), file.toUtf8());
        // What the killed start copied goes.
        QCOMPARE(QDir(zrt::dirs::officeHome()).entryList({".skins_v2.copying-*"}, QDir::AllEntries | QDir::Hidden),
                 QStringList());
    }
};

DROV_GUI_TEST_MAIN(TestKilledSkinCopy)
#include "tst_killedskincopy.moc"
