#include "resourcemanagement/process/standinprocess.h"

#include "docpages/container/zdrovwindowcontainerwidget.h"
#include "docpages/page/zdrovardopage.h"
#include "docpages/subpage/zdrovardosubpage.h"
#include "mainwindow/window/zdrovcentralsubpages.h"
#include "resourcemanagement/host/zdrovprocesshost.h"
#include "resourcemanagement/host/zdrovservicescobclient.h"
#include "support/eventually.h"
#include "support/files.h"
#include "support/shell/tabbedwindow.h"
#include "support/switches.h"
#include "support/testmain.h"

#include "app/zdrovapplication.h"

#include <QThreadPool>

// A writer's own process without a shell window of its own opens a cloud document once it has read, off the window's
// thread, whether the document is one for the writer of official documents.

using namespace ardo::zdrov;
using SubPage = ZDrovArdoSubPage;
using Answer = std::function<void(const int32_t &)>;

void GetHostInterface(IZHostInterface **host)
{
    *host = &test::launcher();
}

namespace {

constexpr char ModeSetting[] = "6.0/ardooffice/Application Settings/AppComponentMode";

/// The writer's side of the channel: what the shell asks of it, in the order in which it came.
class RecordingWriter : public zdrovservicesCobSvNull
{
public:
    void openFiles(Answer answer, int64_t, const std::vector<FileItem> &files, const std::string &) override
    {
        calls << "open " + QString::fromStdString(files.at(0).file);
        answers << answer;
    }
    void newDocument(std::function<void()> answer, int64_t, const std::vector<FileItem> &files,
                     const std::map<std::string, std::string> &, const std::string &) override
    {
        calls << "new " + QString::fromStdString(files.at(0).file);
        answer();
    }
    void notifyOnlineFileAction(std::function<void()> answer, int64_t, const std::string &) override
    {
        calls << "online action";
        answer();
    }

    QStringList calls;
    QList<Answer> answers;
};

/// The shell as the writer's process runs it, under the writer's name.
class WriterApplication : public ZDrovApplication
{
public:
    WriterApplication(int &argc, char **argv)
        : ZDrovApplication(argc, argv, "ardo", "Rizoze", "6.0")
    {
        disconnect(this, &ZDrovApplication::lastMainWindowClosed, nullptr, nullptr);
    }
};

SubPage *addCloudTab(ZDrovArdoPage *page, const QString &path, SubPage::OpenDocMode mode = SubPage::OpenCloudMode)
{
    auto *subPage = new SubPage(page->subPages(), 0);
    subPage->setDocumentID(ZDrovArdoPage::nextDocumentID());
    subPage->setOpenDocMode(mode);
    subPage->setDocPath(path);
    subPage->setWindowTitle(QFileInfo(path).fileName());
    page->subPages()->addSubPage(subPage);
    page->centralArea()->subPages()->addSubPage(subPage, ZDrovPage::ActivateNone, nullptr);
    return subPage;
}

} // namespace

class TestShelllessCloudOpen : public QObject
{
    Q_OBJECT

    std::optional<test::TabbedWindow> window;
    QPointer<ZDrovArdoPage> page;
    QWidget clientWindow;
    std::shared_ptr<RecordingWriter> writer;

    /// Shell-less, the component's window is named by the object that stands for it.
    qint64 wid() const { return qint64(quintptr(&clientWindow)); }

    static ZDrovDirectCallBinder *binder() { return drovApp->processHost()->queryDrovClientBinder("ardo"); }

    /// Plays the writer's component, which runs in this process, as it starts and its window attaches.
    void startWriter()
    {
        writer = std::make_shared<RecordingWriter>();
        binder()->client->setDirectTarget(writer.get());
        const auto done = [] {};
        binder()->handler->applicationConnected(done, "ardo", "");
        page->load();
        binder()->handler->mainWindowAdded(done, "ardo", 0, wid(), true, "");
        BECOMES(qint64(page->containedWindow()), wid());
        page->clientWidget()->finishConnected();
        EVENTUALLY(!page->isLoading());
    }

    /// Chooses the tab and loads it as the download of its document has ended.
    static void loadFetched(SubPage *subPage)
    {
        subPage->activate();
        subPage->on_this_load();
    }

    /// Waits for the looks at the packages asked so far, and for what their answers send.
    void finishLooks()
    {
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

private slots:
    void initTestCase()
    {
        test::installDocumentProgram();
        test::setSwitches({{"OfficialComponent", true}});
        QVERIFY(drovApp->isDrovShelllessMode());
        QVERIFY(!drovApp->isOfficialIndepentComponent());
    }

    void init()
    {
        window.emplace();
        window->addTab("Help");
        page = qobject_cast<ZDrovArdoPage *>((*window)->centralArea()->addPage(ZDrovPage::pageArdo));
        QVERIFY(page);
        startWriter();
    }

    void cleanup()
    {
        binder()->client->setDirectTarget(nullptr);
        window.reset();
    }

    // A document of this writer's kind opens here once the look has told so, and what follows an open to the process
    // comes after it, as it does where no look is needed.
    void opensADocumentOfItsKindAfterTheLook()
    {
        const QString path = QDir::home().filePath("plain.ardo");
        test::writeFile(path, "not a package");
        SubPage *subPage = addCloudTab(page, path);
        loadFetched(subPage);
        QVERIFY(!writer->calls.contains("open " + path));
        EVENTUALLY(writer->calls.contains("open " + path));
        QCOMPARE(writer->calls, (QStringList{"open " + path, "online action"}));
    }

    // A load asked for again while the look runs, as a tab chosen twice, opens the document once; one that has gone
    // meanwhile asks for nothing.
    void aLoadAskedAgainDuringTheLookOpensOnce()
    {
        const QString path = QDir::home().filePath("twice.ardo");
        test::writeFile(path, "not a package");
        SubPage *subPage = addCloudTab(page, path);
        loadFetched(subPage);
        subPage->on_this_load();
        const QString gonePath = QDir::home().filePath("gone.ardo");
        test::writeFile(gonePath, "not a package");
        SubPage *gone = addCloudTab(page, gonePath);
        loadFetched(gone);
        delete gone;
        finishLooks();
        EVENTUALLY(!writer->calls.isEmpty());
        finishLooks();
        QCOMPARE(writer->calls, (QStringList{"open " + path, "online action"}));
    }

    // A file of the disk opened, or a document made, after a cloud document waits for the look at the cloud
    // document's package: the documents arrive in the order asked, and the one asked last stays in front.
    void requestsKeepTheirOrderBehindTheLook_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("request");
        QTest::newRow("open") << int(SubPage::OpenDocumentMode) << "open";
        QTest::newRow("new") << int(SubPage::NewDocumentMode) << "new";
    }

    void requestsKeepTheirOrderBehindTheLook()
    {
        QFETCH(int, mode);
        QFETCH(QString, request);
        const QString cloud = QDir::home().filePath("first.ardo");
        test::writeFile(cloud, "not a package");
        const QString second = QDir::home().filePath("second.docx");
        test::writeFile(second, "words");
        loadFetched(addCloudTab(page, cloud));
        addCloudTab(page, second, SubPage::OpenDocMode(mode))->activate();
        QVERIFY(!writer->calls.contains(request + ' ' + second));
        EVENTUALLY(writer->calls.size() == 4);
        QCOMPARE(writer->calls,
                 (QStringList{"open " + cloud, "online action", request + ' ' + second, "online action"}));
    }
};

int main(int argc, char **argv)
{
    const test::Sandbox sandbox;
    const test::VirtualScreen screen;
    // Read as the application object is made.
    zrt::settings::setValue(ModeSetting, "drov_shellless");
    return test::run<TestShelllessCloudOpen, WriterApplication>(argc, argv);
}

#include "tst_shelllesscloudopen.moc"
