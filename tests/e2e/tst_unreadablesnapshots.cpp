#include "servedcloud.h"
#include "support/damage.h"
#include "support/desktop.h"
#include "support/files.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "tabbar/snapshot/zdrovpersistentstrategy.h"

// What stands in place of an account's pinned tabs and cannot be read, as a pipe, a link to nothing, a folder or a
// file closed to its owner: the start does not wait for it, the window names it, and no pin or quit replaces it.

namespace {

using test::NotAFile;

class PinningRun : public test::SuiteRun
{
public:
    PinningRun()
        : SuiteRun({"cloudprobe"})
    {
        test::setSwitches({{"Account", true},
                           {"AccountSDK", true},
                           {"UseRecoverFixedTabsCfg", true},
                           {"recoverFixedTabsAbility", true}});
        madeAccount = test::runCloudService({"account", "add", "alice"}, "secret\n");
    }

    [[nodiscard]] bool pin(const QString &title) const
    {
        return click("ZDrovTab", title, Qt::RightButton) && click("MenuItem", "Pin Tab")
               && QTest::qWaitFor([&] { return find("ZDrovTab", title).is("locked"); }, test::Patience);
    }

    [[nodiscard]] bool quit(QProcess *shell) const { return click("ZDrovCloseButton") && awaitExit(*shell) == 0; }

    bool madeAccount = false;
};

} // namespace

class TestUnreadableSnapshots : public QObject
{
    Q_OBJECT

private slots:
    void whatCannotBeReadIsNamedAndKept_data() { test::notAFileRows(); }

    void whatCannotBeReadIsNamedAndKept()
    {
        QFETCH(NotAFile, notAFile);
        PinningRun run;
        QVERIFY(run.madeAccount);
        for (const char *name : {"a.docx", "b.docx"})
            test::writeFile(run.path(name), name);
        QProcess *shell = run.start({"a.docx"});
        QVERIFY(shell && run.awaitEditing("a.docx"));
        const QString alice = test::signInFromShell(run, "alice", "secret");
        QVERIFY(!alice.isEmpty() && run.pin("a.docx") && run.quit(shell));
        const QString path = _snapshotsFileOf(alice);
        QVERIFY(QFile::remove(path) && test::placeInstead(path, notAFile));
        const QString placed = test::describe(path);

        // The lasting login selects the account's snapshots as the shell starts.
        QVERIFY(shell = run.start({"b.docx"}));
        QVERIFY(run.awaitEditing("b.docx"));
        const QString told = QString("The record of pinned tabs %1 cannot be read (%2). It is left as it is, and what "
                                     "it holds is not used until it can be read.")
                                 .arg(path, test::whyUnreadable(path, notAFile));
        QVERIFY2(run.await("QLabel", told), qPrintable(run.describeScreen()));
        if (notAFile == NotAFile::Pipe)
            run.savePicture("unreadable-snapshots-pipe");
        QCOMPARE(run.lockedTabs(), QStringList());
        QVERIFY(run.pin("b.docx") && run.quit(shell));
        QCOMPARE(test::describe(path), placed);
        QVERIFY(test::setAside(path).isEmpty());
        QVERIFY(!QFileInfo::exists(path + ".gone"));
    }
};

int main(int argc, char **argv)
{
    test::holdProgramsToModes();
    const test::Sandbox sandbox;
    const test::VirtualScreen screen;
    return test::run<TestUnreadableSnapshots, QApplication>(argc, argv);
}
#include "tst_unreadablesnapshots.moc"
