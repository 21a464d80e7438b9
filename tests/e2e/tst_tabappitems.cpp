#include "support/desktop.h"
#include "support/files.h"
#include "support/remoteconfig.h"
#include "support/shell/suiterun.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "zrt/settings.h"

#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

// The app items of a document tab's menu, as the remote configuration names them, and what a click on one sends to the
// document's process.

namespace {

constexpr qint64 FunctionGroup = 83182;
constexpr qint64 FormatGroup = 25195;
constexpr int MenuRounds = 100;
const QString Document = QStringLiteral("Report.DOCX");
const QString Title = QStringLiteral("Document apps");
const QString ItemText = QStringLiteral("Pictures to PDF");
// A device whose app runs are not reported: its identifier does not end in 4.
const QString UnreportedDevice = QStringLiteral("0123456789abcdef0123456789abcdef");
// An item of every document tab's menu, there whatever the app items are.
const QString CloseItem = QStringLiteral("Close");

QJsonObject functions(const QString &appId = "photo2pdf")
{
    const QJsonObject convert{{"id", "convert"},        {"appId", appId},        {"action", "merge"},
                              {"text", ItemText},       {"formats", "docx|pdf"}, {"appCmdObj", R"({"pages":"all"})"},
                              {"iconUrl", QJsonArray{}}};
    return {{"appList", QJsonArray{convert}}};
}

QJsonObject formats(const QJsonValue &title = Title, const QJsonValue &items = QJsonArray{"convert"})
{
    return {{"docx", QJsonObject{{"singleSelect", QJsonObject{{"menuText", title}, {"function", items}}}}}};
}

/// The text of every file of that name below the run's folders.
QString filesNamed(const test::SuiteRun &run, const QString &name)
{
    QString text;
    for (QDirIterator files(run.path(".."), {name}, QDir::Files, QDirIterator::Subdirectories); files.hasNext();)
        text += QString::fromUtf8(test::readFile(files.next()));
    return text;
}

/// The parameters of each app command that a document process has logged, oldest first.
QList<QJsonObject> appCommands(const test::SuiteRun &run)
{
    const QString marker = QStringLiteral("app command: ");
    QList<QJsonObject> commands;
    for (const QString &line : filesNamed(run, "zdocument.log").split('\n').filter(marker))
        commands << QJsonDocument::fromJson(line.mid(line.indexOf(marker) + marker.size()).toUtf8()).object();
    return commands;
}

QList<QJsonObject> shellEvents(const test::SuiteRun &run, const QString &name)
{
    QList<QJsonObject> events;
    for (const QByteArray &line : test::readFile(run.path("../data/ardooffice/statistics/events.jsonl")).split('\n')) {
        const QJsonObject record = QJsonDocument::fromJson(line).object();
        if (record["name"] == name)
            events << record["fields"].toObject();
    }
    return events;
}

class AppItemsRun : public test::SuiteRun
{
public:
    AppItemsRun()
    {
        test::setSwitches({{"DrovTabMenuRecommend", true}});
        test::writeRemoteGroup(FunctionGroup, functions());
        test::writeRemoteGroup(FormatGroup, formats());
        test::writeFile(path(Document), "report words");
    }

    [[nodiscard]] bool startWithTheDocument() { return start({Document}) && awaitEditing("report words"); }

    /// Opens the document tab's menu: whether it came.
    [[nodiscard]] bool openTabMenu() const
    {
        return click("ZDrovTab", Document, Qt::RightButton) && await("MenuItem", CloseItem);
    }

    /// Closes the open menus: whether they went.
    [[nodiscard]] bool closeMenus() const
    {
        test::pressKeys("Escape");
        test::pressKeys("Escape");
        return QTest::qWaitFor([this] { return !find("MenuItem", CloseItem); }, test::Patience);
    }
};

} // namespace

class TestTabAppItems : public QObject
{
    Q_OBJECT

private slots:
    void aClickHandsTheDocumentProcessTheItemsCommand_data()
    {
        QTest::addColumn<bool>("reported");
        QTest::newRow("app runs not reported") << false;
        QTest::newRow("app runs reported") << true;
    }

    // The item shows under its configured title in a writer tab's menu, and a click hands the tab's document process
    // the item's command with its six parameters, and the run monitor's three when app runs are reported.
    void aClickHandsTheDocumentProcessTheItemsCommand()
    {
        QFETCH(bool, reported);
        AppItemsRun run;
        if (reported)
            zrt::ZPluginsSettings().setValue("zappmgr/isNeedReport", true);
        else
            zrt::ZCommonSettings().setValue("InfoGUID", UnreportedDevice);
        QVERIFY2(run.startWithTheDocument(), qPrintable(run.describeScreen()));
        QVERIFY(run.openTabMenu());
        QVERIFY2(run.click("MenuItem", Title), qPrintable(run.describeScreen()));
        QVERIFY(run.click("MenuItem", ItemText));

        E2E_COMPARE(appCommands(run).size(), 1);
        QJsonObject command = appCommands(run).first();
        QCOMPARE(command.size(), reported ? 9 : 6);
        if (reported) {
            // A thread of the shell's own writes its events, and may write this one after the document has logged the
            // command.
            E2E_VERIFY(!shellEvents(run, "vas_apprun_monitor").isEmpty());
            const QJsonObject monitored = shellEvents(run, "vas_apprun_monitor").value(0);
            QCOMPARE(command.take("lastoperation").toString(), "ZAppMenuItemDisplayHandler::onActionTriggered");
            QCOMPARE(command.take("sessionid"), monitored.value("sessionid"));
            QCOMPARE(command.take("timestamp"), monitored.value("timestamp"));
        }
        const QJsonObject expected{{"appId", "photo2pdf"}, {"from", "drovan"},  {"_APP_SRC_", "writer_tabpage"},
                                   {"id", "convert"},      {"action", "merge"}, {"appCmdObj", R"({"pages":"all"})"}};
        QCOMPARE(command, expected);
        E2E_VERIFY(!shellEvents(run, "vas_tabrightmenu_funcclick").isEmpty());
        QCOMPARE(shellEvents(run, "vas_tabrightmenu_funcclick").last(),
                 QJsonObject({{"id", "convert"}, {"format", "docx"}}));
        QCOMPARE(shellEvents(run, "vas_tabrightmenu_show").last(), QJsonObject({{"format", "docx"}}));
        QVERIFY(run.awaitEditing("report words"));
    }

    void theSubMenuStaysHiddenWithoutAnItemToShow_data()
    {
        QTest::addColumn<QJsonObject>("functionGroup");
        QTest::addColumn<QJsonObject>("formatGroup");
        QTest::addColumn<QString>("hiddenEntry");
        QTest::newRow("unknown app") << functions("noSuchApp") << formats() << QString();
        QTest::newRow("hidden entry") << functions() << formats() << "EntryControl/app/convert/merge/hide";
        QTest::newRow("a title of another kind") << functions() << formats(7) << QString();
        QTest::newRow("items of another kind") << functions() << formats(Title, "convert") << QString();
    }

    // Without an app that the catalogue holds, with the entry hidden, or with values of other kinds, the menu has no
    // sub-menu; it still tells that it was shown, with the document's suffix in lower case.
    void theSubMenuStaysHiddenWithoutAnItemToShow()
    {
        QFETCH(QJsonObject, functionGroup);
        QFETCH(QJsonObject, formatGroup);
        QFETCH(QString, hiddenEntry);
        AppItemsRun run;
        test::writeRemoteGroup(FunctionGroup, functionGroup);
        test::writeRemoteGroup(FormatGroup, formatGroup);
        if (!hiddenEntry.isEmpty())
            zrt::ZCommonSettings().setValue(hiddenEntry, true);
        QVERIFY2(run.startWithTheDocument(), qPrintable(run.describeScreen()));

        QVERIFY(run.openTabMenu());
        QVERIFY(!run.find("MenuItem", Title));
        E2E_COMPARE(shellEvents(run, "vas_tabrightmenu_show").size(), 1);
        QCOMPARE(shellEvents(run, "vas_tabrightmenu_show").first(), QJsonObject({{"format", "docx"}}));
        QVERIFY(shellEvents(run, "vas_tabrightmenu_funcshow").isEmpty());
        QVERIFY(run.closeMenus());
        QVERIFY(appCommands(run).isEmpty());
    }

    // Both groups change while a hundred tab menus open and close; each menu shows what the configuration said when it
    // opened, and the shell goes on.
    void menusOpenAndCloseWhileTheGroupsChange()
    {
        AppItemsRun run;
        QVERIFY2(run.startWithTheDocument(), qPrintable(run.describeScreen()));
        for (int round = 0; round < MenuRounds; ++round) {
            const QString title = QString("Apps %1").arg(round);
            test::writeRemoteGroup(FunctionGroup, functions(round % 3 ? "photo2pdf" : "noSuchApp"));
            test::writeRemoteGroup(FormatGroup, formats(title));
            QVERIFY2(run.openTabMenu(), qPrintable(QString::number(round)));
            test::writeRemoteGroup(FormatGroup, formats(title + " changed"));
            QVERIFY2(run.closeMenus(), qPrintable(QString::number(round)));
        }
        // The shell hears of the last change on its own time; a menu opened after that shows it.
        QVERIFY(test::deliverRemoteGroup(FunctionGroup, functions()));
        QVERIFY(test::deliverRemoteGroup(FormatGroup, formats()));
        const auto showsTheTitle = [&run] {
            const bool shown = run.openTabMenu() && run.find("MenuItem", Title);
            return run.closeMenus() && shown;
        };
        QVERIFY(QTest::qWaitFor(showsTheTitle, test::Patience));
        QVERIFY(run.awaitEditing("report words"));
    }
};

DROV_APP_TEST_MAIN(TestTabAppItems, QApplication)
#include "tst_tabappitems.moc"
