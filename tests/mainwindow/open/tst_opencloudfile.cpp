/*
 * Follows a request to open a cloud file down two routes. On the first, a main window hands it to
 * a page of the requested type, here a RecordingPage that notes its arguments and opens nothing.
 * On the second, cloudFileOpenLink() turns such a request into a link for a separate application.
 * The notes are kept in two lists at file scope, which init() empties before each test function
 * and each data row, so every count starts at zero.
 */
#include "mainwindow/open/cloudfilelink.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/zdrovmainwindow.h"
#include "pages/plugin/zdrovpluginwidgetfactoryitem.h"
#include "support/eventually.h"
#include "support/shell/shellapplication.h"
#include "support/shell/tabbedwindow.h"
#include "support/switches.h"
#include "support/testmain.h"

#include <QUrlQuery>

namespace {

// One call of openCloudFile(): the page that received it and copies of both maps, which stay
// readable after the call.
struct CloudOpen
{
    QPointer<ZDrovPage> page;
    QMap<QString, QString> strings;
    QVariantMap extra;
};

// Kept outside the page because the factory item creates the pages, and the test has no pointer to
// one until a call has been recorded.
QList<CloudOpen> cloudOpens;
QStringList openedFiles;

class RecordingPage : public ZDrovPage
{
public:
    explicit RecordingPage(QWidget *parent)
        : ZDrovPage(parent)
    {
    }

    WidgetType type() const override { return pageEmailFile; }
    QString getPageTitle() const override { return {}; }
    bool openCloudFile(const QMap<QString, QString> &file, ProxyStrategy, ZDrovSubPage *,
                       const QVariantMap &extra) override
    {
        cloudOpens << CloudOpen{this, file, extra};
        // Reports the file as opened, although nothing was.
        return true;
    }
    bool openFiles(const QStringList &files, const QList<QVariant> &, ProxyStrategy, ZDrovSubPage *,
                   const QVariantMap &, bool) override
    {
        // Appends the files one by one, so the list is flat and does not show which call brought
        // which file.
        openedFiles << files;
        return true;
    }
};

using App = ZDrovStartup::IndependentAppType;

} // namespace

class TestOpenCloudFile : public QObject
{
    Q_OBJECT

    ZDrovPluginWidgetFactoryItem<RecordingPage> m_pages{ZDrovPage::pageEmailFile};

private slots:
    // Runs before any test creates a window, so the switch is already on when the pages are made.
    void initTestCase() { test::setSwitches({{"EmailFileCapability", true}}); }

    void init()
    {
        cloudOpens.clear();
        openedFiles.clear();
    }

    void pageRouteFillsTheMaps()
    {
        test::TabbedWindow window;
        window->notifyOpenCloudFile({{"fileId", "-1"}}, ZDrovPage::pageEmailFile);
        QCOMPARE(cloudOpens.size(), 1);
        QVERIFY(cloudOpens[0].page);
        // An id of -1 counts as no id, so the page gets no File_ID property; the second request,
        // with id 42, does set it.
        QVERIFY(!cloudOpens[0].page->property("File_ID").isValid());
        // A reference into the list. The next request appends to the list and may move its
        // elements, so every check on bare has to come before it.
        const CloudOpen &bare = cloudOpens[0];
        QCOMPARE(bare.extra.value("iscloudfile").toString(), "1");
        // Filled in because the request names no entrance; the second request brings 771, which is
        // passed on instead.
        QCOMPARE(bare.extra.value("fileOpenEntrance"), QVariant(768u));
        for (const char *key : {"csource", "from", "fileName", "isSaveAs", "doctype", "permission", "historyid",
                                "fileFullPath", "IgnoreWriteLastRecord", "supportNoLand"}) {
            // Checked separately because value() returns an empty string for a missing key too.
            // These keys must be present, even with nothing to say.
            QVERIFY2(bare.strings.contains(key), key);
            QVERIFY2(bare.strings.value(key).isEmpty(), key);
        }
        // A flag missing from the request stays missing and is not turned into false.
        QVERIFY(!bare.extra.contains("isDeepLinkCall"));

        window->notifyOpenCloudFile({{"fileId", "42"},
                                     {"fileName", "plan.docx"},
                                     {"from", "recent"},
                                     {"csource", "startpage"},
                                     {"doctype", "doc"},
                                     {"fileOpenEntrance", "771"},
                                     {"isDeepLinkCall", true},
                                     {"triggerPlay", false},
                                     {"intentionCode", "edit"},
                                     {"aiRunParmas", QVariantMap()},
                                     {"extendParam", QVariantMap{{"x", 1}}}},
                                    ZDrovPage::pageEmailFile);
        QCOMPARE(cloudOpens.size(), 2);
        const CloudOpen &full = cloudOpens[1];
        QCOMPARE(full.page->property("File_ID").toString(), "42");
        QCOMPARE(full.page->property("fileName").toString(), "plan.docx");
        // The names shift on the way: csource arrives as from, the request's own from arrives as
        // from2, and doctype becomes clouddoctype.
        QCOMPARE(full.extra.value("from").toString(), "startpage");
        QCOMPARE(full.extra.value("from2").toString(), "recent");
        QCOMPARE(full.extra.value("clouddoctype").toString(), "doc");
        QCOMPARE(full.extra.value("fileOpenEntrance").toString(), "771");
        QCOMPARE(full.extra.value("isDeepLinkCall"), QVariant(true));
        // A false triggerPlay is dropped, and so is the empty aiRunParmas map below, while the
        // filled extendParam goes through.
        QVERIFY(!full.extra.contains("triggerPlay"));
        QCOMPARE(full.extra.value("intentionCode").toString(), "edit");
        QVERIFY(!full.extra.contains("aiRunParmas"));
        QCOMPARE(full.extra.value("extendParam").toMap().value("x").toInt(), 1);
        QCOMPARE(full.strings.value("fileId"), "42");

        window->openFilesByUrl({"https://a.example/x"}, ZDrovPage::pageEmailFile, ZDrovPage::ActivateLast, nullptr, {},
                               true);
        QCOMPARE(openedFiles, QStringList{"https://a.example/x"});
    }

    void processLink_data()
    {
        QTest::addColumn<QVariantMap>("request");
        QTest::addColumn<QString>("link");

        // The name travels as Base64 of its UTF-8 bytes. These twelve bytes give sixteen
        // characters without padding, plus or slash, so the result can stand in the expected links
        // without further encoding.
        const QString name = QString::fromLatin1(QString("Plan ä.xlsx").toUtf8().toBase64());
        // The items historyid and from are written even when they are empty; the permission,
        // openFrom and fver of the next rows appear only when there is something to send.
        QTest::newRow("plain") << QVariantMap{{"fileId", "42"}, {"fileName", "Plan ä.xlsx"}, {"from", "recent"}}
                               << "zalcalq://type=open&fileid=42&historyid=&displayname=" + name + "&from=recent";
        // An fver of 0 is left out of the link, whereas the 5 in the next row is appended at the
        // end.
        QTest::newRow("fver 0, permission, source")
            << QVariantMap{{"fileId", "42"},
                           {"fileName", "Plan ä.xlsx"},
                           {"permission", "read"},
                           {"fver", 0},
                           {"openFrom", "msg"}}
            << "zalcalq://type=open&fileid=42&historyid=&displayname=" + name + "&from=&permission=read&openFrom=msg";
        // Hyphen, dot, underscore and tilde are unreserved in URLs and stay as they are.
        QTest::newRow("fver 5") << QVariantMap{{"fileId", "a-b._~"}, {"fileName", "Plan ä.xlsx"}, {"fver", 5}}
                                << "zalcalq://type=open&fileid=a-b._~&historyid=&displayname=" + name + "&from=&fver=5";
        // Unencoded, this fileId would add a second type item to the link. The space has to become
        // %20, not a plus sign.
        QTest::newRow("outside values encoded")
            << QVariantMap{{"fileId", "1&type=delete"},
                           {"historyid", "7=8"},
                           {"fileName", "Plan ä.xlsx"},
                           {"from", "a|/tmp/x"},
                           {"openFrom", "b c"}}
            << "zalcalq://type=open&fileid=1%26type%3Ddelete&historyid=7%3D8&displayname=" + name
                   + "&from=a%7C%2Ftmp%2Fx&openFrom=b%20c";
        // Asking for supportNoLand adds nothing to the link while nobody is signed in.
        QTest::newRow("no land, nobody signed in")
            << QVariantMap{{"fileId", "42"}, {"fileName", "Plan ä.xlsx"}, {"supportNoLand", "1"}}
            << "zalcalq://type=open&fileid=42&historyid=&displayname=" + name + "&from=";
    }

    void processLink()
    {
        QFETCH(QVariantMap, request);
        QFETCH(QString, link);
        // The whole text is compared, so the order of the items is fixed as well.
        QCOMPARE(cloudFileOpenLink(ZDrovMainWindow::pluginWidgetType2IndependentAppType(ZDrovPage::pageCalq), request),
                 link);
        // Split first, then decoded, each value comes back whole.
        const QUrlQuery query(link.section("://", 1));
        // The link has no question mark, so all that follows "://" is parsed as the query. The id
        // 1%26type%3Ddelete then comes back as 1&type=delete, since the split happens before the
        // decoding.
        QCOMPARE(query.queryItemValue("fileid", QUrl::FullyDecoded), request.value("fileId").toString());
    }
};

DROV_APP_TEST_MAIN(TestOpenCloudFile, test::ShellApplication)
#include "tst_opencloudfile.moc"
