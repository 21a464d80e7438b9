/*
 * Drives the message centre proxy from both ends: broadcast texts are emitted on the cloud
 * service's event object, outgoing service calls are recorded in a list, and the checks read the
 * proxy's getters and signal spies. One proxy and one cloud service serve the whole run, and Qt
 * Test runs the slots in declaration order, so the state that one test leaves is where the next
 * begins. initTestCase has to put the switches, the fake account and the fake channel in place
 * before the proxy is used. The later tests cover the free functions that build document links,
 * find tabs and turn action maps into page commands, with real tabbed windows where a page has to
 * be reached.
 */
#include "app/zdrovapplication.h"
#include "cloud/messages/zdrovmainwindowtandrimsgprocessor.h"
#include "cloud/messages/zmessagecenterproxy.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "dozovov/account/izcloudchannel.h"
#include "dozovov/account/lumorecords.h"
#include "dozovov/account/zaccountsdkproxy.h"
#include "dozovov/account/zlumoeventobject.h"
#include "dozovov/plugin/zpluginmanager.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "support/eventually.h"
#include "support/shell/fakeaccount.h"
#include "support/shell/fakecloudchannel.h"
#include "support/shell/shellapplication.h"
#include "support/shell/tabbedwindow.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "tabbar/common/zdrovtabbar.h"
#include "tabs/tab/zdrovtab.h"

#include <QJsonDocument>
#include <QSignalSpy>
#include <QWindow>

namespace {

using test::FakeAccount;
using test::FakeAccountSdk;
using test::SentCall;

/// The message centre's API object, as its plug-in would publish it.
class FakeApiObject : public QObject
{
    Q_OBJECT

public:
    // Raw arguments of reShowDockPanel in order of arrival; each is JSON text that the test parses
    // itself.
    QStringList reShown;
    QList<QJsonObject> chats;

public slots:
    // The class has no base but QObject, so the proxy can reach these slots only through the
    // meta-object. Their names and parameter types are therefore the contract, and a rename here
    // still compiles but no longer matches.
    void reShowDockPanel(const QString &param) { reShown << param; }
    void notifyNavigateToChat(const QJsonObject &chat) { chats << chat; }

signals:
    void requestOpenDocPostion(const QJsonObject &param);
    void sigClearEnterRedPoint();
    void sigClosePanel();
};

// Wraps a method and its data in the text form that the service broadcasts: a JSON object, base64
// encoded, as the value of MessageCenterEvent. Passing another action gives an otherwise valid
// text that the proxy has to ignore.
QString broadcast(const QString &method, const QJsonObject &data, const QString &action = "broadcast")
{
    const QByteArray event = QJsonDocument(QJsonObject{{"method", method}, {"data", data}}).toJson();
    // Base64 may end in "=" padding, which goes into the text unescaped, so the parser meets more
    // than one equals sign in this parameter.
    return QString("act=%1&MessageCenterEvent=%2").arg(action, QString::fromLatin1(event.toBase64()));
}

/// A start page that keeps the commands that it is handed.
class CommandPage : public ZDrovPage
{
public:
    // The command list is borrowed, not owned: notify() writes through the pointer, so the list
    // has to be there whenever a command can arrive.
    CommandPage(QWidget *parent, QStringList *commands)
        : ZDrovPage(parent)
        , m_commands(commands)
    {
    }

    WidgetType type() const override { return pageStartPage; }
    QString getPageTitle() const override { return {}; }
    void notify(const QString &command) override { *m_commands << command; }

private:
    QStringList *m_commands;
};

} // namespace

class TestMessageCenter : public QObject
{
    Q_OBJECT

    ZMessagecenterProxy *proxy = nullptr;
    ZDrovCloudSvrProxy *cloud = nullptr;
    // The fake channel appends here through a pointer. Tests that count calls clear it first,
    // since calls from earlier tests stay in it.
    QVector<SentCall> calls;
    // The fake SDK is given a pointer to this, so a changed user is what it reports from then on.
    // Changing it tells nobody; setUser() does that part.
    FakeAccount account;

    // Callers compare the proxy's state on the very next line, so they rely on the broadcast being
    // handled inside the emit, not later from the event loop.
    void send(const QString &text) { emit cloud->lumoEventObject()->signal_broadcast(text); }

    void setUser(const QString &user)
    {
        // The user has to change before the slot runs, because the slot is what makes the proxy
        // look at the login again. An empty user stands for nobody logged in.
        account.user = user;
        QVERIFY(QMetaObject::invokeMethod(proxy, "onUserLoginStatusChange"));
    }

    /// Answers the last call for the unshown flag with \a response.
    bool answerUnshown(const QString &response, bool ok = true, int state = 0)
    {
        // Needs at least one recorded call. The call is not taken off the list, so one call can be
        // answered several times, as loginRefreshesFromTheService does with three bad answers and
        // a good one.
        const SentCall &call = calls.last();
        ardo::lumo::LumoIpcResult result;
        // The state is a second way to report failure, apart from ok: an answer with ok true and
        // state 1 must still be rejected.
        result.state = state;
        result.resultMap["response"] = response.toStdString();
        bool handled = false;
        // The connection is direct because a queued call could not give back a return value. The
        // slot is looked up by name, and the type names in Q_ARG have to match its signature as
        // written, namespaces included.
        QMetaObject::invokeMethod(call.receiver, call.slot.toLatin1().constData(), Qt::DirectConnection,
                                  Q_RETURN_ARG(bool, handled), Q_ARG(bool, ok), Q_ARG(QString, call.id),
                                  Q_ARG(ardo::lumo::LumoIpcResult, result));
        return handled;
    }

private slots:
    void initTestCase()
    {
        // Set before the proxy is fetched below, so that the checks at the end of this function
        // find the red point switched on.
        test::setSwitches({{"mainFrameRedPointOpen", true}});
        cloud = drovApp->cloudService();
        QVERIFY(cloud);
        drovApp->getAccountSDK()->attach(std::make_unique<FakeAccountSdk>(&account));
        cloud->setChannel(std::make_unique<test::FakeCloudChannel>(&calls));
        proxy = ZMessagecenterProxy::instance();
        // The proxy must also be published under its plug-in name, and as the same object that
        // instance() returns.
        QCOMPARE(ZPluginManager::getPluginInstanceObject("zmessagecenterproxy"), proxy);
        // The login is first looked at from the event loop: nobody, so the count is known to be 0.
        BECOMES(proxy->unreadMsgCount(), 0);
        QVERIFY(proxy->isRedPointSwitchOn());
        QVERIFY(proxy->isMsgIconPointEnable());
    }

    void parsesBroadcastText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QVariantMap>("params");

        // The empty piece between the two ampersands is skipped, and "act" becomes the action
        // instead of staying among the parameters.
        QTest::newRow("plain") << "act=broadcast&a=1&&b=2"
                               << "broadcast" << QVariantMap{{"a", "1"}, {"b", "2"}};
        QTest::newRow("two signs are dropped") << "act=x&a=b=c"
                                               << "x" << QVariantMap{};
        // With "force=true" present, a piece is cut at its first equals sign only, so "a=b=c"
        // gives a the value "b=c"; the plain form above drops it. The force marker itself is not
        // kept.
        QTest::newRow("force splits at the first") << "a=b=c&force=true"
                                                   << "" << QVariantMap{{"a", "b=c"}};
        // An empty key is dropped even when forced, whereas an empty value, two rows further on,
        // is kept when forced.
        QTest::newRow("leading sign dropped") << "=a&force=true"
                                              << "" << QVariantMap{};
        QTest::newRow("trailing sign, plain") << "a="
                                              << "" << QVariantMap{};
        QTest::newRow("trailing sign, forced") << "force=true&a="
                                               << "" << QVariantMap{{"a", ""}};
        // One marker is used up to turn forcing on; the second is then an ordinary parameter.
        QTest::newRow("second force stays") << "force=true&force=true"
                                            << "" << QVariantMap{{"force", "true"}};
        QTest::newRow("later duplicate wins") << "a=1&a=2"
                                              << "" << QVariantMap{{"a", "2"}};
    }

    void parsesBroadcastText()
    {
        QFETCH(QString, text);
        const ZMessagecenterBroadcastText parsed = ZMessagecenterProxy::parseBroadcastText(text);
        QFETCH(QString, action);
        QFETCH(QVariantMap, params);
        QCOMPARE(parsed.action, action);
        // Copied into a QVariantMap because QCOMPARE needs both sides to have the same type, and
        // that is the type of the data column.
        QVariantMap found;
        for (auto item = parsed.params.begin(); item != parsed.params.end(); ++item)
            found.insert(item.key(), item.value());
        QCOMPARE(found, params);
    }

    // Starts from the count of 0 that initTestCase waited for, and leaves 3 and a raised flag
    // behind for the tests that follow.
    void broadcastsSetTheState()
    {
        QSignalSpy counts(proxy, &ZMessagecenterProxy::sigUnreadMsgCount);
        QSignalSpy unshown(proxy, &ZMessagecenterProxy::unshownMsgFlagChanged);

        send(broadcast("broadcastUnreadMsgCount", {{"unreadMsgCount", 3}}));
        QCOMPARE(proxy->unreadMsgCount(), 3);
        QCOMPARE(proxy->property("unreadMsgCount").toInt(), 3);
        // Repeating the same count must not signal again: 0 to 3 gives one signal, 3 to 3 none.
        send(broadcast("broadcastUnreadMsgCount", {{"unreadMsgCount", 3}}));
        QCOMPARE(counts.size(), 1);

        send(broadcast("broadcastUnshowMsgFlag", {{"hasUnshownMsg", true}}));
        QVERIFY(proxy->hasUnshownMsg());
        QCOMPARE(unshown.size(), 1);

        // Whatever is malformed changes nothing.
        const QStringList malformed = {
            broadcast("broadcastUnreadMsgCount", {{"unreadMsgCount", 7}}, "notify"),
            "act=broadcast&MessageCenterEvent=%%%not-base64",
            "act=broadcast&MessageCenterEvent=" + QString::fromLatin1(QByteArray("[1, 2]").toBase64()),
            broadcast("noSuchMethod", {{"unreadMsgCount", 7}}),
            broadcast("broadcastUnreadMsgCount", {}),
            "act=broadcast",
            "",
        };
        // The texts that carry a number say 7, so one that got through would show up as a count
        // other than 3 or as a second signal.
        for (const QString &text : malformed)
            send(text);
        QCOMPARE(proxy->unreadMsgCount(), 3);
        QCOMPARE(counts.size(), 1);
        QVERIFY(proxy->hasUnshownMsg());

        // The version-2 switch follows its broadcast only where the remote configuration says.
        const bool v2 = proxy->isMsgCenterV2Enable();
        // Sending the opposite of the present value makes any change visible, whichever way the
        // switch stood at the start.
        send(broadcast("broadcastMsgCenterV2Switch", {{"isMessageCenterV2Enable", !v2}}));
        QCOMPARE(proxy->isMsgCenterV2Enable(), v2);
    }

    // The red point shows only if both the red point switch and the view configuration allow it,
    // and the change signal follows that combined value, not either input.
    void redPointSwitchBroadcastGatesTheRedPoint()
    {
        QSignalSpy points(proxy, &ZMessagecenterProxy::msgIconPointEnableChanged);
        QSignalSpy v2(proxy, &ZMessagecenterProxy::msgCenterV2SwitchChanged);
        const bool v2Before = proxy->isMsgCenterV2Enable();

        send(broadcast("broadcastRedPointSwitch", {{"mainFrameRedPointEnable", false}}));
        QVERIFY(!proxy->isRedPointSwitchOn());
        QVERIFY(!proxy->isMsgIconPointEnable());
        QCOMPARE(points.size(), 1);
        QCOMPARE(points[0][0].toBool(), false);
        // This broadcast carries no version-2 field, and its absence must not be read as false.
        QCOMPARE(proxy->isMsgCenterV2Enable(), v2Before);
        QCOMPARE(v2.size(), 0);

        // With the view configuration's red point off, switching back on still shows none.
        send(broadcast("broadcastMsgViewConfig",
                       {{"config", QJsonObject{{"viewList", QJsonObject{{"mainframe_msgicon_redpoint", false}}}}}}));
        // Switch on but view off leaves the combined value at false, so no signal is due here.
        send(broadcast("broadcastRedPointSwitch", {{"mainFrameRedPointEnable", true}}));
        QVERIFY(proxy->isRedPointSwitchOn());
        QVERIFY(!proxy->isMsgIconPointEnable());

        // A view configuration without its list turns both view switches on again.
        send(broadcast("broadcastMsgViewConfig", {{"config", QJsonObject{}}}));
        QVERIFY(proxy->isMsgIconEnable());
        QVERIFY(proxy->isMsgIconPointEnable());
        // Two signals in all: true to false at the first switch broadcast, and false to true once
        // the view configuration is reset.
        QCOMPARE(points.size(), 2);
    }

    // A login makes the count unknown, shown as -1, until the service answers; a logout makes it 0
    // without asking. Zero is thus a real answer and must stay distinct from -1.
    void loginRefreshesFromTheService()
    {
        calls.clear();
        QSignalSpy counts(proxy, &ZMessagecenterProxy::sigUnreadMsgCount);
        setUser("alice");
        // The 3 left from the broadcasts belongs to the time before this login and must not
        // survive it.
        QCOMPARE(proxy->unreadMsgCount(), -1);
        QCOMPARE(calls.size(), 1);
        QCOMPARE(calls[0].method, "lumoIpcCall");
        // The channel method is the same generic call for different requests; the request's own
        // name is inside the record. A record of another type would cast to a default value and
        // fail the comparison.
        QCOMPARE(QString::fromStdString(qvariant_cast<ardo::lumo::LumoIpcArg>(calls[0].record).method),
                 "getUnshownMsgFlag");

        // Three separate reasons to refuse: text that is not JSON, a failed call, and a non-zero
        // state. The last two carry a count of 5, which would show if it were taken.
        QVERIFY(!answerUnshown("not json"));
        QVERIFY(!answerUnshown(R"({"unreadMsgCount": 5})", false));
        QVERIFY(!answerUnshown(R"({"unreadMsgCount": 5})", true, 1));
        QCOMPARE(proxy->unreadMsgCount(), -1);
        QVERIFY(answerUnshown(R"({"hasUnshownMsg": true, "unreadMsgCount": 0})"));
        QCOMPARE(proxy->unreadMsgCount(), 0);
        // The spy has been listening since before the login, so one signal means that 3 to -1 was
        // silent and only -1 to 0 was announced.
        QCOMPARE(counts.size(), 1);
        QVERIFY(proxy->hasUnshownMsg());

        // A reconnection asks again; outside the remote configuration it keeps the switches.
        const bool v2 = proxy->isMsgCenterV2Enable();
        emit cloud->socketConnected();
        QCOMPARE(calls.size(), 2);
        QCOMPARE(proxy->isMsgCenterV2Enable(), v2);

        QSignalSpy unshown(proxy, &ZMessagecenterProxy::unshownMsgFlagChanged);
        setUser(QString());
        QCOMPARE(proxy->unreadMsgCount(), 0);
        QVERIFY(!proxy->hasUnshownMsg());
        QCOMPARE(unshown.size(), 1);
        // Logged out again with nothing to clear: no signal.
        setUser(QString());
        QCOMPARE(unshown.size(), 1);
        // Logging out took the count from 0 to 0, so the one signal from the service's answer is
        // still the only one.
        QCOMPARE(counts.size(), 1);
    }

    void followsTheApiObject()
    {
        // Called while no API object is registered yet; the single entry expected in reShown below
        // belongs to the later call.
        proxy->noticeDockPanelReShow();
        FakeApiObject api;
        ZPluginManager::registerPluginInstanceObject("zmessagecentersdk_apiobj", &api);
        // Created after the registration, yet expected to see the attachment: the proxy attaches
        // from the event loop, not inside the register call.
        QSignalSpy attached(proxy, &ZPluginApiObjBase::apiObjInit);
        BECOMES(proxy->apiObj(), &api);
        QCOMPARE(attached.size(), 1);
        ZPluginManager::registerPluginInstanceObject("zmessagecentersdk_apiobj", &api);
        ZPluginManager::registerPluginInstanceObject("another", &api);
        // Gives a deferred attachment the chance to run; without it the count would still be 1
        // simply because nothing had been processed.
        QCoreApplication::processEvents();
        QCOMPARE(attached.size(), 1);

        QSignalSpy closed(proxy, &ZMessagecenterProxy::sigClosePanel);
        emit api.sigClosePanel();
        BECOMES(closed.size(), 1);

        proxy->noticeDockPanelReShow();
        // An empty chat is not passed on: two calls are made here, and one entry is expected in
        // chats.
        proxy->notifyNavigateToChat({});
        proxy->notifyNavigateToChat({{"chat", 1}});
        BECOMES(api.reShown.size(), 1);
        const QJsonObject param = QJsonDocument::fromJson(api.reShown[0].toUtf8()).object();
        QCOMPARE(param.value("source").toString(), "rightSidebar");
        QCOMPARE(param.value("extraParam").toObject().value("pageType").toString(), "pageStartPage");
        // The value has to be a JSON string. For a JSON number, toString() would return an empty
        // string and the comparison would fail.
        QCOMPARE(param.value("extraParam").toObject().value("widgetType").toString(), "0");
        BECOMES(api.chats.size(), 1);
    }

    void buildsCloudDocLinksSafely_data()
    {
        QTest::addColumn<QString>("fileId");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("sid");
        QTest::addColumn<QString>("urlParam");
        QTest::addColumn<QString>("link");

        // Has to equal the address that buildsCloudDocLinksSafely puts into the switches.
        const QString base = "https://docs.example";
        auto b64 = [](const QString &url) { return QString::fromLatin1(url.toUtf8().toBase64()); };
        // The suffix is what follows the last dot, so "a.b.docx" gives docx.
        QTest::newRow("plain") << "123"
                               << "a.b.docx"
                               << ""
                               << ""
                               << "plugin://pageCloudDocs?url=" + base + "/p/123&base64url=" + b64(base + "/p/123")
                                      + "&fileid=123&suffix=docx&filename=a.b.docx";
        // The query goes only into the base64 copy of the address. In the readable part its
        // "&fileid=9" would look like a parameter of the plug-in link itself. Without a file name,
        // both suffix and filename are left out.
        QTest::newRow("query only encoded") << "123"
                                            << ""
                                            << ""
                                            << "a=1&fileid=9|/x"
                                            << "plugin://pageCloudDocs?url=" + base + "/p/123&base64url="
                                                   + b64(base + "/p/123?a=1&fileid=9|/x") + "&fileid=123";
        // A share id changes the path from /p/ with the file id to /l/ with the share id, while
        // fileid still names the file.
        QTest::newRow("share id") << "123"
                                  << ""
                                  << "s-1_a"
                                  << ""
                                  << "plugin://pageCloudDocs?url=" + base
                                         + "/l/s-1_a&base64url=" + b64(base + "/l/s-1_a") + "&fileid=123";
        // An ampersand in the name becomes a line break, so the name cannot start a new parameter.
        QTest::newRow("ampersand in name") << "123"
                                           << "x&y.xlsx"
                                           << ""
                                           << ""
                                           << "plugin://pageCloudDocs?url=" + base + "/p/123&base64url="
                                                  + b64(base + "/p/123") + "&fileid=123&suffix=xlsx&filename=x\ny.xlsx";
        // The suffix is cut from the same name, here "docx&fileid=9", so it needs the same
        // replacement as the name.
        QTest::newRow("ampersand in suffix")
            << "123"
            << "x.docx&fileid=9"
            << ""
            << ""
            << "plugin://pageCloudDocs?url=" + base + "/p/123&base64url=" + b64(base + "/p/123")
                   + "&fileid=123&suffix=docx\nfileid=9&filename=x.docx\nfileid=9";
        // A bar in the name costs only the name: suffix and filename are left out and the link is
        // still built. A bar in the id, in the next row, gives no link at all.
        QTest::newRow("bar in name") << "123"
                                     << "x|/tmp/evil.docx"
                                     << ""
                                     << ""
                                     << "plugin://pageCloudDocs?url=" + base
                                            + "/p/123&base64url=" + b64(base + "/p/123") + "&fileid=123";
        QTest::newRow("bar in id") << "1|/tmp/a"
                                   << ""
                                   << ""
                                   << ""
                                   << "";
        QTest::newRow("ampersand in id") << "1&x=2"
                                         << ""
                                         << ""
                                         << ""
                                         << "";
        // The share id is checked on its own: a valid file id does not save a link whose share id
        // contains a slash.
        QTest::newRow("slash in share id") << "1"
                                           << ""
                                           << "../x"
                                           << ""
                                           << "";
        QTest::newRow("no id") << ""
                               << "a.docx"
                               << ""
                               << ""
                               << "";
    }

    void buildsCloudDocLinksSafely()
    {
        test::setSwitches({{"Servers", QJsonObject{{"nimbra_api_spec", "https://docs.example"}}}});
        QFETCH(QString, fileId);
        QFETCH(QString, fileName);
        QFETCH(QString, sid);
        QFETCH(QString, urlParam);
        QFETCH(QString, link);
        QCOMPARE(buildCloudDocLink(fileId, fileName, sid, urlParam), link);
        // Launching is tried only for an id that yields no link, where it must report false.
        if (QTest::currentDataTag() == QLatin1String("bar in id"))
            QVERIFY(!launchCloudDocLink(fileId, fileName, sid, urlParam));
    }

    void linkNeedsAnAddress()
    {
        // The id and name are valid here, so the empty result comes from the missing server
        // address alone.
        test::setSwitches({{"Servers", QJsonObject{}}});
        QCOMPARE(buildCloudDocLink("123", "a.docx", "", ""), QString());
    }

    // The tab added last is the current one, so the page being looked for starts in the background
    // and the test sees a real switch.
    void activatesTheWebPageThatShowsTheFile()
    {
        test::TabbedWindow window;
        ZDrovSubPage *web = window.addTab("shared", ZDrovPage::pageBrowser);
        // The file is recognised by this property on the page, not by the tab's title or page
        // type; the type decides the kind that is returned.
        web->page()->setProperty("File_ID", "42");
        ZDrovSubPage *other = window.addTab("other", ZDrovPage::pageCloudDocs);
        other->page()->setProperty("File_ID", "43");
        QCOMPARE(window->tabBar()->currentTab()->subPage(), other);

        QCOMPARE(findDocTabByFileId("44").kind, ZMessagecenterDocTab::None);
        const ZMessagecenterDocTab found = findDocTabByFileId("42");
        QCOMPARE(found.kind, ZMessagecenterDocTab::WebPage);
        QCOMPARE(found.subPage, web);

        // A numeric id is the same file.
        proxy->openDocPosition({{"fileId", 42}});
        BECOMES(window->tabBar()->currentTab()->subPage(), web);
        QCOMPARE(window->centralArea()->currentPage(), web->page());
    }

    void actionMapsReachTheirOwnWindow()
    {
        test::TabbedWindow first;
        test::TabbedWindow second;
        QStringList firstCommands;
        QStringList secondCommands;
        // The pairs hold pointers, so the loop fills the two lists declared above and not copies
        // of them.
        for (const auto &[window, commands] :
             {std::pair{&first, &firstCommands}, std::pair{&second, &secondCommands}}) {
            auto *page = new CommandPage((*window)->centralArea(), commands);
            (*window)->centralArea()->addPage(page);
            page->init({});
        }
        // The window id travels as decimal text. Both windows have a page that accepts commands,
        // so only this id can decide which one gets it.
        emit cloud->lumoEventObject()->signal_notifyActionsMapDefault(
            {{"wid", QString::number(second->windowHandle()->winId())}, {"type", "NotifyCommand"}, {"command", "C"}});
        QCOMPARE(secondCommands, QStringList{"notifyCommand&C"});
        QVERIFY(firstCommands.isEmpty());

        // Activation tells the service which window the user works in.
        calls.clear();
        // Cleared just before activation so that the last call seen below cannot be left over from
        // the action map.
        first->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(first.get(), test::Patience));
        // Tests for an empty list first, because last() may not be called on one. The condition is
        // polled, since the report may come after the window has become active.
        EVENTUALLY(!calls.isEmpty() && calls.last().method == "coopStatusChanged");
        const auto status = qvariant_cast<ardo::lumo::CoopStatusChangedArg>(calls.last().record);
        QCOMPARE(status.notifyType, 2);
        QVERIFY(status.bStatus);
        // Both ids are cast to one unsigned 64-bit type, so the comparison does not depend on how
        // the record or the platform declares a window id.
        QCOMPARE(quint64(status.wid), quint64(first->windowHandle()->winId()));
    }

    void tandriCommands_data()
    {
        QTest::addColumn<QVariantMap>("action");
        QTest::addColumn<QString>("command");

        QTest::newRow("notify") << QVariantMap{{"type", "NotifyCommand"}, {"command", "C"}} << "notifyCommand&C";
        QTest::newRow("notify with source")
            << QVariantMap{{"type", "NotifyCommand"}, {"command", "C"}, {"triggerSource", "T"}} << "notifyCommand&C&T";
        // Missing ids keep their places, so both separators remain and a reader can still tell the
        // chat from the message. A missing trigger source, in the first row, leaves no separator
        // behind.
        QTest::newRow("clicked, bare") << QVariantMap{{"type", "CoopNewMsgClicked"}} << "navigateToCooperation&&";
        QTest::newRow("clicked") << QVariantMap{{"type", "CoopNewMsgClicked"}, {"chat_id", "c"}, {"message_id", "m"}}
                                 << "navigateToCooperation&c&m";
        // An unknown type gives an empty command even though it has a trigger source.
        QTest::newRow("other") << QVariantMap{{"type", "Other"}, {"triggerSource", "T"}} << "";
    }

    void tandriCommands()
    {
        QFETCH(QVariantMap, action);
        // The data column uses QVariantMap, while the function under test takes a map of strings,
        // hence the conversion.
        QMap<QString, QString> texts;
        for (auto item = action.begin(); item != action.end(); ++item)
            texts.insert(item.key(), item.value().toString());
        QFETCH(QString, command);
        QCOMPARE(tandriActionCommand(texts), command);
    }
};

// Runs under the shell application because the tests need drovApp, its services and real windows.
// The moc include after it is required since the Q_OBJECT classes are declared in this source file
// and not in a header.
DROV_APP_TEST_MAIN(TestMessageCenter, test::ShellApplication)
#include "tst_messagecenter.moc"
