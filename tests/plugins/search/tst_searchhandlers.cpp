/*
 * Checks the search handlers through the texts, ids and flags that they produce, without opening a
 * page. The message, command, suffix, address and scene rules are static functions fed from
 * tables, where each data function fills the rows for the test that shares its name. The rest go
 * through real objects: the manager of the running application, an application context, and the
 * app catalogue, which has to be loaded before it can be searched. Calls that would open something
 * are made without a main window and must return false.
 */
#include "app/zdrovapplication.h"
#include "dozovov/app/zappmgr.h"
#include "dozovov/plugin/zappcontext.h"
#include "plugins/search/zdrovsearchapphandler.h"
#include "plugins/search/zdrovsearchfilehandler.h"
#include "plugins/search/zdrovsearchhandlermgr.h"
#include "plugins/search/zdrovsearchutilhandler.h"
#include "support/shell/shellapplication.h"
#include "support/testmain.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QtTest>

// The handlers that the suite's search panels hand their results to, short of the pages that they open.
class TestSearchHandlers : public QObject
{
    Q_OBJECT

private slots:
    void managerKeepsOneHandlerOfEachKind()
    {
        auto *mgr = qobject_cast<ZDrovSearchHandlerMgr *>(drovApp->searchHandlerMgr());
        // Stops the function here if the manager is of another class, before the pointer is used.
        QVERIFY(mgr);
        QVERIFY(qobject_cast<ZDrovSearchFileHandler *>(mgr->getFileHandler()));
        // Asking twice must give the same object, so callers may compare or keep the pointer.
        QCOMPARE(mgr->getFileHandler(), mgr->getFileHandler());
        IZSearchAppHandler *apps = mgr->getAppHandler();
        QVERIFY(qobject_cast<ZDrovSearchAppHandler *>(apps));
        QCOMPARE(mgr->getAppHandler(), apps);
        IZSearchUtilHandler *util = mgr->getUtilHandler();
        QVERIFY(qobject_cast<ZDrovSearchUtilHandler *>(util));
        QCOMPARE(mgr->getUtilHandler(), util);
        // The manager is the handler's parent and so deletes it with itself.
        QCOMPARE(apps->parent(), mgr);
    }

    void cloudFolderMessages_data()
    {
        QTest::addColumn<QVariantMap>("result");
        QTest::addColumn<bool>("v7Cloud");
        QTest::addColumn<QString>("message");
        // A direct jump is sent as JSON, with its keys in alphabetical order, and not as the text
        // joined by "&" that the other rows expect.
        QTest::newRow("jump") << QVariantMap{{"directJumpToCloudDocLocation", true}, {"groupId", "g"}, {"fileId", "f"}}
                              << true << R"({"action":"jumpToCloudLocation","fileId":"f","groupId":"g"})";
        // The fields have fixed places: three stay empty, then come 1 and the group. File and
        // parent are added at the end, and just when both are known, so a parent without a file
        // gives the same message as the group alone.
        QTest::newRow("group only") << QVariantMap{{"groupId", "g"}} << true << "loadCloudFiles&&&&1&g";
        QTest::newRow("parent without file")
            << QVariantMap{{"groupId", "g"}, {"parentFileId", "p"}} << true << "loadCloudFiles&&&&1&g";
        QTest::newRow("file and parent") << QVariantMap{{"groupId", "g"}, {"fileId", "f"}, {"parentFileId", "p"}}
                                         << true << "loadCloudFiles&&&&1&g&f&p";
        // Without a group there is no folder to name, and the message stays empty.
        QTest::newRow("no group") << QVariantMap{{"fileId", "f"}} << true << "";
        // The path travels as Base64 of its UTF-8 bytes: "/Mé" is the four bytes 2F 4D C3 A9,
        // which give "L03DqQ==". That keeps an "&" in a path from being read as a separator.
        QTest::newRow("path") << QVariantMap{{"path", "/Mé"}, {"ids", "1,2"}, {"id", "2"}} << false
                              << "loadCloudFiles&L03DqQ==&1,2&2";
        // A path needs its ids; the group given here does not make up for them when the last
        // argument is false.
        QTest::newRow("path without ids") << QVariantMap{{"path", "/a"}, {"groupId", "g"}} << false << "";
    }

    void cloudFolderMessages()
    {
        QFETCH(QVariantMap, result);
        QFETCH(bool, v7Cloud);
        QFETCH(QString, message);
        QCOMPARE(ZDrovSearchFileHandler::cloudFolderMessage(result, v7Cloud), message);
    }

    void chuangKitCommandKeepsItsFields()
    {
        QCOMPARE(ZDrovSearchFileHandler::chuangKitCommand("7", "9", "Plan.ckt"),
                 "action=CloudFileOpen&from=StartPage&fileName=Plan.ckt&fileId=7&groupId=9");
        // A value cannot add a field or change one.
        QCOMPARE(ZDrovSearchFileHandler::chuangKitCommand("1#x", "a+b", "x&fileId=1 50%"),
                 "action=CloudFileOpen&from=StartPage&fileName=x%26fileId%3D1 50%25&fileId=1%23x&groupId=a%2Bb");
    }

    void processOnEditorBySuffix_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("appId");
        QTest::newRow("mind map") << "map.pom"
                                  << "editpom";
        // The suffix is compared without regard to case.
        QTest::newRow("mind map, upper case") << "map.POM"
                                              << "editpom";
        QTest::newRow("flowchart") << "chart.pof"
                                   << "editpof";
        // The whole name is "pom" but it has no dot, so there is no suffix to match and the answer
        // is the flowchart editor.
        QTest::newRow("no suffix") << "pom"
                                   << "editpof";
    }

    void processOnEditorBySuffix()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, appId);
        QCOMPARE(ZDrovSearchFileHandler::processOnAppId(fileName), appId);
    }

    void addressesNeedSchemeAndHost_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("openable");
        QTest::newRow("web") << "https://example.org/a?b=c" << true;
        // Blanks at either end are ignored, and a numeric host with a port is accepted.
        QTest::newRow("blanks around") << "  http://127.0.0.1:8080/  " << true;
        QTest::newRow("blanks") << "   " << false;
        // It has a scheme and a path but no host, which is enough to refuse it. The script address
        // fails for the same reason.
        QTest::newRow("scheme and path") << "file:/etc/passwd" << false;
        QTest::newRow("script") << "javascript:x" << false;
        // Without a scheme this parses as a relative path and not as a host.
        QTest::newRow("no scheme") << "example.org" << false;
        QTest::newRow("long") << QString(100000, 'a') << false;
    }

    void addressesNeedSchemeAndHost()
    {
        QFETCH(QString, text);
        QFETCH(bool, openable);
        QCOMPARE(ZDrovSearchUtilHandler::isOpenableAddress(text), openable);
        // Without a main window nothing opens, whatever the text.
        ZDrovSearchUtilHandler util;
        QVERIFY(!util.openUrl(nullptr, text));
    }

    void aiActionNeedsAStartPage()
    {
        ZDrovSearchUtilHandler util;
        QVERIFY(!util.handleArdoAiAction(nullptr, "summarise", {}));
    }

    void startPageScenes_data()
    {
        QTest::addColumn<QVariantMap>("properties");
        QTest::addColumn<int>("scene");
        QTest::addColumn<QString>("appScene");
        // A context without the property counts as scene 0, and scenes 0 and 1 both belong to the
        // start page. Scene 3 keeps its number but has no application scene.
        QTest::newRow("none") << QVariantMap{} << 0 << "startpage";
        QTest::newRow("start page") << QVariantMap{{"scene", 1}} << 1 << "startpage";
        QTest::newRow("other") << QVariantMap{{"scene", 3}} << 3 << "";
    }

    void startPageScenes()
    {
        QFETCH(QVariantMap, properties);
        QFETCH(int, scene);
        QFETCH(QString, appScene);
        ZAppContext context;
        context.properties = properties;
        QCOMPARE(ZDrovSearchAppHandler::getSearchPanelScene(context), scene);
        QCOMPARE(ZDrovSearchAppHandler::getAppScene(scene), appScene);
    }

    void contextOfTheStartPageTakesItsSource()
    {
        ZAppContext context;
        context.source = "caller";
        context.entrance = 5;
        auto host = std::make_unique<QWidget>();
        context.mainWindow = host.get();
        context.properties = {{"scene", 2}};
        // Scene 2 is not the start page, so the caller's source, entrance and window must come
        // through unchanged.
        ZDrovSearchAppHandler::initAppContext(context);
        QCOMPARE(context.source, "caller");
        QCOMPARE(context.entrance, 5);
        QCOMPARE(context.mainWindow.data(), host.get());

        context.properties = {{"scene", 0}};
        // The window is destroyed while the context still refers to it; the context must then
        // report no window and not a dangling pointer.
        host.reset();
        ZDrovSearchAppHandler::initAppContext(context);
        QCOMPARE(context.source, "public_startpage_search");
        // For the start page the caller's values are replaced: the entrance goes from 5 to 0 and
        // the source becomes the fixed name.
        QCOMPARE(context.entrance, 0);
        QVERIFY(!context.mainWindow);
    }

    void appsAreSearchedInTheCatalogue()
    {
        ZAppMgr *apps = ZAppMgr::getInstance();
        // The spy is connected before the catalogue starts to load, so a signal sent during init()
        // is not missed.
        QSignalSpy loaded(apps, &ZAppMgr::loadFinished);
        apps->init();
        QVERIFY(loaded.wait());
        ZDrovSearchAppHandler handler;
        QVariant result;
        const QJsonArray found = QJsonDocument::fromJson(handler.searchApp("PICT", 0, result).toUtf8()).array();
        QCOMPARE(found.size(), 1);
        // The id does not contain the searched letters, so the match comes from something else in
        // the catalogue entry.
        QCOMPARE(found.first().toObject().value("appId").toString(), "photo2pdf");
        QCOMPARE(handler.searchApp("", 0, result), "[]");
        // The matches come back as the returned JSON text; the variant passed by reference stays
        // invalid.
        QVERIFY(!result.isValid());

        // An id that the catalogue lacks runs nothing.
        ZAppContext context;
        QVERIFY(!handler.runApp("nosuchapp", context, result));
    }
};

DROV_APP_TEST_MAIN(TestSearchHandlers, test::ShellApplication)
#include "tst_searchhandlers.moc"
