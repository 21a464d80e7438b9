/*
 * Feeds deep links to a main window and checks what leaves it through recorders put in place of
 * the real receivers. Fake pages write to a global list, a fake cloud channel stores the calls
 * sent to it, and a dock container keeps messages instead of passing them on. Switches, origins,
 * sample files and the channel are set up once, while the window, a document page and the
 * container are new for each test. Both call lists outlive a test and are emptied at the end of
 * its setup.
 */
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "dockpanel/panels/zdrovdockcontainerwidget.h"
#include "dockpanel/script/ztabwebwidget.h"
#include "dockpanel/utility/zdrovdockpanelutility_p.h"
#include "dozovov/account/lumorecords.h"
#include "pages/browser/zdrovbrowserpageproxy.h"
#include "support/eventually.h"
#include "support/files.h"
#include "support/recorded.h"
#include "support/shell/fakecloudchannel.h"
#include "support/shell/shellapplication.h"
#include "support/shell/tabbedwindow.h"
#include "support/switches.h"
#include "support/testmain.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <QUuid>

namespace {

const QString Trusted = QStringLiteral("http://127.0.0.1:9");
// Built from Trusted, so it must stay below it. It has a query of its own so that a test can see
// x=1 survive when the link's type and data are added.
const QString CoworkPageAddress = Trusted + "/cowork?x=1";

/// What the pages were asked: "<operation> <page type> <files> <strategy>", and the events of the browser pages.
QStringList calls;

/// A document page that only records what it is asked to open.
class RecordingPage : public ZDrovPage
{
public:
    RecordingPage(QWidget *parent, WidgetType type)
        : ZDrovPage(parent)
        , m_type(type)
    {
    }

    WidgetType type() const override { return m_type; }
    QString getPageTitle() const override { return {}; }
    bool openFiles(const QStringList &files, const QList<QVariant> &, ProxyStrategy strategy, ZDrovSubPage *,
                   const QVariantMap &, bool) override
    {
        // Page type and strategy are written as numbers, so opening a.docx on the document page
        // reads "open 3 <path of a.docx> 2". Renumbering either enum changes the strings the tests
        // expect.
        calls << QStringList{"open", QString::number(m_type), files.join(','), QString::number(strategy)}.join(' ');
        return true;
    }

private:
    const WidgetType m_type;
};

/// A browser page that records the events that the shell sends its view.
class BrowserPage : public ZDrovPage
{
    Q_OBJECT

public:
    explicit BrowserPage(QWidget *parent)
        : ZDrovPage(parent)
    {
    }

    WidgetType type() const override { return pageBrowser; }
    QString getPageTitle() const override { return {}; }
    // The shell doesn't know this class and can reach the method only by name through the
    // meta-object, so the name, the parameter types and Q_INVOKABLE must stay as they are.
    Q_INVOKABLE void broadcastEventToCurrentWebview(const QString &name, const QString &data)
    {
        calls << QStringList{"broadcast", name, data}.join(' ');
    }
};

/// Collects the dock messages that would reach the panels.
class RecordingContainer : public ZDrovDockContainerWidget
{
public:
    using ZDrovDockContainerWidget::ZDrovDockContainerWidget;

    // Doesn't call the base class, so a message ends here and no panel acts on it.
    void notifyDockPanel(const ZDrovPanel::drovPanelMsg &message) override { messages.append(message); }

    QList<ZDrovPanel::drovPanelMsg> messages;
};

// Builds a link with one file entry per path. An empty source or suggestion leaves its key out
// altogether, which is how the tests get a link without a source.
QJsonObject link(const QString &source, const QStringList &paths, const QString &suggest = {})
{
    QJsonArray contents;
    for (const QString &path : paths)
        contents.append(QJsonObject{{"type", "file"}, {"path", path}});
    // An entry that is not a file and must not count as a document: a link for c.xyz alone has two
    // entries here but is logged with fileCount=1.
    contents.append(QJsonObject{{"type", "text"}, {"path", "/ignored.docx"}});
    QJsonObject object{{"contents", contents}};
    if (!source.isEmpty())
        object.insert("source", source);
    if (!suggest.isEmpty())
        object.insert("suggest_type", suggest);
    return object;
}

QByteArray text(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// Text that is not a JSON object gives an empty object, so a later comparison of its values fails
// instead of crashing.
QJsonObject parsed(const QString &json)
{
    return QJsonDocument::fromJson(json.toUtf8()).object();
}

} // namespace

// The deep links into the collaboration and AI-assistant panels, the cooperation page and tab browsers.
class TestDockDeeplinks : public QObject
{
    Q_OBJECT

    QTemporaryDir m_files;
    // The fake channel holds a pointer to this list from initTestCase() on, so it is cleared in
    // place between tests.
    QVector<test::SentCall> m_calls;
    std::optional<test::TabbedWindow> m_window;
    // Found inside the window, like the container below that is created with it, so both pointers
    // hold only from init() to cleanup().
    ZDrovDockPanelUtilityPrivate *m_dock = nullptr;
    RecordingContainer *m_container = nullptr;

    ZDrovMainWindow *window() const { return m_window->get(); }
    QString file(const QString &name) const { return m_files.filePath(name); }

    // Picks the stored handoffs out of the recorded cloud calls. The link is parsed again, so
    // tests compare its content and not the order or spacing of the JSON text.
    QList<QJsonObject> handoffs() const
    {
        QList<QJsonObject> found;
        for (const test::SentCall &call : m_calls) {
            const auto record = call.as<ardo::lumo::LumoIpcArg>();
            if (call.method == "lumoIpcCall" && record.method == "storeDeeplinkHandoff") {
                found.append({{"filePath", QString::fromStdString(record.argMap.at("filePath"))},
                              {"deeplink", parsed(QString::fromStdString(record.argMap.at("deeplinkJson")))}});
            }
        }
        return found;
    }

private slots:
    // The cooperation page's address comes from the switches, and its origin is the one given to
    // trustOrigins(). The files hold a single letter, as the recording page never reads them;
    // c.xyz stands for a kind that no application opens.
    void initTestCase()
    {
        test::setSwitches({{"Servers", QJsonObject{{"root", Trusted}, {"ardocoworktabpageweb", CoworkPageAddress}}}});
        test::trustOrigins({Trusted});
        for (const char *name : {"a.docx", "b.docx", "c.xyz"})
            test::writeFile(file(name), "x");
        drovApp->cloudService()->setChannel(std::make_unique<test::FakeCloudChannel>(&m_calls));
    }

    // The order matters: the window must have been shown before the page and container are added,
    // and the lists are cleared last, so that nothing recorded during setup counts in a test.
    void init()
    {
        m_window.emplace();
        EVENTUALLY(window()->hasFirstShown());
        auto *page = new RecordingPage(window()->centralArea(), ZDrovPage::pageArdo);
        window()->centralArea()->addPage(page);
        page->init({});
        m_dock = window()->getDockPanelUtility()->findChild<ZDrovDockPanelUtilityPrivate *>();
        m_container = new RecordingContainer(window());
        // From here on the dock's messages go to the recorder.
        m_dock->dockContainer = m_container;
        calls.clear();
        m_calls.clear();
    }

    void cleanup() { m_window.reset(); }

    void theCooperationPageOpensWithItsLink()
    {
        // The & and = would split a query and é is not ASCII, so the link arrives whole only if it
        // is encoded.
        const QString data = text({{"source", "mail"}, {"k", "é&="}});
        window()->openCoworkTabBrowser(data);
        ZDrovPage *page = window()->centralArea()->currentPage();
        QCOMPARE(page->type(), ZDrovPage::pageBrowser);
        QCOMPARE(page->property("webViewType"), "ARDOCowork");
        QCOMPARE(page->property("NeedSkipRecover"), true);
        const QUrl opened(ZDrovBrowserPageProxy(page).getStartupUrl());
        const QUrlQuery query(opened);
        // Compares the addresses without their queries; the query items are checked one by one
        // below.
        QCOMPARE(opened.adjusted(QUrl::RemoveQuery), QUrl(CoworkPageAddress).adjusted(QUrl::RemoveQuery));
        QCOMPARE(query.queryItemValue("x"), "1");
        QCOMPARE(query.queryItemValue("type"), "coworkDeeplink");
        // Decoding with the URL alphabet must give back the same UTF-8 bytes that were handed in.
        QCOMPARE(QByteArray::fromBase64(query.queryItemValue("data").toLatin1(), QByteArray::Base64UrlEncoding),
                 data.toUtf8());
        QCOMPARE(test::postedEvents("cowork_open_state").last(),
                 (QVariantMap{{"state", "success"}, {"source", "mail"}}));
    }

    void anOpenCooperationPageIsBroughtBack()
    {
        auto *page = new BrowserPage(window()->centralArea());
        // Marks the page as the cooperation page, with the same property that a newly opened one
        // carries.
        page->setProperty("webViewType", "ARDOCowork");
        window()->centralArea()->addPage(page);
        // Moves to the document page first; otherwise the check of the current page at the end
        // would hold without anything being brought back.
        window()->centralArea()->setCurrentPage(window()->centralArea()->pageByType(ZDrovPage::pageArdo));
        const QString data = text({{"source", "mail"}});
        // It is told the link; without a link it is only brought back.
        window()->openCoworkTabBrowser(data);
        window()->openCoworkTabBrowser(QString());
        // Two calls but one broadcast: the second had no link to pass on. It also posted the last
        // event, which is why the source there is empty.
        QCOMPARE(calls, QStringList{"broadcast coworkDeeplink " + data});
        QCOMPARE(window()->centralArea()->currentPage(), page);
        QCOMPARE(test::postedEvents("cowork_open_state").last(), (QVariantMap{{"state", "success"}, {"source", ""}}));
        QVERIFY(test::logText().contains("openCoworkTabBrowser: reuse existing page, broadcastEvent coworkDeeplink"));
    }

    // One document with an application opens directly; two documents, an unknown kind or a missing
    // file lead to the panel. The missing file drops out of the count, giving fileCount=0 and
    // pathEmpty=1, while c.xyz exists and gives 1 and 0. An empty logged column means that the log
    // is not checked.
    void collaborationLinks_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<QString>("logged");
        const auto row = [](const char *name, const QByteArray &json, bool opens, const QString &logged = {}) {
            QTest::newRow(name) << json << opens << logged;
        };
        row("one document opens it", text(link("mail", {file("a.docx")})), true);
        row("a summary of two opens the panel", text(link("mail", {file("a.docx"), file("b.docx")}, "Summary")), false);
        row("a kind without an application", text(link("mail", {file("c.xyz")})), false,
            "fallback panel-only fileCount=1 pathEmpty=0 suggest=");
        row("a missing document", text(link("mail", {file("none.docx")}, "x")), false,
            "fallback panel-only fileCount=0 pathEmpty=1 suggest=x");
    }

    void collaborationLinks()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, opens);
        QFETCH(QString, logged);
        window()->handleCoworkDockPanel(json);
        const QJsonObject sent = QJsonDocument::fromJson(json).object();
        if (opens) {
            QCOMPARE(calls, QStringList{QString("open 3 %1 2").arg(file("a.docx"))});
            // Opening the document also stores the link with its path, once, and the panel gets no
            // message.
            QCOMPARE(handoffs().size(), 1);
            QCOMPARE(handoffs().first().value("filePath"), file("a.docx"));
            QCOMPARE(handoffs().first().value("deeplink").toObject(), sent);
            QVERIFY(m_container->messages.isEmpty());
            return;
        }
        QVERIFY(calls.isEmpty() && handoffs().isEmpty());
        // Without a document to open, the panel is added and gets exactly one message.
        QVERIFY(m_container->hasDockPanel(ZDrovPanel::CoworkPanel, "dockpanel_cowork"));
        QCOMPARE(m_container->messages.size(), 1);
        const ZDrovPanel::drovPanelMsg message = m_container->messages.first();
        QCOMPARE(message.receiverId, "dockpanel_cowork");
        QCOMPARE(message.source, "source");
        // The parameter is JSON text inside the message, with the link nested under data.
        const QJsonObject param = parsed(message.param);
        QCOMPARE(param.value("docSource"), "deeplink");
        QCOMPARE(param.value("bShowPanel"), true);
        const QJsonObject data = param.value("data").toObject();
        // The contents are handed on unchanged, including the text entry that is not counted as a
        // document.
        QCOMPARE(data.value("contents"), sent.value("contents"));
        // The link didn't set this key, so it was added on the way. The assistant's own key must
        // not appear.
        QCOMPARE(data.value("force_open_cowork"), true);
        QVERIFY(!data.contains("force_open_ombrel"));
        // A missing or malformed id also parses to a null QUuid, so this checks that a task id was
        // added at all.
        QVERIFY(!QUuid::fromString(data.value("task_id").toString()).isNull());
        if (!logged.isEmpty())
            QVERIFY(test::logText().contains("handleCoworkDockPanel: " + logged));
    }

    // Covers a link without a source, text that is not JSON, and a JSON array in place of an
    // object. Both handlers get all three and must leave no call, message or waiting link behind.
    void linksWithoutASourceAreIgnored()
    {
        for (const QByteArray &json : {text(link({}, {file("a.docx")})), QByteArray("not json"), QByteArray("[1]")}) {
            window()->handleCoworkDockPanel(json);
            window()->handleOmbrelDockPanel(json);
        }
        QVERIFY(calls.isEmpty() && handoffs().isEmpty() && m_container->messages.isEmpty());
        QVERIFY(m_dock->pendingOmbrelDeeplinks.isEmpty());
    }

    void anAssistantLinkForOneDocumentWaitsForIt()
    {
        // The link brings its own flags and task id, even one of false, to show that values
        // already present are not replaced by defaults.
        QJsonObject sent = link("mail", {file("a.docx")});
        sent.insert("force_open_ombrel", false);
        sent.insert("task_id", "t1");
        sent.insert("force_open_cowork", true);
        window()->handleOmbrelDockPanel(text(sent));
        QCOMPARE(calls, QStringList{QString("open 3 %1 2").arg(file("a.docx"))});
        // The document page only records the request, so the document never really opens and the
        // message stays in the waiting list.
        QCOMPARE(m_dock->pendingOmbrelDeeplinks.size(), 1);
        const QJsonObject param = parsed(m_dock->pendingOmbrelDeeplinks.first().param);
        QCOMPARE(param.value("receiverId"), "dockpanel_ombrel");
        // What the link said stays, false included.
        QCOMPARE(param.value("data").toObject(), sent);
        QVERIFY(m_container->messages.isEmpty());
    }

    void anAssistantLinkToGenerateWaitsForTheLogin()
    {
        // The suggestion decides here: the link names one document, as in the test before, yet
        // nothing is opened and nothing is put in the waiting list.
        window()->handleOmbrelDockPanel(text(link("mail", {file("a.docx")}, "Generate")));
        QVERIFY(calls.isEmpty() && m_dock->pendingOmbrelDeeplinks.isEmpty());
        // No one logs in here, so the panel does not open.
        QTRY_VERIFY_WITH_TIMEOUT(test::logText().contains("TOUCHPOINT_COLD ombrel skipOpen giveUp (not logged in) t="),
                                 test::Patience);
        QVERIFY(!m_container->hasDockPanel(ZDrovPanel::OmbrelPanel, "dockpanel_ombrel"));
        QVERIFY(m_container->messages.isEmpty());
    }

    void aTabBrowserOpensOnlyForTheSuitesOwnAddresses()
    {
        const auto open = [this](const QString &url) {
            // The address is percent-encoded so that its own characters can't be read as part of
            // the query around it. The whole query, url and viewId, then travels as base64 in
            // place of a file name.
            const QByteArray query = "url=" + QUrl::toPercentEncoding(url) + "&viewId=v1";
            window()->notifyOpenFiles({QString::fromLatin1(query.toBase64())}, ZDrovPage::pageTabBrowser,
                                      ZDrovPage::ActivateLast, {}, true);
        };
        const auto widgets = [] {
            QList<ZTabWebWidget *> found;
            // Searches all widgets of the application, so a tab browser is found wherever the
            // shell has put it.
            for (QWidget *widget : QApplication::allWidgets()) {
                if (auto *tab = qobject_cast<ZTabWebWidget *>(widget))
                    found.append(tab);
            }
            return found;
        };
        // One address has a foreign host and the other is a data: url without any host; neither
        // may create a tab browser. For the first, the log names the origin.
        open("http://198.51.100.7/page.html");
        open("data:text/html,<b>x</b>");
        QVERIFY(widgets().isEmpty());
        QVERIFY(test::logText().contains("handlePageTabBrowser: refused the address of origin http://198.51.100.7"));

        open(Trusted + "/page.html");
        QCOMPARE(widgets().size(), 1);
        QCOMPARE(widgets().first()->createParams().value("url"), Trusted + "/page.html");
        widgets().first()->close();
    }
};

// The fixture's slots run in the order of their declaration, but each starts from its own window,
// so a test can also be run alone.
DROV_APP_TEST_MAIN(TestDockDeeplinks, test::ShellApplication)
#include "tst_dockdeeplinks.moc"
