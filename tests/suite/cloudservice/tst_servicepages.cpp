#include "app/zdrovapplication.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "dockpanel/infocenter/zinfocenterwidget.h"
#include "dockpanel/script/zdrovjsapiclient.h"
#include "dockpanel/utility/zdrovdockpanelutility.h"
#include "dozovov/account/lumorecords.h"
#include "dozovov/script/zxwebviewasynjsobject.h"
#include "dozovov/web/zxwebviewcontainer.h"
#include "os/paths.h"
#include "os/programs.h"
#include "pages/browser/browsermodule.h"
#include "pages/browser/zdrovbrowsercreator.h"
#include "pages/browser/zdrovbrowserwidgetbase.h"
#include "style/skin/zdrovskin.h"
#include "support/eventually.h"
#include "support/shell/browsers.h"
#include "support/shell/shellapplication.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "util/account/cloudfolders.h"
#include "zrt/zcmc.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <QLocale>
#include <QPointer>
#include <QProcess>
#include <QScopeGuard>

// The cloud service's own pages in the real web module, at the addresses that the service records: each runs its
// script against the shell's objects and shows what it hears as text.

namespace {

// An address that is no markup, however the page writes it in.
const QString SupportAddress = QStringLiteral("help\"<b>&@example.org");
// How long one try to read from a page waits for its answer.
constexpr int ReadTryMs = 1000;

QJsonObject recordedServers()
{
    zrt::zcmc::reload();
    QFile file(zrt::zcmc::userFilePath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object().value("Servers").toObject();
}

QString quoted(const QString &text)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
}

// Watches what a page sends to the shell through its view's bridge, each call once the view has handled it, from the
// next document on: the calls' methods in their order, and, once, a sign-in right after the shell has answered the
// page's first question for the account.
class SignInAfterTheQuestion : public QObject
{
    Q_OBJECT

public:
    QStringList methods;

public slots:
    void onPosted(const QString &text)
    {
        const QJsonObject call = QJsonDocument::fromJson(text.toUtf8()).object();
        if (call.value("hello").toBool()) {
            m_watching = true;
            methods.clear();
            return;
        }
        if (!m_watching)
            return;
        const QString method = call.value("method").toString();
        methods.append(method == "addEventListener"
                           ? method + ' ' + call.value("args").toObject().value("eventName").toString()
                           : method);
        if (method != "getUserLoginStatus" || std::exchange(m_signedIn, true))
            return;
        ZLumoIpcLoginCache login;
        login.isLogined = true;
        login.userID = "42";
        login.userName = "Ada";
        currentCloudService()->setLoginInfo(login);
    }

private:
    bool m_watching = false;
    bool m_signedIn = false;
};

// Hands the bridge of a centre's view to a watch before the view's first document can call: the centre's browser
// comes as its child, and makes its view, which starts to load at once, either then or once it knows the service's
// address.
class BridgeOfFirstView : public QObject
{
    Q_OBJECT

public:
    explicit BridgeOfFirstView(SignInAfterTheQuestion *watch)
        : m_watch(watch)
    {
    }

    bool hooked = false;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A child is not made yet when its parent hears of it.
        if (event->type() == QEvent::ChildAdded && !m_browser)
            QMetaObject::invokeMethod(
                this, [this, watched] { findBrowser(watched); }, Qt::QueuedConnection);
        return false;
    }

private:
    void findBrowser(QObject *centre)
    {
        if (m_browser || !(m_browser = centre->findChild<ZDrovBrowserWidgetBase *>()))
            return;
        if (m_browser->webViewContainer())
            hook(m_browser->webViewContainer());
        else
            connect(m_browser, &ZDrovBrowserWidgetBase::webviewCreated, this, &BridgeOfFirstView::hook);
    }

    void hook(ZxWebViewContainer *view)
    {
        for (QObject *child : view->findChildren<QObject *>()) {
            if (qstrcmp(child->metaObject()->className(), "ZDrovBridgeObject") == 0)
                hooked = connect(child, SIGNAL(posted(QString)), m_watch, SLOT(onPosted(QString)));
        }
    }

    SignInAfterTheQuestion *m_watch;
    QPointer<ZDrovBrowserWidgetBase> m_browser;
};

} // namespace

class ServicePagesTest : public QObject
{
    Q_OBJECT

    QProcess m_service;
    // A client keeps the service from ending while it waits for its first.
    QLocalSocket m_client;
    QJsonObject m_servers;
    std::unique_ptr<QWidget> m_parent;
    int m_reads = 0;

    ZDrovBrowserWidgetBase *createBrowser(ZxWebViewCefJsApiFlag flag)
    {
        return test::makeBrowser(m_parent.get(), flag, {600, 500});
    }

    QUrl address(const QString &key, const QString &below = {}) const
    {
        return QUrl(m_servers.value(key).toString() + below, QUrl::StrictMode);
    }

    // The value of a script expression in the page's own world, as JSON text; empty while the page has not answered.
    QString read(ZDrovBrowserWidgetBase *browser, const QString &expression)
    {
        ZxWebViewContainer *view = browser->webViewContainer();
        QString marker;
        // A page that is still coming drops what was run in the one before it, so each try runs the script again.
        const bool answered = QTest::qWaitFor(
            [&] {
                marker = QString("read %1:").arg(++m_reads);
                view->executeJavaScript(QString("try { document.title = %1 + JSON.stringify(%2); } catch (e) { "
                                                "document.title = %1 + 'error ' + e; }")
                                            .arg(quoted(marker), expression));
                return QTest::qWaitFor([&] { return view->title().startsWith(marker); }, ReadTryMs);
            },
            test::Patience);
        return answered ? view->title().mid(marker.size()) : QString();
    }

    static QString text(const QString &id)
    {
        return QString("document.getElementById(%1).textContent").arg(quoted(id));
    }

    bool load(ZDrovBrowserWidgetBase *browser, const QUrl &url)
    {
        browser->webViewContainer()->load(url);
        return QTest::qWaitFor(
            [&] {
                return browser->webViewContainer()->url() == url
                       && !browser->webViewContainer()->title().startsWith("127.0.0.1");
            },
            test::Patience);
    }

private slots:
    void initTestCase()
    {
        test::setSwitches(
            {{"EmailInfo", QJsonObject{{"defMailto", SupportAddress}}}, {"DockPanelDeveloperTools", true}});
        m_service.start(os::programPath(os::Program::CloudService), {"serve"});
        QVERIFY(m_service.waitForStarted());
        EVENTUALLY(!recordedServers().value("root").toString().isEmpty());
        // The service records its pages' address before it listens for its clients.
        const QString socket = os::runtimeDir() + "/cloudservice.socket";
        EVENTUALLY((m_client.connectToServer(socket), m_client.waitForConnected(100)));
        m_servers = recordedServers();
        // The shell makes its script core and the panels' object with its first dock panel.
        drovApp->drovJSApiClient()->InitZalJsCore();
        QCOMPARE(ZDrovDockPanelUtility::registerDockPanelJsObject("dockpanel_cowork"), 0L);
    }

    void cleanupTestCase()
    {
        m_client.abort();
        m_service.terminate();
        QVERIFY(m_service.waitForFinished(test::Patience));
        QCOMPARE(m_service.exitCode(), 0);
    }

    void init() { m_parent = std::make_unique<QWidget>(); }
    void cleanup() { m_parent.reset(); }

    void theInformationCentreShowsWhatItsObjectAnswers()
    {
        auto *centre = new ZInfoCenterWidget(m_parent.get());
        // Shown, and wide enough for the names beside the values.
        centre->resize(900, 700);
        m_parent->resize(centre->size());
        m_parent->show();
        ZDrovBrowserWidgetBase *browser = nullptr;
        EVENTUALLY((browser = centre->findChild<ZDrovBrowserWidgetBase *>()) != nullptr);
        const QUrl url = address("switchpcfgcache", "/ardo_statics/ardo_cloud_apps/ardo_edition_account_infopanel/"
                                                    "index.html");
        // The centre gives its browser the address, and makes its view, once it knows where the service is.
        EVENTUALLY((browser = centre->findChild<ZDrovBrowserWidgetBase *>()) && browser->webViewContainer()
                   && browser->webViewContainer()->url() == url);
        BECOMES(read(browser, text("account")), R"("Nobody is signed in.")");
        BECOMES(read(browser, "document.getElementById('signInRow').hidden"), "false");
        // The details come later, by the callback that the page named, each under its name.
        EVENTUALLY(read(browser, text("system")).contains("Product"));
        QVERIFY(read(browser, text("version")) != quoted("…"));
        // The values of every card start at one place.
        const QString starts =
            read(browser, "Array.from(new Set(Array.from(document.querySelectorAll('dd, form > input'))"
                          ".filter(function (value) { return value.getClientRects().length; })"
                          ".map(function (value) { return value.getBoundingClientRect().left; })))");
        QVERIFY2(QJsonDocument::fromJson(starts.toUtf8()).array().size() == 1, qPrintable(starts));
        // The support form writes to the installation's address.
        QCOMPARE(read(browser, "document.getElementById('mailto').value"), quoted(SupportAddress));
        QCOMPARE(read(browser, "[document.getElementById('mail').hidden, document.getElementById('noSupport').hidden, "
                               "document.getElementById('reloadRow').hidden]"),
                 "[false,true,false]");
        // A detail that the system does not tell is left out, rather than named as unknown.
        QCOMPARE(read(browser, "Array.from(document.querySelectorAll('#system dd')).filter(function (value) {"
                               " return !value.textContent.trim() || value.textContent === 'Not known'; }).length"),
                 "0");
        QCOMPARE(read(browser, "(function () { onSystemDetails(JSON.stringify({callstatus: 'ok', result: "
                               "JSON.stringify({app_version: 'ARDO Office', gpu_info: '', memory_info: '4.9/23.5 GB'})"
                               "})); return Array.from(document.querySelectorAll('#system dt')).map(function (name) {"
                               " return name.textContent; }); })()"),
                 R"(["Product","Memory"])");
        // Without a support address, loading the page again cannot bring one: only the words say so.
        QCOMPARE(read(browser, "(function () { document.getElementById('support').setAttribute('data-address', ''); "
                               "showSupport(); return [document.getElementById('mail').hidden, "
                               "document.getElementById('noSupport').hidden, "
                               "document.getElementById('reloadRow').hidden]; })()"),
                 "[true,false,true]");
        // A membership is named in words by its level, as the service's other pages name it.
        // Its end is written in the long form of the account's panels.
        const auto longDate = [](qint64 seconds) {
            return QLocale("en_US").toString(QDateTime::fromSecsSinceEpoch(seconds).date(), QLocale::LongFormat);
        };
        QCOMPARE(read(browser, "membershipText({vipLevel: 2, expireTime: 1900000000})"),
                 quoted("Ardo Premium, expires " + longDate(1900000000)));
        QCOMPARE(read(browser, "membershipText({vipLevel: 6, expireTime: 1000000000})"),
                 quoted("Ardo Premium and Plexa Premium, ended " + longDate(1000000000)));
        // An account without such a level is named as the account panel names it.
        QCOMPARE(read(browser, "[membershipText({vipLevel: 0}), membershipText({vipLevel: 64}), membershipText(null)]"),
                 R"(["Registered user","Registered user","Registered user"])");
    }

    // A sign-in that lands as soon as the shell has answered the centre's first question for the account reaches the
    // page, which asks again: the page listens before it asks. It is the view's first document, whose script object
    // has no listener yet.
    void theInformationCentreHearsASignInRightAfterItsQuestion()
    {
        const auto signOut = qScopeGuard([] { currentCloudService()->setLoginInfo({}); });
        SignInAfterTheQuestion watch;
        BridgeOfFirstView hook(&watch);
        auto *centre = new ZInfoCenterWidget(m_parent.get());
        centre->installEventFilter(&hook);
        const QUrl url = address("switchpcfgcache", "/ardo_statics/ardo_cloud_apps/ardo_edition_account_infopanel/"
                                                    "index.html");
        ZDrovBrowserWidgetBase *browser = nullptr;
        EVENTUALLY((browser = centre->findChild<ZDrovBrowserWidgetBase *>()) && browser->webViewContainer()
                   && browser->webViewContainer()->url() == url);
        QVERIFY(hook.hooked);

        QTRY_VERIFY2_WITH_TIMEOUT(watch.methods.count("getUserLoginStatus") == 2, qPrintable(watch.methods.join(", ")),
                                  test::Patience);
        BECOMES(read(browser, text("account")), quoted("Ada"));
    }

    void theCooperationPageShowsItsQueryAndItsDeepLinks()
    {
        ZDrovBrowserWidgetBase *browser = createBrowser(ZxJsApiHandlerObject);
        QVERIFY(browser);
        const QByteArray deeplink = R"({"source":"test","task_id":"<b>1</b>"})";
        QUrl url = address("ardocoworktabpageweb");
        url.setQuery(
            "type=coworkDeeplink&data="
            + QString::fromLatin1(deeplink.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals)));
        QVERIFY(load(browser, url));
        BECOMES(read(browser, text("type")), R"("coworkDeeplink")");
        BECOMES(read(browser, "JSON.parse(" + text("data") + ").task_id"), R"("<b>1</b>")");
        BECOMES(read(browser, text("listening")), R"("Waiting for deep links.")");

        ZxWebViewAsynJSObject *object = browser->webViewContainer()->jsObject();
        QVERIFY(object);
        QVERIFY(object->fireEvent("coworkDeeplink", R"({"source":"again"})"));
        BECOMES(read(browser, "document.querySelectorAll('#deeplinks pre').length"), "1");
        QCOMPARE(read(browser, "JSON.parse(document.querySelector('#deeplinks pre').textContent).source"),
                 R"("again")");
        QCOMPARE(read(browser, "document.querySelectorAll('#deeplinks b').length"), "0");
    }

    void aPanelPageAsksItsPanelAndListens_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("name");
        QTest::newRow("cowork") << "dockpanel_cowork"
                                << "Cowork";
        QTest::newRow("ombrel") << "dockpanel_ombrel"
                                << "Ombrel";
    }

    void aPanelPageAsksItsPanelAndListens()
    {
        QFETCH(QString, key);
        QFETCH(QString, name);
        ZDrovBrowserWidgetBase *browser = createBrowser(ZxJsApiAll);
        QVERIFY(browser);
        QVERIFY(load(browser, address(key)));
        BECOMES(read(browser, text("name")), quoted(name));
        // A view outside a dock panel has no window to be ready in, which the shell answers.
        BECOMES(read(browser, text("state")), R"("No relative main window.")");
        BECOMES(read(browser, text("activePage")), R"("No document is shown.")");

        // The handler object's events reach the list as well.
        QVERIFY(browser->webViewContainer()->jsObject()->fireEvent(
            "event.dockpanel.message", R"({"source":"drovDock","cmd":"hello","param":"{}"})"));
        BECOMES(read(browser, "document.querySelectorAll('#messages li').length"), "1");
        // The user's list tells in words only what a user follows, its names as text.
        QVERIFY(browser->webViewContainer()->jsObject()->fireEvent(
            "event.dockpanel.message",
            R"({"source":"cloud","cmd":"cooperationStatusChanged",)"
            R"("param":"{\"fileId\":\"7\",\"cooperationStatus\":\"close\",\"fileName\":\"<b>r.docx</b>\"}"})"));
        BECOMES(read(browser, "document.querySelectorAll('#messages li').length"), "2");
        QCOMPARE(read(browser, "document.querySelectorAll('#changes li').length"), "1");
        QVERIFY(read(browser, "document.querySelector('#changes li').textContent")
                    .endsWith(R"( Collaboration on <b>r.docx</b> stopped.")"));
        QCOMPARE(read(browser, "document.querySelectorAll('#changes b').length"), "0");

        // Sending names the panel as the source; here no window takes it.
        read(browser, "document.querySelector('#send button').click()");
        BECOMES(read(browser, text("sendResult")), R"("notifyDockPanelMessage::getRelativeDrovMainWindow is nullptr")");
    }

    void thePanelPageTellsOfACloudFileWhatTheServiceTellsItsReader_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("lines");
        const QString cloud = "{pageType: 'cloudDocOnlineOpen', fileName: 'r.docx', fileId: '7'}";
        QTest::newRow("owner, shared") << cloud
                                       << "{yours: true, owner: 'ann', shared: true, range: 'anyone', permission: "
                                          "'write', version: 2, author: 'bob', authorIsYou: false, time: 1e9}"
                                       << QStringList{"You own it.", "Anyone with its link may edit it.",
                                                      "bob saved version 2, "};
        QTest::newRow("owner, not shared")
            << cloud
            << "{yours: true, owner: 'ann', shared: false, version: 1, author: 'ann', authorIsYou: true, time: 1e9}"
            << QStringList{"You own it.", "It is shared with nobody.", "You saved version 1, "};
        QTest::newRow("reader") << cloud << "{yours: false, version: 3, authorIsYou: false, time: 1e9}"
                                << QStringList{"Another account owns it.", "Version 3 was saved "};
        QTest::newRow("reader who saved it") << cloud << "{yours: false, version: 4, authorIsYou: true, time: 1e9}"
                                             << QStringList{"Another account owns it.", "You saved version 4, "};
        QTest::newRow("local") << "{pageType: 'localDocOpen', fileName: 'l.docx', filePath: '/tmp/l.docx'}"
                               << "null" << QStringList{"It is not in the cloud."};
    }

    // Beside a cloud document the panel's page says no more than the service told it: the owner's name, the link and
    // the last author only to the file's owner.
    void thePanelPageTellsOfACloudFileWhatTheServiceTellsItsReader()
    {
        QFETCH(QString, document);
        QFETCH(QString, file);
        QFETCH(QStringList, lines);
        ZDrovBrowserWidgetBase *browser = createBrowser(ZxJsApiAll);
        QVERIFY(browser);
        QVERIFY(load(browser, address("dockpanel_cowork")));
        BECOMES(read(browser, text("activePage")), R"("No document is shown.")");
        BECOMES(read(browser, "document.querySelector('#people li').textContent"), R"("Nobody is signed in.")");

        read(browser, QString("(current.account = {userName: 'ann'}, current.document = %1, current.file = %2,"
                              " showPeople(), 0)")
                          .arg(document, file));
        const QJsonArray shown =
            QJsonDocument::fromJson(read(browser,
                                         "Array.from(document.querySelectorAll('#people li'), function (item) {"
                                         " return item.textContent; })")
                                        .toUtf8())
                .array();
        QCOMPARE(shown.size(), lines.size() + 1);
        QCOMPARE(shown.at(0).toString(), QString("You, signed in as ann."));
        for (int i = 0; i < lines.size(); ++i)
            QVERIFY2(shown.at(i + 1).toString().startsWith(lines.at(i)), qPrintable(shown.at(i + 1).toString()));
    }

    void aFilePageShowsItsIdAsText_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("below");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("fileId");
        QTest::newRow("document") << "nimbra_api_spec"
                                  << "/p/abc"
                                  << "Cloud document"
                                  << "abc";
        QTest::newRow("note") << "note"
                              << "/edit/f/x%26fileId%3D9%23.ckt"
                              << "Note"
                              << "x&fileId=9#.ckt";
        QTest::newRow("drive") << "drive"
                               << "/view/p/%3Cimg%20src%3Dx%20onerror%3Dalert(1)%3E?source=ardo_pc"
                               << "Cloud drive file"
                               << "<img src=x onerror=alert(1)>";
    }

    void aFilePageShowsItsIdAsText()
    {
        QFETCH(QString, key);
        QFETCH(QString, below);
        QFETCH(QString, kind);
        QFETCH(QString, fileId);
        ZDrovBrowserWidgetBase *browser = createBrowser(ZxJsApiHandlerObject);
        QVERIFY(browser);
        QVERIFY(load(browser, address(key, below)));
        BECOMES(read(browser, text("kind")), quoted(kind));
        QCOMPARE(read(browser, text("fileId")), quoted(fileId));
        QCOMPARE(read(browser, "document.querySelectorAll('img').length"), "0");
    }

    // A page in view takes the colours of a new skin as the shell switches to it: it needs neither to be shown again
    // nor to take the focus.
    void aPageInViewFollowsTheSkin()
    {
        ZDrovSkin *skin = drovApp->drovSkin();
        skin->switchSkin("2019white", false, false, false);
        ZDrovBrowserWidgetBase *browser = createBrowser(ZxJsApiHandlerObject);
        QVERIFY(browser);
        m_parent->resize(browser->size());
        m_parent->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_parent.get()));
        QVERIFY(load(browser, address("root", "/")));
        const QString colours = "[document.documentElement.style.colorScheme,"
                                " document.documentElement.style.getPropertyValue('--canvas')]";
        EVENTUALLY(read(browser, colours).startsWith("[\"light\",\""));
        const QString light = read(browser, colours);
        read(browser, "(window.looked = 0, window.addEventListener('focus', function () { ++looked; }),"
                      " document.addEventListener('visibilitychange', function () { ++looked; }), 0)");

        skin->switchSkin("2019white_dark", false, false, false);
        EVENTUALLY(read(browser, colours).startsWith("[\"dark\",\""));
        QVERIFY(read(browser, colours) != light);
        skin->switchSkin("2019white", false, false, false);
        BECOMES(read(browser, colours), light);
        QCOMPARE(read(browser, "looked"), "0");
    }

    // A page written for the account signed in loads again when it finds, once it listens, that the service now
    // writes it for another: a change between its answer and its listening would go by unheard otherwise.
    void anAccountPageWrittenForAnotherAccountLoadsAgain()
    {
        ZDrovBrowserWidgetBase *browser = createBrowser(ZxJsApiHandlerObject);
        QVERIFY(browser);
        QVERIFY(load(browser, address("root", "/")));
        BECOMES(read(browser, text("account")), quoted("Nobody is signed in."));
        QCOMPARE(read(browser, "document.documentElement.getAttribute('data-account')"), quoted(""));

        // The same account: nothing to do.
        read(browser, "(window.reloaded = null, page.checkAccount().then(function (done) { window.reloaded = done; }),"
                      " 0)");
        BECOMES(read(browser, "window.reloaded"), "false");

        // The page claims an account that the service no longer writes it for.
        read(browser, "(document.documentElement.setAttribute('data-account', 'alice'), window.stale = true,"
                      " page.checkAccount(), 0)");
        BECOMES(read(browser, "[window.stale === undefined, document.documentElement.getAttribute('data-account')]"),
                "[true,\"\"]");
        BECOMES(read(browser, text("account")), quoted("Nobody is signed in."));
    }
};

DROV_APP_TEST_MAIN(ServicePagesTest, test::ShellApplication)
#include "tst_servicepages.moc"
