/*
 * Writes sample files into a temporary folder, makes it the current one, and passes their names to
 * DocumentPrestart as command lines. One test holds fixed argument lists against the expected
 * application name, where an empty name means that none was chosen. Another compares the answer
 * for each suffix with the candidates that collectCandidates gives, so that the two choices cannot
 * drift apart. The last creates and drops a shared memory channel to see shellRuns follow it.
 */
#include "launcherhost/documentprestart.h"
#include "mainwindow/dialogs/htmlbrowsertip.h"
#include "mainwindow/open/filetypes.h"
#include "pages/model/zdrovpage.h"
#include "support/files.h"
#include "support/testmain.h"
#include "util/system/instancenames.h"
#include "util/system/zdrovsharedmemory.h"

#include <QTemporaryDir>

/// What a launch decides before it loads the shell: whether, and for which application, it starts a document process.
class TestPrestartChoice : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The folder has to be current before the first write, as the files here and the arguments
        // in the rows are mostly relative names.
        QVERIFY(m_folder.isValid() && QDir::setCurrent(m_folder.path()));
        for (const char *name : {"a.docx", "b.XLSX", "c.pptx", "d.txt", "e.pdf", "f.md", "g.zip"})
            test::writeFile(name, "text");
        QVERIFY(QDir().mkdir("folder.docx"));
        // Files that could be taken for the links of the same text.
        test::writeFile("zalardo:/a.docx", "text");
        test::writeFile("ms-word:ofe|u|a.docx", "text");
        test::writeFile("z+a.b-c:a.docx", "text");
        // And files whose names hold a colon that ends no scheme.
        test::writeFile("1x:a.docx", "text");
        test::writeFile("a report: v2.docx", "text");
        // The link's own name has no suffix, so "calq" can come only from the name of its target.
        QVERIFY(QFile::link("b.XLSX", "workbook"));
    }

    void takesCommandLinesOfFilesOnly_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("application");
        QTest::newRow("a document") << QStringList{"a.docx"} << "ardo";
        QTest::newRow("a suffix in capitals") << QStringList{"b.XLSX"} << "calq";
        // Both files exist and have different applications, so the row shows that the last one
        // decides.
        QTest::newRow("the last of several") << QStringList{"a.docx", "c.pptx"} << "slyd";
        QTest::newRow("by absolute path") << QStringList{m_folder.filePath("a.docx")} << "ardo";
        QTest::newRow("a link, by its target") << QStringList{"workbook"} << "calq";
        QTest::newRow("nothing") << QStringList{} << "";
        QTest::newRow("a suffix that two editors take") << QStringList{"d.txt"} << "";
        QTest::newRow("a suffix of no editor") << QStringList{"e.pdf"} << "";
        QTest::newRow("markdown") << QStringList{"f.md"} << "";
        QTest::newRow("an archive") << QStringList{"g.zip"} << "";
        QTest::newRow("a missing file") << QStringList{"missing.docx"} << "";
        // The answer does not fall back to a.docx when the last file is missing.
        QTest::newRow("a missing file after one") << QStringList{"a.docx", "missing.docx"} << "";
        QTest::newRow("a folder") << QStringList{"folder.docx"} << "";
        QTest::newRow("a switch before") << QStringList{"/p", "a.docx"} << "";
        QTest::newRow("a switch after") << QStringList{"a.docx", "-n"} << "";
        // A path treats the doubled slash as one, so this names the file written as
        // zalardo:/a.docx. The empty answer is therefore due to the scheme, not to a missing file.
        QTest::newRow("a suite link") << QStringList{"zalardo://a.docx"} << "";
        QTest::newRow("an office link") << QStringList{"ms-word:ofe|u|a.docx"} << "";
        QTest::newRow("a scheme with signs") << QStringList{"z+a.b-c:a.docx"} << "";
        // A scheme starts with a letter and holds no space, so this name and the next are plain
        // files despite their colons.
        QTest::newRow("a colon after a digit first") << QStringList{"1x:a.docx"} << "ardo";
        QTest::newRow("a colon after a space") << QStringList{"a report: v2.docx"} << "ardo";
    }

    void takesCommandLinesOfFilesOnly()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, application);
        QCOMPARE(DocumentPrestart::applicationFor(arguments), application);
    }

    // The shell must open the file in the process that the launch starts, without asking which application to use.
    void agreesWithTheShellsChoiceForEverySuffix()
    {
        QStringList suffixes = ZFileFilter::instance()->suffixes(ZFileFilter::Office);
        for (const auto kind : {ZFileFilter::Ofd, ZFileFilter::FlowChart, ZFileFilter::MindMap, ZFileFilter::Markdown})
            suffixes += ZFileFilter::instance()->suffixes(kind);
        suffixes << "zip"
                 << "eml"
                 << "lnk"
                 << "wlnk"
                 << "xhtml"
                 << "odt";
        QStringList taken;
        for (const QString &suffix : suffixes) {
            const QString file = "sample." + suffix;
            // The file must exist: a missing one gives an empty answer, and the loop would pass
            // over its suffix unchecked.
            test::writeFile(file, "text");
            const QString application = DocumentPrestart::applicationFor({file});
            // Agreement is needed one way only: where no application is chosen early, there is
            // nothing to compare.
            if (application.isEmpty())
                continue;
            taken << suffix;
            const OpenCandidates candidates = collectCandidates(suffix, ZDrovStartup::IndependentAppType::None);
            // Checked before first() is called below, which needs a list that is not empty.
            QVERIFY2(candidates.size() == 1, qPrintable(suffix));
            QCOMPARE(ZDrovPage::pageTypeToAppName(pageTypeOf(candidates.first())), application);
            QVERIFY2(!isSuffixOf(ZFileFilter::Markdown, suffix) && !isHtmlBrowserTipFile(suffix, true)
                         && !secureLinkMode(suffix),
                     qPrintable(suffix));
        }
        // Without this the test would also pass if applicationFor gave an empty answer for every
        // suffix.
        for (const char *suffix : {"docx", "xlsx", "pptx", "csv", "rtf"})
            QVERIFY2(taken.contains(suffix), suffix);
    }

    void seesTheCommandChannelOfARunningShell()
    {
        QVERIFY(!DocumentPrestart::shellRuns());
        {
            ZDrovSharedMemory channel(InstanceNames::sharedStartupObject());
            // Created, rather than attached to, means that no other process held the channel.
            QCOMPARE(channel.attachOrCreate(4096), ZDrovSharedMemory::OpenResult::Created);
            QVERIFY(DocumentPrestart::shellRuns());
        }
        // The channel went out of scope with the block above, and the answer must turn back with
        // it.
        QVERIFY(!DocumentPrestart::shellRuns());
    }

private:
    QTemporaryDir m_folder;
};

DROV_GUI_TEST_MAIN(TestPrestartChoice)
#include "tst_prestartchoice.moc"
