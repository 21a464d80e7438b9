/*
 * Checks how the copy-link manager turns the cloud service's answers into clipboard text and a
 * toast, and how it opens a file by its link. A fake channel notes each outgoing call, and the
 * test plays the service by finding the latest call of a method and invoking its receiver's slot
 * with a made-up answer. A copy starts with getFileInfoV5, and depending on that answer it ends
 * there or asks getShareInfoByIdV5 or getCompanyFilePermission next. Answers therefore have to be
 * given in that order, since the second request exists only after the first was answered. The
 * clipboard starts each test with a marker text, so an unwanted copy shows.
 */
#include "app/zdrovapplication.h"
#include "cloud/files/zdrovcopylinkmgr.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "dozovov/account/lumorecords.h"
#include "dozovov/account/zcloudanswerlimit.h"
#include "dozovov/widgets/zlitetoastwidget.h"
#include "os/opener.h"
#include "support/peer.h"
#include "support/shell/fakecloudchannel.h"
#include "support/shell/shellapplication.h"
#include "support/shell/tabbedwindow.h"
#include "support/switches.h"
#include "support/testmain.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>

#include <algorithm>

using test::SentCall;

namespace {

const QString Link = QStringLiteral("http://127.0.0.1:4000/l/Ab3");
// Put on the clipboard before each test. An empty clipboard would not tell "nothing copied" from
// "an empty text copied".
const QString Untouched = QStringLiteral("untouched");

// Packs the answer as the service does, as JSON text under "response". A state other than 0 stands
// for a failed call.
ardo::lumo::LumoIpcResult resultOf(const QJsonObject &response, int state = 0)
{
    ardo::lumo::LumoIpcResult result;
    result.state = state;
    result.resultMap["response"] = QJsonDocument(response).toJson(QJsonDocument::Compact).toStdString();
    return result;
}

/// The service's file information of file 11 in group 3, owned by user 7.
QJsonObject fileInfo(const QString &groupType, const QJsonObject &linkInfo = {}, const QString &corpId = "0",
                     int share = 1, const QString &link = Link)
{
    // An empty linkinfo lets the copy finish with this answer. One with a link_url leads to a
    // second request, for the company permission if corpid is set as in "42", otherwise for the
    // share information.
    return {{"fileinfo", QJsonObject{{"fileid", 11},
                                     {"groupid", 3},
                                     {"fname", "Report.final.docx"},
                                     {"link_url", link},
                                     {"creator", QJsonObject{{"id", 7}}}}},
            {"groupinfo", QJsonObject{{"type", groupType}, {"corpid", corpId}}},
            {"user_acl", QJsonObject{{"share", share}, {"manage_link", share}}},
            {"linkinfo", linkInfo}};
}

// The link's data sits under "clink" or "linkinfo", and the manager has to read both, so the
// member's name is a parameter.
QJsonObject shareInfo(const QString &range, const QString &permission, const QString &status,
                      const QString &member = "clink")
{
    return {{"fileinfo", QJsonObject{{"fname", "Report.final.docx"}}},
            {member,
             QJsonObject{{"link_url", Link}, {"ranges", range}, {"link_permission", permission}, {"status", status}}}};
}

} // namespace

class TestCopyLinkMgr : public QObject
{
    Q_OBJECT

    ZDrovCloudSvrProxy *cloud = nullptr;
    QVector<SentCall> calls;

    // Searches from the newest call back, so a repeated request yields its latest form. Without a
    // match it returns an empty SentCall, whose receiver is null.
    SentCall lastCall(const QString &method) const
    {
        const QVector<SentCall> found = test::callsTo(calls, "lumoIpcCall");
        for (auto it = found.rbegin(); it != found.rend(); ++it) {
            if (QString::fromStdString(it->as<ardo::lumo::LumoIpcArg>().method) == method)
                return *it;
        }
        return {};
    }

    // Calls the slot directly, so its effects are there on return and the tests need no waiting.
    // The id of the call goes back with the answer, which is how the manager tells a current reply
    // from an outdated one.
    void answer(const SentCall &call, const QJsonObject &response, bool ok = true, int state = 0)
    {
        QVERIFY(call.receiver);
        QVERIFY(QMetaObject::invokeMethod(call.receiver, call.slot.toLatin1().constData(), Qt::DirectConnection,
                                          Q_ARG(bool, ok), Q_ARG(QString, call.id),
                                          Q_ARG(ardo::lumo::LumoIpcResult, resultOf(response, state))));
    }

    static QString toastText(const test::TabbedWindow &window)
    {
        const auto *toast = window->findChild<ZLiteToastWidget *>();
        // A missing toast and a hidden one both give an empty string, so comparing with QString()
        // means that no message is shown.
        return toast && toast->isVisible() ? toast->defaultText() : QString();
    }

    /// Whether one of the toasts shown on \a window says \a text; others, such as the cloud module's, may show too.
    static bool showsToast(const test::TabbedWindow &window, const QString &text)
    {
        const auto toasts = window->findChildren<ZLiteToastWidget *>();
        return std::any_of(toasts.cbegin(), toasts.cend(), [&](const ZLiteToastWidget *toast) {
            return toast->isVisible() && toast->defaultText() == text;
        });
    }

    static QString clipboardText() { return QGuiApplication::clipboard()->text(); }

    void copy() { ZDrovCopyLinkMgr::instance()->copyCloudFileLink(nullptr, "11", "3", "/cache/Report.final.docx"); }

private slots:
    void initTestCase()
    {
        cloud = drovApp->cloudService();
        QVERIFY(cloud);
        // From here on the calls land in the list and reach no service process, so each test has
        // to supply the answers itself.
        cloud->setChannel(std::make_unique<test::FakeCloudChannel>(&calls));
        ZLumoIpcLoginCache login;
        // The same user as the creator in fileInfo(), so the file counts as the user's own.
        login.userID = "7";
        login.isLogined = true;
        cloud->setLoginInfo(login);
    }

    void init()
    {
        calls.clear();
        QGuiApplication::clipboard()->setText(Untouched);
        // Without a server address the link is copied as it came, which the tests outside
        // theLinkMovesOntoTheOnlineDocuments rely on.
        test::setSwitches({{"Servers", QJsonObject{}}, {"ShareUnified", false}});
    }

    void theFileInformationDecides_data()
    {
        QTest::addColumn<QJsonObject>("response");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("toast");

        // Just the last suffix is cut from the name: "Report.final.docx" becomes "Report.final".
        const QString copied = "[tolvane document] Report.final\n" + Link;
        QTest::newRow("a shared folder") << fileInfo("normal") << copied
                                         << "The link has been copied and is currently only accessible to sharing "
                                            "member";
        QTest::newRow("a team folder") << fileInfo("corpnormal") << copied
                                       << "The link has been copied and is currently only accessible to the team";
        QTest::newRow("my own folder") << fileInfo("special") << copied
                                       << "The link has been copied and is currently only accessible to you";
        // The folder type is the same as in the row above. The share right of 0 is what changes
        // "you" into "the creator".
        QTest::newRow("another's folder") << fileInfo("special", {}, "0", 0) << copied
                                          << "The link has been copied and is currently only accessible to the creator";
        // The linkinfo holds a link that would otherwise lead to a second request, yet the
        // folder's type ends the copy first.
        QTest::newRow("a private folder") << fileInfo("secret", QJsonObject{{"link_url", Link}}) << Untouched
                                          << "Private folder documents do not allow copying links";
    }

    void theFileInformationDecides()
    {
        QFETCH(QJsonObject, response);
        QFETCH(QString, clipboard);
        QFETCH(QString, toast);
        const test::TabbedWindow window;
        copy();
        const SentCall info = lastCall("getFileInfoV5");
        const auto arguments = info.as<ardo::lumo::LumoIpcArg>().argMap;
        QCOMPARE(arguments.at("fileId"), std::string("11"));
        QCOMPARE(arguments.at("include"), std::string("group"));
        // With the empty linkinfo of the first four rows this one answer completes the copy, so
        // the clipboard and toast can be read at once.
        answer(info, response);
        QCOMPARE(clipboardText(), clipboard);
        QCOMPARE(toastText(window), toast);
    }

    void theShareInformationNamesRangeAndPermission_data()
    {
        QTest::addColumn<QJsonObject>("response");
        QTest::addColumn<int>("share");
        QTest::addColumn<QString>("toast");

        // The expected texts have no space between prefix, range and permission, because the parts
        // are joined as they are.
        const QString prefix = "The link has been copied, currently";
        QTest::newRow("anyone may edit") << shareInfo("anyone", "write", "open") << 1 << prefix + "anyoneeditable";
        // A closed link overrides its own range and permission: "anyone" and "write" are reported
        // as named users with plain access.
        QTest::newRow("closed") << shareInfo("anyone", "write", "close") << 1
                                << prefix + "specify users onlyaccessible";
        // The status is compared with its case. "Close" does not count as closed, so the range
        // "company" and the permission "read" are still named.
        QTest::newRow("another case of closed")
            << shareInfo("company", "read", "Close") << 1 << prefix + "members of this companyavailable to view";
        // The share right comes from the file information, not from this answer, and without it
        // the open range "anyone" is not named.
        QTest::newRow("without the share right")
            << shareInfo("anyone", "comment", "open") << 0 << prefix + "share members onlyaccessible";
        QTest::newRow("from the link information")
            << shareInfo("anyone", "comment", "open", "linkinfo") << 1 << prefix + "anyonecan comment";
    }

    void theShareInformationNamesRangeAndPermission()
    {
        QFETCH(QJsonObject, response);
        QFETCH(int, share);
        QFETCH(QString, toast);
        const test::TabbedWindow window;
        copy();
        // The linkinfo with a link is what makes the manager ask for the share information next.
        answer(lastCall("getFileInfoV5"), fileInfo("normal", QJsonObject{{"link_url", Link}}, "0", share));
        const SentCall shareCall = lastCall("getShareInfoByIdV5");
        QCOMPARE(shareCall.as<ardo::lumo::LumoIpcArg>().argMap.at("id"), std::string("11"));
        answer(shareCall, response);
        QCOMPARE(clipboardText(), "[tolvane document] Report.final\n" + Link);
        QCOMPARE(toastText(window), toast);
        const auto *toastWidget = window->findChild<ZLiteToastWidget *>();
        // The toast carries the kind of its button as a property: 2 with the share right, 0
        // without it.
        QCOMPARE(toastWidget->property("opType").toInt(), share ? 2 : 0);
    }

    void aCompanyFileAsksForItsPermission()
    {
        const test::TabbedWindow window;
        copy();
        // The company id "42" in place of "0" sends the second request to the company permission
        // and not to the share information.
        answer(lastCall("getFileInfoV5"), fileInfo("corpnormal", QJsonObject{{"link_url", Link}}, "42"));
        const SentCall permission = lastCall("getCompanyFilePermission");
        QCOMPARE(permission.as<ardo::lumo::LumoIpcArg>().argMap.at("groupId"), std::string("3"));

        // A reply without "exist" is dropped.
        answer(permission, {{"perm", QJsonObject{{"subject_id", 1}}}});
        QCOMPARE(clipboardText(), Untouched);
        // The same call is answered a second time, which works because the dropped reply did not
        // end the wait.
        answer(permission, {{"exist", true}, {"perm", QJsonObject{{"subject_id", 3}, {"compound_name", "editable"}}}});
        QCOMPARE(toastText(window), QString("The link has been copied, currentlyspecify users onlyaccessible"));
        QCOMPARE(clipboardText(), "[tolvane document] Report.final\n" + Link);
    }

    void onlyTheLatestCallIsHeard()
    {
        const test::TabbedWindow window;
        copy();
        const SentCall first = lastCall("getFileInfoV5");
        copy();
        // The answer itself is valid. It is dropped because the second copy() has replaced the
        // request it belongs to.
        answer(first, fileInfo("normal"));
        QCOMPARE(clipboardText(), Untouched);

        // A reply about another file is dropped too.
        QJsonObject other = fileInfo("normal");
        // Here the call is the current one, but file 12 is not the requested file 11.
        other["fileinfo"] = QJsonObject{{"fileid", 12}, {"fname", "x.docx"}, {"link_url", Link}};
        answer(lastCall("getFileInfoV5"), other);
        QCOMPARE(clipboardText(), Untouched);
        QCOMPARE(toastText(window), QString());
    }

    // A failed call, and an answer that holds no link, copy nothing and say so.
    void aFailedCallSaysSo_data()
    {
        QTest::addColumn<QJsonObject>("response");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QJsonObject>("secondResponse");
        const QJsonObject open{{"link_url", Link}};
        // The call itself reports success, so the state of 1 alone has to be enough for the
        // failure.
        QTest::newRow("a failed call") << fileInfo("normal") << 1 << QString() << QJsonObject();
        QTest::newRow("a refused file") << QJsonObject{{"result", "permissionDenied"}} << 0 << QString()
                                        << QJsonObject();
        QTest::newRow("no link") << fileInfo("special", {}, "0", 1, QString()) << 0 << QString() << QJsonObject();
        // The first answer is good and carries a link. Since the second one is refused, that
        // earlier link must not be copied in its place.
        QTest::newRow("share information without a link")
            << fileInfo("normal", open) << 0 << "getShareInfoByIdV5" << QJsonObject{{"result", "permissionDenied"}};
        // The linkinfo does hold a link, but the one in fileinfo is empty, and the copy fails even
        // though the permission was granted.
        QTest::newRow("a company file without a link")
            << fileInfo("corpnormal", open, "42", 1, QString()) << 0 << "getCompanyFilePermission"
            << QJsonObject{{"exist", true}, {"perm", QJsonObject()}};
    }

    void aFailedCallSaysSo()
    {
        QFETCH(QJsonObject, response);
        QFETCH(int, state);
        QFETCH(QString, second);
        QFETCH(QJsonObject, secondResponse);
        const test::TabbedWindow window;
        copy();
        answer(lastCall("getFileInfoV5"), response, true, state);
        if (!second.isEmpty())
            answer(lastCall(second), secondResponse);
        QCOMPARE(toastText(window), QString("Failed to copy link"));
        QCOMPARE(clipboardText(), Untouched);
    }

    void theLinkMovesOntoTheOnlineDocuments_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("link");
        // The base's path stays in front of the link's path, and a port that is the scheme's
        // default is left out: 443 for https and 80 for http, while 8443 stays.
        QTest::newRow("a default https port") << "https://docs.test:443/docs" << Link << "https://docs.test/docs/l/Ab3";
        QTest::newRow("a default http port") << "http://docs.test:80" << Link << "http://docs.test/l/Ab3";
        QTest::newRow("another port") << "https://docs.test:8443" << Link << "https://docs.test:8443/l/Ab3";
        QTest::newRow("none") << "" << Link << Link;
        // What the path holds encoded stays encoded, and the query and fragment go.
        QTest::newRow("an encoded path") << "https://docs.test"
                                         << "http://127.0.0.1:4000/l/a%20b%23c%3Fd%26e%2F..?x=1#y"
                                         << "https://docs.test/l/a%20b%23c%3Fd%26e%2F..";
    }

    void theLinkMovesOntoTheOnlineDocuments()
    {
        QFETCH(QString, base);
        QFETCH(QString, given);
        QFETCH(QString, link);
        // Has to come before copy(), and replaces the empty server list set by init().
        test::setSwitches({{"Servers", QJsonObject{{"nimbra_api_spec", base}}}});
        const test::TabbedWindow window;
        copy();
        answer(lastCall("getFileInfoV5"), fileInfo("normal", {}, "0", 1, given));
        QCOMPARE(clipboardText(), "[tolvane document] Report.final\n" + link);
    }

    void theToastButtonOpensTheShareDialog()
    {
        const test::TabbedWindow window;
        copy();
        answer(lastCall("getFileInfoV5"), fileInfo("normal", QJsonObject{{"link_url", Link}}));
        answer(lastCall("getShareInfoByIdV5"), shareInfo("anyone", "write", "open"));
        auto *toast = window->findChild<ZLiteToastWidget *>();
        QVERIFY(toast);
        // Emitting the signal stands for the click, so the test depends on no position or size of
        // the button.
        emit toast->operationButtonClicked();
        const QVector<SentCall> dialogs = test::callsTo(calls, "showFileShareDlg");
        QCOMPARE(dialogs.size(), 1);
        const auto record = dialogs.first().as<ardo::lumo::ShowFileShareDlgArg>();
        QCOMPARE(record.fileId, std::string("11"));
        QCOMPARE(record.groupId, std::string("3"));
        QCOMPARE(record.extraParam.at("entrance"), std::string("tabrclickmenu"));
        // The receiver and the "answerBy" entry show that the dialog call expects a reply and is
        // not sent one way.
        QVERIFY(record.extraParam.count("answerBy"));
        QVERIFY(dialogs.first().receiver);
    }

    // Opening by the link opens the file's link, or says that it failed when there is none or nothing opens it.
    void openingByTheLink_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<bool>("failed");
        QTest::newRow("opened") << Link << true << false;
        QTest::newRow("nothing opens it") << Link << false << true;
        // The opener would succeed here, so the failure comes from the empty link alone, and the
        // opener must not be called.
        QTest::newRow("no link") << QString() << true << true;
    }

    void openingByTheLink()
    {
        QFETCH(QString, link);
        QFETCH(bool, opens);
        QFETCH(bool, failed);
        QStringList opened;
        // The opener is replaced for the whole process and captures locals by reference, so the
        // previous one has to be put back before this function ends.
        const os::Opener previous = os::setOpener([&](const QString &target) {
            opened << target;
            return opens;
        });
        const test::TabbedWindow window;
        QVERIFY(ZDrovCopyLinkMgr::instance()->requestCloudLinkThenOpen("11"));
        const SentCall request = lastCall("getFileInfoV5");
        QCOMPARE(request.as<ardo::lumo::LumoIpcArg>().argMap.at("widthLink"), std::string("true"));
        answer(request, {{"fileinfo", QJsonObject{{"fileid", 11}, {"link_url", link}}}});
        os::setOpener(previous);
        QCOMPARE(opened, link.isEmpty() ? QStringList() : QStringList{link});
        QCOMPARE(toastText(window), failed ? "Failed to open the file. Try again later." : QString());
    }

    // A request for a link to open ends at the limit and says so; a later request takes the place of an earlier one,
    // and no answer that comes after its wait ended opens anything.
    void openingByTheLinkWaitsNoLongerThanTheLimit()
    {
        QStringList opened;
        const os::Opener previous = os::setOpener([&](const QString &target) {
            opened << target;
            return true;
        });
        const QJsonObject answered{{"fileinfo", QJsonObject{{"fileid", 11}, {"link_url", Link}}}};
        const test::TabbedWindow window;
        QElapsedTimer waited;
        // Asks for another file first, so that the second request has something to replace.
        QVERIFY(ZDrovCopyLinkMgr::instance()->requestCloudLinkThenOpen("12"));
        const SentCall replaced = lastCall("getFileInfoV5");
        QVERIFY(ZDrovCopyLinkMgr::instance()->requestCloudLinkThenOpen("11"));
        waited.start();
        const SentCall latest = lastCall("getFileInfoV5");
        QVERIFY(latest.id != replaced.id);
        // The answer names file 11, which the current request waits for, but arrives under the
        // replaced call's id. The id alone has to keep it from opening.
        answer(replaced, answered);
        QVERIFY(opened.isEmpty());

        const QString noAnswer = cloudanswer::noAnswerText() + ". The file was not opened.";
        // Runs for the full limit, with Patience added for the toast to appear. It looks through
        // all toasts because the message need not be the first one found.
        QVERIFY(QTest::qWaitFor([&] { return showsToast(window, noAnswer); }, cloudanswer::LimitMs + test::Patience));
        // The clock starts after the request was sent, so a second of tolerance is left below the
        // limit.
        QVERIFY(waited.elapsed() >= cloudanswer::LimitMs - 1000);
        // This is the right call and the right file, but its wait has ended. It must neither open
        // the link nor add the other failure message.
        answer(latest, answered);
        os::setOpener(previous);
        QVERIFY(opened.isEmpty());
        QVERIFY(!showsToast(window, "Failed to open the file. Try again later."));
    }

    void signedOutTheLoginStarts()
    {
        // Keeps the login of initTestCase, which the other tests share.
        const ZLumoIpcLoginCache login = [this] {
            ZLumoIpcLoginCache saved;
            cloud->getUserLoginInfo(&saved);
            return saved;
        }();
        cloud->setLoginInfo({});
        QSignalSpy checks(cloud, &ZDrovCloudSvrProxy::startLumoCheck);
        copy();
        // Put back before the comparisons, since a failing one leaves the function and would leave
        // the later tests signed out.
        cloud->setLoginInfo(login);
        QCOMPARE(checks.size(), 1);
        // init() emptied the list, so a null receiver means that no file information was requested
        // while signed out.
        QVERIFY(!lastCall("getFileInfoV5").receiver);
    }
};

DROV_APP_TEST_MAIN(TestCopyLinkMgr, test::ShellApplication)
#include "tst_copylinkmgr.moc"
