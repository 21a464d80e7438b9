/*
 * Checks how the tab bar looks by measuring the screen: tab heights, the share of dark or light
 * pixels and the coloured icons, in both skins and at two scales, and then the height of slim
 * tabs. The helpers grab a part of the screen and count its pixels, and the tests pass them
 * rectangles that the running shell reports. Scale, skin and settings are set before the shell
 * starts.
 */
#include "support/desktop.h"
#include "support/files.h"
#include "support/shell/suiterun.h"
#include "support/testmain.h"
#include "zrt/settings.h"

namespace {

constexpr int BaseDpi = 96;
// Heights at scale 1. The skin test multiplies this one by the row's scale, so 40 becomes 80 at
// 200 percent.
constexpr int FatTabHeight = 40;
/// The body and the margin above it.
constexpr int SlimTabHeight = 30 + 6;
constexpr QSize WindowSize(960, 560);

// Names for the numbers from \a from up to but not including \a to, with the kind chosen by the
// remainder of three: documents(1, 5) gives Budget 1.xlsx, Kick-off 2.pptx, Quarterly report
// 3.docx and Budget 4.xlsx. The list is empty when \a from is not below \a to.
QStringList documents(int from, int to)
{
    static const QStringList patterns = {"Quarterly report %1.docx", "Budget %1.xlsx", "Kick-off %1.pptx"};
    QStringList names;
    for (int i = from; i < to; ++i)
        names << patterns[i % patterns.size()].arg(i);
    return names;
}

/// The share of an area's pixels that \a matches.
template <typename Predicate>
double shareOf(const QRect &area, Predicate matches)
{
    const QImage picture = test::grabScreen(area);
    int count = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            count += matches(picture.pixelColor(x, y));
    }
    return double(count) / (picture.width() * picture.height());
}

/// Only text and icons may stand out from the skin's tone.
bool wearsTone(const QRect &area, bool dark)
{
    // Lightness runs from 0 to 255 and 128 splits it. In a dark skin a pixel counts when it is
    // below, in a light one when it is not; of 1000 pixels at least 801 have to count.
    return shareOf(area, [dark](const QColor &color) { return (color.lightness() < 128) == dark; }) > 0.8;
}

/// The icons of the file types are the only coloured things on a tab.
bool showsIcon(const test::Seen &tab)
{
    // A single pixel is enough. The saturation limit leaves out greys and the value limit leaves
    // out colours that are nearly black.
    return shareOf(tab.rect, [](const QColor &color) { return color.hsvSaturation() > 100 && color.value() > 100; })
           > 0;
}

} // namespace

class TestTabPictures : public QObject
{
    Q_OBJECT

private slots:
    void barAndMenuWearTheSkin_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<int>("scale");
        QTest::newRow("light-100") << false << 1;
        QTest::newRow("dark-100") << true << 1;
        QTest::newRow("light-200") << false << 2;
        QTest::newRow("dark-200") << true << 2;
    }

    void barAndMenuWearTheSkin()
    {
        QFETCH(bool, dark);
        QFETCH(int, scale);
        // Has to precede the start, as a program takes over its environment when it is launched.
        qputenv("QT_DPI_TARGET", QByteArray::number(BaseDpi * scale));
        test::SuiteRun run;
        QVERIFY(run.start({dark ? "/fskin=2019white_dark" : "/fskin=2019white"}));
        const QString window = QString::number(run.await("ZDrovMainWindow").window());
        test::xdotool({"windowmove", window, "0", "0", "windowsize", window,
                       QString::number(WindowSize.width() * scale), QString::number(WindowSize.height() * scale)});
        const auto savePicture = [&](const QString &what) {
            run.savePicture(QString("tabs-%1-%2").arg(QTest::currentDataTag(), what));
        };

        for (const int count : {1, 5, 30}) {
            // The counts include the start tab, which run.tabs() leaves out. With no document open
            // documents(1, 1) is empty; for 5 tabs it adds numbers 1 to 4, and for 30 the numbers
            // 5 to 29.
            const QStringList names = documents(run.tabs().size() + 1, count);
            for (const QString &name : names)
                test::writeFile(run.path(name), name.toUtf8());
            if (!names.isEmpty())
                run.launch(names);
            E2E_COMPARE(run.findAll("ZDrovTab").size(), count);
            test::movePointer(run.await("ZDrovMainWindow").rect.center());
            QVERIFY(names.isEmpty() || run.await("QPlainTextEdit"));

            const QRect bar = run.await("ZDrovTabBar").rect;
            const test::Seen current = run.await("ZDrovTab", run.currentTab());
            QCOMPARE(current.rect.height(), FatTabHeight * scale);
            E2E_VERIFY(wearsTone(bar, dark));
            // Tabs that do not fit are scrolled out of sight, behind the start tab or the new-tab button.
            const QRect inSight = names.isEmpty() ? bar : run.await("ZDrovScrollArea").rect;
            QVERIFY(inSight.contains(current.rect));
            // Skips the start tab, which comes first. Tabs wholly out of sight are passed over,
            // and one that is cut off is checked by its visible part alone.
            for (const test::Seen &tab : run.findAll("ZDrovTab").mid(1)) {
                if (!names.isEmpty() && !inSight.intersects(tab.rect))
                    continue;
                QVERIFY(bar.contains(names.isEmpty() ? tab.rect : tab.rect & inSight));
                // The current tab's close button may take the place of its icon.
                if (inSight.contains(tab.rect) && tab.text != current.text)
                    QTRY_VERIFY2_WITH_TIMEOUT(showsIcon(tab), qPrintable(tab.text), test::Patience);
            }
            savePicture(QString::number(count));

            // The menu is looked at in this round only. It has to be gone before the next one,
            // whose clicks and pictures it would cover.
            if (count != 5)
                continue;
            QVERIFY(run.click("ZDrovTab", names.first(), Qt::RightButton));
            E2E_VERIFY(wearsTone(run.await("ZDrovTabMenu").rect, dark));
            // The source texts begin in lower case, and their translations do not.
            for (const test::Seen &item : run.findAll("MenuItem") + run.findAll("ZDrovClickedLabel"))
                QVERIFY2(item.text.isEmpty() || item.text.at(0).isUpper(), qPrintable(item.text));
            savePicture("menu");
            test::xdotool({"key", "Escape"});
            E2E_VERIFY(!run.find("ZDrovTabMenu"));
        }
    }

    void slimTabsKeepTheirHeight()
    {
        // Set again because the variable outlives the rows of the skin test, the last of which
        // leaves it at 192.
        qputenv("QT_DPI_TARGET", QByteArray::number(BaseDpi));
        test::SuiteRun run;
        zrt::ZCommonSettings().setValue("usingFatTabBar", false);
        const QStringList names = documents(0, 3);
        for (const QString &name : names)
            test::writeFile(run.path(name), name.toUtf8());
        QVERIFY(run.start(names));
        E2E_COMPARE(run.tabs().size(), names.size());
        QVERIFY(run.await("QPlainTextEdit") && run.await("ZDrovTab", names.last()));
        run.savePicture("tabs-slim");

        // Slim tabs are shorter than the header, so their lower edges are compared with its foot;
        // the start tab is held to the same rule.
        const int foot = run.await("ZDrovHeaderBar").rect.bottom();
        for (const test::Seen &tab : run.findAll("ZDrovTab")) {
            QCOMPARE(tab.rect.bottom(), foot);
            QCOMPARE(tab.rect.height(), SlimTabHeight);
        }
    }
};

DROV_GUI_TEST_MAIN(TestTabPictures)
#include "tst_tabpictures.moc"
