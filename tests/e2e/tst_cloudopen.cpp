#include "os/programs.h"
#include "os/registry.h"
#include "servedcloud.h"
#include "support/desktop.h"
#include "support/files.h"
#include "support/shell/suiterun.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "zrt/settings.h"

#include <QDirIterator>

#include <csignal>

// Cloud documents that the shell opens from their links: the tab with its ring, the download by the real cloud
// service, and what a missing login, a missing service, a cancel or a refused file does to it.

namespace {

using test::OwnProcess;

const QString Form = QStringLiteral("Zlumoaccountsdk_zwebviewcontrol");
const QString Offline = QStringLiteral("The account is offline. Please login again");

/// What the cloud service's command line prints; empty when it failed.
QString cloudOutput(const QStringList &arguments, const QByteArray &input = {})
{
    QProcess service;
    service.start(os::programPath(os::Program::CloudService), arguments);
    service.write(input);
    service.closeWriteChannel();
    if (!service.waitForFinished(test::Patience) || service.exitStatus() != QProcess::NormalExit
        || service.exitCode() != 0)
        return {};
    return QString::fromUtf8(service.readAllStandardOutput()).trimmed();
}

/// Stores a file of the home folder in the cloud; the link that opens it.
QString putFile(test::SuiteRun &run, const QString &name, const QByteArray &content)
{
    test::writeFile(run.path(name), content);
    const QString id = cloudOutput({"put", run.path(name)});
    return id.isEmpty() ? QString() : cloudOutput({"link", id});
}

QString fileIdOf(const QString &link)
{
    return link.section("fileid=", 1).section('&', 0, 0);
}

/// The launch asks for the forced login, which signs the account in with the account module's form.
void askForTheLogin()
{
    test::setSwitches({{"LumoForceLogin", true}, {"Account", true}, {"AccountSDK", true}});
    os::Registry(os::Hive::User, os::Registry::productKey("6.0")).setValue("accountsdk/isNeedShowForceLoginWin", true);
}

void signInWithForm(test::SuiteRun &run)
{
    QVERIFY(run.await(Form));
    for (const auto &[field, text] :
         {std::pair(QString("account"), QString("alice")), std::pair(QString("password"), QString("secret"))}) {
        QVERIFY(run.click(field));
        test::pressKeys("ctrl+a");
        test::SuiteRun::type(text);
    }
    QVERIFY(run.click("QPushButton", "Sign in"));
    E2E_VERIFY(!run.find(Form));
    E2E_VERIFY(!zrt::ZArdoCloudSettings().value("userinfo/userid").toString().isEmpty());
}

/// The shell, started and signed in as alice, with the service running.
QProcess *startSignedIn(test::SuiteRun &run)
{
    if (!test::runCloudService({"account", "add", "alice"}, "secret\n"))
        return nullptr;
    askForTheLogin();
    QProcess &shell = run.launch();
    signInWithForm(run);
    return QTest::currentTestFailed() ? nullptr : &shell;
}

/// The files that the cache holds for \a fileId, partial ones included.
QStringList cacheFiles(test::SuiteRun &run, const QString &fileId)
{
    const QString root = run.environment().value("XDG_DATA_HOME") + "/ardooffice/cloud/files";
    QStringList found;
    for (QDirIterator files(root, QDir::Files, QDirIterator::Subdirectories); files.hasNext();) {
        const QString path = files.next();
        if (QFileInfo(path).dir().dirName() == fileId)
            found << path;
    }
    return found;
}

int documentTabs(const test::SuiteRun &run)
{
    return run.tabs().size();
}

} // namespace

class TestCloudOpen : public QObject
{
    Q_OBJECT

private slots:
    // A link opens its file in a tab with the ring, and then the document; the copy is the stored version. The link
    // again brings that tab back; further links give their own tabs, the last in front.
    void aLinkOpensTheStoredVersionOnce()
    {
        test::SuiteRun run;
        const OwnProcess service = test::serveCloud(run);
        QVERIFY(startSignedIn(run));
        const QByteArray words = "cloud words";
        const QString link = putFile(run, "a.docx", words);
        QVERIFY(!link.isEmpty());

        QCOMPARE(run.awaitExit(run.launch({link})), 0);
        QVERIFY(run.await("ZDrovRingsProgressBar"));
        QVERIFY(run.awaitEditing(words));
        QCOMPARE(run.tabs(), QStringList{"a.docx"});
        const QStringList copies = cacheFiles(run, fileIdOf(link));
        QCOMPARE(copies.size(), 1);
        QCOMPARE(QFileInfo(copies[0]).fileName(), "a.docx");
        QCOMPARE(test::readFile(copies[0]), words);

        const QString second = putFile(run, "b.docx", "second words");
        const QString third = putFile(run, "c.docx", "third words");
        QCOMPARE(run.awaitExit(run.launch({link})), 0);
        QCOMPARE(run.awaitExit(run.launch({second})), 0);
        QCOMPARE(run.awaitExit(run.launch({third})), 0);
        QVERIFY(run.awaitEditing("third words"));
        QCOMPARE(run.sortedTabs().join(","), "a.docx,b.docx,c.docx");
        QCOMPARE(run.currentTab(), "c.docx");
        QCOMPARE(run.awaitExit(run.launch({link})), 0);
        QVERIFY(run.awaitEditing(words));
        QCOMPARE(documentTabs(run), 3);
    }
};

DROV_GUI_TEST_MAIN(TestCloudOpen)
#include "tst_cloudopen.moc"
