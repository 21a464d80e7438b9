// The tabs' names on either tab bar, in either skin and at Qt's scales, with a few documents and with more than the bar
// has room for at their full width: what each tab draws, as module_tabpaint notes it, and how the screen shows it.

#include "support/desktop.h"
#include "support/files.h"
#include "support/shell/look.h"
#include "support/shell/suiterun.h"
#include "support/switches.h"
#include "support/testmain.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

/// Pictures no larger than this are icons; a larger one is a shadow or a background.
constexpr int IconLimit = 32;
/// The least room between a name and an icon, in the toolkit's pixels.
constexpr int Clearance = 2;

/// Names that differ only at their ends, as a series of one document's drafts does.
QStringList documents(int count)
{
    QStringList names{"Quarterly report.docx"};
    for (int i = 2; i <= count; ++i)
        names << QString("Quarterly report %1.docx").arg(i);
    return names;
}

QRect toRect(const QJsonValue &value)
{
    const QJsonArray numbers = value.toArray();
    return {numbers[0].toInt(), numbers[1].toInt(), numbers[2].toInt(), numbers[3].toInt()};
}

/// What one tab draws, in its own coordinates.
struct DrawnTab
{
    QString title;
    QString shownText;
    QRect text;
    QList<QRect> icons;
    bool wholeInView = false;
    bool checked = false;
    /// The icons that it paints itself, without its buttons.
    QList<QRect> pictures;
};

/// The tabs of the documents, as the shell last noted them.
QList<DrawnTab> drawnTabs(const test::SuiteRun &run, const QStringList &names)
{
    QList<DrawnTab> tabs;
    for (const QJsonValue &value : QJsonDocument::fromJson(test::readFile(run.path("tabpaint.json"))).array()) {
        const QJsonObject noted = value.toObject();
        DrawnTab tab{noted["title"].toString(),
                     noted["shownText"].toString(),
                     toRect(noted["text"]),
                     {},
                     noted["wholeInView"].toBool(),
                     noted["checked"].toBool(),
                     {}};
        if (!names.contains(tab.title))
            continue;
        for (const QJsonValue &picture : noted["pictures"].toArray()) {
            const QRect rect = toRect(picture);
            if (rect.width() <= IconLimit && rect.height() <= IconLimit)
                tab.pictures << rect;
        }
        tab.icons = tab.pictures;
        for (const QJsonValue &button : noted["buttons"].toArray())
            tab.icons << toRect(button);
        tabs << tab;
    }
    return tabs;
}

constexpr QChar Ellipsis(0x2026);

/// Whether the tab shows an ellipsis in the place of some of its name.
bool isShortened(const DrawnTab &tab)
{
    return tab.shownText.contains(Ellipsis);
}

/// How many of its name's letters a tab shows.
int lettersShown(const DrawnTab &tab)
{
    return int(tab.shownText.size() - tab.shownText.count(Ellipsis));
}

/// The first tab whose name reaches one of its icons, that shows none of its name although the bar shows it whole, or
/// two tabs that read alike, or a current tab that shows less of its name than another; empty when there is none.
/// Where the bar has no room for them all, it scrolls.
QString fault(const QList<DrawnTab> &tabs, int count)
{
    if (tabs.size() != count)
        return QString("%1 tabs of documents").arg(tabs.size());
    // Shortened, the name of the tab being worked in keeps as many letters as another's, beside its close button.
    const auto current = std::find_if(tabs.begin(), tabs.end(), [](const DrawnTab &tab) { return tab.checked; });
    for (const DrawnTab &tab : tabs) {
        if (current != tabs.end() && isShortened(*current) && isShortened(tab) && tab.wholeInView && !tab.checked
            && lettersShown(*current) < lettersShown(tab))
            return QString("the current tab reads \"%1\" beside \"%2\"").arg(current->shownText, tab.shownText);
    }
    QHash<QString, QString> readers;
    for (const DrawnTab &tab : tabs) {
        if (tab.shownText.isEmpty()) {
            if (tab.wholeInView)
                return QString("%1 shows none of its name").arg(tab.title);
            continue;
        }
        for (const QRect &icon : tab.icons) {
            if (tab.text.adjusted(-Clearance, 0, Clearance, 0).intersects(icon))
                return QString("%1 draws \"%2\" at %3,%4 %5 wide, against its icon at %6,%7 %8 wide")
                    .arg(tab.title, tab.shownText)
                    .arg(tab.text.x())
                    .arg(tab.text.y())
                    .arg(tab.text.width())
                    .arg(icon.x())
                    .arg(icon.y())
                    .arg(icon.width());
        }
        if (!tab.shownText.startsWith(tab.title.left(1)))
            return QString("%1 reads \"%2\"").arg(tab.title, tab.shownText);
        if (readers.contains(tab.shownText))
            return QString("%1 and %2 both read \"%3\"").arg(readers[tab.shownText], tab.title, tab.shownText);
        readers.insert(tab.shownText, tab.title);
    }
    return {};
}

} // namespace

class TestTabTitles : public QObject
{
    Q_OBJECT

private slots:
    void namesStayClearOfIconsAndDistinct_data()
    {
        QTest::addColumn<bool>("classic");
        QTest::addColumn<int>("count");
        test::addLookColumns();
        for (const bool classic : {false, true}) {
            for (const int scale : {1, 2}) {
                for (const char *skin : {test::Look::LightSkin, test::Look::DarkSkin}) {
                    const test::Look look{skin, scale};
                    for (const int count : {1, 3, 10, 11}) {
                        const QString tag =
                            QString("%1-%2-%3").arg(classic ? "classic" : "2024", look.name()).arg(count);
                        QTest::newRow(qPrintable(tag)) << classic << count << look;
                    }
                }
            }
        }
    }

    // Must show: on either bar, at either scale and with few documents or many, no tab's name lies under its icons,
    // the names of a series of documents can be told apart by what their tabs show, and the current tab, whose close
    // button shows, reads as much of its name as the others.
    void namesStayClearOfIconsAndDistinct()
    {
        QFETCH(bool, classic);
        QFETCH(int, count);
        test::SuiteRun run({"tabpaint"});
        const test::Look look = test::applyLook(run);
        test::setSwitches({{"DrovTabBar2024", classic}});
        const QStringList names = documents(count);
        for (const QString &name : names)
            test::writeFile(run.path(name), name.toUtf8());
        QVERIFY(run.start(look.arguments(names)));
        E2E_COMPARE(run.tabs().size(), count);
        QVERIFY(run.await("QPlainTextEdit"));
        for (const QString &name : names)
            QVERIFY(run.await("ZDrovTab", name));
        test::movePointer({0, 0});
        E2E_VERIFY(run.await("ZDrovTab", names.last()).is("checked"));
        run.savePicture(QString("tab-titles-%1").arg(QTest::currentDataTag()));

        // Tabs that have just come show their names once their slide has ended.
        QString problem;
        static_cast<void>(
            QTest::qWaitFor([&] { return (problem = fault(drawnTabs(run, names), count)).isEmpty(); }, test::Patience));
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    void theNewTabDrawsItsNameAndIcon_data()
    {
        test::addLookColumns();
        for (const int scale : {1, 2}) {
            for (const char *skin : {test::Look::LightSkin, test::Look::DarkSkin}) {
                const test::Look look{skin, scale};
                QTest::newRow(qPrintable(look.name())) << look;
            }
        }
    }

    // The tab that "+" opens on the 2024 bar is named "New" and shows an icon, once it has slid in.
    void theNewTabDrawsItsNameAndIcon()
    {
        test::SuiteRun run({"tabpaint"});
        const test::Look look = test::applyLook(run);
        // "DrovTabBar2024" set to true would bring the classic bar; false keeps the 2024 bar.
        test::setSwitches({{"DrovTabBar2024", false}});
        QVERIFY(run.start(look.arguments({})));
        QVERIFY(run.click("ZDrovNewTabButton") && run.await("ZNewDocsPage"));
        QVERIFY(run.await("ZDrovTab", "New"));
        test::movePointer({0, 0});

        QList<DrawnTab> tabs;
        const auto drawn = [&] {
            tabs = drawnTabs(run, {"New"});
            return tabs.size() == 1 && tabs[0].shownText == "New" && !tabs[0].pictures.isEmpty();
        };
        static_cast<void>(QTest::qWaitFor(drawn, test::Patience));
        run.savePicture(QString("new-tab-%1").arg(QTest::currentDataTag()));
        QCOMPARE(tabs.size(), 1);
        QCOMPARE(tabs[0].shownText, QString("New"));
        QVERIFY2(!tabs[0].pictures.isEmpty(), "the New tab draws no icon");
        for (const QRect &icon : tabs[0].icons)
            QVERIFY(!tabs[0].text.adjusted(-Clearance, 0, Clearance, 0).intersects(icon));
    }

    void theTabListShowsEachDocumentsIcon_data()
    {
        QTest::addColumn<bool>("classic");
        test::addLookColumns();
        for (const bool classic : {false, true}) {
            for (const int scale : {1, 2}) {
                for (const char *skin : {test::Look::LightSkin, test::Look::DarkSkin}) {
                    const test::Look look{skin, scale};
                    QTest::newRow(qPrintable(QString("%1-%2").arg(classic ? "classic" : "2024", look.name())))
                        << classic << look;
                }
            }
        }
    }

    // Each row of the list of open tabs shows its document's type by the tab's icon beside its name.
    void theTabListShowsEachDocumentsIcon()
    {
        QFETCH(bool, classic);
        test::SuiteRun run;
        const test::Look look = test::applyLook(run);
        // The classic bar offers its list with these switches, once its strip scrolls.
        test::setSwitches(
            {{"DrovTabBar2024", classic}, {"CrossTerminalBtn", true}, {"FileListButtonInWorkSpace", true}});
        const QStringList names = documents(11);
        for (const QString &name : names)
            test::writeFile(run.path(name), name.toUtf8());
        QVERIFY(run.start(look.arguments(names)));
        E2E_COMPARE(run.tabs().size(), names.size());
        QVERIFY(run.await("QPlainTextEdit") && run.await("ZDrovTab", names.last()));
        QVERIFY(run.click("ZDrovTabFileListButton"));
        E2E_COMPARE(run.findAll("ZDrovTabFileListItemWidget").size(), names.size());
        test::savePicture(test::grabScreen(), QString("tab-list-%1").arg(QTest::currentDataTag()));
        for (const test::Seen &row : run.findAll("ZDrovTabFileListItemWidget"))
            QVERIFY2(row.details["hasIcon"].toBool(), qPrintable(row.text));
    }
};

DROV_GUI_TEST_MAIN_ON_SCREEN(TestTabTitles, 1600, 1000)
#include "tst_tabtitles.moc"
