#include "entryinstall.h"
#include "support/files.h"
#include "support/shell/suiterun.h"
#include "support/switches.h"
#include "support/testmain.h"

namespace {

constexpr int PageChanged = 1;
constexpr int LoginStatusChanged = 2;

const QByteArray PluginFile = "/" + os::libraryFileName("zcompanytabbutton").toUtf8();

/// The actions of a kind that the plug-in was sent, with only the fields that tell them apart.
QList<QJsonObject> actionsOf(int type)
{
    QList<QJsonObject> found;
    for (QJsonObject action : test::companyActions()) {
        if (action["type"].toInt() == type) {
            action.remove("type");
            found << action;
        }
    }
    return found;
}

/// How many pages the plug-in heard were added to, or removed from, that bar.
int pageChanges(bool adding, const QString &bar)
{
    int count = 0;
    for (const QJsonObject &action : actionsOf(PageChanged))
        count += action["page"].toBool() && action["adding"].toBool() == adding && action["bar"] == bar;
    return count;
}

QJsonObject barSwitches(bool classic, bool allowGuests)
{
    QJsonObject switches;
    if (allowGuests)
        switches.insert("CompanyTabButton", QJsonObject{{"allowNonCompanyAccount", true}});
    if (classic)
        switches.insert("DrovTabBar2024", true);
    return switches;
}

} // namespace

/// The company-button plug-in, which the shell loads when the account asks for it, and the buttons that it puts in the
/// tab bars.
class TestCompanyButton : public QObject
{
    Q_OBJECT

    static void bars_data()
    {
        QTest::addColumn<bool>("classic");
        QTest::addColumn<QString>("bar");
        QTest::newRow("2024") << false << "ZDrovTabBar2024";
        QTest::newRow("classic") << true << "ZDrovTabBarImpl";
    }

private slots:

    // Its manager hears of the login and of each page added and removed, and its button comes and goes at its word.
    void thePluginsButtonStandsInTheBarItAskedFor_data() { bars_data(); }
    void thePluginsButtonStandsInTheBarItAskedFor()
    {
        QFETCH(bool, classic);
        QFETCH(QString, bar);
        test::SuiteRun run;
        QVERIFY(test::installCompanyPlugin(run));
        test::setSwitches(barSwitches(classic, true));
        test::writeFile(run.path("a.docx"), "a");
        QProcess *shell = run.start();
        QVERIFY(shell);

        const test::Seen button = run.await("companySpaceButton");
        QVERIFY(button);
        QCOMPARE(button.text, QString("Company space"));
        QCOMPARE(button.details["toolTip"].toString(), QString("Your company's documents and apps"));
        QVERIFY(button.is("hasIcon"));
        QVERIFY(run.await(bar).rect.contains(button.rect));
        // A guest is one account key: the plug-in hears of the login once.
        QCOMPARE(actionsOf(LoginStatusChanged), QList<QJsonObject>({{{"bar", bar}, {"source", "loginStatusChange"}}}));
        run.savePicture("company-button-" + QString(QTest::currentDataTag()));

        const int added = pageChanges(true, bar);
        const int removed = pageChanges(false, bar);
        QCOMPARE(run.awaitExit(run.launch({"a.docx"})), 0);
        QVERIFY(run.awaitEditing("a"));
        E2E_COMPARE(pageChanges(true, bar), added + 1);
        QVERIFY(run.click("ZDrovTab", "a.docx", Qt::MiddleButton));
        E2E_COMPARE(pageChanges(false, bar), removed + 1);
        QVERIFY(run.find("companySpaceButton"));

        // The plug-in's own click takes its button back.
        QVERIFY(run.click("companySpaceButton"));
        E2E_VERIFY(!run.find("companySpaceButton"));
        QCOMPARE(actionsOf(0), QList<QJsonObject>({{{"clicked", "Company space"}}}));
        QCOMPARE(actionsOf(LoginStatusChanged).size(), 1);
        QVERIFY(run.find(bar));
    }

    // Without a company account, and while guests are not allowed their own buttons, the start leaves it unloaded.
    void aGuestLoadsNoPlugin_data() { bars_data(); }
    void aGuestLoadsNoPlugin()
    {
        QFETCH(bool, classic);
        QFETCH(QString, bar);
        test::SuiteRun run;
        QVERIFY(test::installCompanyPlugin(run));
        test::setSwitches(barSwitches(classic, false));
        test::writeFile(run.path("a.docx"), "a");
        QProcess *shell = run.start({"a.docx"});
        QVERIFY(shell && run.awaitEditing("a") && run.find(bar));
        QVERIFY(run.click("ZDrovTab", "a.docx", Qt::MiddleButton));
        E2E_VERIFY(run.tabs().isEmpty());

        QVERIFY(!test::readFile(QString("/proc/%1/maps").arg(shell->processId())).contains(PluginFile));
        QVERIFY(test::companyActions().isEmpty());
        QVERIFY(!run.find("companySpaceButton"));
    }
};

DROV_GUI_TEST_MAIN(TestCompanyButton)
#include "tst_companybutton.moc"
