#include "app/zdrovapplication.h"
#include "cloud/files/zdrovlaunchaimgr.h"
#include "support/files.h"
#include "support/inplace.h"
#include "support/recorded.h"
#include "support/shell/shellapplication.h"
#include "support/shell/tabbedwindow.h"
#include "support/testmain.h"
#include "zrt/dirs.h"
#include "zrt/i18n.h"
#include "zrt/settings.h"

#include <QDir>
#include <QTemporaryDir>

#include <optional>

namespace {

QStringList opened;

/// The presentation page, which notes what it is asked to open.
class PresentationPage : public ZDrovPage
{
public:
    using ZDrovPage::ZDrovPage;

    WidgetType type() const override { return pageSlyd; }
    QString getPageTitle() const override { return {}; }
    bool openFiles(const QStringList &files, const QList<QVariant> &, ProxyStrategy, ZDrovSubPage *,
                   const QVariantMap &, bool) override
    {
        opened << files;
        return true;
    }
};

/// The interface language is read once, while the application starts.
struct ChineseInterface
{
    ChineseInterface() { zrt::ZCommonSettings().setValue("languages", "zh_CN"); }
};

class ChineseApplication : private ChineseInterface, public test::ShellApplication
{
public:
    ChineseApplication(int &argc, char **argv)
        : test::ShellApplication(argc, argv)
    {
    }
};

constexpr char TemplateBytes[] = "a blank presentation";

QString templatePath()
{
    return zrt::dirs::onlineLanguageMui() + "/default/templates/Slyd Default Object/drovane/newfile.pptx";
}

QString saveLink(const QTemporaryDir &folder)
{
    return "zalslyd://savepath=" + QString::fromLatin1(QUrl::toPercentEncoding(folder.filePath("x.pptx")));
}

} // namespace

/// A presentation link with a save path and no AI function makes a new presentation in that folder, where the
/// interface is not the international one.
class TestLaunchAiPresentation : public QObject
{
    Q_OBJECT

    std::optional<test::TabbedWindow> m_window;

private slots:
    void initTestCase()
    {
        QVERIFY(!zrt::i18n::internationalUi());
        test::writeFile(templatePath(), TemplateBytes);
        m_window.emplace();
        auto *page = new PresentationPage((*m_window)->centralArea());
        (*m_window)->centralArea()->addPage(page);
        page->init({});
    }

    void cleanupTestCase() { m_window.reset(); }

    void aPresentationIsMadeBesideTheSavePath()
    {
        const QTemporaryDir folder;
        const QString link = saveLink(folder);
        drovApp->launchAiMgr()->notifyLaunchAiByCmdLine({link});
        const QString first = folder.filePath("new PPTX presentation.pptx");
        QTRY_COMPARE(opened, QStringList{first});
        QCOMPARE(test::readFile(first), QByteArray(TemplateBytes));
        const QList<QVariantMap> events = test::postedEvents("vas_systemmenu_click");
        QCOMPARE(events.size(), 1);
        QCOMPARE(events[0].value("id").toString(), "VasShellNew_AIPPTX");

        // The name is taken: the next one counts on.
        opened.clear();
        drovApp->launchAiMgr()->notifyLaunchAiByCmdLine({link});
        QTRY_COMPARE(opened, QStringList{folder.filePath("new PPTX presentation (2).pptx")});
        QCOMPARE(test::postedEvents("vas_systemmenu_click").size(), 2);
    }

    // The template is read only where a file is: a pipe in its place holds nothing up, and without a template no
    // presentation is made.
    void nothingIsMadeWithoutATemplateFile_data()
    {
        QTest::addColumn<test::InPlace>("inPlace");
        QTest::newRow("a pipe") << test::InPlace::Pipe;
        QTest::newRow("a folder") << test::InPlace::Folder;
        QTest::newRow("a link to nothing") << test::InPlace::LinkToNothing;
    }
    void nothingIsMadeWithoutATemplateFile()
    {
        QFETCH(test::InPlace, inPlace);
        const QString place = templatePath();
        QVERIFY(QFile::remove(place));
        const QTemporaryDir home;
        QVERIFY(test::putInPlace(place, inPlace, test::UsersThings(home.path())));
        const QTemporaryDir folder;
        opened.clear();
        drovApp->launchAiMgr()->notifyLaunchAiByCmdLine({saveLink(folder)});
        QCoreApplication::processEvents();
        QCOMPARE(opened, QStringList());
        QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System), QStringList());
        QVERIFY(QFile::remove(place) || QDir(place).removeRecursively());
        test::writeFile(place, TemplateBytes);
    }

    // A link that leads nowhere takes its name: the presentation is made under the next one, not where it leads.
    void aLinkToNothingTakesTheName()
    {
        const QTemporaryDir folder;
        const QString first = folder.filePath("new PPTX presentation.pptx");
        QVERIFY(QFile::link(folder.filePath("elsewhere.pptx"), first));
        opened.clear();
        drovApp->launchAiMgr()->notifyLaunchAiByCmdLine({saveLink(folder)});
        const QString next = folder.filePath("new PPTX presentation (2).pptx");
        QTRY_COMPARE(opened, QStringList{next});
        QCOMPARE(test::readFile(next), QByteArray(TemplateBytes));
        QVERIFY(QFileInfo(first).isSymLink());
        QVERIFY(!QFileInfo::exists(folder.filePath("elsewhere.pptx")));
    }
};

DROV_APP_TEST_MAIN(TestLaunchAiPresentation, ChineseApplication)
#include "tst_launchaipresentation.moc"
