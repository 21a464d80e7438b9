/*
 * Tests the shell's cloud proxy without a service: a fake channel notes what the proxy sends, and
 * a fake account plays the signed-in user. Most cases sign in, let the proxy send a request, pick
 * the noted call, answer it with a typed result and then check caches, signals and stored
 * settings. The proxy is shared by nearly all cases, so each starts signed out and with no noted
 * calls, while stored settings carry over. The later cases open tabbed windows to see that notices
 * reach the window that hosts a document.
 */
#include "app/zdrovapplication.h"
#include "cloud/collab/zdrovardocloudwidgets.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "docpages/container/zdrovwindowcontainerwidget.h"
#include "docpages/page/zdrovardopage.h"
#include "dozovov/account/izcloudchannel.h"
#include "dozovov/account/izdcsvrproxy.h"
#include "dozovov/account/lumorecords.h"
#include "dozovov/account/zaccountsdkproxy.h"
#include "dozovov/account/zlumoeventobject.h"
#include "dozovov/core/edition.h"
#include "dozovov/core/zxloggerlite.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "pages/plugin/zdrovpluginwidgetfactoryitem.h"
#include "support/eventually.h"
#include "support/files.h"
#include "support/recorded.h"
#include "support/shell/fakeaccount.h"
#include "support/shell/fakecloudchannel.h"
#include "support/shell/shellapplication.h"
#include "support/shell/startpage.h"
#include "support/shell/tabbedwindow.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "zrt/settings.h"
#include "zrt/zcc.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>

namespace {

using test::FakeAccount;
using test::FakeAccountSdk;
using test::SentCall;
using test::StartPage;

/// Answers a call as the channel does: the receiver's slot by name with (ok, id, result).
template <typename Result>
void answer(const SentCall &call, bool ok, const Result &result)
{
    // A call made without a receiver has nobody to answer, so the test fails here instead of in
    // the lookup of the slot.
    QVERIFY(call.receiver);
    // The type's name is taken from its registration because Q_ARG turns its first argument into
    // text: in this template it would pass the word "Result", which matches no slot. The direct
    // call means that the proxy has dealt with the answer when this returns.
    QVERIFY(QMetaObject::invokeMethod(call.receiver, call.slot.toLatin1().constData(), Qt::DirectConnection,
                                      Q_ARG(bool, ok), Q_ARG(QString, call.id),
                                      QArgument<Result>(QMetaType::typeName(qMetaTypeId<Result>()), result)));
}

// The service's JSON travels as compact text under "response". The state lies outside it, so an
// answer can hold the code 0 and still be a failed call, as when state is 1.
ardo::lumo::LumoIpcResult responseOf(const QJsonObject &response, int state = 0)
{
    ardo::lumo::LumoIpcResult result;
    result.state = state;
    result.resultMap["response"] = QJsonDocument(response).toJson(QJsonDocument::Compact).toStdString();
    return result;
}

QString text(const std::string &bytes)
{
    return QString::fromStdString(bytes);
}

// The company id "0" means a personal account: loginOf("alice") gives isCompanyAccount false,
// loginOf("bob", "1001") gives true.
ZLumoIpcLoginCache loginOf(const QString &userId, const QString &companyId = "0")
{
    ZLumoIpcLoginCache login;
    login.userID = userId;
    login.isLogined = true;
    login.companyID = companyId;
    login.isCompanyAccount = companyId != "0";
    return login;
}

// The document centre of the edition that has one, which knows a company of its own.
class DocumentCentre : public QObject, public IZdcSvrProxy
{
public:
    // Open to the cases, which write the company here before the proxy asks for it.
    ZCompanyInfoCache company;

    bool isLogined() const override { return true; }
    void getCompanyInfo(ZCompanyInfoCache *info) const override { *info = company; }
    QObject *eventObject() const override { return nullptr; }
    QString asyncCall(const QString &, const QVariant &, QObject *, const QString &) override { return {}; }
};

// One centre for the whole process, so what a case writes into it is what the application hands to
// the proxy.
DocumentCentre &documentCentre()
{
    static DocumentCentre centre;
    return centre;
}

class Application : public test::ShellApplication
{
public:
    using test::ShellApplication::ShellApplication;

    // Decided anew at each call, so a case can make the centre appear or vanish by changing the
    // edition's flags while the application runs. Null means that the edition has no centre.
    IZdcSvrProxy *zdcService() const override
    {
        return dozovov::isSupported(dozovov::FeatureV7Cloud) ? &documentCentre() : nullptr;
    }
};

} // namespace

class TestCloudSvrProxy : public QObject
{
    Q_OBJECT

    ZDrovCloudSvrProxy *cloud = nullptr;
    // The fake channel gets the address of this list and adds to it. An index such as
    // sent("getWorkspaceStatus")[1] therefore counts from the last time the list was cleared.
    QVector<SentCall> calls;
    // Given by address to the fake account module. Changing a field here does not tell the proxy
    // anything; that takes a call of setLoginInfo().
    FakeAccount account;

    /// Signs \a login in, as the service reports it, and forgets what that sent.
    void signIn(const ZLumoIpcLoginCache &login)
    {
        // The account is filled in before the proxy hears of the login, so that whatever the proxy
        // reads from it while it handles the login already belongs to the new user.
        account.logined = true;
        account.user = login.userID;
        account.company = login.companyID;
        account.workspace = login.companyID;
        account.type =
            login.isCompanyAccount ? zacctoutsdk::IAccount::CompanyType : zacctoutsdk::IAccount::PersonalType;
        cloud->setLoginInfo(login);
        // Because of this, a case that wants to see what the login itself sends has to call
        // setLoginInfo() directly.
        calls.clear();
    }

    // Only the logined mark is taken back; user, company, workspace and type keep their last
    // values. A case that signs in without signIn() has to set those it depends on.
    void signOut()
    {
        account.logined = false;
        cloud->setLoginInfo({});
    }

    QVector<SentCall> sent(const QString &method) const { return test::callsTo(calls, method); }

    // The names stand in the same order as the calls of sent("lumoIpcCall"), so an index found in
    // this list picks the matching call in that one.
    QStringList lumoIpcMethods() const
    {
        QStringList methods;
        for (const SentCall &call : sent("lumoIpcCall"))
            methods << QString::fromStdString(call.as<ardo::lumo::LumoIpcArg>().method);
        return methods;
    }

    /// Adds two document pages to \a window, one hosting \a hosted and one without a window yet; gives the hosted id.
    static quint64 addDocumentPages(const test::TabbedWindow &window, QWidget *hosted)
    {
        // Gives the widget a native window of its own, whose id the notices then name.
        hosted->setAttribute(Qt::WA_NativeWindow);
        const quint64 hostedId = quint64(hosted->winId());
        // The page without a window is added first, so a search that settles for the first
        // document page would not find the hosted window.
        for (bool hosting : {false, true}) {
            auto *page = new ZDrovArdoPage(window->centralArea(), ZDrovPage::pageArdo);
            window->centralArea()->addPage(page);
            page->init({});
            if (hosting)
                page->clientWidget()->setContainedWindow(WId(hostedId), false);
        }
        return hostedId;
    }

    // Has to run before the case ends: the hosted widget is declared after the window and is
    // destroyed before it, and the pages must have let go of it by then.
    static void releaseDocumentPages(const test::TabbedWindow &window)
    {
        for (ZDrovPage *page : window->centralArea()->pages()) {
            if (auto *document = qobject_cast<ZDrovArdoPage *>(page))
                document->clientWidget()->setContainedWindow(0, false);
        }
    }

    // Builds a successful status with one item for each pair, in the order given. The pairs are a
    // list and not a map so that a company can appear twice, which the case on the caches needs.
    // The name follows from the id, as in "name of 1001".
    static ardo::lumo::GetWorkspaceStatusResult workspaces(const QString &current,
                                                           const QList<QPair<QString, int>> &roles)
    {
        ardo::lumo::GetWorkspaceStatusResult result;
        result.state = 0;
        result.newView = true;
        result.currentWorkspaceId = current.toStdString();
        for (const auto &[id, role] : roles) {
            ardo::lumo::WorkspaceItem item;
            item.companyId = id.toStdString();
            item.companyName = ("name of " + id).toStdString();
            item.roleId = role;
            result.items.push_back(item);
        }
        return result;
    }

private slots:
    void initTestCase()
    {
        cloud = drovApp->cloudService();
        QVERIFY(cloud);
        // Both fakes are attached once and stay for all cases; what changes between cases is the
        // data they point to.
        drovApp->getAccountSDK()->attach(std::make_unique<FakeAccountSdk>(&account, QStringList{"syncWorkspaceId"}));
        cloud->setChannel(std::make_unique<test::FakeCloudChannel>(&calls));
        // The mask and share cases work on the widgets that are made here.
        cloud->tryInitArdoCloudWidgets();
    }

    void init()
    {
        // Comes before the clearing, so that anything sent because of the logout is forgotten as
        // well.
        signOut();
        calls.clear();
    }

    void workspaceStatusFillsTheCaches()
    {
        signIn(loginOf("alice"));
        QSignalSpy finished(cloud, &ZDrovCloudSvrProxy::sigGetWorkspaceStatusFinished);
        QSignalSpy companies(cloud, &ZDrovCloudSvrProxy::sigCompanyList);

        const QString id = cloud->requestGetWorkspaceStatus(true);
        QCOMPARE(sent("getWorkspaceStatus").size(), 1);
        const auto record = sent("getWorkspaceStatus")[0].as<ardo::lumo::GetWorkspaceStatusArg>();
        // The flag goes out as text in the extra parameters, not as a field of its own.
        QCOMPARE(text(record.extraParam.at("forceGetFromServer")), "true");
        QCOMPARE(record.statusList, std::vector<std::string>{"active"});

        // The same company twice: the first record is found, the list names it after the second.
        auto result = workspaces("1001", {{"0", 3}, {"1001", 1}, {"1002", 3}, {"1001", 2}});
        // Index 3 is the second entry for 1001, the one with role 2.
        result.items[3].companyName = "second name";
        answer(sent("getWorkspaceStatus")[0], true, result);
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished[0][0].toBool(), true);
        QCOMPARE(finished[0][1].toString(), id);
        QCOMPARE(cloud->currentWorkspaceId(), "1001");
        QVERIFY(cloud->isWorkspaceNewView());
        QCOMPARE(cloud->getWorkspaceStatusCache().companyInfos.size(), 4);
        QCOMPARE(cloud->getWorkspaceCompanyInfo("1001")->roleId, 1);
        QCOMPARE((companies[0][0].value<QMap<QString, QString>>().value("1001")), "second name");
        // Role 3 is enough in the personal workspace "0" but not in the company 1002. In 1001 the
        // first record counts, with role 1, and a workspace that is not in the status has no
        // manager.
        QVERIFY(cloud->isManagerInWorkspace("0"));
        QVERIFY(cloud->isManagerInWorkspace("1001"));
        QVERIFY(!cloud->isManagerInWorkspace("1002"));
        QVERIFY(!cloud->isManagerInWorkspace("9999"));

        // Each record of the current workspace stores its role for the user; the last one stays.
        zrt::ZArdoCloudSettings settings;
        // The role 1 was stored first and 2 written over it, while getWorkspaceCompanyInfo() still
        // finds the record with role 1.
        QCOMPARE(settings.value("usercenter/alice/roleId").toInt(), 2);

        // A failed status keeps what is known and still says that something changed.
        cloud->requestGetWorkspaceStatus(false);
        answer(sent("getWorkspaceStatus")[1], false, ardo::lumo::GetWorkspaceStatusResult());
        QCOMPARE(finished.size(), 2);
        QCOMPARE(finished[1][0].toBool(), true);
        // The failed status brings no new company list, so the count stays at the one from the
        // first answer.
        QCOMPARE(companies.size(), 1);
        QCOMPARE(cloud->currentWorkspaceId(), "1001");

        // The account module's workspace differs from the status, so the status is passed on to it.
        QVERIFY(!sent("changeWorkspaceStatus").isEmpty());
    }

    // A company account's status is made from its own company, which the document centre names where it serves the
    // login.
    void aCompanyAccountsStatusIsItsCompany_data()
    {
        QTest::addColumn<bool>("documentCentre");
        QTest::addColumn<QString>("companyId");
        QTest::addColumn<QString>("companyName");
        QTest::newRow("cloud service") << false << ""
                                       << "";
        QTest::newRow("document centre") << true << "5005"
                                         << "Centre Co";
    }

    void aCompanyAccountsStatusIsItsCompany()
    {
        // This variable hides the function of the same name, which is why the function is called
        // with a leading :: below.
        QFETCH(bool, documentCentre);
        QFETCH(QString, companyId);
        QFETCH(QString, companyName);
        test::setSwitches({{"EditionFeatures", QJsonObject{{"flags", documentCentre ? "0x40000" : "0"}}}});
        ::documentCentre().company.companyId = "5005";
        ::documentCentre().company.companyName = "Centre Co";
        // The login names the company 4004, which neither row expects: the id must come from the
        // centre, 5005, or stay empty where there is no centre.
        signIn(loginOf("carol", "4004"));
        // The spy starts after the sign-in, and signIn() has cleared the noted calls. The single
        // signal and the single getCorpSpecial call checked below therefore belong to the slot
        // that is called next.
        QSignalSpy finished(cloud, &ZDrovCloudSvrProxy::sigGetWorkspaceStatusFinished);

        QVERIFY(QMetaObject::invokeMethod(cloud, "onGetCompanyAccountWorkspaceStatus"));
        // The flags go back before the checks, because a failed QCOMPARE returns from the case and
        // would leave the edition switched on for the cases after it.
        test::setSwitches({{"EditionFeatures", QJsonObject{{"flags", "0"}}}});
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished[0][2].toBool(), true);
        QCOMPARE(cloud->currentWorkspaceId(), companyId);
        const QVector<ZWorkspaceCompanyInfo> infos = cloud->getWorkspaceStatusCache().companyInfos;
        QCOMPARE(infos.size(), 1);
        QCOMPARE(infos[0].companyId, companyId);
        QCOMPARE(infos[0].companyName, companyName);
        QCOMPARE(infos[0].roleId, 3);
        QCOMPARE(sent("getCorpSpecial").size(), 1);
        QCOMPARE(text(sent("getCorpSpecial")[0].as<ardo::lumo::GetCorpSpecialArg>().companyId), companyId);
    }

    void heldRequestsAreNotSent()
    {
        signIn(loginOf("alice"));
        cloud->addRequestWorkspaceStatusBlock();
        // An empty id tells the caller that nothing was sent and that no answer will come.
        QVERIFY(cloud->requestGetWorkspaceStatus(false).isEmpty());
        cloud->releaseRequestWorkspaceStatusBlock();
        QVERIFY(!cloud->requestGetWorkspaceStatus(false).isEmpty());
        QCOMPARE(sent("getWorkspaceStatus").size(), 1);

        QSignalSpy changed(cloud, &ZDrovCloudSvrProxy::sigCurrentWorkspaceChanged);
        // This block holds back only the call to the service. The workspace still changes, and the
        // signal names the new one, the old one and a flag, which is true for this held change and
        // false for the one sent below.
        cloud->addChangeCurrentWorkspaceBlock();
        cloud->changeCurrentWorkspace("1001");
        cloud->releaseChangeCurrentWorkspaceBlock();
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed[0], (QVariantList{"1001", QString(), true}));
        QVERIFY(sent("changeWorkspaceStatus").isEmpty());
        // Already current and already asked for.
        cloud->changeCurrentWorkspace("1001");
        QCOMPARE(changed.size(), 1);
        cloud->changeCurrentWorkspace("0");
        QCOMPARE(changed[1], (QVariantList{"0", "1001", false}));
        QCOMPARE(sent("changeWorkspaceStatus").size(), 1);
    }

    void changedWorkspaceHasTheAccountReadAgain_data()
    {
        QTest::addColumn<bool>("company");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("workspace");
        QTest::addColumn<int>("refreshes");
        QTest::newRow("company account, another workspace") << true << true << 0 << "0" << 2;
        // A failed call that carries the code 0 still counts as a change; it takes a failure
        // together with another code to prevent the refresh.
        QTest::newRow("failed, but code 0") << true << false << 0 << "0" << 2;
        QTest::newRow("failed with a code") << true << false << 1 << "0" << 0;
        QTest::newRow("already its company") << true << true << 0 << "1001" << 0;
        QTest::newRow("personal account") << false << true << 0 << "0" << 0;
    }

    void changedWorkspaceHasTheAccountReadAgain()
    {
        QFETCH(bool, company);
        QFETCH(bool, ok);
        QFETCH(int, code);
        QFETCH(QString, workspace);
        QFETCH(int, refreshes);
        signIn(loginOf("bob", company ? "1001" : "0"));
        // Matters for the personal row: signIn() has set the company to "0" there, equal to the
        // workspace asked for. With 1001 the two differ, so the missing refresh must come from the
        // account being personal.
        account.company = "1001";
        // Drops refreshes from before the change, so that the count is that of the answer alone.
        account.refreshes.clear();
        cloud->changeCurrentWorkspace(workspace);
        QCOMPARE(sent("changeWorkspaceStatus").size(), 1);
        ardo::lumo::ChangeWorkspaceStatusResult result;
        result.code = code;
        answer(sent("changeWorkspaceStatus")[0], ok, result);
        QCOMPARE(account.refreshes.size(), refreshes);
        // One changed workspace has the account read twice, in this order, and both requests name
        // the call that led to them.
        if (refreshes)
            QCOMPARE(account.refreshes, (QStringList{"1:changeWorkspaceStatus", "7:changeWorkspaceStatus"}));
    }

    void companyAccountWorksInItsCompany()
    {
        // Both spies are set before the login, because setLoginInfo() itself brings the company's
        // status, before any answer from the channel.
        QSignalSpy finished(cloud, &ZDrovCloudSvrProxy::sigGetWorkspaceStatusFinished);
        QSignalSpy groups(cloud, &ZDrovCloudSvrProxy::sigGetGroupInfoFinished);
        ZLumoIpcLoginCache login = loginOf("bob", "1001");
        account.logined = true;
        cloud->setLoginInfo(login);
        QVERIFY(!finished.isEmpty());
        QCOMPARE(finished[0][2].toBool(), true);
        // This status was made without a request, so it has no id that a caller could wait for.
        QVERIFY(finished[0][1].toString().isEmpty());
        QCOMPARE(cloud->getWorkspaceStatusCache().companyInfos.size(), 1);
        QCOMPARE(cloud->getWorkspaceStatusCache().companyInfos[0].roleId, 3);
        QVERIFY(cloud->isWorkspaceNewView());

        QCOMPARE(sent("getCorpSpecial").size(), 1);
        ardo::lumo::GetCorpSpecialResult result;
        // The department comes first, so the group has to be found by its type; taking the first
        // item of the company would give "g-department".
        for (const char *type : {"department", "corpspecial"}) {
            ardo::lumo::CorpSpecialItem item;
            item.companyId = "1001";
            item.groupId = std::string("g-") + type;
            item.groupType = type;
            result.items.push_back(item);
        }
        answer(sent("getCorpSpecial")[0], true, result);
        QCOMPARE(groups.size(), 1);
        QCOMPARE(groups[0][0].toString(), "1001");
        QCOMPARE(cloud->getCompanyGroupInfo("1001", "corpspecial")->groupId, "g-corpspecial");
        QVERIFY(!cloud->getCompanyGroupInfo("1002", "corpspecial"));

        QSignalSpy special(cloud, &ZDrovCloudSvrProxy::sigGetCompanyAccountGroupInfoFinished);
        cloud->requestCompanyAccountCompanyGroupInfo("1001");
        // The login's own request still stands at index 0, so this is the one just made. The same
        // answer now leads to a different signal, which names only the company and its corpspecial
        // group.
        answer(sent("getCorpSpecial")[1], true, result);
        QCOMPARE(special[0], (QVariantList{"1001", "g-corpspecial"}));
    }

    // A reply that comes after its user has gone must not fill the caches of the next one.
    void repliesForAnotherUserAreDropped()
    {
        signIn(loginOf("alice", "1001"));
        cloud->requestGetWorkspaceStatus(false);
        cloud->requestGetCompanySpaceList();
        // A copy is needed, since signing in as bob clears the list. Its entries keep the ids and
        // receivers of alice's requests.
        const QVector<SentCall> late = calls;

        signOut();
        signIn(loginOf("bob"));
        QSignalSpy finished(cloud, &ZDrovCloudSvrProxy::sigGetWorkspaceStatusFinished);
        QSignalSpy spaces(cloud, &ZDrovCloudSvrProxy::sigGetCompanySpaceListFinished);
        // Both answers are complete and marked ok, so the change of user is the one reason left
        // for dropping them.
        for (const SentCall &call : late) {
            if (call.method == "getWorkspaceStatus") {
                answer(call, true, workspaces("1001", {{"1001", 1}}));
            } else if (call.method == "getCompanySpaceList") {
                ardo::lumo::GetCompanySpaceListResult result;
                ardo::lumo::CompanySpaceItem item;
                item.companyId = "1001";
                item.usedSize = "5";
                result.items.push_back(item);
                answer(call, true, result);
            }
        }
        QCOMPARE(finished.size(), 0);
        QCOMPARE(spaces.size(), 0);
        QVERIFY(cloud->currentWorkspaceId().isEmpty());
        QVERIFY(cloud->getCloudSpaceInfoCache().isEmpty());
        // Roles are stored under a user's name, so a late answer taken for bob would have given
        // him the role 1 that was meant for alice.
        QVERIFY(!zrt::ZArdoCloudSettings().contains("usercenter/bob/roleId"));
    }

    // An answer is accepted when its state is 0, a response is present and the response's code is
    // absent, 0 or negative. A positive code, another state or a missing response leaves the
    // setting to be asked for again.
    void companySettingIsAskedForUntilAccepted_data()
    {
        QTest::addColumn<bool>("hasResponse");
        QTest::addColumn<QJsonObject>("response");
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("no code") << true << QJsonObject{{"x", 1}} << 0 << true;
        QTest::newRow("empty object") << true << QJsonObject() << 0 << true;
        QTest::newRow("code 0") << true << QJsonObject{{"code", 0}} << 0 << true;
        QTest::newRow("negative code") << true << QJsonObject{{"code", -3}} << 0 << true;
        QTest::newRow("code 1") << true << QJsonObject{{"code", 1}} << 0 << false;
        QTest::newRow("failed call") << true << QJsonObject{{"code", 0}} << 1 << false;
        QTest::newRow("no response") << false << QJsonObject() << 0 << false;
    }

    void companySettingIsAskedForUntilAccepted()
    {
        QFETCH(bool, hasResponse);
        QFETCH(QJsonObject, response);
        QFETCH(int, state);
        QFETCH(bool, accepted);
        account.logined = true;
        account.user = "bob";
        account.company = "1001";
        // Called directly, because the request to answer is sent by the login itself and signIn()
        // would clear it.
        cloud->setLoginInfo(loginOf("bob", "1001"));
        QVERIFY(lumoIpcMethods().contains("activateCompanyConfigGetter"));
        const SentCall request = sent("lumoIpcCall")[lumoIpcMethods().indexOf("activateCompanyConfigGetter")];
        const auto record = request.as<ardo::lumo::LumoIpcArg>();
        QCOMPARE(text(record.argMap.at("key")), "office_doc_cloud_sync");
        // The channel reports success in every row, so it is the content of the answer that
        // decides.
        answer(request, true, hasResponse ? responseOf(response, state) : ardo::lumo::LumoIpcResult());

        // The login's request has to go from the list, or it would be taken for a repeated one
        // below.
        calls.clear();
        // The service's next connection asks again unless the answer was taken.
        QMetaObject::invokeMethod(cloud, "onDedarudazirReady");
        QCOMPARE(lumoIpcMethods().contains("activateCompanyConfigGetter"), !accepted);
    }

    void companiesOnlyAreAskedForTheirConfiguration()
    {
        signIn(loginOf("alice"));
        // The service's new connection is what makes a company account ask; for alice, whose
        // company is "0", nothing may be sent.
        QMetaObject::invokeMethod(cloud, "onDedarudazirReady");
        QVERIFY(lumoIpcMethods().isEmpty());
    }

    void screenshotPolicyIsStoredForTheUser()
    {
        account.logined = true;
        account.user = "bob";
        account.company = "1001";
        account.type = zacctoutsdk::IAccount::CompanyType;
        cloud->setLoginInfo(loginOf("bob", "1001"));
        const int index = lumoIpcMethods().indexOf("batchGetCompanyAccessConfig");
        QVERIFY(index >= 0);
        const SentCall request = sent("lumoIpcCall")[index];
        QCOMPARE(text(request.as<ardo::lumo::LumoIpcArg>().argMap.at("companyId")), "1001");
        const QJsonObject actions{{"action", "forbid_screenshot_pc"}, {"allow", false}};
        // This action comes without "allow", which has to be read as not allowed.
        const QJsonObject other{{"action", "print_pc"}};
        // The data has gaps on purpose: 5 is not an action, and the last entry has no actions.
        // Both must be passed over, and print_pc must still be read although it stands after the
        // 5.
        const QJsonArray data{QJsonObject{{"actions", QJsonArray{actions, 5, other}}}, QJsonObject()};
        answer(request, true, responseOf({{"code", 0}, {"data", data}}));

        zrt::zcc::ReadOptions options;
        options.userId = "bob";
        const QString prefix = zrt::zcc::ardoCloudPerfix() + "CompanyAccessConfig/action/";
        // The default asked with is true, so false can only come from a stored value. That makes
        // the check hold for print_pc too, which was sent without "allow".
        QCOMPARE(zrt::zcc::value(prefix + "forbid_screenshot_pc", true, options), QVariant(false));
        QCOMPARE(zrt::zcc::value(prefix + "print_pc", true, options), QVariant(false));

        // Fetched once for the login; after a logout the next login asks again.
        calls.clear();
        QMetaObject::invokeMethod(cloud, "onDedarudazirReady");
        QVERIFY(!lumoIpcMethods().contains("batchGetCompanyAccessConfig"));
        signOut();
        // signOut() left bob's name, company and type in place, so the login mark is all that has
        // to be set again.
        account.logined = true;
        cloud->setLoginInfo(loginOf("bob", "1001"));
        QVERIFY(lumoIpcMethods().contains("batchGetCompanyAccessConfig"));
    }

    void logoutEmptiesTheAccountsCaches()
    {
        signIn(loginOf("alice"));
        cloud->requestGetWorkspaceStatus(false);
        answer(sent("getWorkspaceStatus")[0], true, workspaces("0", {{"0", 3}}));
        // The storage figures arrive in a notice and not as an answer. They are found under the
        // workspace "0", and usedSize, which the notice leaves out, is simply empty.
        emit cloud->lumoEventObject()->signal_notifyActionsMapDefault(
            {{"type", "CloudSpaceStorageInfoUpdated"}, {"totalSize", "10"}});
        QCOMPARE(cloud->getCloudSpaceInfoCache().value("0").totalSize, "10");
        QVERIFY(cloud->getCloudSpaceInfoCache().value("0").usedSize.isEmpty());
        QCOMPARE(cloud->currentWorkspaceId(), "0");
        signOut();
        QVERIFY(cloud->currentWorkspaceId().isEmpty());
        QVERIFY(!cloud->isWorkspaceNewView());
        QVERIFY(cloud->getWorkspaceStatusCache().companyInfos.isEmpty());
        QVERIFY(cloud->getCloudSpaceInfoCache().isEmpty());
    }

    // Signing in as another account without a logout between starts the new account's caches afresh.
    void anotherAccountDoesNotInheritTheCaches()
    {
        account.logined = true;
        account.user = "bob";
        account.company = "1001";
        cloud->setLoginInfo(loginOf("bob", "1001"));
        const SentCall setting = sent("lumoIpcCall")[lumoIpcMethods().indexOf("activateCompanyConfigGetter")];
        // With this answer accepted, bob's setting would not be asked for again. The mark has to
        // go with bob, so that carol's login asks for hers.
        answer(setting, true, responseOf({{"code", 0}}));
        emit cloud->lumoEventObject()->signal_notifyActionsMapDefault(
            {{"type", "CloudSpaceStorageInfoUpdated"}, {"totalSize", "10"}});
        QVERIFY(!cloud->getCloudSpaceInfoCache().isEmpty());

        calls.clear();
        account.user = "carol";
        account.company = "1002";
        // No logout comes between the two logins, so the proxy has to see from the login alone
        // that the account is another one.
        cloud->setLoginInfo(loginOf("carol", "1002"));
        QVERIFY(lumoIpcMethods().contains("activateCompanyConfigGetter"));
        QVERIFY(lumoIpcMethods().contains("batchGetCompanyAccessConfig"));
        QVERIFY(cloud->getCloudSpaceInfoCache().isEmpty());
    }

    // Nobody is signed in here, since init() has just signed out, and the calls are sent all the
    // same. Each is then checked by the record that it left in the list.
    void recordsCarryTheirArguments()
    {
        cloud->addRoamingFileRecord("/d/a.ofd", "f", "g", "p", "ofd", "add", "1", nullptr, {});
        cloud->addRoamingFileRecord("/d/a.ofd", "f", "g", "p", "OFD", "add", "1", nullptr, {});
        // Only the lower-case "ofd" is replaced by "ardo"; "OFD" is passed on as it is, so the
        // comparison depends on case.
        QCOMPARE(text(sent("addRoamingFileRecord")[0].as<ardo::lumo::AddRoamingRecordArg>().appType), "ardo");
        QCOMPARE(text(sent("addRoamingFileRecord")[1].as<ardo::lumo::AddRoamingRecordArg>().appType), "OFD");

        cloud->downloadFileFromCloud("f", "g", "A", "h", "r", false, nullptr, {});
        const auto download = sent("downloadFileFromCloud")[0].as<ardo::lumo::DownloadCloudFileArg>();
        QCOMPARE(text(download.extraParam.at("openFile")), "false");
        QCOMPARE(text(download.pid), QString::number(QCoreApplication::applicationPid()));

        cloud->uploadFileToCloud("/d/a.docx", nullptr, {}, "tab", "t", true, false);
        const auto upload = sent("uploadFileToCloud")[0].as<ardo::lumo::UploadFileArg>();
        QCOMPARE(text(upload.fileVersion), "0");
        QCOMPARE(text(upload.appointTadkId), "t");

        // Besides its two entries, the call carries the time until which its answer is waited for.
        cloud->showHistoryVersion("f", "g", "A", "cloud_file_jsapi", 0, QString());
        const auto history = sent("showHistoryVersion")[0];
        const auto historyExtra = history.as<ardo::lumo::ShowHistoryVersionArg>().extraParam;
        QCOMPARE(historyExtra.size(), size_t(3));
        QCOMPARE(text(historyExtra.at("entrance")), "cloud_file_jsapi");
        const qint64 deadline = text(historyExtra.at("answerBy")).toLongLong();
        // The time is 30 seconds ahead of the call, given in milliseconds. The five seconds of
        // slack allow for the time that passes before this line.
        QVERIFY(qAbs(deadline - QDateTime::currentMSecsSinceEpoch() - 30000) < 5000);
        QVERIFY(history.receiver);

        cloud->showFileUploadProgress(nullptr);
        QCOMPARE(sent("showFileProgress")[0].record, QVariant(QString("upload")));

        // Many neighbouring arguments are strings and would compile in the wrong order, so those
        // checked below have values that differ.
        cloud->plexaSearch("x", 1, 0, 10, "u", "p", "", "o", "d", nullptr, {});
        const auto search = sent("plexaSearch")[0].as<ardo::lumo::PlexaSearchArg>();
        QCOMPARE(text(search.userId), "u");
        QCOMPARE(text(search.minPrice), "p");

        cloud->cloudDocContentSearch("x", 2, 5, "docx", "name", "asc", false, false, true, 3, nullptr, {});
        const auto content = sent("cloudDocContentSearch")[0].as<ardo::lumo::CloudDocContentSearchArg>();
        // The three flags were passed as false, false and true, in this order; one that is mixed
        // up with the last would show.
        QVERIFY(!content.include_folder && !content.search_file_name && content.search_file_content);
        QCOMPARE(
            QStringList({text(content.searchName), text(content.exts), text(content.orderBy), text(content.order)}),
            QStringList({"x", "docx", "name", "asc"}));
        QCOMPARE(std::make_pair(content.offset, content.count), std::make_pair(2, 5));

        cloud->getPlexaFuncRecommend("top", "vip", "u", nullptr, {});
        const auto recommend = sent("getPlexaFuncRecommend")[0].as<ardo::lumo::PlexaFuncRecommendArg>();
        QCOMPARE(QStringList({text(recommend.position), text(recommend.userType), text(recommend.userId)}),
                 QStringList({"top", "vip", "u"}));

        cloud->setLocalizedAutoRoamingMode(false);
        // The mode goes out as a word in a list: false becomes "manual".
        QCOMPARE(sent("changeRoamingMode")[0].record, QVariant(QStringList{"manual"}));

        cloud->clearDOPFileCache(nullptr, {});
        cloud->getDOPFileInfoList(nullptr, {});
        // Taken after exactly two generic calls, so index 0 is the clearing and index 1 the list.
        // The roaming call further down is not in this copy and is read from sent() again.
        const QVector<SentCall> generic = sent("lumoIpcCall");
        const auto cache = generic[0].as<ardo::lumo::LumoIpcArg>();
        QCOMPARE(cache.argMap, (std::map<std::string, std::string>{{"callFrom", "optioncenter"}}));
        QCOMPARE(text(generic[1].as<ardo::lumo::LumoIpcArg>().nameSpace), "ZLumoIpcCallObj");

        // Only switching roaming on is sent.
        cloud->changeRoamingSyncStatus("u", false, true);
        QCOMPARE(sent("lumoIpcCall").size(), 2);
        cloud->changeRoamingSyncStatus("u", true, false);
        const auto roaming = sent("lumoIpcCall")[2].as<ardo::lumo::LumoIpcArg>();
        QCOMPARE(text(roaming.method), "setRoamingSyncStatus");
        QCOMPARE(text(roaming.argMap.at("status")), "true");
        QCOMPARE(text(roaming.argMap.at("switchActionFlag")), "false");
    }

    void autoRoamingNotice()
    {
        ZLumoIpcLoginCache login = loginOf("carol");
        login.roamingMode = "auto";
        cloud->setLoginInfo(login);
        // The mode "auto" does not count while roaming is not enabled for the login.
        QVERIFY(!cloud->isAutoRoamingMode());
        login.isRoamingEnabled = true;
        cloud->setLoginInfo(login);
        QVERIFY(cloud->isAutoRoamingMode());

        zrt::ZArdoCloudSettings settings;
        settings.setValue("SupportAutoRoamingModeNotice", true);
        QVERIFY(cloud->isEnableAutoRoamingModeNotice());
        settings.setValue("usercenter/carol/lastOperateRoamingmode", "MANUAL");
        QVERIFY(!cloud->isAutoRoamingModeNoticed());
        // The question itself has an effect: after a manual choice it answers no and marks the
        // notice as given. That is why isAutoRoamingModeNoticed() is false before this line and
        // true after it, and why the three checks cannot change places.
        QVERIFY(!cloud->isEnableAutoRoamingModeNotice());
        QVERIFY(cloud->isAutoRoamingModeNoticed());
        settings.setValue("SupportAutoRoamingModeNotice", false);
        settings.remove("usercenter/carol/lastOperateRoamingmode");
        QVERIFY(!cloud->isEnableAutoRoamingModeNotice());
    }

    // While the dialog library is missing every caller looks for it again; only the first look is timed and logged.
    void aMissingDialogLibraryIsTimedOnce()
    {
        // Each round asks for the library in two ways, so six requests must leave a single begin
        // line and a single end line in the log.
        for (int call = 0; call < 3; ++call) {
            QVERIFY(!cloud->lumoDlgObj());
            QVERIFY(cloud->zlumoDlg_funcCall("ClearReadingModeTag", {{"filePath", "/d/a.docx"}}).isEmpty());
        }
        // The log is written in order: once the mark is there, so is everything before it.
        ZxLoggerLite::writeInfo("tst_cloudsvrproxy", "looked for the dialog library");
        EVENTUALLY(test::loggedBytes().contains("looked for the dialog library"));
        const QByteArray log = test::loggedBytes();
        QCOMPARE(log.count("[ZDrovnaePerf] stubBegin=DrovaneLumoDlgInit, ZDrovCloudSvrProxy::_initLumoDlg"), 1);
        QCOMPARE(log.count("[ZDrovnaePerf] stubEnd=DrovaneLumoDlgInit, ZDrovCloudSvrProxy::_initLumoDlg"), 1);
        QCOMPARE(log.count("stubStartData, stubBegin=DrovaneLumoDlgInit"), 0);
    }

    // Whoever asks to print gets an answer, also before the cloud module is ready.
    void printingBeforeTheModuleIsReadyIsAnswered()
    {
        ZDrovCloudSvrProxy early;
        QJsonObject answered;
        early.notifyOpenPrintFiles(nullptr, "/d/a.docx", "f", "", [&](const QJsonObject &reply) { answered = reply; });
        // The reply is compared right after the call, so the callback has to run before
        // notifyOpenPrintFiles() returns and not at some later time.
        QCOMPARE(answered, (QJsonObject{{"result", false}, {"reason", "The cloud service is not ready"}}));
    }

    void documentNoticesBeforeTheModuleIsReady()
    {
        // A proxy of its own, because the shared one has had its channel since initTestCase().
        ZDrovCloudSvrProxy early;
        QSignalSpy cooperation(&early, &ZDrovCloudSvrProxy::sigCooperationStatusChanged);
        early.onHalvernNotify("notifyDocOpenFinished", {{"filePath", "/d/a.docx"}, {"fileId", "f1"}});
        early.onHalvernNotify("notifydocopenfinished", {{"fileId", "f2"}});
        // Only the first notice is taken. The second has its name in lower case and brings no file
        // path.
        QCOMPARE(cooperation.size(), 1);
        QCOMPARE(cooperation[0][0].toString(), "f1");
    }

    void shutDownLogoutIsKeptForTheUser()
    {
        signIn(loginOf("dave"));
        QVERIFY(!cloud->isShutDownLogout());
        cloud->setShutDownLogout();
        QVERIFY(cloud->isShutDownLogout());
        QVERIFY(zrt::ZArdoCloudSettings().value("usercenter/dave/clearCacheOnStart").toBool());
        // The mark is stored under dave's name, so erin, who signs in without a logout between,
        // does not inherit it.
        signIn(loginOf("erin"));
        QVERIFY(!cloud->isShutDownLogout());
    }

    // A command for the start page builds it from its tab's stand-in first, so that the command is not lost.
    void startPageCommandsWakeTheStartPage()
    {
        ZDrovPluginWidget::loadLibrary(ZDrovPage::pageStartPage);
        const ZDrovPluginWidgetFactoryItem<StartPage> pages(ZDrovPage::pageStartPage);
        const test::TabbedWindow window;
        // The command names no window, so the test waits until its own window is the application's
        // current one.
        QTRY_VERIFY(drovApp->currentDrovMainWindow() == window.get());
        ZDrovCentralArea *area = window->centralArea();
        QVERIFY(area->startPageProxySubPage());
        QVERIFY(!area->pageByType(ZDrovPage::pageStartPage));

        cloud->jsonParseFromCmd("loadCloudFiles&cGF0aA==&1&9");
        auto *page = static_cast<StartPage *>(area->pageByType(ZDrovPage::pageStartPage));
        QVERIFY(page);
        // The page gets the whole text as it came, with its arguments still joined and encoded.
        QCOMPARE(page->commands, QStringList{"loadCloudFiles&cGF0aA==&1&9"});
        QCOMPARE(area->currentPage(), page);
        // Once it is awake, the next command goes to the same page.
        cloud->jsonParseFromCmd("refresh");
        QCOMPARE(area->pageByType(ZDrovPage::pageStartPage), page);
        QCOMPARE(page->commands, (QStringList{"loadCloudFiles&cGF0aA==&1&9", "refresh"}));
    }

    void broadcastsAreRelayed()
    {
        QSignalSpy maps(cloud, &ZDrovCloudSvrProxy::signal_broadcastEx);
        emit cloud->lumoEventObject()->signal_broadcastEx(QString("text"));
        emit cloud->lumoEventObject()->signal_broadcastEx(QVariantMap{{"n", 5}});
        // Of the two broadcasts only the map is passed on by this signal, and its number 5 arrives
        // as the text "5".
        QCOMPARE(maps.size(), 1);
        QCOMPARE((maps[0][0].value<QMap<QString, QString>>()), (QMap<QString, QString>{{"n", "5"}}));
    }

    // A notice for a document window reaches only the main windows that host it.
    void noticesFindTheirDocumentWindow_data()
    {
        QTest::addColumn<QString>("windowId");
        QTest::addColumn<int>("runs");
        QTest::newRow("absent") << QString() << 0;
        QTest::newRow("not a number") << "abc" << 0;
        // One of the two pages hosts no window yet; an id of 0 must not be taken for that page.
        QTest::newRow("zero") << "0" << 0;
        QTest::newRow("upper bits set") << "hosted+2^32" << 0;
        QTest::newRow("hosted") << "hosted" << 1;
    }

    void noticesFindTheirDocumentWindow()
    {
        QFETCH(QString, windowId);
        QFETCH(int, runs);
        const test::TabbedWindow window;
        QWidget hosted;
        const quint64 hostedId = addDocumentPages(window, &hosted);
        // The sum has the same lower 32 bits as the hosted id, so it would match if the number
        // were cut to 32 bits: an id of 7 becomes 4294967303. This longer word is replaced first,
        // because replacing "hosted" first would break it apart and leave "+2^32" behind.
        windowId.replace("hosted+2^32", QString::number(hostedId + (quint64(1) << 32)));
        windowId.replace("hosted", QString::number(hostedId));
        QMap<QString, QString> notice{{"argMap", "{}"}};
        if (!windowId.isEmpty())
            notice.insert("containedWindowId", windowId);

        int ran = 0;
        cloud->triggerMainwindow(notice, [&](ZDrovMainWindow *found, const QMap<QString, QString> &) {
            // A failed comparison returns from the lambda only, before the count goes up, so the
            // check of the count fails as well.
            QCOMPARE(found, window.get());
            ++ran;
        });
        QCOMPARE(ran, runs);
        releaseDocumentPages(window);
    }

    void maskNoticesReachTheHostingWindow()
    {
        const test::TabbedWindow window;
        QWidget hosted;
        const QString hostedId = QString::number(addDocumentPages(window, &hosted));
        ZDrovArdoCloudWidgets *widgets = cloud->ardoCloudWidgets();
        QVERIFY(widgets);

        // The page that hosts nothing must not answer to "0", so no mask may appear.
        cloud->onHalvernNotify("prepareMask", {{"containedWindowId", "0"}, {"argMap", "{}"}});
        QVERIFY(!widgets->findToggleModeLoadingMask(window.get()));
        cloud->onHalvernNotify("prepareMask", {{"containedWindowId", hostedId}, {"argMap", "{}"}});
        // A guarded pointer, because hiding the mask at the end may also destroy it; the last wait
        // accepts either outcome.
        QPointer<QWidget> mask = widgets->findToggleModeLoadingMask(window.get());
        QVERIFY(mask);
        QCOMPARE(widgets->switchType(), ZDrovArdoCloudWidgets::PcToWeb);

        // The existing mask is shown again and carries the file's token.
        cloud->onHalvernNotify("showExistingMask", {{"containedWindowId", hostedId}, {"argMap", R"({"token":"t1"})"}});
        QCOMPARE(widgets->findToggleModeLoadingMask(window.get()), mask.data());
        QCOMPARE(mask->property("token").toString(), "t1");
        EVENTUALLY(mask && mask->isVisible());

        cloud->onHalvernNotify("setSwitchingTipVisible",
                               {{"containedWindowId", hostedId}, {"argMap", R"({"bShow":false,"status":true})"}});
        EVENTUALLY(!mask || !mask->isVisible());
        releaseDocumentPages(window);
    }

    // A share window that is to come later is kept with the state that shows it; one that closes its workflow is not.
    void shareNoticesKeepTheWindowForLater_data()
    {
        QTest::addColumn<QString>("arguments");
        QTest::addColumn<int>("stashedState");
        // The notice's type 2 is kept as 3, the state that shows the window later. The 0 in the
        // other rows is the default that is read when nothing was kept.
        QTest::newRow("kept") << R"({"SharePreLoadStatusType":2,"bCloseWorkFlowAfterEnableLink":false})" << 3;
        // The second form of sharing closes the workflow unless the notice says otherwise.
        QTest::newRow("workflow closes") << R"({"SharePreLoadStatusType":2})" << 0;
        QTest::newRow("shown at once") << R"({"fileName":"a.docx"})" << 0;
    }

    void shareNoticesKeepTheWindowForLater()
    {
        QFETCH(QString, arguments);
        QFETCH(int, stashedState);
        const test::TabbedWindow window;
        QWidget hosted;
        const QString hostedId = QString::number(addDocumentPages(window, &hosted));
        ZDrovArdoCloudWidgets *widgets = cloud->ardoCloudWidgets();
        cloud->onHalvernNotify("zardocloudmodule", {{"containedWindowId", hostedId}, {"argMap", arguments}});
        QCOMPARE(widgets->stashedContext().value("SharePreLoadStatusType", 0).toInt(), stashedState);
        // The widgets are shared by all rows, so the window is closed and the kept context emptied
        // here; otherwise the next row could read the 3 that this one left.
        widgets->closeShareWindow();
        widgets->stashShowShareWindowContext(nullptr, {});
        releaseDocumentPages(window);
    }

    void collaborationSwitchEndsOnceBothHalvesAreDone_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<int>("ends");
        // The second "closed" comes when the switch is already over and must not end it again.
        QTest::newRow("closed, then opened") << QStringList{"begin", "closed", "opened", "closed"} << 1;
        QTest::newRow("opened, then closed") << QStringList{"begin", "opened", "closed"} << 1;
        // A failed close calls the switch off, so the file opening afterwards is no longer the
        // second half of anything.
        QTest::newRow("the close fails") << QStringList{"begin", "failed", "opened"} << 0;
        QTest::newRow("no switch") << QStringList{"opened", "closed"} << 0;
        // Beginning again does not forget the half that is done: "closed" came before the second
        // "begin", and "opened" alone then ends the switch.
        QTest::newRow("begun again") << QStringList{"begin", "closed", "begin", "opened"} << 1;
    }

    void collaborationSwitchEndsOnceBothHalvesAreDone()
    {
        QFETCH(QStringList, steps);
        QFETCH(int, ends);
        const test::TabbedWindow window;
        QVERIFY(cloud->ardoCloudWidgets());
        // Each row has a file of its own, so steps left half done by one row cannot complete the
        // switch of another.
        const QString file = QString("file-%1").arg(QTest::currentDataTag());
        QSignalSpy ended(cloud, &ZDrovCloudSvrProxy::sigCooperationStatusChanged);
        cloud->setCollaborationSwitchingFlag(file, false);
        for (const QString &step : steps) {
            if (step == "begin") {
                cloud->respondToBeginCloseCollaboration(file);
                QVERIFY(cloud->collaborationSwitchingFlag(file));
            } else if (step == "closed" || step == "failed") {
                cloud->slot_closeCooperationResult(file, step == "closed");
            } else {
                cloud->respondToCloudFileOpenFinish(window.get(), file);
            }
        }
        QCOMPARE(ended.size(), ends);
        if (ends)
            QCOMPARE(ended[0][0].toString(), file);
        // The flag is down at the end of each row, whether the switch was completed, failed or
        // never began.
        QVERIFY(!cloud->collaborationSwitchingFlag(file));
    }
};

// Runs with the application defined above, whose zdcService() can offer the document centre, and
// not with the plain shell application.
DROV_APP_TEST_MAIN(TestCloudSvrProxy, Application)
#include "tst_cloudsvrproxy.moc"
