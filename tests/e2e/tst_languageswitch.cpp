#include "os/registry.h"
#include "servedcloud.h"
#include "support/desktop.h"
#include "support/files.h"
#include "support/shell/suiterun.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "zrt/settings.h"

#include <QDir>
#include <QFileInfo>

// A change of the interface language, confirmed in the restart prompt, with and without the cloud service that
// announces the restart.

namespace {

constexpr char LanguageList[] = R"({"list": [
    {"lang": "en_US", "name_current_lang": "English", "plugin_name": "", "type": "builtin"},
    {"lang": "zh_CN", "name_current_lang": "Simplified Chinese", "plugin_name": "", "type": "builtin"}]})";
// Windows' identifier of zh_CN.
constexpr quint32 ChineseLocale = 0x0804;

/// A run whose installation offers two languages.
void offerLanguages(test::SuiteRun &run)
{
    run.uninstall("mui/lang_list");
    test::writeFile(run.path("../installation/mui/lang_list/lang_setting.json"), LanguageList);
    test::setSwitches({{"MultiLanguage", true}});
}

QString commandLine(qint64 pid)
{
    QByteArray line = test::readFile(QString("/proc/%1/cmdline").arg(pid));
    return QString::fromLocal8Bit(line.replace('\0', ' ')).trimmed();
}

/// The shells of the run, without the cloud service and the document processes.
QList<qint64> shells(const test::SuiteRun &run)
{
    QList<qint64> found;
    for (const qint64 pid : run.processes())
        if (QFileInfo(QString("/proc/%1/exe").arg(pid)).symLinkTarget().endsWith("/ardo"))
            found << pid;
    return found;
}

/// A shell other than \a other that watches the hand-over channel, which it begins before it makes its window; 0
/// while there is none.
qint64 watchingShell(test::SuiteRun &run, qint64 other)
{
    const QString log =
        QString::fromUtf8(test::readFile(run.environment().value("XDG_DATA_HOME") + "/ardooffice/log/ardo.log"));
    for (const qint64 pid : shells(run))
        if (pid != other && log.contains(QString(" %1 Info [ZDrovStartup] startCheckMsgTimer").arg(pid)))
            return pid;
    return 0;
}

/// Whether the restart prompt names the product.
bool namesTheProduct(const test::SuiteRun &run)
{
    QStringList texts;
    for (const test::Seen &widget : run.findAll("QWidget"))
        texts << widget.text;
    const QString all = texts.join(' ');
    return all.contains("requires restarting ARDO Office") && !all.contains("Rizoze");
}

bool confirmRestart(const test::SuiteRun &run)
{
    test::placeFile(run.path("languagerequest"), "zh_CN");
    return run.await("ZLiteContentDlg") && run.find("QLabel", "Display language") && namesTheProduct(run)
           && run.click("ZLiteButton", "Restart");
}

QVariant storedValue(const QString &key)
{
    return os::Registry(os::Hive::User, os::Registry::productKey("6.0/Common")).value(key);
}

/// The language that the settings hold for the next start, which the shell writes as three values one after another:
/// the language's name and Windows' identifier of it, twice.
QStringList storedLanguage()
{
    return {storedValue("languages").toString(), QString::number(storedValue("DefaultLanguage").toUInt()),
            QString::number(storedValue("Local/UILanguage").toUInt())};
}

const QStringList StoredChinese{"zh_CN", QString::number(ChineseLocale), QString::number(ChineseLocale)};

} // namespace

class TestLanguageSwitch : public QObject
{
    Q_OBJECT

private slots:
    void theServicesRestartBringsOneShellThatTakesALaunchMadeMeanwhile()
    {
        test::SuiteRun run({"languagechooser"});
        offerLanguages(run);
        const test::OwnProcess service = test::serveWithAlice(run);
        QVERIFY(service);
        QProcess *shell = run.start();
        QVERIFY(shell);
        const qint64 first = shell->processId();

        QVERIFY(confirmRestart(run));
        E2E_COMPARE(storedLanguage(), StoredChinese);

        // One other shell starts, for the language, and takes a launch made while it is still starting.
        test::writeFile(run.path("a.docx"), "words");
        qint64 restarted = 0;
        E2E_VERIFY((restarted = watchingShell(run, first)) != 0);
        QProcess &meanwhile = run.launch({"a.docx"});
        QVERIFY2(commandLine(restarted).endsWith("/from=language_changed"), qPrintable(commandLine(restarted)));
        QCOMPARE(run.awaitExit(meanwhile), 0);
        QVERIFY(run.awaitEditing("words"));
        E2E_VERIFY(!shells(run).contains(first));
        QCOMPARE(shells(run), QList<qint64>{restarted});
        E2E_VERIFY(run.find("ZDrovMainWindow").pid == restarted);
    }

    void withoutTheServiceNothingRestarts()
    {
        test::SuiteRun run({"languagechooser"});
        offerLanguages(run);
        QProcess *shell = run.start();
        QVERIFY(shell);

        QVERIFY(confirmRestart(run));
        E2E_COMPARE(storedLanguage(), StoredChinese);
        // A later launch still reaches the shell that was there.
        test::writeFile(run.path("a.docx"), "words");
        QCOMPARE(run.awaitExit(run.launch({"a.docx"})), 0);
        QVERIFY(run.awaitEditing("words"));
        QCOMPARE(shells(run), QList<qint64>{shell->processId()});
    }
};

DROV_GUI_TEST_MAIN(TestLanguageSwitch)
#include "tst_languageswitch.moc"
