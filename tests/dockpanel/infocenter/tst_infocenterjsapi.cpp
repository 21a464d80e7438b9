/*
 * Drives a ZInfoCenterJsApi by way of a fake web view: a JSON request with method, args and props
 * goes in under an origin, and a JSON answer comes back. Cloud requests end in a recording channel
 * that notes them in m_calls, and the tests then play the service's part by invoking the object's
 * reply slots with the id of the request. Answers that come later, and pushed events, reach the
 * page as texts for a named callback, which the view keeps. Login state, channel, opener and
 * settings outlive a single test, so init() and cleanup() set them up and put them back around it.
 */
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "dockpanel/infocenter/zinfocenterjsapi.h"
#include "dockpanel/infocenter/zinfocentersettings.h"
#include "dockpanel/infocenter/zinforeportsendtask.h"
#include "dozovov/account/lumorecords.h"
#include "dozovov/account/zlumoeventobject.h"
#include "dozovov/script/zxwebviewjscontext.h"
#include "dozovov/web/zxwebviewcontainer.h"
#include "os/event.h"
#include "os/namedmutex.h"
#include "os/opener.h"
#include "os/registry.h"
#include "support/cloudchannel.h"
#include "support/pageview.h"
#include "support/shell/shellapplication.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "util/account/cloudfolders.h"
#include "zrt/dirs.h"

#include <QApplication>
#include <QClipboard>
#include <QCryptographicHash>
#include <QDate>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTextDocument>
#include <QToolTip>
#include <QUrlQuery>

namespace {

using FakeView = test::PageView;
using test::Foreign;
using test::RecordingChannel;
using test::Trusted;

// A key pair of the tests' own; the public half stands in for the configured key.
constexpr char TestPublicKey[] =
    "MIGfMA0GCSqGSIb3DQEBAQUAA4GNADCBiQKBgQDEyjDToeU7bN8k/SWcC9ZZYW73BXbAyMlLVd1/"
    "RSlVmPoyIiL0AzJbCvAVLqd+nACtVu7g18dNfnWYcJbGLqSL3vBg2xR1XFm4bLfOk8wlwKNl5iWhxoEuPFJHyWus1W/"
    "N3QG7mjTyMM6IFLRWHxLsQiOUSf/Qv3RmDDAge73LGQIDAQAB";
// The half that belongs to TestPublicKey. rsaWithTheConfiguredKey() hands it to the page's decrypt
// call to read back what the configured key encrypted, so the two constants can only be replaced
// together.
constexpr char TestPrivateKey[] =
    "MIICeYEHXTFTYgauppnJ3s8OSCLHHSJGQzExlfDnFuKGEhFUPHOBCDTk9Mlz9cK5HDeI1qugitpHhmXEcFjR7O9YVCHM+"
    "jIiIvQDMlsK8BUup36cAK1W7uDXx01+dZhwlsYupIve8GDbFHVcWbhst86TzCXAo2XmJaHGgS48UkfJa6zVb83dAbuaNPIwzogUtFYfEuxCI5RJ/"
    "9C/dGYMMCB7vcsZAgMBAAECgYAVuk1R0JpCyW6J4vl4FUaBb+SUmaHW/"
    "1RaYQyntLcvoEhfqK07S+8PZlHDxPbxX8AjY2nUoX576+6H+kZrc1LvfQRWIRtDuRuVeKyk7hgFl5S4TMou2DXUoCniivbVfAbj+"
    "sAbFXsv3EPv102US/q9AJzZXOAr9jxZKxlY/"
    "qM50QJBAOb3pQDxRYObcGoDVrN2yVRwhbkYRT6p3S4DURAVVyyiZ0Z5cCnpBMe3Is+k61AqkzJ0wTB4KrI9xaH49svmMwcCQQDaHkPwKhd+MsxRT++"
    "kcGbEbA1EB/8wE/8wm5GnCHxVS6Gu3rH7Csh+m9l67VOLcHNDsd435reDpnG8ED40/+jfAkEAwG4PcWuTKQU2cXz6nWcYcluVbhNEjeLkPlPRE/"
    "9TtAJS3SqMQr67ltGEFVAoJZBzNxSDaKiVmg9RO5O7u0G9vQJBALJESCxyim7nH5xZY7gW8bcZxKHUk1l9DnVwwFMvGUcxIDzm37oY7xKjV9UjQMPX"
    "LS2nosI3e8dKcuxMrjrs6SsCQQDeCRRUXTift4qYJimvOAACiUCnDEED80FuhZnQfiSQRVmA2xJDw6OMAljaOb5dSzZeEBVClFIpZnIrEq8uBwnT";

// Builds a service reply that holds a single value. For example, replyWith("roamingmode", "auto")
// is the reply of a service whose roaming mode is "auto".
ardo::lumo::ZRpcResponse replyWith(const std::string &key, const std::string &value)
{
    ardo::lumo::ZRpcResponse reply;
    reply.values[key] = value;
    return reply;
}

} // namespace

// The information centre's script object, called through the bridge as its page calls it.
class TestInfoCenterJsApi : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeView> m_view;
    // Made anew by init() with the view as its parent. It must not be used after m_view is reset.
    ZInfoCenterJsApi *m_api = nullptr;
    // Names of the cloud requests, in the order they were made. The recording channel writes here
    // through a pointer, so cleanup() takes the channel away while the list still exists.
    QStringList m_calls;

    // Returns what the page gets at once; an empty object means that the call gave no answer. A
    // result that takes a cloud request or a running task arrives later and is read with
    // m_view->textsFor(callback). The origin is given apart from the loaded page, so a test of a
    // foreign page has to change both.
    QJsonObject call(const QString &method, const QJsonObject &args = {}, const QString &origin = Trusted,
                     const QJsonObject &props = {})
    {
        return m_view->answerTo({{"method", method}, {"args", args}, {"props", props}}, origin);
    }

    // Setting the login info also tells the script object, which pushes the event to the page
    // before this returns. The user id "42" is what membership() later finds in login_info.
    static void logIn(bool in)
    {
        ZLumoIpcLoginCache login;
        login.isLogined = in;
        login.userID = in ? "42" : "";
        login.userName = "Ada";
        currentCloudService()->setLoginInfo(login);
    }

    // Calls the slot by name at run time, so the type names in Q_ARG have to match the slot's
    // signature or the call fails. The id has to be that of an open request: a new object counts
    // from "1", so the second request of a test is answered with "2". A failed QVERIFY leaves only
    // this helper; the calling test is marked as failed but runs on.
    void reply(const char *slot, bool ok, const QString &id, const ardo::lumo::ZRpcResponse &result)
    {
        QVERIFY(QMetaObject::invokeMethod(m_api, slot, Q_ARG(bool, ok), Q_ARG(QString, id),
                                          Q_ARG(ardo::lumo::ZRpcResponse, result)));
    }

    // Text that is no JSON object gives an empty object, so a missing answer shows up as a failed
    // comparison and not as a crash.
    static QJsonObject parsed(const QString &text) { return QJsonDocument::fromJson(text.toUtf8()).object(); }

private slots:
    // Runs once, ahead of all tests. It names Trusted as the root server, which is the origin that
    // call() uses unless told otherwise.
    void initTestCase() { test::setSwitches({{"Servers", QJsonObject{{"root", Trusted}}}}); }

    void init()
    {
        m_calls.clear();
        currentCloudService()->setChannel(std::make_unique<RecordingChannel>(&m_calls));
        // The login is cleared before the script object exists, so the object hears no login event
        // from this reset.
        currentCloudService()->setLoginInfo({});
        m_view = std::make_unique<FakeView>();
        // The page has to lie under the trusted origin, since a call from elsewhere is refused.
        m_view->load(QUrl(QString(Trusted) + "/infocenter/index.html"));
        m_api = new ZInfoCenterJsApi(m_view.get());
        m_view->setJsObject(m_api);
    }

    void cleanup()
    {
        // The view goes first and takes the script object with it, so nothing is left that could
        // use the channel when that is removed.
        m_view.reset();
        currentCloudService()->setChannel(nullptr);
        os::setOpener({});
        // Without this, a key or quota that one test stored would carry over into the next.
        ZInfoCenterSettings().remove(QString());
    }

    // Without a feed the page hears why nothing is checked, as a note and not an error, and no updater starts.
    void checkForUpdatesWithoutAFeedSaysSo()
    {
        // The user's registry may name a feed already; taking the value out forces the case
        // without one.
        os::Registry(os::Hive::User, "Software/Tolvane/Rizoze/6.0/Common/updateinfo").remove("UpdateFeed");
        const QJsonObject answer = call("checkAppUpdate", {{"callback", "onUpdateEnded"}});
        QCOMPARE(answer.value("callstatus").toString(), "ok");
        // The default of true makes a missing or non-boolean result fail here; a plain toBool()
        // would read it as false and pass.
        QCOMPARE(answer.value("result").toBool(true), false);
        QVERIFY(!answer.contains("errormsg"));
        QVERIFY2(answer.value("message").toString().startsWith("This installation names no place that updates come "
                                                               "from, so there is nothing to check"),
                 qPrintable(answer.value("message").toString()));
    }

    // A build tree is named by its program folder; an installation by the folder installed into.
    void theInstallationIsNamedByItsFolder()
    {
        const QJsonObject answer = call("getAppDetailInfo");
        QCOMPARE(answer.value("callstatus").toString(), "ok");
        // The result is itself JSON, sent as a text inside the answer, so it has to be parsed a
        // second time.
        const QJsonObject details = parsed(answer.value("result").toString());
        QVERIFY(!details.value("app_version").toString().isEmpty());
        QCOMPARE(details.value("app_install_path").toString(), zrt::dirs::app());
    }

    void versionTextAndForeignPages()
    {
        const QJsonObject answer = call("getApiVersion");
        QCOMPARE(answer.value("callstatus").toString(), "ok");
        // Compared as raw text, with its inner spaces: the page gets a string here and not an
        // object.
        QCOMPARE(answer.value("result").toString(), R"({    "api_version": "1.0"})");

        // From here on both the loaded page and the origin of the calls are foreign. Even a method
        // that only computes something, such as the MD5 hash, is then refused.
        m_view->load(QUrl(QString(Foreign) + "/"));
        QCOMPARE(call("getApiVersion", {}, Foreign),
                 (QJsonObject{{"callstatus", "error"}, {"errormsg", "origin not allowed"}}));
        QCOMPARE(call("md5HashData", {{"data", "abc"}}, Foreign).value("errormsg").toString(), "origin not allowed");
    }

    void mailGoesToTheOpenerAsOneAddress()
    {
        QStringList opened;
        // Stands in for the system's opener, so no mail program starts. Its return value of true
        // is what the page later sees as the result. It refers to a local list, and cleanup()
        // replaces it before another test can call it.
        os::setOpener([&opened](const QString &target) {
            opened.append(target);
            return true;
        });
        // Holds characters that mean something in a mailto link: "&" and "=" would begin a second
        // field, and a line break a further header line. They all have to arrive encoded, as part
        // of one subject.
        const QString subject = "x&cc=e@f.g\r\nBcc: h";
        const QJsonObject answer = call("sendMail", {{"mailto", "a@b.c"}, {"subject", subject}});
        QCOMPARE(answer.value("callstatus").toString(), "ok");
        QCOMPARE(answer.value("result").toBool(), true);
        QCOMPARE(opened.size(), 1);
        // Strict mode makes QUrl reject a badly encoded link where the default mode would repair
        // it, so an encoding mistake shows up in the checks below.
        const QUrl link(opened[0], QUrl::StrictMode);
        QCOMPARE(link.scheme(), "mailto");
        QCOMPARE(link.path(), "a@b.c");
        const QUrlQuery query(link);
        // One item means that "&cc=" did not become a field of its own; the next check shows that
        // the decoded subject is still complete.
        QCOMPARE(query.queryItems(QUrl::FullyDecoded).size(), 1);
        QCOMPARE(query.queryItemValue("subject", QUrl::FullyDecoded), subject);
        // These look at the raw link, because the decoded query can read the same even if a
        // character was left unencoded.
        QVERIFY(!opened[0].contains('\n'));
        QVERIFY(!opened[0].contains(' '));
        QVERIFY(!opened[0].contains("&cc"));
    }

    // The second address contains tags, which a tooltip would render as formatting and not show,
    // unless they are escaped.
    void mailThatCannotOpenCopiesTheAddress_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("plain") << "a@b.c";
        QTest::newRow("looks like markup") << "<u>a</u><font color=red>b</font>@b.c";
    }

    // The address is copied, and the tooltip that says so shows it as the page gave it.
    void mailThatCannotOpenCopiesTheAddress()
    {
        QFETCH(QString, address);
        // An opener that refuses stands for a system without a usable mail program.
        os::setOpener([](const QString &) { return false; });
        // Emptied first, so that a text left over from the earlier row cannot pass for the copied
        // address.
        QApplication::clipboard()->clear();
        const QJsonObject answer = call("sendMail", {{"mailto", address}});
        QCOMPARE(answer.value("callstatus").toString(), "error");
        QCOMPARE(answer.value("result").toBool(true), false);
        QVERIFY(answer.value("errormsg").toString().startsWith("ShellExecute Error:"));
        QCOMPARE(QApplication::clipboard()->text(), address);
        QString shown = QToolTip::text();
        // Qt shows a tooltip as HTML if the text looks like markup, so the test turns it into what
        // a user would read. An escaped "&lt;u&gt;" comes back as "<u>" and matches, whereas a raw
        // "<u>" would be swallowed as formatting and the comparison would fail.
        if (Qt::mightBeRichText(shown)) {
            QTextDocument document;
            document.setHtml(shown);
            shown = document.toPlainText();
        }
        QCOMPARE(shown, "Mail Address has been copied to system Clipboard: " + address);
        QToolTip::hideText();
    }

    // The rows cover line breaks and tabs, which must survive in the clear text although they are
    // dropped from a cipher text, and letters outside ASCII, which also test the character
    // encoding.
    void aesRoundTrips_data()
    {
        QTest::addColumn<QString>("clear");
        QTest::addColumn<bool>("wrap");
        QTest::newRow("plain") << "hello" << false;
        QTest::newRow("breaks stay in a clear text") << "line one\n\tline two\r\n" << false;
        QTest::newRow("wrapped in Base64") << "Grüße\nhier" << true;
    }

    void aesRoundTrips()
    {
        QFETCH(QString, clear);
        QFETCH(bool, wrap);
        // No key is passed here, yet the decryption below needs one: the literal there is the key
        // that encryption falls back on. If that default changes, the literal has to change with
        // it.
        const QJsonObject encrypted = call("aesEncryptData", {{"data", clear}, {"warpBase64", wrap}});
        QCOMPARE(encrypted.value("callstatus").toString(), "ok");
        QString cipher = encrypted.value("result").toString();
        QVERIFY(!cipher.isEmpty());
        QVERIFY(cipher != clear);
        // A cipher text that a page broke into lines still reads.
        cipher.insert(cipher.size() / 2, "\r\n\t");
        const QJsonObject decrypted =
            call("aesDecryptData", {{"data", cipher}, {"key", "Rq7WmB2xkDp4LtNc"}, {"warpBase64", wrap}});
        QCOMPARE(decrypted.value("callstatus").toString(), "ok");
        QCOMPARE(decrypted.value("result").toString(), clear);
    }

    // Each row lacks its data or its key, or has a key that does not fit. The data of the
    // wrong-key row decodes to 16 bytes, one whole AES block, so its length alone is no reason to
    // fail.
    void cipherFailures_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QJsonObject>("args");
        QTest::newRow("aes, nothing to encrypt") << "aesEncryptData" << QJsonObject{};
        QTest::newRow("aes, no key") << "aesDecryptData" << QJsonObject{{"data", "AAAA"}};
        QTest::newRow("aes, wrong key") << "aesDecryptData"
                                        << QJsonObject{{"data", "AAAAAAAAAAAAAAAAAAAAAA=="},
                                                       {"key", "0123456789abcdef"}};
        QTest::newRow("rsa, nothing to encrypt") << "rsaEncryptData" << QJsonObject{};
        QTest::newRow("rsa, no key") << "rsaDecryptData" << QJsonObject{{"data", "AAAA"}};
        QTest::newRow("rsa, a key that is none")
            << "rsaDecryptData" << QJsonObject{{"data", "AAAA"}, {"key", "bm9wZQ=="}};
        QTest::newRow("md5, nothing to hash") << "md5HashData" << QJsonObject{};
    }

    void cipherFailures()
    {
        QFETCH(QString, method);
        QFETCH(QJsonObject, args);
        const QJsonObject answer = call(method, args);
        // The whole object is compared, so a failure must carry no errormsg, unlike the answer to
        // a foreign origin.
        QCOMPARE(answer, (QJsonObject{{"callstatus", "error"}, {"result", false}}));
    }

    void aesWithAnyKeyUsesAKeyOfItsOwn()
    {
        const QJsonObject fixed = call("aesEncryptData", {{"data", "x"}});
        const QJsonObject first = call("aesEncryptData", {{"data", "x"}, {"anyKey", true}});
        const QJsonObject second = call("aesEncryptData", {{"data", "x"}, {"anyKey", true}});
        QCOMPARE(first.value("callstatus").toString(), "ok");
        // AES pads one character to a full block of 16 bytes. The exact size also shows that
        // nothing else, such as the key, is sent along with the cipher text.
        QCOMPARE(QByteArray::fromBase64(first.value("result").toString().toLatin1()).size(), 16);
        QVERIFY(first.value("result") != fixed.value("result"));
        // Differing from the fixed result shows that the default key was not used; differing from
        // each other shows that two calls do not share a key either.
        QVERIFY(first.value("result") != second.value("result"));
    }

    void rsaWithTheConfiguredKey()
    {
        // The shipped key encrypts; only its server can read the result.
        const QJsonObject shipped = call("rsaEncryptData", {{"data", "secret"}});
        QCOMPARE(shipped.value("callstatus").toString(), "ok");
        // An RSA result is as long as the key's modulus, so 512 bytes mean a key of 4096 bits.
        QCOMPARE(QByteArray::fromBase64(shipped.value("result").toString().toLatin1()).size(), 512);

        // The stored key takes the place of the shipped one from the next call on, without a new
        // script object. The shipped key therefore has to be tested before this point.
        ZInfoCenterSettings settings;
        settings.beginGroup("cipher");
        settings.setValue("rsaPublicKey", TestPublicKey);
        // Both sides must agree on the wrapping, so the same flag goes into both calls. The line
        // break has to survive either way.
        for (const bool wrap : {false, true}) {
            const QJsonObject encrypted = call("rsaEncryptData", {{"data", "two\nlines"}, {"warpBase64", wrap}});
            QCOMPARE(encrypted.value("callstatus").toString(), "ok");
            const QJsonObject decrypted =
                call("rsaDecryptData",
                     {{"data", encrypted.value("result").toString()}, {"key", TestPrivateKey}, {"warpBase64", wrap}});
            QCOMPARE(decrypted.value("callstatus").toString(), "ok");
            QCOMPARE(decrypted.value("result").toString(), "two\nlines");
        }
    }

    void md5()
    {
        const QJsonObject answer = call("md5HashData", {{"data", "abc"}});
        // The published MD5 test value for "abc", in lower-case hex digits.
        QCOMPARE(answer.value("result").toString(), "900150983cd24fb0d6963f7d28e17f72");
        QCOMPARE(answer.value("callstatus").toString(), "ok");
    }

    void listenersAndPushedEvents()
    {
        // Here callstatus is true even for an unknown event, and only result tells success from
        // failure; other methods put "ok" or "error" into callstatus.
        QCOMPARE(call("addEventListener", {{"listener", "onX"}, {"eventName", "nothing"}}),
                 (QJsonObject{{"callstatus", true}, {"result", "error"}}));
        // Event names are matched without regard to case, so this registers for the same event as
        // the next call, whose listener then replaces "first".
        QCOMPARE(call("addEventListener", {{"listener", "first"}, {"eventName", "LOGINSTATUS"}}),
                 (QJsonObject{{"callstatus", true}, {"result", "ok"}}));
        call("addEventListener", {{"listener", "onLogin"}, {"eventName", "loginStatus"}});
        call("addEventListener", {{"listener", "onVip"}, {"eventName", "userVipInfo"}});

        // Drops what was delivered so far, so that the checks below see only the texts caused by
        // the login.
        m_view->delivered.clear();
        logIn(true);
        QVERIFY(m_view->textsFor("first").isEmpty());
        const QStringList texts = m_view->textsFor("onLogin");
        QCOMPARE(texts.size(), 1);
        QCOMPARE(parsed(texts[0]),
                 (QJsonObject{{"relates", QJsonArray{"getUserLoginStatus"}}, {"login_status", true}}));

        m_view->delivered.clear();
        // A change of the user info alone is not passed on to the page; the membership signal
        // below is.
        emit currentCloudService()->userInfoChanged();
        QVERIFY(m_view->delivered.isEmpty());
        emit currentCloudService()->lumoEventObject()->signal_vipInfoChanged({});
        QCOMPARE(m_view->textsFor("onVip").size(), 1);

        // A page that navigated away hears nothing.
        m_view->load(QUrl(QString(Foreign) + "/"));
        m_view->delivered.clear();
        logIn(false);
        QVERIFY(m_view->delivered.isEmpty());
    }

    void membership()
    {
        // Without a login the refusal comes at once, and the next line checks that the service was
        // not even asked.
        QCOMPARE(call("getUserLoginStatus", {{"callback", "onVip"}}),
                 (QJsonObject{{"callstatus", "error"}, {"errormsg", "not logined"}}));
        QVERIFY(m_calls.isEmpty());

        logIn(true);
        // Asks outright for a plain result. The later calls leave this out and get plain JSON as
        // well.
        const QJsonObject props{{"isResultBase64", false}};
        QCOMPARE(call("getUserLoginStatus", {{"callback", "onVip"}}, Trusted, props).value("callstatus").toString(),
                 "ok");
        // The "ok" above only says that the request is on its way; the details follow under the
        // callback once the service replies.
        QCOMPARE(m_calls, QStringList{"getUserVipInfo"});
        m_view->delivered.clear();
        reply("onGetUserVipStatus", true, "1", replyWith("vipInfo", R"({"vip":{"level":3}})"));
        QStringList texts = m_view->textsFor("onVip");
        QCOMPARE(texts.size(), 1);
        QJsonObject answer = parsed(texts[0]);
        QCOMPARE(answer.value("callstatus").toString(), "ok");
        QVERIFY(!answer.contains("errormsg"));
        // The details join two sources: the "vip" part of the service's reply, renamed vip_info,
        // and the login info that was already known.
        const QJsonObject details = parsed(answer.value("result").toString());
        QCOMPARE(details.value("vip_info").toObject(), (QJsonObject{{"level", 3}}));
        QCOMPARE(details.value("login_info").toObject().value("user_id").toString(), "42");

        // A reply answered already, or never asked for, is dropped.
        m_view->delivered.clear();
        reply("onGetUserVipStatus", true, "1", {});
        QVERIFY(m_view->delivered.isEmpty());

        call("getUserLoginStatus", {{"callback", "onVip"}});
        m_view->delivered.clear();
        // An unreadable reply is no error for the page: it still gets "ok" and the login info,
        // with vip_info left out and a message added.
        reply("onGetUserVipStatus", true, "2", replyWith("vipInfo", "not json"));
        answer = parsed(m_view->textsFor("onVip").value(0));
        QCOMPARE(answer.value("callstatus").toString(), "ok");
        QCOMPARE(answer.value("errormsg").toString(), "CloudService param lost");
        QCOMPARE(parsed(answer.value("result").toString()).keys(), QStringList{"login_info"});

        call("getUserLoginStatus", {{"callback", "onVip"}});
        m_view->delivered.clear();
        // A failed request also ends in "ok" with a message, whereas roamingMode() expects "error"
        // for the same failure.
        reply("onGetUserVipStatus", false, "3", {});
        answer = parsed(m_view->textsFor("onVip").value(0));
        QCOMPARE(answer.value("callstatus").toString(), "ok");
        QCOMPARE(answer.value("errormsg").toString(), "CloudService asyncCall failed");
    }

    // Only the exact text "auto" counts as synchronised. The failed row carries "auto" too, which
    // shows that the value of a failed reply is ignored.
    void roamingMode_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QJsonObject>("answer");
        QTest::newRow("auto") << true << "auto" << QJsonObject{{"callstatus", "ok"}, {"result", true}};
        QTest::newRow("Auto is not auto") << true << "Auto" << QJsonObject{{"callstatus", "ok"}, {"result", false}};
        QTest::newRow("failed") << false << "auto"
                                << QJsonObject{{"callstatus", "error"}, {"errormsg", "CloudService asyncCall failed"}};
    }

    void roamingMode()
    {
        QFETCH(bool, ok);
        QFETCH(QString, mode);
        QFETCH(QJsonObject, answer);
        logIn(true);
        QCOMPARE(call("getRoamingSyncStatus", {{"callback", "onRoam"}}).value("callstatus").toString(), "ok");
        QCOMPARE(m_calls, QStringList{"getRoamingMode"});
        m_view->delivered.clear();
        reply("onGetRoamingSyncStatus", ok, "1", replyWith("roamingmode", mode.toStdString()));
        // If nothing was delivered, value(0) is an empty text that parses to an empty object, so
        // the comparison fails cleanly.
        QCOMPARE(parsed(m_view->textsFor("onRoam").value(0)), answer);
    }

    void offlineShowsTheErrorPageWithoutAnAnswer()
    {
        // While a mutex of this name exists, the script object takes the network to be offline. It
        // has to be held before the calls, and it is released when the test ends.
        os::NamedMutex offline(ZInfoCenterJsApi::OfflineMutexName);
        QSignalSpy shown(m_api, &ZInfoCenterJsApi::sigShowOfflinePage);
        // Logged in on purpose, so that the missing answer comes from being offline and not from
        // the login check.
        logIn(true);
        QCOMPARE(call("getUserLoginStatus", {{"callback", "onVip"}}), QJsonObject());
        QCOMPARE(call("getSystemDetailInfo", {{"callback", "onInfo"}}), QJsonObject());
        QCOMPARE(shown.count(), 2);
        QVERIFY(m_calls.isEmpty());
    }

    void loginAndReload()
    {
        QSignalSpy reload(m_api, &ZInfoCenterJsApi::sigReload);
        QCOMPARE(call("jsReloadCef"), QJsonObject());
        QCOMPARE(reload.count(), 1);
        logIn(true);
        // Someone is logged in already, so a further login is turned down.
        QCOMPARE(call("loginToCloud"), (QJsonObject{{"callstatus", "error"}, {"result", false}}));
    }

    // An invalid QVariant stands for a limit that is not stored, which leaves the default of 10 a
    // day. A limit of 0 is raised to 1, so one report always remains possible.
    void reportQuota_data()
    {
        QTest::addColumn<QVariant>("limit");
        QTest::addColumn<int>("allowed");
        QTest::newRow("default") << QVariant() << 10;
        QTest::newRow("zero counts as one") << QVariant(0) << 1;
        QTest::newRow("three") << QVariant(3) << 3;
    }

    void reportQuota()
    {
        QFETCH(QVariant, limit);
        QFETCH(int, allowed);
        {
            ZInfoCenterSettings settings;
            settings.beginGroup("permission");
            if (limit.isValid())
                settings.setValue("UsrInfoRATT", limit);
            // A count of an earlier day is dropped.
            settings.setValue("UsrInfoRUT",
                              QVariantHash{{QDate::currentDate().addDays(-1).toString(Qt::TextDate), 99}});
        }
        // Asking must not use up the quota: even with a limit of 1, three questions in a row are
        // all answered with true.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(call("getReportSendAvailable").value("result").toBool(), true);
        int granted = 0;
        // Passing true uses up one report. With a limit of 3, three calls succeed and the fourth
        // is refused, which leaves granted at 3. The bound ends the loop at 4 if the quota never
        // refuses, so the test fails and does not hang.
        while (granted <= allowed && m_api->checkReportQuota(true))
            ++granted;
        QCOMPARE(granted, allowed);
        QCOMPARE(call("getReportSendAvailable"), (QJsonObject{{"callstatus", "ok"}, {"result", false}}));
        // With the quota used up the page hears false at once, and no report is started.
        QCOMPARE(call("sendReport", {{"callback", "onReport"}}),
                 (QJsonObject{{"callstatus", "ok"}, {"result", false}}));
        ZInfoCenterSettings settings;
        settings.beginGroup("permission");
        // Only today's entry may be left, which shows that yesterday's was removed from the
        // settings and not just ignored.
        QCOMPARE(settings.value("UsrInfoRUT").toHash().keys(),
                 QStringList{QDate::currentDate().toString(Qt::TextDate)});
    }

    void reportEndsWhenTheEventIsSet()
    {
        QSignalSpy ended(m_api, &ZInfoCenterJsApi::reportActionEnded);
        // An answer without a result means that the report is running; the result comes later,
        // under the callback.
        QCOMPARE(call("sendReport", {{"callback", "onReport"}}), (QJsonObject{{"callstatus", "ok"}}));
        // The report program says that it sent the report; until the event exists, setting it would be lost.
        QTRY_VERIFY(os::Event::exists(ZInfoReportSendTask::EventName));
        os::Event(ZInfoReportSendTask::EventName, os::Event::Reset::Auto).set();
        // Half the task's waiting time is the limit, so an end that comes from the event can be
        // told from one that comes from the task's own timeout.
        QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, ZInfoReportSendTask::WaitMs / 2);
        // Without the environment-check plug-in the answer is false.
        QCOMPARE(m_view->textsFor("onReport"), QStringList{R"({"callstatus":"ok","result":false})"});
    }

    void destroyingTheObjectEndsARunningReport()
    {
        call("sendReport", {{"callback", "onReport"}});
        QElapsedTimer timer;
        timer.start();
        // Destroying the view destroys the script object while its task still waits for the event,
        // which is never set here. The destructor has to cut that wait short and not sit out
        // WaitMs. The reset in cleanup() then finds an empty pointer, which does no harm.
        m_view.reset();
        QVERIFY(timer.elapsed() < ZInfoReportSendTask::WaitMs / 2);
    }
};

// The moc file included below is needed because the test class, with its Q_OBJECT, is declared in
// this source file and not in a header.
DROV_APP_TEST_MAIN(TestInfoCenterJsApi, test::ShellApplication)
#include "tst_infocenterjsapi.moc"
