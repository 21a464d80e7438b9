/*
 * Covers the store of pinned tabs, from the id and the XML of one snapshot, through loading,
 * merging and saving a user's file, to the tabs that a bar locks again. The storage tests work on
 * the store's private records and compare them with the file on disk; the later ones open pages in
 * a window and switch accounts with selectSnapshots(). One manager serves all tests, so the
 * storage tests use user names of their own. The order counts: the last test ends the store's
 * changes for the process.
 */
#include "backup/zdrovworkarearecords.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/zdrovmainwindow.h"
#include "os/damagedfile.h"
#include "pages/model/zdrovpage.h"
#include "pages/model/zdrovsubpage.h"
#include "support/filerights.h"
#include "support/files.h"
#include "support/peer.h"
#include "support/shell/shellapplication.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "tabbar/common/tabbarutil.h"
#include "tabbar/core/zdrovtabbar2024_p.h"
#include "tabbar/snapshot/snapshotidentity.h"
#include "tabbar/snapshot/zdrovpersistentstrategy.h"
#include "tabbar/snapshot/zdrovtabsnapshotmanager_p.h"
#include "tabs/tab/zdrovtab.h"
#include "zrt/dirs.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

#include <algorithm>
#include <csignal>
#include <optional>
#include <tuple>

#include <sys/stat.h>

namespace {

using Bar = ZDrovTabBar2024;
using Private = ZDrovTabBar2024Private;
using Snapshot = QSharedPointer<ZDrovTabSnapshot>;

/// A document page: its one sub-page says which file it shows.
class FileSubPage : public ZDrovSubPage
{
public:
    using ZDrovSubPage::ZDrovSubPage;
    bool isSupportSnapshot() const override { return true; }
    // Adds the file to what the base class fills in, and gives up where that does. The "url" key
    // is set only for a page with an address, so a local document has no such key at all.
    bool getWorkAreaRecoverItem(ZDrovWorkAreaRecoverItem *item) override
    {
        if (!ZDrovSubPage::getWorkAreaRecoverItem(item))
            return false;
        item->path = path;
        if (!url.isEmpty())
            item->extraData["url"] = url;
        return true;
    }
    QString path;
    QString url;
};

class FilePage : public ZDrovPage
{
public:
    FilePage(const QString &path, QWidget *parent, const QString &url = {})
        : ZDrovPage(parent)
        , m_path(path)
        , m_url(url)
    {
        // Called in this body, where virtual calls reach the overrides of this class and both
        // members are already set; createSubPage() reads them.
        init({});
    }
    WidgetType type() const override { return pageArdo; }
    QString getPageTitle() const override { return m_url.isEmpty() ? QFileInfo(m_path).fileName() : "Docs"; }
    // The sub-page belongs to the list it is made with; path and address are copied into it so
    // that it can answer getWorkAreaRecoverItem() without its page.
    ZDrovSubPage *createSubPage(ZDrovSubPages *list) override
    {
        auto *subPage = new FileSubPage(list);
        subPage->path = m_path;
        subPage->url = m_url;
        return subPage;
    }

private:
    const QString m_path;
    const QString m_url;
};

Snapshot snapshot(const QString &id, const QString &title, const QString &ref = {}, const QVariantMap &extra = {})
{
    auto made = Snapshot::create();
    made->id = id;
    made->title = title;
    // Without a ref the title serves as one. The writer leaves out a ref that equals the title, so
    // such a snapshot has no ref in the file.
    made->ref = ref.isEmpty() ? title : ref;
    // One type for all; it appears as type="3" in the XML that fileKeepsWhatRestoresATab()
    // expects.
    made->type = 3;
    made->extData = extra;
    return made;
}

// A file with the ids s0, s1 and so on, whose titles are the matching paths. The function passed
// to the writer says which keys of extData are kept; here it accepts them all.
QByteArray fileOf(int count, const QString &prefix = "s")
{
    ZDrovTabSnapshotList list;
    for (int i = 0; i < count; ++i)
        list << snapshot(QString("%1%2").arg(prefix).arg(i), QString("/d/%1%2.docx").arg(prefix).arg(i));
    return ZDrovXmlPersistentStrategy().serialize(list, [](const QString &) { return true; });
}

QStringList idsOf(const ZDrovTabSnapshotList &list)
{
    QStringList ids;
    for (const Snapshot &each : list)
        ids << each->id;
    return ids;
}

QStringList idsOf(const ZDrovUserTabSnapshotsPtr &record)
{
    return idsOf(record->snapshots.list);
}

/// What one shell does to its snapshots: "+x" pins x, "-x" unpins it, "~x" renames it, "<" reverses their order.
void change(const ZDrovUserTabSnapshotsPtr &record, const QStringList &changes)
{
    for (const QString &change : changes) {
        // For "+y" the id is "y"; for "<" it is empty and not used. "~x" needs x in the record,
        // since the title is set through the pointer that the lookup returns.
        const QString id = change.mid(1);
        if (change.startsWith('+'))
            record->snapshots.insert(id, snapshot(id, QString("/d/%1.docx").arg(id)));
        else if (change.startsWith('-'))
            record->snapshots.remove(id);
        else if (change.startsWith('~'))
            record->snapshots.value(id)->title = "renamed";
        else if (change == "<")
            std::reverse(record->snapshots.list.begin(), record->snapshots.list.end());
    }
    // saveSnapshotsOf() writes nothing for a record that is not marked, so a change without this
    // would stay in memory.
    record->dirty = true;
}

/// The file's snapshots, a renamed one marked with "*".
QStringList storedOf(const QString &user)
{
    // Read from the disk rather than from a record, so that it shows what the last writer left and
    // not what one shell believes.
    QStringList stored;
    for (const Snapshot &each : ZDrovXmlPersistentStrategy().deserialize(test::readFile(_snapshotsFileOf(user))))
        stored << each->id + (each->title == "renamed" ? "*" : "");
    return stored;
}

} // namespace

class TabSnapshotsTest : public QObject
{
    Q_OBJECT

    ZDrovTabSnapshotManager *manager() const { return ZDrovTabSnapshotManager::instance(); }
    ZDrovTabSnapshotManagerPrivate *store() const { return ZDrovTabSnapshotManagerPrivate::get(manager()); }

    /// Two shells' records of \a user's file, which holds x: one has pinned y since, the other z.
    std::pair<ZDrovUserTabSnapshotsPtr, ZDrovUserTabSnapshotsPtr> twoChangedRecordsOf(const QString &user) const
    {
        test::writeFile(
            _snapshotsFileOf(user),
            ZDrovXmlPersistentStrategy().serialize({snapshot("x", "/d/x.docx")}, [](const QString &) { return true; }));
        // Two calls give two separate records, as two programs would have: each has read x, and
        // neither knows of the other's pin.
        const ZDrovUserTabSnapshotsPtr one = store()->loadSnapshotsOf(user);
        const ZDrovUserTabSnapshotsPtr other = store()->loadSnapshotsOf(user);
        change(one, {"+y"});
        change(other, {"+z"});
        return {one, other};
    }

    // Opens a page for a path in the home folder; the file itself is not created here. Gives null
    // when the page has no first sub-page, which callers check before use.
    ZDrovTab *open(const QString &name)
    {
        auto *page = new FilePage(QDir::home().filePath(name), m_window->centralArea());
        m_window->centralArea()->addPage(page);
        page->newDocument({}, {}, ZDrovPage::ActivateLast, nullptr, {});
        ZDrovTab *tab = page->initialSubPage() ? page->initialSubPage()->getTab() : nullptr;
        return tab;
    }

    // The id that a local document gets: the SHA-1 of its full path in UTF-8, with upper and lower
    // case kept.
    QString idOfFile(const QString &name) const { return _sha1Hex(QDir::home().filePath(name).toUtf8()); }

    /// The locked tabs, by name.
    QStringList locked() const
    {
        // In the order of the bar's queue, which the account tests compare with the order of
        // pinning.
        QStringList names;
        for (ZDrovTab *tab : Private::get(m_bar)->tabQueue) {
            if (tab->isLock())
                names << tab->text();
        }
        return names;
    }

    ZDrovMainWindow *m_window = nullptr;
    Bar *m_bar = nullptr;

private slots:
    void initTestCase()
    {
        // Set before the manager is asked for the first time.
        test::setSwitches({{"UseRecoverFixedTabsCfg", true}, {"recoverFixedTabsAbility", true}});
        QVERIFY(manager());
    }

    void ids_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("title");
        // The text whose SHA-1 is the id. A path goes before an address, an address before the
        // title; an empty text means an empty id.
        QTest::addColumn<QString>("hashed");

        QTest::newRow("path, case kept") << "/Home/A.docx"
                                         << ""
                                         << "A.docx"
                                         << "/Home/A.docx";
        QTest::newRow("path before address") << "/a.docx"
                                             << "https://x.org/a"
                                             << "a"
                                             << "/a.docx";
        // The address is put in lower case and loses its View part, its query and its closing
        // slash.
        QTest::newRow("address cleaned") << ""
                                         << "HTTPS://Ex.com/View/p/abc/?q=1"
                                         << "t"
                                         << "https://ex.com/p/abc";
        QTest::newRow("query ignored") << ""
                                       << "https://ex.com/p/abc?other"
                                       << "t"
                                       << "https://ex.com/p/abc";
        // %20 is decoded to a space, and the A after the host becomes lower case like the rest.
        QTest::newRow("address written in full, as the page shows it") << ""
                                                                       << "https://ex.com/A%20b/?q"
                                                                       << "t"
                                                                       << "https://ex.com/a b";
        QTest::newRow("'#', '%' and non-ASCII text written in full, as the page shows them")
            << ""
            << "https://ex.com/%C3%9Cber%23%25?q=%C3%BC#a%20b"
            << "t"
            << "https://ex.com/\u00fcber%23%25";
        // One page by another spelling of its origin, as a link may name it and the engine shows it once it has loaded.
        QTest::newRow("a host's closing dot, the scheme's own port") << ""
                                                                     << "HTTPS://Ex.Com.:443/p/abc"
                                                                     << "t"
                                                                     << "https://ex.com/p/abc";
        // Only the scheme's own port is dropped, as 443 is for https in the row above; 80 is not
        // the port of https and stays part of the id.
        QTest::newRow("the other scheme's port counts") << ""
                                                        << "https://ex.com:80/p"
                                                        << "t"
                                                        << "https://ex.com:80/p";
        QTest::newRow("scheme counts") << ""
                                       << "http://ex.com/p/abc"
                                       << "t"
                                       << "http://ex.com/p/abc";
        // Of two addresses in one text the last counts, and the ":80" after its path goes too.
        QTest::newRow("last embedded address") << ""
                                               << "see http://a.com/x, then https://b.org/y:80"
                                               << "t"
                                               << "https://b.org/y";
        // A single closing slash is taken off, not all of them, so this id differs from that of
        // the address with no slash.
        QTest::newRow("one slash of two kept") << ""
                                               << "https://a.com//"
                                               << "t"
                                               << "https://a.com/";
        QTest::newRow("no address: the title") << ""
                                               << "no address"
                                               << "Title"
                                               << "Title";
        QTest::newRow("nothing") << ""
                                 << ""
                                 << ""
                                 << "";
    }

    void ids()
    {
        QFETCH(QString, path);
        QFETCH(QString, url);
        QFETCH(QString, title);
        QFETCH(QString, hashed);
        ZDrovWorkAreaRecoverItem item;
        item.path = path;
        item.name = title;
        if (!url.isEmpty())
            item.extraData["url"] = url;
        // No text means no id, and not the SHA-1 of an empty text, which would give all nameless
        // pages the same id.
        QCOMPARE(_makeSnapshotIdFrom(item), hashed.isEmpty() ? QString() : _sha1Hex(hashed.toUtf8()));
    }

    void fileKeepsWhatRestoresATab()
    {
        // Its title is its path, so no ref is written, and extra data with empty values is left
        // out: the element has no children.
        const Snapshot local = snapshot("l", "/d/Report.DOCX", {}, {{"fileId", ""}, {"url", ""}});
        const Snapshot cloud = snapshot("c", "Plan.xlsx", "/cache/Plan.xlsx",
                                        {{"fileId", "77"}, {"fileName", "x"}, {"url", "u"}, {"filePath", "p"}});
        cloud->suffix = "xlsx";
        const Snapshot web = snapshot("w", "Page", "https://ex.com/p?q");
        const Snapshot notRestorable = snapshot("n", "Start");
        // A snapshot that cannot be restored is not written, and neither is the null one at the
        // end of the list below.
        notRestorable->recoverable = false;
        const QByteArray bytes = ZDrovXmlPersistentStrategy().serialize(
            {local, cloud, web, notRestorable, Snapshot()}, [](const QString &key) { return key == "fileId"; });
        QVERIFY(bytes.startsWith(R"(<?xml version="1.0" encoding="UTF-8"?>)"));
        QVERIFY(bytes.contains("\n\t<snapshot "));
        QVERIFY(bytes.contains(R"(<snapshot id="l" type="3" title="/d/Report.DOCX" />)"));
        QVERIFY(bytes.contains(R"(<snapshot id="c" type="3" suffix="xlsx" title="Plan.xlsx" ref="/cache/Plan.xlsx">)"));
        QVERIFY(bytes.contains(R"(<extData key="fileId">77</extData>)"));
        QVERIFY(!bytes.contains("fileName") && !bytes.contains(R"(id="n")"));

        ZDrovTabSnapshotList read = ZDrovXmlPersistentStrategy().deserialize(bytes);
        QCOMPARE(idsOf(read), (QStringList{"l", "c", "w"}));
        for (const Snapshot &each : qAsConst(read))
            _completeLoadedSnapshot(each);
        // Rebuilt from the title, as the file has no ref for this one; the suffix comes from the
        // same path, in lower case.
        QCOMPARE(read[0]->ref, "/d/Report.DOCX");
        QCOMPARE(read[0]->suffix, "docx");
        QVERIFY(read[0]->extData.isEmpty());
        // The file name comes back from the title and both paths from the ref. The old values "x",
        // "u" and "p" were never stored.
        QCOMPARE(read[1]->extData, (QVariantMap{{"fileId", "77"},
                                                {"fileName", "Plan.xlsx"},
                                                {"filePath", "/cache/Plan.xlsx"},
                                                {"targetFilePath", "/cache/Plan.xlsx"}}));
        // A ref that is a web address becomes the url, and no file name is made up for it.
        QCOMPARE(read[2]->extData.value("url"), "https://ex.com/p?q");
        QVERIFY(!read[2]->extData.contains("fileName"));
    }

    // The ref of a web page has a "?" before its query, also where the address has none: the page comes back by the
    // address that it had.
    void aWebPageComesBackByItsAddress_data()
    {
        QTest::addColumn<QString>("ref");
        QTest::addColumn<QString>("url");
        QTest::newRow("no query") << "http://127.0.0.1:8080/Page A.html?"
                                  << "http://127.0.0.1:8080/Page A.html";
        QTest::newRow("query") << "https://ex.com/p?q=1"
                               << "https://ex.com/p?q=1";
        // The closing "?" is no part of the address here: nothing before it started a query.
        QTest::newRow("fragment") << "https://ex.com/p#top?"
                                  << "https://ex.com/p#top";
        // An earlier "?" has started the query, so the closing one belongs to it and stays.
        QTest::newRow("query ending in ?") << "https://ex.com/p?a?"
                                           << "https://ex.com/p?a?";
        QTest::newRow("host alone") << "https://ex.com?"
                                    << "https://ex.com";
    }

    void aWebPageComesBackByItsAddress()
    {
        QFETCH(QString, ref);
        QFETCH(QString, url);
        const Snapshot web = snapshot("w", "Page", ref);
        // Goes through the text of a file first, so the marks in the address must survive the XML
        // before the url is derived from the ref.
        const ZDrovTabSnapshotList read = ZDrovXmlPersistentStrategy().deserialize(
            ZDrovXmlPersistentStrategy().serialize({web}, [](const QString &) { return true; }));
        QCOMPARE(read.size(), 1);
        _completeLoadedSnapshot(read[0]);
        QCOMPARE(read[0]->ref, ref);
        QCOMPARE(read[0]->extData.value("url").toString(), url);
    }

    void userFolders_data()
    {
        QTest::addColumn<QString>("userId");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("plain") << "1001" << true;
        QTest::newRow("nobody") << "" << false;
        QTest::newRow("parent") << ".." << false;
        QTest::newRow("self") << "." << false;
        QTest::newRow("climbing") << "../x" << false;
        QTest::newRow("backslash") << "a\\b" << false;
        // The NUL is added as a character of its own, because a plain literal would end there and
        // the test would see just "a".
        QTest::newRow("nul") << QString("a") + QChar(0) + "b" << false;
    }

    void userFolders()
    {
        QFETCH(QString, userId);
        QFETCH(bool, accepted);
        // The id becomes one folder name within this path. An id that is empty, is "." or "..", or
        // holds a slash, a backslash or a NUL gives an empty path for both folder and file, so no
        // file is looked for outside the user's own folder.
        const QString folder = zrt::dirs::officeHome() + "/synccfg/" + userId + "/head";
        QCOMPARE(_snapshotsDirOf(userId), accepted ? folder : QString());
        QCOMPARE(_snapshotsFileOf(userId), accepted ? folder + "/snapshots.xml" : QString());
    }

    // What a user's file may hold after a crash, a bug or another hand.
    void filesThatSurvive_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<bool>("setAside");
        QByteArray twins = fileOf(2);
        // Turns s1 into a second s0; only one of the two may survive the load.
        twins.replace(R"(id="s1")", R"(id="s0")");
        // At most 200 entries are taken, and the last ones win: of s0 to s249 these are s50 to
        // s249.
        QStringList last200;
        for (int i = 50; i < 250; ++i)
            last200 << QString("s%1").arg(i);
        QTest::newRow("twin ids") << twins << QStringList{"s0"} << false;
        QTest::newRow("250 entries") << fileOf(250) << last200 << false;
        // Cut off after 120 bytes, in the middle of the document, so the parser meets its end too
        // early.
        QTest::newRow("broken XML") << fileOf(3).left(120) << QStringList() << true;
        QTest::newRow("another root") << QByteArray("<tabs><snapshot id=\"a\"/></tabs>") << QStringList() << true;
        // Well formed and with the right root, so the file is not damaged: the element without an
        // id is just passed over and the file stays in place.
        QTest::newRow("elements without id")
            << QByteArray("<snapshots><snapshot title=\"t\"/></snapshots>") << QStringList() << false;
    }

    void filesThatSurvive()
    {
        QFETCH(QByteArray, contents);
        QFETCH(QStringList, ids);
        QFETCH(bool, setAside);
        // The tag makes a user of its own for each row, so no row finds the file or the record of
        // another.
        const QString user = QString("u-%1").arg(QTest::currentDataTag()).replace(' ', '_');
        test::writeFile(_snapshotsFileOf(user), contents);
        const ZDrovUserTabSnapshotsPtr record = store()->snapshotsOfUser(user);
        // A damaged file counts as loaded with no snapshots, so the user can go on pinning;
        // loading alone does not mark the record for a save.
        QVERIFY(record->loaded);
        QVERIFY(!record->dirty);
        QCOMPARE(idsOf(record), ids);
        // The list gives the order and the map the lookup by id; twin ids would leave them with
        // different sizes.
        QCOMPARE(record->snapshots.map.size(), ids.size());
        // Read once: a second request reads nothing again.
        store()->ensureSnapshotsLoaded(record);
        QCOMPARE(idsOf(record), ids);
        // A damaged file is kept whole beside its place, where the next save cannot replace it.
        const QFileInfo file(_snapshotsFileOf(user));
        const QFileInfoList kept = file.dir().entryInfoList({file.fileName() + ".damaged-*"});
        QCOMPARE(kept.size(), setAside ? 1 : 0);
        // The bytes are the same as before, in the copy set aside or in the file itself: the load
        // repairs nothing on disk.
        QCOMPARE(test::readFile(setAside ? kept.first().filePath() : file.filePath()), contents);
        QCOMPARE(file.exists(), !setAside);
    }

    // A file that is there but cannot be read is not replaced by what the store holds; once readable, its snapshots
    // join those pinned meanwhile, each once.
    void anUnreadableFileIsKept()
    {
        const QString user = "unreadable";
        const QString path = _snapshotsFileOf(user);
        // A folder in the file's place cannot be read as a file, whatever rights the test runs
        // with.
        QVERIFY(QDir().mkpath(path));
        const ZDrovUserTabSnapshotsPtr record = store()->snapshotsOfUser(user);
        QVERIFY(!record->loaded);
        record->snapshots.insert("new", snapshot("new", "/d/new.docx"));
        record->snapshots.insert("s1", snapshot("s1", "/d/s1.docx"));
        record->dirty = true;
        // The save gives up rather than replace something it has not read, and the record stays
        // dirty so that a later save tries again.
        store()->saveSnapshotsOf(record);
        QVERIFY(record->dirty);
        QVERIFY(QFileInfo(path).isDir());

        QVERIFY(QDir(path).removeRecursively());
        test::writeFile(path, fileOf(3));
        // This save reads the file first, as the record was never loaded. The pins made meanwhile
        // come first, then the file's s0 and s2; s1 is in both and is kept once.
        store()->saveSnapshotsOf(record);
        QVERIFY(!record->dirty && record->loaded);
        QCOMPARE(idsOf(record), (QStringList{"new", "s1", "s0", "s2"}));
        QCOMPARE(idsOf(ZDrovXmlPersistentStrategy().deserialize(test::readFile(path))), idsOf(record));
        // The mark is set on those read from the file and on those pinned here alike, once they
        // are stored.
        for (const Snapshot &each : qAsConst(record->snapshots.list))
            QVERIFY(each->persisted);
    }

    // Two shells of one user read the file at their starts and change their snapshots apart: each write keeps what
    // the other has stored, and applies only its own changes to it.
    void twoShellsKeepEachOthersChanges_data()
    {
        QTest::addColumn<QStringList>("file");
        QTest::addColumn<QStringList>("first");
        QTest::addColumn<QStringList>("second");
        QTest::addColumn<QStringList>("stored");
        QTest::newRow("a pin in each") << QStringList() << QStringList{"+t1"} << QStringList{"+t4"}
                                       << QStringList{"t1", "t4"};
        QTest::newRow("the same pin in both")
            << QStringList() << QStringList{"+x"} << QStringList{"+x"} << QStringList{"x"};
        // The first shell stores y alone. The second still holds x, but x is no change of its own,
        // so it adds only z: "y", "z".
        QTest::newRow("an unpin in one, a pin in the other")
            << QStringList{"x", "y"} << QStringList{"-x"} << QStringList{"+z"} << QStringList{"y", "z"};
        QTest::newRow("an unpin after a rename")
            << QStringList{"x", "y"} << QStringList{"~x"} << QStringList{"-x"} << QStringList{"y"};
        // The second shell renames a snapshot that the first has removed; the rename finds nothing
        // to apply to and must not bring x back.
        QTest::newRow("a rename after an unpin")
            << QStringList{"x", "y"} << QStringList{"-x"} << QStringList{"~x"} << QStringList{"y"};
        QTest::newRow("a rename and a pin")
            << QStringList{"x"} << QStringList{"~x"} << QStringList{"+z"} << QStringList{"x*", "z"};
        // The second shell has x before y, yet did not reorder them itself, so the file's new
        // order stays and z goes to the end.
        QTest::newRow("a new order, then a pin")
            << QStringList{"x", "y"} << QStringList{"<"} << QStringList{"+z"} << QStringList{"y", "x", "z"};
        // The second shell knows nothing of z: its order y, x applies to the two it knows, and z
        // stays behind them.
        QTest::newRow("a pin, then a new order")
            << QStringList{"x", "y"} << QStringList{"+z"} << QStringList{"<"} << QStringList{"y", "x", "z"};
    }

    void twoShellsKeepEachOthersChanges()
    {
        QFETCH(QStringList, file);
        QFETCH(QStringList, first);
        QFETCH(QStringList, second);
        QFETCH(QStringList, stored);
        const QString user = QString("two-%1").arg(QTest::currentDataTag()).replace(' ', '_');
        ZDrovTabSnapshotList initial;
        for (const QString &id : qAsConst(file))
            initial << snapshot(id, QString("/d/%1.docx").arg(id));
        test::writeFile(_snapshotsFileOf(user),
                        ZDrovXmlPersistentStrategy().serialize(initial, [](const QString &) { return true; }));
        // Each shell has a record of its own, read from the file.
        const ZDrovUserTabSnapshotsPtr one = store()->loadSnapshotsOf(user);
        const ZDrovUserTabSnapshotsPtr other = store()->loadSnapshotsOf(user);
        QVERIFY(one->loaded && other->loaded);
        change(one, first);
        change(other, second);
        // The saves run in this order, so the second one finds a file that has changed since its
        // record was read.
        store()->saveSnapshotsOf(one);
        store()->saveSnapshotsOf(other);
        QVERIFY(!one->dirty && !other->dirty);
        QCOMPARE(storedOf(user), stored);
        // A shell that writes again without a change of its own takes nothing back.
        one->dirty = true;
        store()->saveSnapshotsOf(one);
        QCOMPARE(storedOf(user), stored);
    }

    // A program stopped while it holds the turn to write the file, for good or until it goes on, holds no other shell's
    // write up: that one writes without the turn, and the stopped one, once it goes on, makes its changes to that file.
    void aStoppedHolderOfTheTurnLosesNoChange_data()
    {
        QTest::addColumn<bool>("holderWrites");
        QTest::newRow("a program stopped with the turn") << false;
        QTest::newRow("a shell stopped as it puts its file in place") << true;
    }
    void aStoppedHolderOfTheTurnLosesNoChange()
    {
        QFETCH(bool, holderWrites);
        const QString user = QString("stopped-%1").arg(int(holderWrites));
        ZDrovUserTabSnapshotsPtr one, other;
        std::tie(one, other) = twoChangedRecordsOf(user);
        std::optional<test::Peer> holder;
        if (holderWrites) {
            bool stopped = false;
            // Runs within the save of the first record, just before its file is put in place, and
            // lets the second shell write at that moment. The first save must notice and merge its
            // change into the newer file.
            store()->beforeSnapshotsCommitted = [&] {
                if (!std::exchange(stopped, true))
                    store()->saveSnapshotsOf(other);
            };
            store()->saveSnapshotsOf(one);
            // Taken out again because it refers to a local variable of this block.
            store()->beforeSnapshotsCommitted = {};
        } else {
            holder.emplace("peer_osobjects", QStringList{"hold", "ZDrovTabSnapshotManager/" + user});
            // Stopped only after it has said that it holds the turn; stopped earlier, it might
            // hold nothing and the saves would not be held up.
            QCOMPARE(holder->nextLine(), "holding");
            QVERIFY(test::signalProcessId(holder->processId(), SIGSTOP));
            store()->saveSnapshotsOf(one);
            store()->saveSnapshotsOf(other);
        }
        QVERIFY(!one->dirty && !other->dirty);
        // Which record is written first differs between the rows, and the order of y and z with
        // it, so the lists are sorted: the test is about losing nothing.
        QStringList stored = storedOf(user);
        stored.sort();
        QCOMPARE(stored, (QStringList{"x", "y", "z"}));
    }

    void aHolderThatKeepsTheTurnIsWaitedForOnce_data()
    {
        QTest::addColumn<QString>("then");
        QTest::addColumn<bool>("waitedAgain");
        QTest::newRow("it stays stopped") << "stays" << false;
        QTest::newRow("it is killed") << "killed" << false;
        QTest::newRow("another takes the turn after it") << "another" << true;
    }

    // A program stopped while it keeps the turn holds one save up: while it keeps the turn so, the next saves go on
    // without it at once, and lose no change. One that takes the turn after it is waited for again.
    void aHolderThatKeepsTheTurnIsWaitedForOnce()
    {
        QFETCH(QString, then);
        QFETCH(bool, waitedAgain);
        const QString user = "kept-" + then;
        ZDrovUserTabSnapshotsPtr one, other;
        std::tie(one, other) = twoChangedRecordsOf(user);
        std::optional<test::Peer> holder;
        // Also used for the second holder: emplace() puts a new process in the place of the one
        // before. True means that it has the turn and is stopped.
        const auto holdTheTurn = [&] {
            holder.emplace("peer_osobjects", QStringList{"hold", "ZDrovTabSnapshotManager/" + user});
            return holder->nextLine() == "holding" && test::signalProcessId(holder->processId(), SIGSTOP);
        };
        QVERIFY(holdTheTurn());
        QElapsedTimer waited;
        waited.start();
        store()->saveSnapshotsOf(one);
        // The first save waits at least two seconds for the turn before it goes on without it.
        QVERIFY(waited.elapsed() >= 2000);
        if (then != "stays")
            holder->killHard();
        if (then == "another")
            QVERIFY(holdTheTurn());
        waited.restart();
        store()->saveSnapshotsOf(other);
        // A holder that stays stopped has been waited for once and is not waited for again; a
        // killed one no longer keeps the turn. Only a new holder costs another two seconds.
        QVERIFY2((waited.elapsed() >= 2000) == waitedAgain, qPrintable(QString::number(waited.elapsed())));
        QVERIFY(!one->dirty && !other->dirty);
        QStringList stored = storedOf(user);
        stored.sort();
        QCOMPARE(stored, (QStringList{"x", "y", "z"}));
    }

    // A file that has gone, or that is damaged, since the shell read it holds no other shell's changes: the next write
    // keeps every snapshot that the shell holds, beside a damaged file kept whole.
    void aFileGoneOrDamagedSinceItWasReadTakesAllOfTheShells_data()
    {
        QTest::addColumn<bool>("damaged");
        QTest::newRow("removed") << false;
        QTest::newRow("damaged") << true;
    }

    void aFileGoneOrDamagedSinceItWasReadTakesAllOfTheShells()
    {
        QFETCH(bool, damaged);
        const QString user = QString("gone-%1").arg(QTest::currentDataTag());
        const QString path = _snapshotsFileOf(user);
        const ZDrovTabSnapshotList initial{snapshot("x", "/d/x.docx"), snapshot("y", "/d/y.docx")};
        test::writeFile(path, ZDrovXmlPersistentStrategy().serialize(initial, [](const QString &) { return true; }));
        const ZDrovUserTabSnapshotsPtr record = store()->loadSnapshotsOf(user);
        QVERIFY(record->loaded);
        // Ends inside a tag, so it cannot be parsed, although x is named in it.
        const QByteArray damage = "<snapshots><snapshot id=\"x\"";
        if (damaged)
            test::writeFile(path, damage);
        else
            QVERIFY(QFile::remove(path));
        change(record, {"+z"});
        store()->saveSnapshotsOf(record);
        QVERIFY(!record->dirty);
        // In a file that can be read, a missing x would mean that another shell unpinned it. With
        // the file gone or damaged there is no such meaning, so x and y are written again beside
        // z.
        QCOMPARE(storedOf(user), (QStringList{"x", "y", "z"}));
        const QFileInfo file(path);
        const QFileInfoList kept = file.dir().entryInfoList({file.fileName() + ".damaged-*"});
        QCOMPARE(kept.size(), damaged ? 1 : 0);
        if (damaged)
            QCOMPARE(test::readFile(kept.first().filePath()), damage);
    }

    // Something that is not a readable file in the file's place does not hold the store, is named, and is left as it
    // is by every save.
    void whatCannotBeReadIsNamedAndKept_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("a folder") << "folder";
        QTest::newRow("a pipe") << "pipe";
        QTest::newRow("a link to nowhere") << "link";
        QTest::newRow("no right to read it") << "mode";
    }

    void whatCannotBeReadIsNamedAndKept()
    {
        QFETCH(QString, kind);
        const QString user = "cannot-" + kind;
        const QString path = _snapshotsFileOf(user);
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        // For a pipe without a writer a plain open for reading would wait without end, so the load
        // must see what it is before opening it.
        if (kind == "folder")
            QVERIFY(QDir().mkpath(path));
        else if (kind == "pipe")
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else if (kind == "link")
            QVERIFY(QFile::link(path + ".gone", path));
        else
            test::writeFile(path, fileOf(1));
        if (kind == "mode")
            QVERIFY(QFile::setPermissions(path, {}));
        // The rights of a file do not stop every user, such as root; where they have no effect the
        // row would test nothing and is skipped.
        const test::FileModesHeld modes;
        if (kind == "mode" && !modes.holds())
            QSKIP("The modes of files cannot be held here");
        const QFileInfo before(path);
        QList<os::DamagedFile> heard;
        // Other files may be reported too, so only notices for this path are kept.
        os::setDamagedFileListener([&heard, &path](const os::DamagedFile &file) {
            if (file.path == path)
                heard << file;
        });

        const ZDrovUserTabSnapshotsPtr record = store()->snapshotsOfUser(user);
        QVERIFY(!record->loaded);
        change(record, {"+a"});
        store()->saveSnapshotsOf(record);
        store()->ensureSnapshotsLoaded(record);
        // The listener refers to local variables and must go before they do.
        os::setDamagedFileListener({});
        QVERIFY(record->dirty && !record->loaded);
        // One notice in all, though the load, the save and the second load each met the same
        // obstacle.
        QCOMPARE(heard.size(), 1);
        QVERIFY2(heard[0].notice.contains("cannot be read"), qPrintable(heard[0].notice));
        const QFileInfo after(path);
        QCOMPARE(after.isSymLink(), before.isSymLink());
        QCOMPARE(after.isDir(), before.isDir());
        // The time is compared as well, since a file replaced by one of the same kind would pass
        // the other checks.
        QCOMPARE(after.lastModified(), before.lastModified());
        if (kind == "link")
            QVERIFY(!QFile::exists(path + ".gone"));
    }

    // A link in the file's place may lead to a file of the user's, which holds no snapshots: it stays as it is, with
    // the link, and no save writes over it.
    void aLinkToAFileOfTheUsersIsNotWrittenOver()
    {
        const QString user = "linked";
        const QString path = _snapshotsFileOf(user);
        const QTemporaryDir home;
        const QString essay = home.filePath("essay.txt");
        test::writeFile(essay, "The user's own words.\n");
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QVERIFY(QFile::link(essay, path));

        const ZDrovUserTabSnapshotsPtr record = store()->snapshotsOfUser(user);
        // The record now has something to write, so the save below has a reason to touch the path.
        // It must refuse and leave the record dirty.
        change(record, {"+a"});
        store()->saveSnapshotsOf(record);
        QCOMPARE(test::readFile(essay), "The user's own words.\n");
        QCOMPARE(QFileInfo(path).symLinkTarget(), essay);
        QVERIFY(record->dirty);
    }

    void aSaveCreatesTheFolderAndWritesOnlyChanges()
    {
        const QString user = "fresh";
        const ZDrovUserTabSnapshotsPtr record = store()->snapshotsOfUser(user);
        record->snapshots.insert("a", snapshot("a", "/d/a.docx"));
        // The snapshot was added without marking the record, so this save writes nothing and no
        // file appears.
        store()->saveSnapshotsOf(record);
        QVERIFY(!QFile::exists(_snapshotsFileOf(user)));
        record->dirty = true;
        // Nothing has made the user's folder yet; the save has to create it before it can write.
        store()->saveSnapshotsOf(record);
        QCOMPARE(idsOf(ZDrovXmlPersistentStrategy().deserialize(test::readFile(_snapshotsFileOf(user)))),
                 QStringList{"a"});
        QVERIFY(!record->dirty);
    }

    // Runs before each test, the storage ones included, so a window and its bar are there even
    // when only records are compared.
    void init()
    {
        m_window = drovApp->newDrovMainWindow();
        m_bar = qobject_cast<Bar *>(m_window->tabBar());
        QVERIFY(m_bar);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
    }

    void cleanup()
    {
        delete m_window;
        m_window = nullptr;
    }

    // Pinned while nobody was signed in, a tab goes to the account that signs in next; what an account left at its
    // sign-out never goes to another. The bar follows each selection.
    void pinnedTabsFollowTheirAccount()
    {
        manager()->selectSnapshots({});
        // The bar must have finished its own recovery before tabs are pinned, so that the pins
        // below are the only changes to the record.
        QTRY_VERIFY(Private::get(m_bar)->fixedTabsRecovered);
        ZDrovTab *x = open("x.docx");
        ZDrovTab *y = open("y.docx");
        ZDrovTab *z = open("z.docx");
        QVERIFY(x && y && z);
        x->setLock(true);
        QTRY_COMPARE(idsOf(store()->selected), QStringList{idOfFile("x.docx")});

        // A takes over x, which was pinned while nobody was signed in.
        manager()->selectSnapshots("A");
        QCOMPARE(idsOf(store()->selected), QStringList{idOfFile("x.docx")});
        y->setLock(true);
        QTRY_COMPARE(idsOf(store()->selected), (QStringList{idOfFile("x.docx"), idOfFile("y.docx")}));

        manager()->selectSnapshots({});
        // After the sign-out the bar keeps A's tabs locked, and the record for nobody holds them
        // too: with z it comes to three.
        QCOMPARE(locked(), (QStringList{"x.docx", "y.docx"}));
        z->setLock(true);
        QTRY_COMPARE(store()->selected->snapshots.count(), 3);

        manager()->selectSnapshots("B");
        // Of those three only z goes to B, since x and y were left behind by A. The bar then
        // unlocks the other two.
        QCOMPARE(idsOf(store()->selected), QStringList{idOfFile("z.docx")});
        QTRY_COMPARE(locked(), QStringList{"z.docx"});
        // Writes the saves queued for accounts that are no longer selected, such as A's; the
        // selected record is saved separately below.
        store()->executePendingSaveTasks();
        store()->saveSnapshotsOf(store()->selected);
        QCOMPARE(idsOf(ZDrovXmlPersistentStrategy().deserialize(test::readFile(_snapshotsFileOf("B")))),
                 QStringList{idOfFile("z.docx")});
        QCOMPARE(idsOf(ZDrovXmlPersistentStrategy().deserialize(test::readFile(_snapshotsFileOf("A")))),
                 (QStringList{idOfFile("x.docx"), idOfFile("y.docx")}));

        manager()->selectSnapshots({});
        manager()->selectSnapshots("A");
        QTRY_COMPARE(locked(), (QStringList{"x.docx", "y.docx"}));
        // Pinned after A had signed out and then given to B, so z must not turn up in A.
        QVERIFY(!store()->selected->snapshots.contains(idOfFile("z.docx")));

        // Unpinned, a tab's snapshot goes, and the same file pinned again comes back as one.
        x->setLock(false);
        QTRY_COMPARE(idsOf(store()->selected), QStringList{idOfFile("y.docx")});
        // Leaves nobody selected, so the next test does not start in this account.
        manager()->selectSnapshots({});
    }

    // A web page is stored under its cleaned address, and keeps the one it gave, query and all, beside it.
    void aWebTabKeepsItsAddress()
    {
        manager()->selectSnapshots("W");
        for (const QString &url : {QString("https://Ex.com/docs/View/p/1/"), QString("https://Ex.com/docs?id=7")}) {
            auto *page = new FilePage({}, m_window->centralArea(), url);
            m_window->centralArea()->addPage(page);
            page->newDocument({}, {}, ZDrovPage::ActivateLast, nullptr, {});
            // Adds the snapshot directly instead of locking the tab, so the record can be compared
            // without waiting.
            manager()->addSnapshot(page->initialSubPage()->getTab());
        }
        const ZDrovTabSnapshotList stored = store()->selected->snapshots.list;
        QCOMPARE(stored.size(), 2);
        // The id comes from the cleaned address, in lower case and without the View part.
        QCOMPARE(stored[0]->id, _sha1Hex("https://ex.com/docs/p/1"));
        // The ref keeps the spelling of the host and the View part, loses the closing slash and
        // gets a "?", as the address has no query. The exact address is kept in the extra data.
        QCOMPARE(stored[0]->ref, "https://Ex.com/docs/View/p/1?");
        QCOMPARE(stored[0]->extData.value("url"), "https://Ex.com/docs/View/p/1/");
        QCOMPARE(stored[1]->ref, "https://Ex.com/docs?id=7");
        QVERIFY(stored[1]->recoverable && store()->selected->dirty);
        manager()->selectSnapshots({});
    }

    // A tab that is open already is locked in place rather than opened again.
    void recoveryLocksATabThatIsOpen()
    {
        ZDrovTab *w = open("w.docx");
        QVERIFY(w && !w->isLock());
        const ZDrovUserTabSnapshotsPtr record = store()->snapshotsOfUser("C");
        const Snapshot stored = snapshot(idOfFile("w.docx"), "w.docx", QDir::home().filePath("w.docx"));
        // Marked as stored, and the record as loaded below, so that it passes for one read from a
        // file and the store does not look for a file of this user.
        stored->persisted = true;
        record->snapshots.insert(stored->id, stored);
        record->loaded = true;
        const int pages = m_window->centralArea()->pageCount();
        manager()->selectSnapshots("C");
        QTRY_VERIFY(w->isLock());
        QCOMPARE(m_window->centralArea()->pageCount(), pages);
        // A second recovery finds the same tab again and opens no other: the one match is the tab
        // already locked.
        const QList<QPointer<ZDrovTab>> matched = Private::get(m_bar)->recoverFixedTabs();
        QCOMPARE(matched.size(), 1);
        QCOMPARE(matched[0].data(), w);
        manager()->selectSnapshots({});
    }

    // The quit writes the save that a switch of accounts queued for the account it left, and the selected one; from
    // then on the store changes no more. It comes last, as it ends the store's changes for the process.
    void theQuitWritesQueuedSavesToo()
    {
        manager()->selectSnapshots("Q1");
        ZDrovTab *left = open("left.docx");
        QVERIFY(left);
        left->setLock(true);
        QTRY_COMPARE(idsOf(store()->selected), QStringList{idOfFile("left.docx")});
        // The switch does not write Q1's file at once but queues the save; the quit has to find it
        // there.
        manager()->selectSnapshots("Q2");
        QVERIFY(!store()->pendingSaveTasks.isEmpty());
        ZDrovTab *kept = open("kept.docx");
        QVERIFY(kept);
        kept->setLock(true);
        QTRY_COMPARE(idsOf(store()->selected), QStringList{idOfFile("kept.docx")});

        // Raises the signal without ending the process, so the test can look at the files. The
        // direct call lets the handlers run before the next line.
        QVERIFY(QMetaObject::invokeMethod(drovApp, "aboutToQuit", Qt::DirectConnection));
        QVERIFY(store()->pendingSaveTasks.isEmpty());
        QCOMPARE(idsOf(ZDrovXmlPersistentStrategy().deserialize(test::readFile(_snapshotsFileOf("Q1")))),
                 QStringList{idOfFile("left.docx")});
        QCOMPARE(idsOf(ZDrovXmlPersistentStrategy().deserialize(test::readFile(_snapshotsFileOf("Q2")))),
                 QStringList{idOfFile("kept.docx")});

        manager()->selectSnapshots("Q1");
        // The store has stopped taking changes: the selection stays at Q2, no new save is queued,
        // and no snapshots are handed out for a launch.
        QCOMPARE(store()->selected->userId, "Q2");
        manager()->saveSelectedSnapshotsLater();
        QVERIFY(store()->pendingSaveTasks.isEmpty());
        QVERIFY(manager()->snapshotsForLaunchMode().isEmpty());
    }
};

DROV_APP_TEST_MAIN(TabSnapshotsTest, test::ShellApplication)
#include "tst_tabsnapshots.moc"
