#include "resourcemanagement/process/standinprocess.h"

#include "backup/zdrovworkarearecords.h"
#include "cloud/files/zsendmydevicedialog.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "docpages/page/zdrovardopage.h"
#include "docpages/subpage/zdrovardosubpage.h"
#include "dozovov/core/fileutils.h"
#include "dozovov/ipc/zipcframe.h"
#include "dozovov/plugin/zappcontext.h"
#include "dozovov/widgets/zlitebutton.h"
#include "resourcemanagement/host/zdrovprocesshost.h"
#include "support/eventually.h"
#include "support/recorded.h"
#include "support/shell/tabbedwindow.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "tabs/menus/zdrovmenu.h"
#include "zbase/cloudclientnode.h"

#include <QSignalSpy>

using namespace ardo::zdrov;
using TextMap = ZDrovArdoSubPage::TextMap;

void GetHostInterface(IZHostInterface **host)
{
    *host = &test::launcher();
}

namespace {

constexpr auto Writer = ZDrovPage::pageArdo;
constexpr qint64 DocumentWindow = -0x7fff'fffe'0000'0001;

/// Notes what the shell asks of it.
struct RecordingWriter : zdrovservicesCobSvNull
{
    using Done = std::function<void()>;
    using StdMap = std::map<std::string, std::string>;

    void docSave(Done, int64_t id) override { calls << QString("save %1").arg(id == DocumentWindow); }
    void docSaveAs(Done, int64_t id) override { calls << QString("saveAs %1").arg(id == DocumentWindow); }
    void docShareLink(Done, int64_t, const std::string &from) override { calls << QString::fromStdString(from); }
    void notifyDocOutWard(Done) override { calls << "outward"; }
    void triggerWriteOfficial(Done, const StdMap &params) override { calls << QString::fromStdString(params.at("n")); }
    void transmitPluginActionEx(Done, int64_t, const std::string &action) override
    {
        calls << QString::fromStdString(action).section('&', 0, 0);
    }
    void docMethodCall(std::function<void(const StdMap &)> answer, const std::string &method, const StdMap &) override
    {
        answer({{"called", method}});
    }
    void queryDocInfo(std::function<void(const StdMap &)>, int64_t) override {}
    void notifyDrovDockMessage(Done, int64_t id, const std::string &message) override
    {
        calls << QString("dock %1 %2").arg(id == DocumentWindow).arg(QString::fromStdString(message));
    }

    QStringList calls;
};

/// The document's entries in order: "-" before a disabled one, hidden ones left out.
QStringList entriesOf(ZDrovSubPage *subPage)
{
    ZDrovMenu menu;
    subPage->attachContextMenuActions(&menu);
    QStringList entries;
    for (const QAction *action : menu.findChildren<QAction *>(QRegularExpression("."), Qt::FindDirectChildrenOnly)) {
        if (action->isVisible())
            entries << (action->isEnabled() ? "" : "-") + action->objectName().remove("Action");
    }
    return entries;
}

void trigger(ZDrovSubPage *subPage, const QString &entry)
{
    ZDrovMenu menu;
    subPage->attachContextMenuActions(&menu);
    auto *action = menu.findChild<QAction *>(entry);
    QVERIFY(action);
    action->trigger();
}

QString pluginAction(const QString &name, const QVariantMap &switches)
{
    return name + '&' + ZAppContext::switchMapToString(switches).toUtf8().toBase64();
}

} // namespace

class TestDocumentCommands : public QObject
{
    Q_OBJECT

    std::optional<test::TabbedWindow> window;
    QWidget clientWindow;
    const std::shared_ptr<RecordingWriter> writer = std::make_shared<RecordingWriter>();
    const std::shared_ptr<ZIPCClientChannel> channel = std::make_shared<ZIPCClientChannel>();
    ZIPCClient<zdrovservicesCobClient> shell{channel};
    QPointer<ZDrovArdoPage> page;
    std::unique_ptr<ZDrovArdoSubPage> document;

    qint64 wid() const { return qint64(clientWindow.winId()); }

    QStringList takeCalls()
    {
        for (int round = 0; round < 2; ++round) {
            const auto answered = std::make_shared<bool>();
            shell.clientConnected([answered](auto *) { *answered = true; });
            if (!QTest::qWaitFor([answered] { return *answered; }, test::Patience))
                return {"no answer"};
        }
        return std::exchange(writer->calls, {});
    }

    void setFile(const QString &path)
    {
        test::writeFile(path, "text");
        document->setDocPath(path);
    }

    void report(const TextMap &info) { emit drovApp->processHost()->docInfoChanged(wid(), DocumentWindow, info); }

private slots:
    void initTestCase()
    {
        test::setSwitches({{"CloudDocs", true},
                           {"CloudDocOnline", true},
                           {"CommonLocalFileShare", true},
                           {"ArdoCloudDocReadingMode", true}});
        test::installDocumentProgram();
        window.emplace();
        page = qobject_cast<ZDrovArdoPage *>((*window)->centralArea()->addPage(Writer));
        QVERIFY(page);
        page->load();
        const auto *process = test::processManager()->getClientProcessProxy(Writer);
        BECOMES(process->status(), ZDrovClientProcessProxy::StatusStarting);
        page->triggerWriteOfficial({{"n", 1}});
        page->triggerWriteOfficial({{"n", 2}});

        channel->setServiceProcessor(ZIPCProcessor::create<zdrovservicesAsyncProcessor>(writer));
        QVERIFY(channel->connectToServer(test::processManager()->getPipeToken(), test::Patience));
        shell.applicationConnected([](auto *) {}, "ardo", {});
        shell.mainWindowAdded([](auto *) {}, "ardo", 0, wid(), true, {});
        BECOMES(qint64(page->containedWindow()), wid());

        // Only the later of two requests that waited for the window is sent, and only once.
        QCOMPARE(takeCalls(), QStringList());
        emit page->containedWindowSetParentCompleted();
        emit page->containedWindowSetParentCompleted();
        QCOMPARE(takeCalls(), QStringList{"2"});
    }

    void init()
    {
        document = std::make_unique<ZDrovArdoSubPage>(page->subPages(), DocumentWindow);
        document->setOpenDocMode(ZDrovArdoSubPage::OpenDocumentMode);
        setFile(QDir::home().filePath("a.docx"));
    }

    void cleanup() { document.reset(); }

    void cleanupTestCase()
    {
        test::killProcess(test::processManager()->getClientProcessProxy(Writer));
        channel->disconnectFromServer();
        EVENTUALLY(!page || !page->containedWindow());
        window.reset();
    }

    void menuFollowsTheDocument()
    {
        QCOMPARE(entriesOf(document.get()), QStringList({"save", "saveAs", "openFileFolder", "property"}));

        document->setFileInfoMap({{"permission", "read"}, {"historyid", "3"}});
        QCOMPARE(entriesOf(document.get()), QStringList{"saveAs"});
        document->setFileInfoMap({});

        setFile(QDir::home().filePath("book.EPUB"));
        QCOMPARE(entriesOf(document.get()), QStringList({"saveAs", "openFileFolder"}));

        setFile(dozovov::cloudCacheRoot() + "/c.docx");
        document->setCloudFileInfo({{"fileId", "5"}});
        QCOMPARE(entriesOf(document.get()),
                 QStringList({"save", "saveAs", "copylink", "openFileFolder", "historyVersion", "property"}));

        document->setDocPath(QDir::home().filePath("gone.docx"));
        QVERIFY(!entriesOf(document.get()).contains("openFileFolder"));

        document->setDownloadInfo({{"url", "x"}});
        QCOMPARE(entriesOf(document.get()), QStringList());
    }

    void menuFollowsTheProcessesReport()
    {
        report({{"isSaveVisible", "1"},
                {"isSaveAsVisible", "1"},
                {"isSaveAsEnable", "1"},
                {"isFileHardwareEncrypt", "1"}});
        QCOMPARE(entriesOf(document.get()).mid(0, 2), QStringList({"-save", "saveAs"}));
        QVERIFY(document->isEncryted());

        report({{"isSaveVisible", "true"}});
        QCOMPARE(entriesOf(document.get()), QStringList({"openFileFolder", "property"}));
        QVERIFY(!document->isEncryted());
        QCOMPARE(document->getEncrytType(), quint32(ZDrovArdoSubPage::HardwareEncrypt));
    }

    void entriesReachTheProcess()
    {
        test::setSwitches({{"SharedDocument", true}, {"EnableTabNewShare", true}});
        const auto restore = qScopeGuard([] { test::setSwitches({{"SharedDocument", false}}); });
        for (const char *entry : {"saveAction", "saveAsAction", "shareFileAction", "sendFileAction"})
            trigger(document.get(), entry);
        QCOMPARE(takeCalls(), QStringList({"save 1", "saveAs 1", "TabRClickMenu", "TabSendFile"}));
        QCOMPARE(test::postedEvents("zdrovane_doc_share").last().value("pagetype"), "pageArdo");
    }

    void commandsNeedADocumentWindow()
    {
        QSignalSpy answers(document.get(), &ZDrovArdoSubPage::sigDocMethodCallResult);
        QVERIFY(document->docMethodCall("quiet", {}, false));
        QVERIFY(document->docMethodCall("loud", {}, true));
        QVERIFY(document->notifyDrovDockMessage(R"({"cmd":"Go"})"));
        QCOMPARE(takeCalls(), QStringList{R"(dock 1 {"cmd":"Go"})"});
        QCOMPARE(answers.size(), 1);
        QCOMPARE(answers[0][0].value<TextMap>().value("called"), "loud");

        document->setID(0);
        document->docSave();
        QVERIFY(!document->docMethodCall("loud", {}, true));
        QVERIFY(!document->notifyDrovDockMessage("x"));
        QVERIFY(test::logText().contains("[ZDrovArdoSubPage::notifyDrovDockMessage] page is empty"));
        document->setSecDocControl(ZDrovArdoSubPage::OutwardSecDocControl);
        document->notifyDocOutWard();
        document->notifyDocOutWard();
        QCOMPARE(takeCalls(), QStringList{"outward"});
    }

    void aCallThatCannotBeSentIsLoggedUnderItsOperationAndAnswersNothing()
    {
        // More than a frame can carry: the channel refuses to send it.
        const QString oversized(ZIPCFrame::MaxMessageSize + 1, 'a');
        const auto loggedUnder = [](const QString &tag) {
            return test::logText().contains(QString("Error [%1] The call is too large for the channel").arg(tag));
        };
        document->docShareLink(oversized);
        QVERIFY(loggedUnder("ZDrovArdoSubPage::docShareLink"));
        page->triggerAi({{"text", oversized}});
        QVERIFY(loggedUnder("ZDrovArdoPage::triggerAi"));
        page->triggerWriteOfficial({{"n", oversized}});
        QVERIFY(loggedUnder("doTriggerWriteOfficial"));

        QSignalSpy answers(document.get(), &ZDrovArdoSubPage::sigDocMethodCallResult);
        QVERIFY(!document->docMethodCall("big", {{"text", oversized}}, true));
        QVERIFY(loggedUnder("ZDrovArdoSubPage::docMethodCall"));
        takeCalls();
        QCOMPARE(answers.size(), 0);
    }

    void pluginActionsWaitForTheirDocument()
    {
        ZDrovStartup *startup = drovApp->startupInfo();
        startup->setPluginActionInfoEx(pluginAction("upper", {{"file", QDir::home().filePath("A.docx")}}));
        document->transmitPluginActionEx();
        QCOMPARE(takeCalls(), QStringList());
        document->setDocPath(QDir::home().filePath("A.docx"));
        document->transmitPluginActionEx();
        document->transmitPluginActionEx();
        QCOMPARE(takeCalls(), QStringList{"upper"});

        document->setOpenCloudFileArgs({{"fileId", "Ab"}});
        startup->setComponentSwtichTab({pluginAction("first", {{"fileid", "aB"}}),
                                        pluginAction("other", {{"fileid", "c"}}),
                                        pluginAction("dropped", {{"fileid", "ab"}})});
        document->transmitComponentSwitchTab();
        QCOMPARE(takeCalls(), QStringList{"first"});
        QVERIFY(startup->getComponentSwitchTabInfo().isEmpty());
    }

    void savesBeforeSendingOnlyOnRequest()
    {
        for (const auto button :
             {ZLiteContentDlg::CancelButton, ZLiteContentDlg::AlternativeButton, ZLiteContentDlg::ConfirmButton}) {
            document->showSaveDlgBySendMyDevice({{"fileName", "a.docx"}});
            const QPointer dialog = (*window)->findChild<ZSendMyDeviceDialog *>();
            QVERIFY(dialog && dialog->content().contains("\"a.docx\""));
            dialog->button(button)->click();
            EVENTUALLY(!dialog);
            QCOMPARE(takeCalls().size(), button == ZLiteContentDlg::ConfirmButton ? 1 : 0);
        }
    }

    void titlesShowWhereTheDocumentComesFrom()
    {
        ZLumoIpcLoginCache login;
        login.cacheRootPath = "/cloud/user";
        drovApp->cloudService()->setLoginInfo(login);
        const auto titleAt = [this](const QString &path) {
            document->setDocPath(path);
            document->setWindowTitle("title");
            return document->windowTitle();
        };
        QCOMPARE(titleAt("/cloud/user/preview_temp/a.docx"), ZDrovArdoSubPage::tr("[preview]") + "title");
        QCOMPARE(titleAt("/cloud/user/vodaVeviPrintTmp/a_b_17.docx"), "a_b");
        QCOMPARE(titleAt("/cloud/user/vodaVeviPrintTmp/ab.docx"), "title");
        QCOMPARE(titleAt("/cloud/User/preview_temp/a.docx"), "title");

        document->setCloudFileOnReadingMode(true);
        QCOMPARE(document->ensualReadingModeTitle({}), QString());
        document->setFileInfoMap({{"fileName", "Plan.docx"}});
        for (const char *title : {"plan.docx (READ-only)", ""})
            QCOMPARE(document->ensualReadingModeTitle(title), ZDrovArdoSubPage::tr("[Reading]") + "Plan.docx");
    }

    void knowsTheFoldersOfTheCloud()
    {
        using Node = zod::CloudClientNodeType;
        const QString secret = zod::joinLogicalNode({Node::PersonalSpace, Node::SecretFolder}) + "\\a.docx";
        QVERIFY(document->isSecretFolderFile(secret.toUpper().replace('\\', '/')));
        QVERIFY(!document->isRoamingFile(secret) && !document->isShareRecvFile(secret));
        QVERIFY(!document->isSecretFolderFile(zod::logicalName(Node::PersonalSpace) + "\\a.docx"));
    }

    void describesItselfForRecovery()
    {
        document->setDirty(true);
        document->setCloudFileInfo({{"isDirty", "no"}, {"recoverFileId", "cloud"}});
        document->setFileInfoMap({{"fileId", "opener"}, {"shareAndCooperation", "false"}});
        ZDrovWorkAreaRecoverItem item;
        QVERIFY(document->getWorkAreaRecoverItem(&item));
        QCOMPARE(item.path, document->getDocPath());
        QCOMPARE(item.size, "4");
        QCOMPARE(item.extraData.value("isDirty"), true);
        QCOMPARE(item.extraData.value("recoverFileId"), "cloud");
        QCOMPARE(item.extraData.value("shareAndCooperation"), "0");
    }

    void assistantMessagesNeedTheirPanel()
    {
        const auto isRefused = [](qint64 sender, const QString &task, bool forceOpen) {
            const QJsonObject data{{"task_id", task}, {"is_notify", true}, {"force_open_ombrel", forceOpen}};
            const QJsonDocument parameter(QJsonObject{{"receiverId", "dockpanel_ombrel"}, {"data", data}});
            const QJsonDocument message(QJsonObject{{"jsonParam", QString(parameter.toJson())}});
            emit drovApp->processHost()->sendDrovDockMessage(sender, message.toJson());
            return test::logText().contains("is not inited, cannot receive data, taskID: " + task);
        };
        QVERIFY(isRefused(wid(), "closed", false));
        QVERIFY(!isRefused(wid(), "forced", true));
        QVERIFY(!isRefused(wid() + 1, "foreign", false));
        QCOMPARE(test::postedEvents("ombrel_dockpanel_channel_link").size(), 2);
    }
};

DROV_APP_TEST_MAIN(TestDocumentCommands, test::ShellApplication)
#include "tst_documentcommands.moc"
