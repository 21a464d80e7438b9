/*
 * Feeds two remote configuration groups to the tab menu's app items and checks what a document
 * format is offered and what a click hands to the writer. The function group lists the items and
 * the templates, the format group gives each format a title and item ids. The configuration
 * manager joins the two, and the display handler fills the sub menu from the result, leaving out
 * items whose app is absent or that a setting hides. The groups and the fake writer are shared by
 * all tests, so a test that changes a group delivers the usual one again.
 */
#include "cloud/writerpage.h"

#include "app/zdrovapplication.h"
#include "dozovov/app/zappmgr.h"
#include "dozovov/theme/zskin.h"
#include "support/recorded.h"
#include "support/remoteconfig.h"
#include "support/shell/shellapplication.h"
#include "support/testmain.h"
#include "tabs/menus/zappmenuitemconfigmgr.h"
#include "tabs/menus/zappmenuitemdisplayhandler.h"
#include "tabs/menus/zdrovtabmenu.h"
#include "tabs/tabfixture.h"
#include "zrt/settings.h"

#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QMenu>
#include <QSignalSpy>

using namespace ardo::zdrov;

// Defined outside any namespace so that the linker finds it for the code that asks for the host;
// it hands out the test's launcher.
void GetHostInterface(IZHostInterface **host)
{
    *host = &test::launcher();
}

namespace {

// The ids under which the two groups are delivered. They have to match the ones that the menu code
// reads, or the items never arrive.
constexpr qint64 FunctionGroup = 83182;
constexpr qint64 FormatGroup = 25195;
// The page type that leads a click to the writer. The click test uses 4 and 6 for pages from which
// nothing is sent.
constexpr int WriterPageType = 3;
// Must be an app that the catalogue has, which theSubMenuShowsTheAppsThatAreThere() checks.
constexpr char App[] = "photo2pdf";

using Params = std::map<std::string, std::string>;

/// A writer that keeps the app commands that the shell hands it.
class Writer : public zdrovservicesCobSvNull
{
public:
    // Records the command and reports it done at once, so the caller does not wait for an app to
    // run.
    void notifyAppcenterRunAppByCmdObj(std::function<void()> done, const Params &params) override
    {
        runs.push_back(params);
        done();
    }

    std::vector<Params> runs;
};

/// A picture that the address itself holds.
QString iconAddress()
{
    QImage image(16, 16, QImage::Format_ARGB32);
    // One opaque colour all over, so a single pixel is enough to tell in which colour the menu has
    // redrawn the picture.
    image.fill(Qt::blue);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return "data:image/png;base64," + QString::fromLatin1(png.toBase64());
}

// The formats are separated by bars. Empty parts are dropped, so "docx||pdf" reads as docx and
// pdf.
QJsonObject item(const QString &id, const QString &text, const QString &formats, const QString &appId = App)
{
    return {{"id", id}, {"appId", appId}, {"text", text}, {"formats", formats}};
}

QJsonObject templateOf(const QString &name, const QJsonArray &entries)
{
    return {{"applyTo", name}, {"template", entries}};
}

// Most entries carry one irregularity each. The format of "capitals" is not in small letters and
// so never matches, the later "twice" replaces the earlier, "untitled" has no text, "absent" names
// an app that is not there, "hidden" is hidden by a setting, and "numbered" has a number for its
// app id. Without templates their two keys are left out altogether.
QJsonObject functionProject(bool withTemplates = true)
{
    QJsonObject convert = item("convert", "Pictures to PDF", "docx||pdf");
    convert.insert("action", "merge");
    convert.insert("appCmdObj", R"({"mode":1})");
    // The empty text and the number are dropped on reading. The second address stays in the list
    // but gives no picture, so the icon comes from the last one.
    convert.insert("iconUrl", QJsonArray{"", "qrc:/none.png", 5, iconAddress()});
    QJsonObject fields{
        {"appList", QJsonArray{convert, item("capitals", "Capitals", "DOCX"), item("twice", "First", "docx"),
                               item("twice", "Second", "docx|xlsx"), item("untitled", "", "docx"),
                               item("absent", "Absent", "docx", "noSuchApp"), item("hidden", "Hidden", "docx"),
                               QJsonObject{{"id", "numbered"}, {"appId", 7}, {"text", "Numbered"}}}}};
    if (withTemplates) {
        // An entry that names the format wins, so xlsx gets "twice". The entry with a star serves
        // formats that no entry names: pdf gets "convert" although "doc*" does not look like it.
        fields.insert(
            "singleSelectFuncList",
            templateOf("singleSelect-function", {QJsonObject{{"format", "DOCX|xlsx"}, {"value", QJsonArray{"twice"}}},
                                                 QJsonObject{{"format", "doc*"}, {"value", QJsonArray{"convert"}}}}));
        fields.insert("singleSelectMenuName",
                      templateOf("singleSelect-menuText", {QJsonObject{{"format", "*"}, {"value", "Apps"}}}));
    }
    return fields;
}

QJsonObject singleSelect(const QJsonObject &fields)
{
    return {{"singleSelect", fields}};
}

// The key is in capitals on purpose, as formats are looked up without regard to case. Of the eight
// entries for it four survive: "capitals" and "untitled" fail as items, "unknown" is in no list
// and 3 is not a text.
QJsonObject formatProject()
{
    return {
        {"DOCX", singleSelect({{"menuText", "Document apps"},
                               {"function", QJsonArray{"convert", "capitals", "twice", "untitled", "unknown", "absent",
                                                       "hidden", 3}}})},
        {"pptx", singleSelect({})},
        {"odt", singleSelect({{"menuText", "Own title"},
                              {"menuText_UseTemplate", true},
                              {"function", QJsonArray{"convert"}},
                              {"function_UseTemplate", "yes"}})},
    };
}

QStringList texts(const QMenu *menu)
{
    QStringList titles;
    for (const QAction *action : menu->actions())
        titles << action->text();
    return titles;
}

// Gives the line back if the log holds it and an empty text if not, so a check asks whether the
// result is empty.
QString logged(const QString &line)
{
    return test::logText().contains(line) ? line : QString();
}

} // namespace

/// The tab menu's app items: which a format offers by the remote configuration, and what a click sends.
class TestAppMenuItems : public QObject
{
    Q_OBJECT

    test::WriterPage served;
    // Shared, because the served page is given the same object whose recorded runs the click test
    // reads.
    std::shared_ptr<Writer> writer = std::make_shared<Writer>();

private slots:
    void initTestCase()
    {
        // No one has asked the app manager for its catalogue: the first menu with app items reads it.
        QVERIFY(!ZAppMgr::getInstance()->isInited());
        // The setting goes by the item's id, not by its app: "hidden" has the same app as
        // "convert", which stays visible.
        zrt::ZCommonSettings().setValue("EntryControl/app/hidden/hide", true);
        // App runs are reported in this process, so a click hands over the run monitor's state too.
        zrt::ZPluginsSettings().setValue("zappmgr/isNeedReport", true);
        QVERIFY(test::deliverRemoteGroup(FunctionGroup, functionProject()));
        QVERIFY(test::deliverRemoteGroup(FormatGroup, formatProject()));
        served.open(writer);
    }

    void cleanupTestCase() { served.close(); }

    void formatsAnswerFromTheirGroupOrTheTemplates_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("menuText");
        QTest::addColumn<QStringList>("funcs");
        // "absent" and "hidden" are still in the list at this level. The manager looks only at the
        // configuration; the display handler drops them when it fills the menu.
        const QStringList document = {"convert", "twice", "absent", "hidden"};
        QTest::newRow("own group") << "docx"
                                   << "Document apps" << document;
        QTest::newRow("own group, in capitals") << "DocX"
                                                << "Document apps" << document;
        QTest::newRow("template entry among capitals") << "xlsx"
                                                       << "Apps" << QStringList{"twice"};
        QTest::newRow("template default, items of the format") << "pdf"
                                                               << "Apps" << QStringList{"convert"};
        // The default template offers "convert", but that item serves only docx and pdf, so the
        // title stays and the list ends up empty.
        QTest::newRow("template default, no item serves it") << "txt"
                                                             << "Apps" << QStringList{};
        // A group of its own, even an empty one, keeps the templates out, so not even the title
        // "Apps" appears.
        QTest::newRow("group without its fields, templates unasked") << "pptx" << QString() << QStringList{};
        QTest::newRow("flags: a true one takes the template, a text one does not") << "odt"
                                                                                   << "Apps" << QStringList{};
        QTest::newRow("no format") << "" << QString() << QStringList{};
    }

    void formatsAnswerFromTheirGroupOrTheTemplates()
    {
        QFETCH(QString, format);
        QFETCH(QString, menuText);
        QFETCH(QStringList, funcs);
        // A new manager reads the groups as it is made, so no further delivery is needed.
        ZAppMenuItemConfigMgr manager(nullptr);
        const AppMenuFormatConfig &record = manager.formatConfig(format);
        QCOMPARE(record.format, format.toLower());
        QCOMPARE(record.menuText, menuText);
        QCOMPARE(record.funcs, funcs);
        // An id that is offered must also lead to an item with a text, or the menu would have
        // nothing to show for it.
        if (!funcs.isEmpty())
            QVERIFY(!manager.funcConfig(funcs.first()).text.isEmpty());
    }

    // The format groups are read in the configuration's order, so of two groups of one format the later counts.
    void aLaterGroupOfAFormatReplacesAnEarlierOne()
    {
        const QList<QStringList> orders{{"Docx", "docx"}, {"docx", "Docx"}};
        // The round number is part of the title, so the second round cannot pass on what the first
        // one left: "docx 0" is expected first, then "Docx 1".
        for (int round = 0; round < orders.size(); ++round) {
            const QString first = orders[round][0], second = orders[round][1];
            QJsonObject root = QJsonDocument::fromJson(test::readFile(ZLantrel::sourcePath())).object();
            QJsonObject groups = root.value(QString::number(ZLantrel::DefaultProject)).toObject();
            // QJsonObject sorts its keys, so it cannot hold the two spellings in a chosen order. A
            // marker is stored instead, and the finished text gets the groups written in its
            // place, in the order of this round.
            groups.insert(QString::number(FormatGroup), "@formatgroups@");
            root.insert(QString::number(ZLantrel::DefaultProject), groups);
            // The call with two arguments fills %1 and %2 together and leaves %3 for the round
            // number.
            const QString formats = QString("{'%1': {'singleSelect': {'menuText': '%1 %3'}},"
                                            " '%2': {'singleSelect': {'menuText': '%2 %3'}}}")
                                        .arg(first, second)
                                        .arg(round)
                                        .replace('\'', '"');
            test::writeFile(ZLantrel::sourcePath(),
                            QJsonDocument(root).toJson().replace("\"@formatgroups@\"", formats.toUtf8()));
            const QString expected = QString("%1 %2").arg(second).arg(round);
            // The changed file is picked up some time after it is written. The manager is made
            // only once the new title can be read, as it would otherwise take the old groups.
            QTRY_COMPARE_WITH_TIMEOUT(ZLantrel::groupConfig(FormatGroup)
                                          .value(second)
                                          .toObject()
                                          .value("singleSelect")
                                          .toObject()
                                          .value("menuText")
                                          .toString(),
                                      expected, test::Patience);
            QCOMPARE(ZAppMenuItemConfigMgr(nullptr).formatConfig("docx").menuText, expected);
        }
        // The tests that follow expect the usual groups again.
        QVERIFY(test::deliverRemoteGroup(FormatGroup, formatProject()));
    }

    void itemsAreReadAsConfigured()
    {
        ZAppMenuItemConfigMgr manager(nullptr);
        const AppMenuFuncConfig &convert = manager.funcConfig("convert");
        QCOMPARE(convert.appId, App);
        QCOMPARE(convert.action, "merge");
        QCOMPARE(convert.appCmdObj, R"({"mode":1})");
        QCOMPARE(convert.iconUrls, QStringList({"qrc:/none.png", iconAddress()}));
        QCOMPARE(convert.formats, QStringList({"docx", "pdf"}));
        // Both entries have the id "twice", and the later one in the list counts.
        QCOMPARE(manager.funcConfig("twice").text, "Second");
        // An item that was rejected is answered like an unknown one, with a record whose id is
        // empty.
        QVERIFY(manager.funcConfig("untitled").id.isEmpty());
        QVERIFY(manager.funcConfig("numbered").id.isEmpty());
        QVERIFY(!logged("do not support the format, and are filtered out. format: docx, funcs: capitals").isEmpty());
    }

    // A change of the items keeps the templates, which only a change of the formats reads again; a manager that is
    // gone hears of neither.
    void changesRebuildTheTablesOfTheLivingManagers()
    {
        ZAppMenuItemConfigMgr manager(nullptr);
        // Counted after the manager has set up its own watches, so a hundred managers that come
        // and go must lead back to exactly this number.
        const int watches = ZLantrel::getInstance()->watchCount();
        for (int round = 0; round < 100; ++round)
            delete new ZAppMenuItemConfigMgr(nullptr);
        QCOMPARE(ZLantrel::getInstance()->watchCount(), watches);
        QCOMPARE(manager.formatConfig("xlsx").funcs, QStringList{"twice"});

        // The living manager keeps "twice" for xlsx from the templates that it read before. The
        // new one below finds no templates and offers nothing.
        QVERIFY(test::deliverRemoteGroup(FunctionGroup, functionProject(false)));
        QCOMPARE(manager.formatConfig("xlsx").funcs, QStringList{"twice"});
        QCOMPARE(ZAppMenuItemConfigMgr(nullptr).formatConfig("xlsx").funcs, QStringList{});

        QJsonObject changed = formatProject();
        changed.remove("DOCX");
        // A change of the formats makes the manager read the templates again, and they are gone by
        // now. With its own group removed as well, docx is left without a title.
        QVERIFY(test::deliverRemoteGroup(FormatGroup, changed));
        QCOMPARE(manager.formatConfig("xlsx").funcs, QStringList{});
        QCOMPARE(manager.formatConfig("docx").menuText, QString());

        // Values of another kind count as missing.
        QVERIFY(test::deliverRemoteGroup(FunctionGroup, {{"appList", "convert"}}));
        QVERIFY(manager.funcConfig("convert").id.isEmpty());

        // The items and templates go first, because the format change after them is what makes the
        // manager read the templates; they have to be back by then.
        QVERIFY(test::deliverRemoteGroup(FunctionGroup, functionProject()));
        QVERIFY(test::deliverRemoteGroup(FormatGroup, formatProject()));
        // The four are "convert", "twice", "absent" and "hidden".
        QCOMPARE(manager.formatConfig("docx").funcs.size(), 4);
    }

    void theSubMenuShowsTheAppsThatAreThere()
    {
        test::ShownTab shown;
        ZDrovTabMenu menu(shown.tab, shown.tab);
        menu.setDocPath("/home/a/Report.DOCX");
        // Comes before the two lookups below, which need the sub menu and its handler to be there.
        menu.addTabCustomizedAction();
        QMenu *sub = menu.getAppCustomizedMenu();
        auto *handler = menu.findChild<ZAppMenuItemDisplayHandler *>();
        QVERIFY(sub && handler);
        QCOMPARE(sub->title(), "Document apps");
        // The title is known already, but the sub menu stays hidden until prepareMenu() has found
        // items for it.
        QVERIFY(!sub->menuAction()->isVisible());
        // Earlier tests may have posted this event too, so the count is compared with where it
        // stood.
        const int shows = test::postedEvents("vas_tabrightmenu_show").size();

        handler->prepareMenu(&menu, "DOCX", WriterPageType);
        // initTestCase() found the catalogue unread, so it was this fill that had it loaded.
        QVERIFY(ZAppMgr::getInstance()->isInited() && ZAppMgr::getInstance()->isLoaded());
        QVERIFY2(ZAppMgr::getInstance()->getApp(App), "the catalogue lacks its picture app");
        QVERIFY(sub->menuAction()->isVisible());
        // Two of the four items that docx is offered are left: "absent" has no app in the
        // catalogue and "hidden" is turned off by the setting.
        QCOMPARE(texts(sub), QStringList({"Pictures to PDF", "Second"}));
        QCOMPARE(sub->actions().first()->property("appCmdObj").toString(), R"({"mode":1})");
        // Drawn in the menu's icon colour from the first address that gives a picture; the other item has none.
        const QImage icon = sub->actions().first()->icon().pixmap(16, 16).toImage();
        QVERIFY(!icon.isNull());
        QCOMPARE(icon.pixelColor(8, 8).rgb(), QColor(qApp->findChild<ZSkin *>()->iconColorName(&menu)).rgb());
        QVERIFY(sub->actions().last()->icon().isNull());
        QVERIFY(!logged("filtered because of app existence. format: docx, funcs: absent|hidden").isEmpty());
        const QList<QVariantMap> posted = test::postedEvents("vas_tabrightmenu_show");
        QCOMPARE(posted.size(), shows + 1);
        // The menu was prepared for "DOCX", but reports carry the format in small letters.
        QCOMPARE(posted.last().value("format"), "docx");
        // Level 1 is the sub menu itself, reported by its title; level 2, further down, is an
        // item, reported by its id.
        QCOMPARE(test::postedEvents("vas_tabrightmenu_funcshow").last(),
                 QVariantMap({{"id", "Document apps"}, {"format", "docx"}, {"level", "1"}}));

        // A second fill starts from scratch.
        handler->prepareMenu(&menu, "docx", WriterPageType);
        QCOMPARE(sub->actions().size(), 2);

        handler->reportFuncShow(sub);
        const QList<QVariantMap> seen = test::postedEvents("vas_tabrightmenu_funcshow");
        // One report for each of the two items, in menu order, so they are the last two of the
        // list.
        const QList<QVariantMap> items = seen.mid(seen.size() - 2);
        QCOMPARE(items.first().value("id"), "convert");
        QCOMPARE(items.last(), QVariantMap({{"id", "twice"}, {"format", "docx"}, {"level", "2"}}));
    }

    void theSubMenuHidesWithNothingToOffer_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<bool>("posted");
        // Only a document without a suffix goes unreported. With a known format the event is
        // posted even though the sub menu stays hidden.
        QTest::newRow("no suffix") << "" << false;
        QTest::newRow("a title, no items") << "txt" << true;
        QTest::newRow("neither") << "pptx" << true;
    }

    void theSubMenuHidesWithNothingToOffer()
    {
        QFETCH(QString, format);
        QFETCH(bool, posted);
        test::ShownTab shown;
        ZDrovTabMenu menu(shown.tab, shown.tab);
        menu.setDocPath("/home/a/Report.docx");
        menu.addTabCustomizedAction();
        auto *handler = menu.findChild<ZAppMenuItemDisplayHandler *>();
        // Fills and shows the sub menu first, so that the second call has something to hide.
        handler->prepareMenu(&menu, "docx", WriterPageType);
        QVERIFY(menu.getAppCustomizedMenu()->menuAction()->isVisible());

        const int shows = test::postedEvents("vas_tabrightmenu_show").size();
        handler->prepareMenu(&menu, format, WriterPageType);
        QVERIFY(!menu.getAppCustomizedMenu()->menuAction()->isVisible());
        QCOMPARE(test::postedEvents("vas_tabrightmenu_show").size(), shows + int(posted));
    }

    void aClickRunsTheItemInTheDocumentProcess_data()
    {
        QTest::addColumn<int>("pageType");
        QTest::addColumn<bool>("sent");
        QTest::newRow("writer") << WriterPageType << true;
        QTest::newRow("no process for the spreadsheet") << 4 << false;
        QTest::newRow("another page") << 6 << false;
    }

    void aClickRunsTheItemInTheDocumentProcess()
    {
        QFETCH(int, pageType);
        QFETCH(bool, sent);
        test::ShownTab shown;
        auto menu = std::make_unique<ZDrovTabMenu>(shown.tab, shown.tab);
        menu->setDocPath("/home/a/Report.docx");
        menu->addTabCustomizedAction();
        auto *handler = menu->findChild<ZAppMenuItemDisplayHandler *>();
        handler->prepareMenu(menu.get(), "docx", pageType);
        QSignalSpy activated(menu.get(), &ZDrovTabMenu::activateTabPage);
        // The writer is shared by all rows, so the runs of an earlier row must not count here.
        writer->runs.clear();

        // The first item is "convert", as the format's own list has it first.
        menu->getAppCustomizedMenu()->actions().first()->trigger();
        // The tab is activated and the click reported in each row, whether or not a process is
        // there to take the command.
        QCOMPARE(activated.size(), 1);
        QCOMPARE(test::postedEvents("vas_tabrightmenu_funcclick").last(),
                 QVariantMap({{"id", "convert"}, {"format", "docx"}}));
        // Gives the command time to reach the writer. The rows that expect no run need this as
        // well, or an empty list would prove nothing.
        served.shell.settle(2);
        if (sent) {
            QCOMPARE(writer->runs.size(), size_t(1));
            // A copy, since the fields that differ from run to run are taken out below.
            Params run = writer->runs.front();
            const QVariantMap monitored = test::postedEvents("vas_apprun_monitor").last();
            QCOMPARE(monitored.value("source"), "writer_tabpage");
            QCOMPARE(run["lastoperation"], "ZAppMenuItemDisplayHandler::onActionTriggered");
            QCOMPARE(run["sessionid"], monitored.value("sessionid").toString().toStdString());
            // The command may be stamped later than the monitor's report, but not earlier.
            QVERIFY(QString::fromStdString(run["timestamp"]).toLongLong() >= monitored.value("timestamp").toLongLong());
            // With the changing fields checked and removed, the rest can be compared as a whole,
            // so an extra or a missing parameter fails too.
            for (const char *key : {"lastoperation", "sessionid", "timestamp"})
                run.erase(key);
            QCOMPARE(run, Params({{"appId", App},
                                  {"from", "drovan"},
                                  {"_APP_SRC_", "writer_tabpage"},
                                  {"id", "convert"},
                                  {"action", "merge"},
                                  {"appCmdObj", R"({"mode":1})"}}));
        } else {
            QVERIFY(writer->runs.empty());
        }
    }
};

DROV_APP_TEST_MAIN(TestAppMenuItems, test::ShellApplication)
#include "tst_appmenuitems.moc"
