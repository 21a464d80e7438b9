#include "dozovov/core/fileutils.h"
#include "os/paths.h"
#include "os/registry.h"
#include "servedcloud.h"
#include "support/desktop.h"
#include "support/files.h"
#include "support/shell/suiterun.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "zrt/product.h"
#include "zrt/zcmc.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>

// Copy Link on the tab of a cloud document, with the real cloud service behind it.

namespace {

using test::OwnProcess;

const QString LoginForm = QStringLiteral("Zlumoaccountsdk_zwebviewcontrol");
const QString Kept = QStringLiteral("what the user copied before");

/// What the cloud service's command line prints; empty when it fails.
QString cloudService(const QStringList &arguments)
{
    QProcess service;
    service.start(os::programPath(os::Program::CloudService), arguments);
    if (!service.waitForFinished(test::Patience) || service.exitCode() != 0)
        return {};
    return QString::fromUtf8(service.readAllStandardOutput()).trimmed();
}

void signIn(test::SuiteRun &run)
{
    run.launch();
    QVERIFY(run.await(LoginForm));
    for (const auto &[field, text] :
         {std::pair(QString("account"), QString("alice")), std::pair(QString("password"), QString("secret"))}) {
        QVERIFY(run.click(field));
        test::pressKeys("ctrl+a");
        test::SuiteRun::type(text);
    }
    QVERIFY(run.click("QPushButton", "Sign in"));
    E2E_VERIFY(!run.find(LoginForm));
}

/// Puts a file of the home folder in the cloud and opens its copy in the cloud cache, as a download leaves it, and
/// saves it once, which makes the tab a cloud document's; its id, empty when that failed.
QString openInTheCloud(test::SuiteRun &run, const QString &name, const QByteArray &words, QStringList options = {})
{
    test::writeFile(run.path(name), words);
    const QString id = cloudService(QStringList{"put", run.path(name)} + options);
    if (id.isEmpty()) {
        return "not stored";
    }
    const QString copy = QStringLiteral("%1/1/%2/%3").arg(dozovov::cloudCacheRoot(), id, name);
    QDir().mkpath(QFileInfo(copy).path());
    test::writeFile(copy, words);
    if (const int code = run.awaitExit(run.launch({copy})); code != 0)
        return "launch " + QString::number(code);
    if (!run.awaitEditing(QString::fromUtf8(words))) {
        QString editors;
        for (const test::Seen &editor : run.findAll("QPlainTextEdit"))
            editors += editor.text + (editor.is("focused") ? " focused; " : "; ");
        return "editors: " + editors + run.describeScreen();
    }
    test::SuiteRun::type("!");
    test::pressKeys("ctrl+s");
    const QString stored = QStringLiteral("%1/cloud/store/%2/v2").arg(os::dataDir(), id);
    if (!QTest::qWaitFor([&] { return test::readFile(stored).contains(words); }, test::Patience)) {
        return "not uploaded";
    }
    return id;
}

bool copyLinkOfTab(const test::SuiteRun &run, const QString &tab)
{
    return run.click("ZDrovTab", tab, Qt::RightButton) && run.click("MenuItem", "Copy Link");
}

QString clipboardText()
{
    return QGuiApplication::clipboard()->text();
}

} // namespace

class TestCopyLink : public QObject
{
    Q_OBJECT

private slots:
    void copyLinkPutsTheNameAndTheLinkOnTheClipboard()
    {
        test::SuiteRun run;
        test::setSwitches({{"LumoForceLogin", true}, {"Account", true}, {"AccountSDK", true}, {"CloudDocs", true}});
        os::Registry(os::Hive::User, os::Registry::productKey("6.0"))
            .setValue("accountsdk/isNeedShowForceLoginWin", true);
        QVERIFY(test::runCloudService({"account", "add", "alice"}, "secret\n"));
        const OwnProcess service = test::serveCloud(run);
        // The shell starts once the service has recorded where its pages are.
        const auto documentsAddress = [] {
            zrt::zcmc::reload();
            return zrt::product::serverUrl("nimbra_api_spec");
        };
        E2E_VERIFY(!documentsAddress().isEmpty());
        const QString documents = documentsAddress();
        signIn(run);
        if (QTest::currentTestFailed())
            return;

        const QString id = openInTheCloud(run, "plan.final.docx", "plain words");
        QVERIFY2(id.toLongLong() > 0, qPrintable(id));
        QGuiApplication::clipboard()->setText(Kept);
        QVERIFY(copyLinkOfTab(run, "plan.final.docx"));
        E2E_VERIFY(clipboardText() != Kept);
        // The link is the service's page of the file, moved onto the online documents' address.
        const QRegularExpression copied("^\\[tolvane document\\] plan\\.final\n" + QRegularExpression::escape(documents)
                                        + "/l/[A-Za-z0-9_-]+$");
        QVERIFY2(copied.match(clipboardText()).hasMatch(), qPrintable(clipboardText()));
        QVERIFY(run.await("ZLiteLabel", "The link has been copied and is currently only accessible to sharing member"));

        // With sharing on, the toast says who can open the link and what they may do.
        QVERIFY(test::runCloudService({"share", id, "--range", "anyone", "--permission", "write"}));
        QGuiApplication::clipboard()->setText(Kept);
        QVERIFY(copyLinkOfTab(run, "plan.final.docx"));
        QVERIFY(run.await("ZLiteLabel", "The link has been copied, currentlyanyoneeditable"));
        QVERIFY2(copied.match(clipboardText()).hasMatch(), qPrintable(clipboardText()));

        // A file of a private folder gets its own toast, and the clipboard keeps what it had.
        const QString secretId = openInTheCloud(run, "diary.docx", "private words", {"--secret"});
        QVERIFY2(secretId.toLongLong() > 0, qPrintable(secretId));
        QGuiApplication::clipboard()->setText(Kept);
        QVERIFY(copyLinkOfTab(run, "diary.docx"));
        QVERIFY(run.await("ZLiteLabel", "Private folder documents do not allow copying links"));
        QCOMPARE(clipboardText(), Kept);

        // Signed out, the login starts instead.
        QVERIFY(test::runCloudService({"logout"}));
        QVERIFY(copyLinkOfTab(run, "diary.docx"));
        QVERIFY(run.await(LoginForm));
        QCOMPARE(clipboardText(), Kept);
    }
};

DROV_GUI_TEST_MAIN(TestCopyLink)
#include "tst_copylink.moc"
