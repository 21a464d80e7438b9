/*
 * Starts the suite once for each skin with three documents open, then judges the editor and the
 * start page by the lightness of one pixel each. Each check comes before its picture, so a page of
 * the wrong tone fails the test and leaves no picture. The data row's tag, "light" or "dark", ends
 * the picture's name.
 */
#include "support/desktop.h"
#include "support/files.h"
#include "support/shell/suiterun.h"
#include "support/testmain.h"

namespace {

constexpr char Report[] = "Third quarter in brief\n\n"
                          "Orders grew in every region, and most in the north, where the new warehouse opened in July. "
                          "Delivery now takes two days instead of five.\n\n"
                          "Next steps\n\n"
                          "1. Hire a second shift before the holidays.\n"
                          "2. Move the remaining stock out of the old hall.\n"
                          "3. Agree next year's prices with the carriers.\n";

bool isDark(const QRect &area)
{
    // For an area of 1200 x 680 this reads the pixel at (600, 676), close to the bottom edge,
    // where a short text that starts at the top does not reach.
    return test::grabScreen(area).pixelColor(area.width() / 2, area.height() - 4).lightness() < 128;
}

} // namespace

/// Also takes the pictures of the README.
class TestSkinPictures : public QObject
{
    Q_OBJECT

private slots:
    void shellAndDocumentsWearOneSkin_data()
    {
        QTest::addColumn<QString>("skin");
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << "2019white" << false;
        QTest::newRow("dark") << "2019white_dark" << true;
    }

    void shellAndDocumentsWearOneSkin()
    {
        QFETCH(QString, skin);
        test::SuiteRun run;
        const QStringList names = {"Budget.xlsx", "Kick-off.pptx", "Quarterly report.docx"};
        for (const QString &name : names)
            test::writeFile(run.path("Documents/" + name), name == names.last() ? Report : name.toUtf8());
        // The pattern matches the empty start of each name, so "Budget.xlsx" becomes
        // "Documents/Budget.xlsx". It changes a copy, as the bare names are still needed as tab
        // titles.
        QVERIFY(run.start(QStringList{"/fskin=" + skin}
                          + QStringList(names).replaceInStrings(QRegularExpression("^"), "Documents/")));
        test::xdotool({"windowsize", QString::number(run.await("ZDrovMainWindow").window()), "1200", "680"});
        // The report comes last and so stays in front for the picture.
        for (const QString &name : names)
            QVERIFY(run.click("ZDrovTab", name) && run.awaitEditing(test::readFile(run.path("Documents/" + name))));

        test::movePointer({0, 0});
        QTEST(isDark(run.await("QPlainTextEdit").rect), "dark");
        run.savePicture(QString("document-%1").arg(QTest::currentDataTag()));

        QVERIFY(run.click("ZDrovTab") && run.await("Row"));
        test::movePointer({0, 0});
        QTEST(isDark(run.await("ZStartPage").rect), "dark");
        run.savePicture(QString("start-page-%1").arg(QTest::currentDataTag()));
    }
};

DROV_GUI_TEST_MAIN(TestSkinPictures)
#include "tst_skinpictures.moc"
