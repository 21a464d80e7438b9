#include "docpages/commands/pageposition.h"
#include "docpages/commands/processcommand.h"
#include "mainwindow/commands/zdrovshortcuts.h"
#include "os/opener.h"
#include "pages/plugin/zdrovpluginwidgetfactoryitem.h"
#include "support/shell/shellapplication.h"
#include "support/shell/tabbedwindow.h"
#include "support/testmain.h"

#include <QMutex>
#include <QThreadPool>

using TextMap = QMap<QString, QString>;

namespace {

/// What the pages were asked to do, as "type:step".
QStringList steps;

class RecordingPage : public ZDrovPage
{
    Q_OBJECT

public:
    using ZDrovPage::ZDrovPage;

    QString getPageTitle() const override { return "page"; }
    void notify(const QString &text) override
    {
        if (!text.isEmpty())
            record(text);
        setProperty("notifyResult", text.contains("mine"));
    }
    bool newDocument(const QString &file, const QList<QVariant> &args, ProxyStrategy strategy, ZDrovSubPage *relative,
                     const QVariantMap &extra) override
    {
        record("new" + property("NavigateUrl").toString() + extra.value("from").toString());
        return ZDrovPage::newDocument(file, args, strategy, relative, extra);
    }
    Q_INVOKABLE void commonPlexaPageShowDetail(const QString &kind, const QString &id) { record(kind + '+' + id); }

private:
    void record(const QString &step) { steps << convertWidgetType(type()).mid(4) + ':' + step; }
};

template <ZDrovPage::WidgetType Type>
struct PageOf : RecordingPage
{
    using RecordingPage::RecordingPage;
    WidgetType type() const override { return Type; }
};

template <ZDrovPage::WidgetType... Types>
void servePages()
{
    (new ZDrovPluginWidgetFactoryItem<PageOf<Types>>(Types), ...);
}

QString base64(const QByteArray &text)
{
    return text.toBase64();
}

} // namespace

class TestProcessCommand : public QObject
{
    Q_OBJECT

    std::optional<test::TabbedWindow> window;
    ZDrovPage *sender = nullptr;

    ProcessCommand command(const QString &text) { return {sender, window->get(), text}; }

private slots:
    void initTestCase()
    {
        using P = ZDrovPage;
        // The shipped module would take the type over when it is loaded later.
        P::loadLibrary(P::pageNewDocs);
        servePages<P::pageCloudDocs, P::pageNimbraPreview, P::pagePlexa, P::pageMytpl, P::pageNewDocs,
                   P::pageProcesson_Flow, P::pageProcesson_Mind, P::pageStartPage, P::pageTemplate, P::pageGovAffairs,
                   P::pageCuravel>();
    }

    void init()
    {
        window.emplace();
        sender = window->addTab("document")->page();
        steps.clear();
    }

    void cleanup() { window.reset(); }

    void opensPages_data()
    {
        QTest::addColumn<QStringList>("commands");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("newPages");
        const auto row = [](const char *name, const QStringList &commands, const QStringList &expected, int newPages) {
            QTest::newRow(name) << commands << expected << newPages;
        };

        row("incomplete or unknown",
            {"zplexapage", "nobody/x", "plexacommonpage/pageMytpl", "plexacommonpage/noSuchPage/x", "zcuravel/other/x",
             "znewdocs/openblankfile", "zdrovane/keyevent", "zdrovane/openCloudFile", "zstartpage/x", "zusercenter/x",
             "flow/" + base64("no link")},
            {}, 0);
        row("the earlier name wins", {"mind zclouddocs/ 42 "}, {"CloudDocs:42", "CloudDocs:new"}, 1);
        row("store", {"zplexapage/home"}, {"Plexa:home", "Plexa:new"}, 1);
        row("store detail", {"zplexapage/kind/7"}, {"Plexa:new", "Plexa:kind+7"}, 1);
        row("page by name", {"plexacommonpage/pageMytpl/arg"}, {"Mytpl:arg", "Mytpl:new"}, 1);
        row("blank file", {"znewdocs/openblankfile/%2/menu"},
            {"NewDocs:expectedtabtype=%2;from=menu;", "NewDocs:newmenu"}, 1);
        row("slash in Base64", {"mind/" + base64("FLOW://?????")}, {"Processon_Flow:?????", "Processon_Flow:new"}, 1);
        row("mind map", {"flow/" + base64("other://id")}, {"Processon_Mind:id", "Processon_Mind:new"}, 1);
        row("template", {"ztemplatepage///https://a/b///sub"}, {"Template:newhttps://a/b"}, 1);
        row("reload", {"zdrovgovaffairs/addpage/ a ", "zdrovgovaffairs/addpage/b"},
            {"GovAffairs:a", "GovAffairs:new", "GovAffairs:b;action=reload"}, 1);
        row("argument with slashes", {"zcuravel/addpage/a/b "}, {"Curavel:a/b", "Curavel:new"}, 1);
        row("preview is reused", {"zclouddocs/1/preview/x", "zclouddocs/mine/preview"},
            {"NimbraPreview:previewCloudDoc&1&preview&x", "NimbraPreview:previewCloudDoc&mine&preview"}, 1);
        row("preview on a new page", {"zclouddocs/1/preview", "zclouddocs/mine/preview/NEWPAGE"},
            {"NimbraPreview:previewCloudDoc&1&preview", "NimbraPreview:previewCloudDoc&mine&preview&NEWPAGE"}, 2);
    }

    void opensPages()
    {
        QFETCH(QStringList, commands);
        QFETCH(QStringList, expected);
        const int pagesBefore = (*window)->centralArea()->pageCount();
        for (const QString &text : commands)
            command(text).run();
        QCoreApplication::processEvents();
        QCOMPARE(steps, expected);
        QTEST((*window)->centralArea()->pageCount() - pagesBefore, "newPages");
    }

    // What a browser page would not load goes to the desktop neither.
    void aBrowserCommandHandsTheDesktopNoOtherAddress()
    {
        QStringList opened;
        QMutex guard;
        const os::Opener before = os::setOpener([&](const QString &target) {
            QMutexLocker lock(&guard);
            opened << target;
            return true;
        });
        for (const char *address : {"file:///etc/hostname", "mailto:a@example.org", "javascript:x"})
            command("zdrovbrowser/" + base64(address)).run();
        QThreadPool::globalInstance()->waitForDone();
        os::setOpener(before);
        QCOMPARE(opened, QStringList());
    }

    void followsTheCtrlKey()
    {
        const auto isHeldAfter = [this](const QString &event) {
            command("zdrovane/keyevent/" + event).run();
            return (*window)->shortcuts()->isCtrlPress();
        };
        QVERIFY(!isHeldAfter("65;6"));
        QVERIFY(!isHeldAfter("16777249;6;"));
        QVERIFY(isHeldAfter("16777249;6"));
        QVERIFY(isHeldAfter("16777249;51"));
        QVERIFY(!isHeldAfter("16777249;7"));
    }

    void onlyZeroIsACleanExit()
    {
        QCOMPARE(command("zdrovane/exitcode/0").announcesCleanExit(), std::optional(true));
        QCOMPARE(command("zdrovane/exitcode/00").announcesCleanExit(), std::optional(false));
        QCOMPARE(command("zdrovane/exitcode/").announcesCleanExit(), std::optional(false));
        QVERIFY(!command("zdrovane/exitcode").announcesCleanExit());
        QVERIFY(!command("zclouddocs zdrovane/exitcode/0").announcesCleanExit());
    }

    void decodesAPagePosition()
    {
        const auto decode = [](const QByteArray &json) {
            return decodePagePosition(json.toBase64().toPercentEncoding());
        };
        QCOMPARE(
            decode(
                R"({"pageIndex":4,"cell":{"rowFrom":3,"colFrom":2,"rowTo":5,"colTo":1},"cursor":{"startGcp":0,"endGcp":-1}})"),
            TextMap({{"currentPageIndex", "4"},
                     {"rowFrom", "2"},
                     {"colFrom", "1"},
                     {"rowTo", "4"},
                     {"startSelectGcp", "0"}}));
        QCOMPARE(decode(R"({"pageIndex":0,"cell":{"rowFrom":3}})"), TextMap({{"currentPageIndex", "0"}}));
        for (const char *json : {R"({"cell":{"rowFrom":1,"colFrom":1}})", R"({"pageIndex":-1})", "{", ""})
            QVERIFY2(decode(json).isEmpty(), json);
    }
};

DROV_APP_TEST_MAIN(TestProcessCommand, test::ShellApplication)
#include "tst_processcommand.moc"
