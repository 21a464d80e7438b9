#include "os/paths.h"
#include "os/programs.h"
#include "support/eventually.h"
#include "support/files.h"
#include "support/testmain.h"

namespace {

/// Makes an installation whose programs only append their name and their arguments, each in brackets, to \a log.
void install(const QDir &folder, const QString &log, const QString &leftOut = {})
{
    const QByteArray recorder =
        "#!/bin/sh\necho \"${0##*/} $(printf '[%s]' \"$@\")\" >> '" + QFile::encodeName(log) + "'\n";
    test::writeFile(folder.filePath("manifest.sha256"),
                    QCryptographicHash::hash(recorder, QCryptographicHash::Sha256).toHex() + "  recorder\n");
    for (const char *program : {"ardo", "transerr", "x-www-browser"}) {
        if (program == leftOut)
            continue;
        test::writeFile(folder.filePath(program), recorder);
        QVERIFY(QFile::setPermissions(folder.filePath(program), QFile::ReadOwner | QFile::ExeOwner));
    }
    const QDir built(os::installDir());
    // The starter is a test program, which finds the build of the shell's library that exports its insides there.
    for (const QFileInfo &entry : built.entryInfoList({"lib*.so", "resources", "config", "internals"}))
        QVERIFY(QFile::link(entry.filePath(), folder.filePath(entry.fileName())));
    QVERIFY(QFile::copy(os::libraryPath("drivefiledialog"), folder.filePath(os::libraryFileName("zcloudfiledialog"))));
    QVERIFY(QFile::copy(built.filePath("peer_programstarter"), folder.filePath("starter")));
}

} // namespace

class TestStartedPrograms : public QObject
{
    Q_OBJECT

private slots:
    void outsideTextStaysOneArgument_data()
    {
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("started");
        QTest::newRow("online drive") << "drive"
                                      << "a\" /pt \"b.ardoonline"
                                      << "ardo [/dedarudazir][/ardodrive][/open][/onlinepath=a\" /pt \"b.ardoonline]\n";
        QTest::newRow("crash tag") << "report"
                                   << "a\" -dir=\"b"
                                   << "transerr [-app=ardo][-callfrom=3][-dir=UUID][-tag=a\" -dir=\"b]\n";
        QTest::newRow("new document")
            << "new"
            << "a b"
            << "ardo [/drovane][/ardo][/newfile_not_createins=/t.dotx][/official][/extcmd=a b]\n";
        QTest::newRow("a dock panel's launcher link") << "navigate"
                                                      << "drovane://a b /x"
                                                      << "ardo [/dedarudazir][drovane://a b /x]\n";
        QTest::newRow("a start page command of a new instance")
            << "startpage"
            << "loadCloudFiles&L2E=&1 /x&9"
            << "ardo [/drovane][plugin://pageStartPage?loadCloudFiles&L2E=&1 /x&9&1]\n";
        QTest::newRow("unsafe address") << "browse"
                                        << "file:///etc/passwd"
                                        << "x-www-browser [https://help.test/]\n";
    }

    void outsideTextStaysOneArgument()
    {
        QFETCH(QString, request);
        QFETCH(QString, text);
        QFETCH(QString, started);
        const test::Sandbox sandbox;
        const QDir folder(sandbox.path("installation"));
        const QString log = sandbox.path("started");
        install(folder, log);

        QCOMPARE(test::Peer(folder.filePath("starter"), {request, text}).awaitExit(), 0);
        BECOMES(QString(test::readFile(log)).replace(QRegularExpression("\\{.*\\}"), "UUID"), started);
    }

    void crashPageOffersAReportOnlyWithItsTool_data()
    {
        QTest::addColumn<QString>("leftOut");
        QTest::addColumn<QString>("links");
        // The page's tab holds no document, so there is no backup of it to view.
        QTest::newRow("installed") << QString() << "Send Error Report";
        QTest::newRow("missing") << "transerr"
                                 << "";
    }

    void crashPageOffersAReportOnlyWithItsTool()
    {
        QFETCH(QString, leftOut);
        const test::Sandbox sandbox;
        const QDir folder(sandbox.path("installation"));
        install(folder, sandbox.path("started"), leftOut);
        QTEST(test::Peer::output(folder.filePath("starter"), {"offer"}), "links");
    }
};

DROV_GUI_TEST_MAIN(TestStartedPrograms)
#include "tst_startedprograms.moc"
