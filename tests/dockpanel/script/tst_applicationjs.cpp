/*
 * Drives the script object "Application" as a page would, through a page view, and checks its JSON
 * answers, its calls back into the page and its requests to the cloud service. Before a test,
 * init() puts in a recording channel and a view at a trusted address, and cleanup() takes both
 * away. Tests that need a window make one and wait until it is the application's current one.
 * Answers of the cloud service are handed to the start page handler directly, so a test decides
 * their order and content. The last tests exercise the typed JSON values without a page.
 */
#include "app/zdrovapplication.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "dockpanel/script/zdrovjsapiclient.h"
#include "dockpanel/script/zdrovjsapistartpagehandler.h"
#include "dockpanel/script/zjsonvalue.h"
#include "dozovov/account/lumorecords.h"
#include "dozovov/script/zjsapiutil.h"
#include "dozovov/web/zxwebviewcontainer.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/zdrovmainwindow.h"
#include "pages/model/zdrovpage.h"
#include "pages/plugin/zdrovpluginwidgetfactoryitem.h"
#include "support/cloudchannel.h"
#include "support/pageview.h"
#include "support/shell/shellapplication.h"
#include "support/shell/startpage.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "tabbar/common/zdrovtabbar.h"
#include "util/account/cloudfolders.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

using FakeView = test::PageView;
using test::Foreign;
using test::RecordingChannel;
using test::StartPage;
using test::Trusted;

// A browser page that keeps the parameters it was made with.
class BrowserPage : public ZDrovPage
{
public:
    explicit BrowserPage(QWidget *parent)
        : ZDrovPage(parent)
    {
    }

    WidgetType type() const override { return pageBrowser; }
    QString getPageTitle() const override { return {}; }
    void init(const QVariantMap &params) override
    {
        // The base class gets the parameters first, then they are kept for the test to read.
        ZDrovPage::init(params);
        made.append(params);
    }

    // Static, because the factory makes the pages and the test has no pointer to them. It outlives
    // the pages, so a test clears it before the call it wants to measure.
    static inline QList<QVariantMap> made;
};

// An answer of the cloud service with the three parts that the tests vary. The item's id is fixed
// at "9", the same as the file id that the tests ask for, and comes last in the start page's
// command.
ardo::lumo::GetCloudFileInfoResult fileInfo(int state, const std::string &path, const std::string &ids)
{
    ardo::lumo::GetCloudFileInfoResult result;
    result.state = state;
    result.path = path;
    result.ids = ids;
    result.itemInfo.id = "9";
    return result;
}

// Calls the handler's slot by its name, as its signal connection would reach it. The check fails
// when no slot of that name and those argument types exists. For an object of the same thread the
// call runs at once, so its effects can be checked on the next line.
void answer(ZDrovJsApiStartPageHandler *handler, bool ok, const QString &requestId,
            const ardo::lumo::GetCloudFileInfoResult &result)
{
    QVERIFY(QMetaObject::invokeMethod(handler, "onGetCloudFileInfoByOpenLocation", Q_ARG(bool, ok),
                                      Q_ARG(QString, requestId), Q_ARG(ardo::lumo::GetCloudFileInfoResult, result)));
}

} // namespace

// The object "Application" as pages reach it through the script core, and the JSON values that its methods answer.
class TestApplicationJs : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeView> m_view;
    std::unique_ptr<ZDrovMainWindow> m_window;
    // The recording channel writes the names of the calls here and their arguments into
    // m_arguments, through plain pointers. Both lists must therefore outlive the channel, which
    // cleanup() takes out again.
    QStringList m_methods;
    QList<QVariant> m_arguments;

    // The answer {code, status, message, value, error} to a call of "Application".
    QJsonObject call(const QString &method, const QJsonArray &args, const QString &origin = Trusted)
    {
        return m_view->answerTo({{"object", "Application"}, {"method", method}, {"args", args}}, origin);
    }

private slots:
    void initTestCase()
    {
        // The trusted origin is made the server root before the script core is set up, and all
        // later tests build on this.
        test::setSwitches({{"Servers", QJsonObject{{"root", Trusted}}}});
        drovApp->drovJSApiClient()->InitZalJsCore();
    }

    void init()
    {
        m_methods.clear();
        m_arguments.clear();
        // A new channel for each test, put in after the lists are emptied, so recorded calls
        // belong to the current test alone.
        currentCloudService()->setChannel(std::make_unique<RecordingChannel>(&m_methods, &m_arguments));
        m_view = std::make_unique<FakeView>();
        m_view->load(QUrl(QString(Trusted) + "/page.html"));
        m_view->setJsApiFlag(ZxJsApiAll);
    }

    void cleanup()
    {
        m_view.reset();
        m_window.reset();
        currentCloudService()->setChannel(nullptr);
    }

    void nameAndOrigin()
    {
        const QJsonObject objects = dozovov::GetZALJSCore()->objectsForPage();
        QCOMPARE(objects.value("Application").toObject().value("DrovName").toString(),
                 QCoreApplication::applicationName());
        // The view still shows the trusted page here, and the foreign origin in the message is
        // enough for a refusal. After the next load both the view and the message are foreign,
        // with the same result.
        QCOMPARE(call("DrovNewDocument", {}, Foreign), ZJSApiUtil::refusedAnswer());
        m_view->load(QUrl(QString(Foreign) + "/"));
        QCOMPARE(call("DrovNewDocument", {}, Foreign), ZJSApiUtil::refusedAnswer());
    }

    // The methods report bad arguments in two ways, some in "message" and others in "error", so a
    // row gives both. Code 1 marks a failure.
    void argumentErrors_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QJsonArray>("args");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QJsonValue>("error");
        // A missing key would read as undefined, which is not equal to null. Rows with this value
        // thus require the answer to carry an explicit null under "error".
        const QJsonValue none = QJsonValue::Null;
        QTest::newRow("create page, no object")
            << "CreateDrovBrowserPage" << QJsonArray{"x"} << 1 << "" << QJsonValue("empty json obj");
        QTest::newRow("activate, no object")
            << "ActivateDrovBrowserPage" << QJsonArray{} << 1 << "" << QJsonValue("empty json obj");
        // An id that belongs to no page is not an argument error: the answer has code 0 and no
        // text.
        QTest::newRow("activate, unknown page")
            << "ActivateDrovBrowserPage" << QJsonArray{QJsonObject{{"jsApiBrowserPageWinId", 12345}}} << 0 << ""
            << none;
        QTest::newRow("tidy mode, no arguments")
            << "DrovTidyModeChange" << QJsonArray{} << 1 << "arguments is empty" << none;
        QTest::newRow("tidy mode, no object")
            << "DrovTidyModeChange" << QJsonArray{3} << 1 << "spArgJson is null" << none;
        QTest::newRow("add page, no object") << "DrovAddPage" << QJsonArray{"pageBrowser"} << 1 << "" << none;
        QTest::newRow("fake tab, one argument")
            << "CreateDrovFakeTab" << QJsonArray{QJsonObject{{"id", "a"}}} << 1 << "" << QJsonValue("empty param");
        QTest::newRow("fake tab, no object")
            << "CreateDrovFakeTab" << QJsonArray{"a", "b"} << 1 << "" << QJsonValue("empty json obj");
        QTest::newRow("start page, no object")
            << "OpenFileLocationInStartPage" << QJsonArray{} << 1 << "" << QJsonValue("empty json obj");
        QTest::newRow("start page, no file type")
            << "OpenFileLocationInStartPage" << QJsonArray{QJsonObject{{"groudId", "1"}}} << 1 << ""
            << QJsonValue(R"(missing field "fileType")");
        // The group is missing too, but the complaint is about the value, so the file type is
        // judged before the group is looked for.
        QTest::newRow("start page, a local file")
            << "OpenFileLocationInStartPage" << QJsonArray{QJsonObject{{"fileType", "local_file"}}} << 1 << ""
            << QJsonValue(R"(not support value "local_file")");
        QTest::newRow("start page, no group")
            << "OpenFileLocationInStartPage" << QJsonArray{QJsonObject{{"fileType", "cloud_file"}, {"fileId", "9"}}}
            << 1 << "" << QJsonValue(R"(missing field "groudId")");
    }

    void argumentErrors()
    {
        QFETCH(QString, method);
        QFETCH(QJsonArray, args);
        QFETCH(int, code);
        QFETCH(QString, message);
        QFETCH(QJsonValue, error);
        const QJsonObject answer = call(method, args);
        QCOMPARE(answer.value("code").toInt(), code);
        QCOMPARE(answer.value("message").toString(), message);
        QCOMPARE(answer.value("error"), error);
        // Bad arguments must be turned down before anything is asked of the cloud service.
        QVERIFY(m_methods.isEmpty());
    }

    void fakeTabCallsThePageBack()
    {
        m_window = std::make_unique<ZDrovMainWindow>();
        m_window->show();
        // A window becomes the current one only after the event loop has run, and the calls below
        // work on the current window's tab bar.
        QTRY_VERIFY(drovApp->currentDrovMainWindow() == m_window.get());
        // Without an "id" no tab is made. The second argument, an object with "$drovFn", is the
        // page's function with the handle 5, which later messages to the page name under "fn".
        QCOMPARE(call("CreateDrovFakeTab", {QJsonObject{{"titleText", "t"}}, QJsonObject{{"$drovFn", 5}}})
                     .value("message")
                     .toString(),
                 "create failed");
        // The tab bar refused the tab, but a tab of that id still reaches the page.
        call("CreateDrovFakeTab", {QJsonObject{{"id", "promo"}}, QJsonObject{{"$drovFn", 5}}});
        // Drops what the two calls themselves sent to the page, so the count below covers the
        // clicks alone.
        m_view->delivered.clear();
        ZDrovTabBar *tabBar = m_window->tabBar();
        // Of the four signals two reach the page: the first click on "promo" and its "Close". The
        // tab "other" has no callback, and the last click comes after "Close" has ended the
        // callback for "promo".
        emit tabBar->promotionTabClicked({{"id", "promo"}, {"action", "click"}});
        emit tabBar->promotionTabClicked({{"id", "other"}, {"action", "click"}});
        emit tabBar->promotionTabClicked({{"id", "promo"}, {"action", "Close"}});
        emit tabBar->promotionTabClicked({{"id", "promo"}, {"action", "click"}});
        QCOMPARE(m_view->delivered.size(), 2);
        for (const QJsonObject &message : m_view->delivered)
            QCOMPARE(message.value("fn").toInt(), 5);
        const QJsonObject last = m_view->delivered[1].value("args").toArray().first().toObject();
        QCOMPARE(last.value("status").toInt(), ZJSApiUtil::StatusTrue);
        // The value is JSON written as text inside the answer, so it is parsed before the
        // comparison; the order of its keys then does not matter.
        QCOMPARE(QJsonDocument::fromJson(last.value("value").toString().toUtf8()).object(),
                 (QJsonObject{{"id", "promo"}, {"action", "Close"}}));
    }

    void fileLocationAsksTheCloudService()
    {
        const QJsonObject answer = call("OpenFileLocationInStartPage",
                                        {QJsonObject{{"fileType", "cloud_file"}, {"groudId", "7"}, {"fileId", "9"}}});
        QCOMPARE(answer.value("code").toInt(), 0);
        QCOMPARE(m_methods, QStringList{"getCloudFileInfo"});
        // The recorded argument is the request structure itself, which lets its fields be checked
        // one at a time.
        const auto arg = m_arguments[0].value<ardo::lumo::GetCloudFileInfoArg>();
        QCOMPARE(arg.groudId, std::string("7"));
        QCOMPARE(arg.fileId, std::string("9"));
        // The fields that the page cannot set through this call keep their plain values.
        QVERIFY(!arg.cacheOnly && !arg.subFileInfo && arg.extraParam.empty());
    }

    // Two requests for the same file are sent, and answers are then played in by hand. An answer
    // counts only if it carries the id of the newer request, succeeded, has state 0 and brings
    // both a path and ids.
    void onlyTheLatestAnswerOpensTheStartPage()
    {
        m_window = std::make_unique<ZDrovMainWindow>();
        m_window->show();
        QTRY_VERIFY(drovApp->currentDrovMainWindow() == m_window.get());
        auto *startPage = new StartPage(m_window->centralArea());
        // The start page has to be in the window before the answers come, as it is the page that
        // records the command.
        m_window->centralArea()->addPage(startPage);
        ZDrovJsApiStartPageHandler *handler = drovApp->drovJSApiStartPageHandler();
        QVERIFY(handler->getCloudFileInfoByOpenLocation("cloud_file", "7", "9"));
        // The request's id equals the number of calls recorded so far, so it is read right after
        // the request. Another call in between would shift it.
        const QString first = QString::number(m_methods.size());
        QVERIFY(handler->getCloudFileInfoByOpenLocation("cloud_file", "7", "9"));
        const QString second = QString::number(m_methods.size());
        // Only the last two calls are compared, since opening the window may have made calls of
        // its own.
        QCOMPARE(m_methods.mid(m_methods.size() - 2), (QStringList{"getCloudFileInfo", "getCloudFileInfo"}));
        const std::string path = QString("/Dokumente/Übersicht").toStdString();
        // Five answers with one flaw each: the older id, a failed call, state 3, an empty path and
        // empty ids. None may open the start page.
        answer(handler, true, first, fileInfo(0, path, "1,2"));
        answer(handler, false, second, fileInfo(0, path, "1,2"));
        answer(handler, true, second, fileInfo(3, path, "1,2"));
        answer(handler, true, second, fileInfo(0, "", "1,2"));
        answer(handler, true, second, fileInfo(0, path, ""));
        QVERIFY(startPage->commands.isEmpty());
        // The failed answers under the same id have not used up the request, so the complete one
        // still takes effect.
        answer(handler, true, second, fileInfo(0, path, "1,2"));
        // The path goes into the command as Base64 of its UTF-8 bytes. That alphabet has no '&',
        // the character that separates the command's parts, and it carries the umlaut as plain
        // ASCII.
        const QString encoded = QString::fromLatin1(QByteArray::fromStdString(path).toBase64());
        QCOMPARE(startPage->commands, QStringList{"loadCloudFiles&" + encoded + "&1,2&9"});
        QCOMPARE(m_window->centralArea()->currentPage(), startPage);
    }

    // The foreign row has an empty map, so its expected flag is an invalid variant: a foreign page
    // must be opened without any "jsapiFlag", not with a flag of 0.
    void onlyATrustedAddressGetsTheScriptObjects_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QVariantMap>("params");
        QTest::newRow("trusted") << QString(Trusted) + "/docs" << QVariantMap{{"jsapiFlag", 3}};
        QTest::newRow("foreign") << QString(Foreign) + "/" << QVariantMap();
    }

    void onlyATrustedAddressGetsTheScriptObjects()
    {
        QFETCH(QString, url);
        QFETCH(QVariantMap, params);
        // The web module serves this type; it loads first, so that the stand-in's page takes the place of its own.
        ZDrovPluginWidget::loadLibrary(ZDrovPage::pageBrowser);
        const ZDrovPluginWidgetFactoryItem<BrowserPage> pages(ZDrovPage::pageBrowser);
        m_window = std::make_unique<ZDrovMainWindow>();
        m_window->show();
        QTRY_VERIFY(drovApp->currentDrovMainWindow() == m_window.get());
        // Pages that the window opened while starting, or that an earlier row made, must not
        // count.
        BrowserPage::made.clear();
        QCOMPARE(call("OpenWebUrl", {url}).value("code").toInt(), 0);
        QCOMPARE(BrowserPage::made.size(), 1);
        QCOMPARE(BrowserPage::made[0].value("jsapiFlag"), params.value("jsapiFlag"));
        // The window goes while the factory item is still alive. Left to cleanup(), it would be
        // destroyed after the item, which is local to this function.
        m_window.reset();
    }

    // A browser page shows web addresses alone.
    void noOtherAddressGetsABrowserPage()
    {
        ZDrovPluginWidget::loadLibrary(ZDrovPage::pageBrowser);
        const ZDrovPluginWidgetFactoryItem<BrowserPage> pages(ZDrovPage::pageBrowser);
        m_window = std::make_unique<ZDrovMainWindow>();
        m_window->show();
        QTRY_VERIFY(drovApp->currentDrovMainWindow() == m_window.get());
        BrowserPage::made.clear();
        // Three addresses with a scheme that is not for the web, and a bare path that has no
        // scheme at all.
        for (const char *url : {"data:text/html,x", "file:///etc/hostname", "/etc/hostname", "javascript:x"}) {
            const QJsonObject answer = call("OpenWebUrl", {QString(url)});
            QCOMPARE(answer.value("code").toInt(), 1);
            QCOMPARE(answer.value("message").toString(), "no browser page opened for the address");
        }
        // Counted once after the loop, so a page made for any of the four addresses would show
        // here even if its answer was an error.
        QCOMPARE(BrowserPage::made.size(), 0);
        m_window.reset();
    }

    // The command holds a blank followed by "/x", which would look like a switch of its own if the
    // text were split. It must stay within the second argument, with "&1" added at its end.
    void startPageOfANewInstance()
    {
        // The command reaches the launcher as one argument, whatever it holds.
        QCOMPARE(ZDrovJsApiStartPageHandler::startPageLaunchArguments("loadCloudFiles&cGF0aA==&1 /x&9"),
                 (QStringList{"/drovane", "plugin://pageStartPage?loadCloudFiles&cGF0aA==&1 /x&9&1"}));
    }

    void unreadableRecords()
    {
        ardo::lumo::GetCloudFileInfoResult record;
        record.state = 0;
        record.path = "/a";
        // The length 3 is given because the bytes include a NUL; built from the literal alone, the
        // string would end after its first byte. Bytes that cannot be read give a record with
        // empty fields rather than an error.
        record = deserializeStruct<ardo::lumo::GetCloudFileInfoResult>(std::string("\x08\x00\x01", 3));
        QCOMPARE(record.path, std::string());
    }

    // The typed getters convert as the script core's values do: true is -1, halves round to the even neighbour, and
    // what does not convert gives false, 0 or 0.0 rather than the default.
    void jsonValuesConvert_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("asBool");
        QTest::addColumn<int>("asInt");
        QTest::addColumn<qint64>("asInt64");
        QTest::addColumn<double>("asDouble");
        QTest::addColumn<QString>("asString");
        // The typed parameters give each value its column's type, so a plain 2 arrives as a qint64
        // where one is due. QFETCH needs the exact type.
        const auto row = [](const char *name, const QVariant &stored, bool asBool, int asInt, qint64 asInt64,
                            double asDouble, const QString &asString) {
            QTest::newRow(name) << stored << asBool << asInt << asInt64 << asDouble << asString;
        };
        row("true", true, true, -1, -1, -1.0, "-1");
        row("false", false, false, 0, 0, 0.0, "0");
        // 2.5 goes to 2, where rounding half up would give 3. The next row has -3.5, whose even
        // neighbour is -4.
        row("half to even below", 2.5, true, 2, 2, 2.5, "2.5");
        row("half to even above", -3.5, true, -4, -4, -3.5, "-3.5");
        // 3000000000 is above the largest 32-bit value, 2147483647. The 32-bit getter answers 0
        // instead of cutting off the upper bits, and the 64-bit one gives the full number.
        row("beyond 32 bits", 3e9, true, 0, 3000000000, 3e9, "3000000000");
        // The text counts as a truth value but not as a number, so the numeric getters give 0 and
        // not the -1 of a real true.
        row("text of a truth value", "TRUE", true, 0, 0, 0.0, "TRUE");
        // Blanks around a number are ignored for the conversion and kept in the string. 7.5 lies
        // between 7 and 8 and goes to the even 8.
        row("text of a number", " 7.5 ", true, 8, 8, 7.5, " 7.5 ");
        // The number is 2 to the 53rd plus 1, which a double cannot hold, so the double is one
        // less. The 64-bit getter must read the digits directly; by way of a double it would lose
        // that one as well.
        row("text of many digits", "9007199254740993", true, 0, 9007199254740993, 9007199254740992.0,
            "9007199254740993");
        row("other text", "abc", false, 0, 0, 0.0, "abc");
    }

    void jsonValuesConvert()
    {
        QFETCH(QVariant, stored);
        QFETCH(bool, asBool);
        QFETCH(int, asInt);
        QFETCH(qint64, asInt64);
        QFETCH(double, asDouble);
        QFETCH(QString, asString);
        const std::shared_ptr<ZJSONValue> value = ZJSONValue::create();
        value->setValue("k", ZJSVariant().assign(stored));
        // The default is the opposite of the expected value, and the 99 and "default" below are
        // expected by no row, so a getter that fell back to its default would fail here.
        QCOMPARE(value->getBool("k", !asBool), asBool);
        QCOMPARE(value->getInt("k", 99), asInt);
        QCOMPARE(value->getInt64("k", 99), asInt64);
        QCOMPARE(value->getDouble("k", 99.0), asDouble);
        QCOMPARE(value->getString("k", "default"), asString);
        // The default applies to a key that is absent, in contrast to a stored value that does not
        // convert.
        QCOMPARE(value->getInt("missing", 99), 99);
    }

    void jsonValues()
    {
        const std::shared_ptr<ZJSONValue> value = ZJSONValue::create();
        value->setString("b", "first");
        value->setInt("a", 1);
        // Replaces "first" under the same key, so four entries remain. Its text is cut at the NUL
        // when read, which leaves "se".
        value->setString("b", QString("se") + QChar(0) + "cond");
        value->setString("A", "12");
        value->setString("t", "abc");
        QCOMPARE(value->getCount(), 4);
        // The list already has an entry, to show that getKeys() appends. The keys come in the
        // order of their character codes, so "A" stands before "a".
        QStringList keys{"kept"};
        value->getKeys(keys);
        QCOMPARE(keys, (QStringList{"kept", "A", "a", "b", "t"}));
        QCOMPARE(value->getString("b", "x"), "se");
        QCOMPARE(value->getInt("A", -1), 12);
        // "abc" is present but is no number, so the answer is 0; the key "none" on the next line
        // is absent and gives the default, -1.
        QCOMPARE(value->getInt("t", -1), 0);
        QCOMPARE(value->getInt("none", -1), -1);
        QCOMPARE(value->getBool("t", true), false);
        QCOMPARE(value->getString("a", "x"), "1");
        QCOMPARE(value->getString("none", "x"), "x");
        // A string that a page's value brought whole is read up to its first NUL.
        value->setValue("raw", ZJSVariant().assign(u"ab\0cd", 5));
        QCOMPARE(value->getString("raw", "x"), "ab");
        std::vector<ZJSVariant> names;
        std::vector<ZJSVariant> values;
        // The 1 is a limit: of the five entries now stored, the first in key order comes back.
        value->getItems(1, names, values);
        QCOMPARE(names.size(), size_t(1));
        QCOMPARE(names[0].text().value_or(""), "A");
        // Filled beforehand, to show that a failed lookup empties the variant instead of leaving
        // the old 3 in it.
        ZJSVariant missing(ZSharedVariant::Int, 3);
        QCOMPARE(value->getValue("none", missing), ZScriptResult::TypeMismatch);
        QCOMPARE(missing.kind(), quint16(ZSharedVariant::Empty));
        std::shared_ptr<IJSONValue> object;
        value->setBool("flag", true);
        // A stored value that is no object gives the same result as an absent key gave above.
        QCOMPARE(value->getObject("flag", object), ZScriptResult::TypeMismatch);
        const std::shared_ptr<ZJSONValue> inner = ZJSONValue::create();
        inner->setDouble("d", 2.5);
        value->setValue("inner", ZJSVariant(ZSharedVariant::Dispatch, ZSharedVariant::Object(inner)));
        QCOMPARE(value->getObject("inner", object), ZScriptResult::Ok);
        // The very object that was stored comes back, not a copy, so a change through one pointer
        // is seen through the other. toJson() also descends into it.
        QCOMPARE(object.get(), inner.get());
        QCOMPARE(value->toJson().value("inner").toObject(), (QJsonObject{{"d", 2.5}}));
        value->clear();
        QCOMPARE(value->getCount(), 0);
        // 2 to the 40th, or 1099511627776, does not fit into 32 bits and so shows that the whole
        // value is kept.
        value->setInt64("n", 1LL << 40);
        QCOMPARE(value->getInt64("n", 0), 1LL << 40);
    }
};

DROV_APP_TEST_MAIN(TestApplicationJs, test::ShellApplication)
#include "tst_applicationjs.moc"
