#include "mainwindow/window/zdrovcentralarea.h"
#include "pages/model/zdrovstartpageproxysubpage.h"
#include "support/eventually.h"
#include "support/files.h"
#include "support/nothreads.h"
#include "support/shell/shellapplication.h"
#include "support/shell/tabbedwindow.h"
#include "support/testmain.h"
#include "zrt/dirs.h"

#include <QAbstractItemView>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>

#include <algorithm>
#include <functional>
// The start page's recent files, in the real start page over the real recent-file module: the page is painted before
// the list, which comes whole after; a search typed before it finds its entries; and a start that can make no thread
// lists them too.

namespace {

// What the page lists of a long list: the newest hundred files.
constexpr int Listed = 100;
constexpr int LongList = 10'000;
// An entry that a search finds, well down the list.
constexpr int Needle = 61;

QString pathOf(int number)
{
    return number == Needle ? QDir::home().filePath("needle report.docx")
                            : QDir::home().filePath(QString("Reports/report %1.docx").arg(number));
}

void writeLongList()
{
    QJsonArray rows;
    for (int number = 1; number <= LongList; ++number)
        rows << QJsonObject{{"type", 2},          {"path", pathOf(number)},         {"name", ""},
                            {"app", "zdocument"}, {"time", "2026-12-30T10:00:00Z"}, {"fixed", false}};
    const QString path = QDir(zrt::dirs::officeData()).filePath("recentfiles.json");
    QVERIFY(QDir().mkpath(zrt::dirs::officeData()));
    test::writeFile(path, QJsonDocument(rows).toJson());
}

QStringList rowsOf(const QAbstractItemView *list)
{
    QStringList rows;
    for (int row = 0; row < list->model()->rowCount(); ++row)
        rows << list->model()->index(row, 0).data().toString();
    return rows;
}

bool isRecentList(const QObject *object)
{
    return object && object->inherits("ZRecentFileList");
}

/// Watches every start page that is made: the rows that its list has at each of its paints and at the page's first
/// paint, and runs \a atShow once as the page is first shown.
class PageWatch : public QObject
{
public:
    explicit PageWatch(std::function<void(QWidget *page)> atShow = {})
        : m_atShow(std::move(atShow))
    {
        qApp->installEventFilter(this);
    }

    QWidget *page = nullptr;
    /// The rows of the list at the page's first paint; -1 before it.
    int rowsAtFirstPaint = -1;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!watched->inherits("ZStartPage"))
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        if (event->type() == QEvent::Show && !page) {
            page = widget;
            if (m_atShow)
                m_atShow(page);
        }
        if (event->type() == QEvent::Paint && widget == page && rowsAtFirstPaint < 0)
            rowsAtFirstPaint = listOf(page)->model()->rowCount();
        return false;
    }

public:
    static QAbstractItemView *listOf(const QWidget *page)
    {
        for (auto *view : page->findChildren<QAbstractItemView *>()) {
            if (isRecentList(view))
                return view;
        }
        return nullptr;
    }

private:
    std::function<void(QWidget *)> m_atShow;
};

QStringList expectedRows()
{
    QStringList rows;
    for (int number = 1; number <= Listed; ++number)
        rows << pathOf(number);
    return rows;
}

/// Shows the start page of \a window, which \a watch sees painted with no rows before its list shows whole, in its
/// order.
void showsThePageBeforeItsList(const test::TabbedWindow &window, const PageWatch &watch)
{
    window->centralArea()->startPageProxySubPage()->activate({}, true);
    EVENTUALLY(watch.rowsAtFirstPaint >= 0);
    QCOMPARE(watch.rowsAtFirstPaint, 0);
    const QAbstractItemView *list = PageWatch::listOf(watch.page);
    BECOMES(list->model()->rowCount(), Listed);
    QCOMPARE(rowsOf(list), expectedRows());
}

} // namespace

class TestStartPageRecentList : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { writeLongList(); }

    // The page is on the screen before its list is read; the list then shows whole, in its order.
    void thePageIsPaintedBeforeItsListWhichThenShowsWhole()
    {
        const PageWatch watch;
        const test::TabbedWindow window;
        showsThePageBeforeItsList(window, watch);
    }

    // A search typed before the list has come looks through it.
    void aSearchTypedBeforeTheListFindsItsEntries()
    {
        int rowsWhenTyped = -1;
        const PageWatch watch([&rowsWhenTyped](QWidget *page) {
            // Once it is shown, before its list is given.
            QMetaObject::invokeMethod(
                page,
                [page, &rowsWhenTyped] {
                    rowsWhenTyped = PageWatch::listOf(page)->model()->rowCount();
                    QTest::keyClicks(page->findChild<QLineEdit *>(), "needle");
                },
                Qt::QueuedConnection);
        });
        const test::TabbedWindow window;
        window->centralArea()->startPageProxySubPage()->activate({}, true);
        EVENTUALLY(rowsWhenTyped >= 0);
        QCOMPARE(rowsWhenTyped, 0);
        const auto *results = watch.page->findChild<QListWidget *>();
        QVERIFY(results);
        QVERIFY(results->count() >= 1);
        QCOMPARE(results->item(0)->text(), "needle report.docx");
        QCOMPARE(results->findItems("needle", Qt::MatchContains).size(), 1);
        BECOMES(PageWatch::listOf(watch.page)->model()->rowCount(), Listed);
    }

    // A page made where no thread can be made reads its list itself, after its paint. The last test: its thread makes
    // no more.
    void aPageMadeWithoutAThreadListsItsFiles()
    {
        const PageWatch watch;
        const test::TabbedWindow window;
        if (!test::forbidThreadsHere())
            QSKIP("the system allows no filter of calls");
        // The page is made from here on.
        const auto pages = window->findChildren<QWidget *>();
        QVERIFY(std::none_of(pages.cbegin(), pages.cend(),
                             [](const QWidget *page) { return page->inherits("ZStartPage"); }));
        showsThePageBeforeItsList(window, watch);
    }
};

DROV_APP_TEST_MAIN(TestStartPageRecentList, test::ShellApplication)
#include "tst_startpagerecentlist.moc"
