#include "app/zdrovapplication.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "dockpanel/script/zdrovardocloudjsapihandler.h"
#include "dockpanel/script/zdrovcommonjsapi.h"
#include "dozovov/web/zxwebviewcontainer.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/zdrovmainwindow.h"
#include "pages/model/zdrovapppage.h"
#include "pages/plugin/zdrovpluginwidgetfactoryitem.h"
#include "support/cloudchannel.h"
#include "support/pageview.h"
#include "support/shell/shellapplication.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "util/account/cloudfolders.h"

#include "dozovov/script/ztrustedorigin.h"
#include <QJsonDocument>
#include <QPointer>
#include <QSignalSpy>

#include <QUrlQuery>

using Widget = ZDrovPluginWidget;

namespace {

using FakeView = test::PageView;
using test::Foreign;
using test::RecordingChannel;
using test::Trusted;

// A page that keeps what it was told and makes its content at once.
template <Widget::WidgetType Type>
class RecordingPage : public ZDrovAppPage
{
public:
    using ZDrovAppPage::ZDrovAppPage;
    WidgetType type() const override { return Type; }
    QString getPageTitle() const override { return "Page"; }
    void notify(const QString &text) override { setProperty("calls", property("calls").toStringList() << text); }
    bool newDocument(const QString &, const QList<QVariant> &, ProxyStrategy, ZDrovSubPage *,
                     const QVariantMap &) override
    {
        return true;
    }
};

} // namespace

// The cloud documents' handler, "common.ardocloud", as the service's pages call it.
class TestArdoCloudJsApi : public QObject
{
    Q_OBJECT

    ZDrovPluginWidgetFactoryItem<RecordingPage<Widget::pageChuangKit>> m_chuangKit{Widget::pageChuangKit};
    ZDrovPluginWidgetFactoryItem<RecordingPage<Widget::pageProcesson_Flow>> m_flow{Widget::pageProcesson_Flow};
    ZDrovPluginWidgetFactoryItem<RecordingPage<Widget::pageProcesson_Mind>> m_mind{Widget::pageProcesson_Mind};
    QPointer<ZDrovMainWindow> m_window;
    FakeView *m_view = nullptr;
    QStringList m_calls;

    QJsonObject call(const QString &method, const QJsonObject &args = {}, const QString &origin = Trusted)
    {
        return m_view->answerTo({{"method", "common.ardocloud." + method}, {"args", args}}, origin);
    }

    ZDrovPage *lastPage() const
    {
        ZDrovCentralArea *area = m_window->centralArea();
        return area->pageCount() ? area->pageAt(area->pageCount() - 1) : nullptr;
    }

private slots:
    void initTestCase()
    {
        test::setSwitches({{"Servers", QJsonObject{{"root", Trusted}}},
                           {"isSupportShareAndCooperation", true},
                           {"useSyncAssist", true}});
    }

    void init()
    {
        m_calls.clear();
        currentCloudService()->setChannel(std::make_unique<RecordingChannel>(&m_calls));
        m_window = drovApp->newDrovMainWindow();
        m_view = new FakeView;
        m_view->setParent(m_window);
        m_view->load(QUrl(QString(Trusted) + "/docs/"));
        auto *api = new ZDrovCommonJSAPI(m_view);
        m_view->setJsObject(api);
        // The window's own calls, such as the cowork panel's choice that its tab bar reports, are not the page's.
        m_calls.clear();
    }

    void cleanup()
    {
        delete m_window;
        currentCloudService()->setChannel(nullptr);
    }

    void foreignPagesAreRefused()
    {
        m_view->load(QUrl(QString(Foreign) + "/"));
        QCOMPARE(call("showHistoryVersion", {{"fileId", "1"}, {"groupId", "2"}, {"fileName", "a.docx"}}, Foreign),
                 (QJsonObject{{"callstatus", "error"}, {"errormsg", "origin not allowed"}}));
        QVERIFY(m_calls.isEmpty());
    }

    void chuangKitArgumentsCannotAddQueryItems()
    {
        const int before = m_window->centralArea()->pageCount();
        const QJsonObject answer =
            call("openCloudFile", {{"fileId", "7&groupId=0"}, {"groupId", "5#x"}, {"fileName", "x&fileId=9#.ckt"}});
        QCOMPARE(answer.value("callstatus").toString(), "ok");
        QCOMPARE(m_window->centralArea()->pageCount(), before + 1);
        ZDrovPage *page = lastPage();
        QCOMPARE(page->type(), Widget::pageChuangKit);
        const QString argument = page->property("calls").toStringList().value(0);
        const QUrlQuery query(argument);
        QCOMPARE(query.queryItems().size(), 5);
        QCOMPARE(query.allQueryItemValues("fileId", QUrl::FullyDecoded), QStringList{"7&groupId=0"});
        QCOMPARE(query.queryItemValue("groupId", QUrl::FullyDecoded), "5#x");
        QCOMPARE(query.queryItemValue("fileName", QUrl::FullyDecoded), "x&fileId=9#.ckt");
        QVERIFY(!argument.contains('#'));
    }

    void processOnPagesBySuffix_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<int>("type");
        QTest::newRow("flow, in capitals") << "Report.POM" << int(Widget::pageProcesson_Flow);
        QTest::newRow("mind") << "plan.pof" << int(Widget::pageProcesson_Mind);
    }

    void processOnPagesBySuffix()
    {
        QFETCH(QString, fileName);
        QFETCH(int, type);
        QCOMPARE(call("openCloudFile", {{"fileId", "f1"}, {"groupId", "g1"}, {"fileName", fileName}}),
                 (QJsonObject{{"callstatus", "ok"}}));
        ZDrovPage *page = lastPage();
        QCOMPARE(int(page->type()), type);
        QCOMPARE(page->property("calls").toStringList().value(0), "f1&g1");
        QCOMPARE(page->property("fileName").toString(), fileName);
    }

    void filesWithoutAnIdOpenNothing_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::newRow("outline") << "a.otl";
        QTest::newRow("database") << "a.dbt";
        QTest::newRow("note") << "a.ardonote";
        QTest::newRow("online format") << "a.wdoc";
    }

    void filesWithoutAnIdOpenNothing()
    {
        QFETCH(QString, fileName);
        const int before = m_window->centralArea()->pageCount();
        QCOMPARE(call("openCloudFile", {{"fileName", fileName}}), (QJsonObject{{"callstatus", "error"}}));
        QCOMPARE(m_window->centralArea()->pageCount(), before);
    }

    void collaborationNoticesOutsideAContainerAnswerAtOnce()
    {
        QCOMPARE(call("collaborationNotify"), (QJsonObject{{"callstatus", "error"}}));
        QCOMPARE(call("collaborationNotify", {{"action", "closeCollaboration"}, {"fileid", "f"}}),
                 (QJsonObject{{"callstatus", "ok"}}));
        QVERIFY(m_calls.isEmpty());
    }

    void collaborationNoticeOfAContainerWithoutItsWindowFails()
    {
        m_view->jsObject()->setProperty("isCloudDocContainer", true);
        m_view->setParent(nullptr);
        QCOMPARE(call("collaborationNotify", {{"action", "closeCollaboration"}, {"fileid", "f"}}),
                 (QJsonObject{{"callstatus", "error"}}));
        delete m_view;
    }

    // The deployment's online-file configuration names the page of a suffix and the address that it shows, which is
    // trusted as the suite's own.
    void onlineFilesOpenAsTheConfigurationSays()
    {
        test::setSwitches({{"OnlineFileTypes", QJsonObject{{"wxyz", "pageChuangKit"}, {"wurl", "pageBrowser"}}},
                           {"OnlineFilePageArgument", QJsonObject{{"wxyz", "id={fileid}&g={groupid}&n={filename}"}}},
                           {"OnlineFileFullUrl", QJsonObject{{"wxyz", true}}},
                           {"OnlineFileBrowserUrl", QJsonObject{{"wurl", "https://online.test/v/{fileid}"}}}});
        QVERIFY(isTrustedOrigin(QUrl("https://online.test/other")));
        QVERIFY(!isTrustedOrigin(QUrl("https://other.test/v/1")));
        QCOMPARE(call("openCloudFile", {{"fileId", "5"}, {"fileName", "a.wxyz"}, {"groupId", "g1"}}),
                 (QJsonObject{{"callstatus", "ok"}}));
        ZDrovPage *page = lastPage();
        QCOMPARE(page->type(), Widget::pageChuangKit);
        QCOMPARE(page->property("calls").toStringList().value(0),
                 "fullUrl=" + QString::fromLatin1(QByteArray("id=5&g=g1&n=a.wxyz").toHex()));
        QCOMPARE(page->property("fileName").toString(), "a.wxyz");
        // Without an id the configuration's routes open nothing.
        QCOMPARE(call("openCloudFile", {{"fileName", "a.wurl"}}), (QJsonObject{{"callstatus", "error"}}));
        test::setSwitches({{"OnlineFileTypes", QJsonObject()}});
    }

    void historyVersionsGoToTheirOwnOpening()
    {
        QCOMPARE(call("openCloudFile", {{"fileId", "1"}, {"fileName", "a.ckt"}, {"historyId", "12"}}), QJsonObject());
        QCOMPARE(call("openCloudFile", {{"fileId", "1"}, {"fileName", "a.ckt"}, {"historyId", "abc"}}),
                 (QJsonObject{{"callstatus", "ok"}}));
    }

    void onlineFormats()
    {
        const QStringList formats = ZDrovArdoCloudJsApiHandler::onlineFileFormats();
        for (const char *format : {".wdoc", ".wxls", ".wppt", ".h5"})
            QVERIFY(formats.contains(format));
    }

    void historyFaceSessionAndShareWindow()
    {
        QCOMPARE(call("showHistoryVersion", {{"fileId", "1"}, {"fileName", "a.docx"}}),
                 (QJsonObject{{"callstatus", "error"}, {"errormsg", "parameters error"}}));
        QVERIFY(m_calls.isEmpty());
        QCOMPARE(call("showHistoryVersion", {{"fileId", "1"}, {"groupId", "2"}, {"fileName", "a.docx"}}),
                 (QJsonObject{{"callstatus", "ok"}}));
        QCOMPARE(m_calls.size(), 1);

        QSignalSpy face(currentCloudService(), &ZDrovCloudSvrProxy::signal_faceNotify);
        QCOMPARE(call("createFaceSession", {{"from", "page"}, {"room", "r"}}), (QJsonObject{{"callstatus", "ok"}}));
        QCOMPARE(face.count(), 1);
        QCOMPARE(face[0][0].toString(), "createFaceSession");
        const QVariantMap sent = face[0][1].toMap();
        QCOMPARE(sent.value("from").toString(), "webdocument");
        QCOMPARE(sent.value("room").toString(), "r");

        QCOMPARE(call("closeShareWindow"), (QJsonObject{{"callstatus", "ok"}}));
        QCOMPARE(call("isSupportSACooperation").value("callstatus").toString(), "ok");
    }
};

DROV_APP_TEST_MAIN(TestArdoCloudJsApi, test::ShellApplication)
#include "tst_ardocloudjsapi.moc"
