/*
 * Runs the cloud service program as a process of its own and checks it from outside: by its
 * command line, its client socket, its page server over raw HTTP, and the files, settings and
 * named mutex that it leaves. A typical test fills a store with addAccount, starts a Serving,
 * connects one or more Clients and compares what they are told with what lies on disk. The store
 * folder, the login marker and the switches file are shared by the tests, and init clears just the
 * first. Pushed events and changes in files are mostly awaited with EVENTUALLY, while answers to
 * calls are compared at once. main settles whether mounts are possible and sets up the sandbox
 * before any test runs.
 */
#include "dozovov/ipc/zipcchannel.h"
#include "dozovov/ipc/zipcclientchannel.h"
#include "dozovov/ipc/zipcframe.h"
#include "dozovov/ipc/zipcprocessor.h"
#include "idl/lumo.h"
#include "idl/lumoclient.h"
#include "idl/lumocode.h"
#include "os/localsocket.h"
#include "os/namedmutex.h"
#include "os/paths.h"
#include "os/systeminfo.h"
#include "serviceclient.h"
#include "support/eventually.h"
#include "support/http.h"
#include "support/mounts.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "util/account/logincache.h"
#include "util/system/ciphercode.h"
#include "zrt/dirs.h"
#include "zrt/settings.h"
#include "zrt/zcmc.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtEndian>

#include <thrift/protocol/TCompactProtocol.h>
#include <thrift/transport/TBufferTransports.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <optional>
#include <sys/stat.h>

using namespace ardo::lumo;
using namespace test::cloud;

namespace {

// Set once by main before the tests run. The two tests that need a read-only or a full disk skip
// themselves while it is false.
bool mayMount = false;

// The tests expect a mutex of this name to exist while a login is current and to be gone after a
// sign-out or a quit. It has to match the service's name character for character, or the checks
// for its absence would pass without testing anything.
const QString LoginMarker = QStringLiteral("__#_VJBU DQXWZ YOZIHQ JRQ_#__");

// Besides store.db, the tests find calls.log and pages.origin in this folder. Some tests remove
// it, mount over it or put a link in its place, so nothing may assume that it exists or is a real
// folder.
QString storeFolder()
{
    return os::dataDir() + QStringLiteral("/cloud");
}

// Runs the program's command line to its end.
struct CommandRun
{
    // Starts as -1, which no test expects, so a record that was not filled in cannot pass for a
    // success with 0.
    int exitCode = -1;
    // Standard output as UTF-8, with white space cut at both ends, so that tests can compare a
    // whole line without its line end. Tests that need the error text start a QProcess themselves.
    QString output;
};

// Blocks until the program has ended, so whatever the command changed is done when this returns.
// It serves both with a running service and without one; the caller decides by whether a Serving
// is alive.
CommandRun command(const QStringList &arguments, const QByteArray &input = {})
{
    test::Peer peer(Service, arguments);
    peer.write(input);
    // Ends the program's input. With the default empty input a command that wants a password meets
    // the end at once instead of waiting for a line, and a message read from standard input is
    // known to be complete.
    peer.closeWriteChannel();
    const int code = peer.awaitExit();
    return {code, QString::fromUtf8(peer.readAllStandardOutput()).trimmed()};
}

// Gives the password as one line on standard input and expects exit code 0. QVERIFY2 returns from
// this helper alone: a failure marks the test as failed, but the calling test goes on to its next
// statement.
void addAccount(const QString &name, const QString &password, const QStringList &options = {})
{
    const CommandRun run = command(QStringList{"account", "add", name} + options, password.toUtf8() + '\n');
    QVERIFY2(run.exitCode == 0, qPrintable(run.output));
}

// Reads the cache as a shell would. A missing file, one that does not decrypt and one that does
// not parse all give nullopt, so a caller that needs to tell them apart must look at the file
// itself.
std::optional<ZLumoIpcLoginCache> loginCache(const QString &userId)
{
    QFile file(loginCacheFilePath(userId));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray content = file.readAll();
    ZLumoIpcLoginCache record;
    // The order matters: the decryption changes content in place, and the parser then reads the
    // plain text from the same array.
    if (!decryptLoginCache(content) || !parseLoginCache(content, record))
        return std::nullopt;
    return record;
}

// A missing key gives an empty string, and flags come as the texts "true" and "false", which is
// why autoLogin is compared with text below.
QString cloudSetting(const QString &key)
{
    return zrt::ZArdoCloudSettings().value(key).toString();
}

// Reads the switches file afresh on each call, so it can be polled while the service writes. A
// missing file, JSON that does not parse and a file without a "Servers" object all give an empty
// object instead of a failure.
QJsonObject recordedServers()
{
    QFile file(zrt::zcmc::userFilePath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object().value("Servers").toObject();
}

// Empty while no service has recorded its pages, and empty again once one has quit in good order.
// Tests use that emptiness as the sign for both.
QString pagesOrigin()
{
    return recordedServers().value("root").toString();
}

// The whole answer of the page server to these bytes, once it has closed the connection.
QByteArray askPages(const QByteArray &request)
{
    // The origin is looked up at the moment of asking, so the service must have recorded its pages
    // before this is called.
    return test::askHttp(QUrl(pagesOrigin()), request);
}

// Whether the answer forbids every page to frame it, in both the current and the older header.
bool refusesFrames(const QByteArray &answer)
{
    // Keeps the line end of the last header, so that each header can be searched for with a line
    // end on both sides and no part of a longer header matches. Without a blank line indexOf gives
    // -1, left(1) keeps one byte, and the answer counts as not refusing.
    const QByteArray head = answer.left(answer.indexOf("\r\n\r\n") + 2);
    return head.contains("\r\nContent-Security-Policy: frame-ancestors 'none'\r\n")
           && head.contains("\r\nX-Frame-Options: DENY\r\n");
}

// Builds the smallest request that the page server accepts: a request line and one Host header.
// The port is taken from the recorded origin, since it can differ from one service to the next.
QByteArray getRequest(const QByteArray &path = "/")
{
    const QUrl origin(pagesOrigin());
    return "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(origin.port()) + "\r\n\r\n";
}

} // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data fills the table for
// the test of the same name, which then runs once per row.
class CloudServiceTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each row of a table as well as before each plain test. Settings,
    // the switches file and files in the home folder are not cleared here, so tests that depend on
    // those set or remove them themselves.
    void init()
    {
        // Each test starts from an empty store, without the service.
        QDir(storeFolder()).removeRecursively();
    }

    // Checks the two halves apart: the scrypt function against a published test vector, and then
    // the raw bytes of the database file for the password as it was typed.
    void passwordsAreKeptAsScryptHashes()
    {
        // RFC 7914, section 12.
        const ZCipherCode *code = cipherCode();
        // cipherCode() can give a null pointer, and the next line calls through it, so the test
        // stops here in that case.
        QVERIFY(code);
        // The numbers are the cost 1024, the block size 8, the parallelism 16 and the length of
        // the result. 64 bytes make the 128 hexadecimal digits expected here.
        QCOMPARE(code->scrypt("password", "NaCl", 1024, 8, 16, 64).toHex(),
                 QByteArray("fdbabe1c9d3472007856e7190d01e9fe7c6ad7cbc8237830e77376634b3731622eaf30d92e22a3886ff1"
                            "09279d9830dac727afb94a83ee6d8360cbdfa2cc0640"));

        // The account is made with no service running and the command has ended when this returns,
        // so the file read next is no longer being written by it.
        addAccount("alice", "correct horse");
        QFile store(storeFolder() + "/store.db");
        QVERIFY(store.open(QIODevice::ReadOnly));
        QVERIFY(!store.readAll().contains("correct horse"));
    }

    // The exit codes follow one scheme: 0 for done, 1 for a well-formed command that cannot be
    // carried out, 2 for arguments that make no valid command. A company of id 0 is therefore 1,
    // while a role without a company is 2.
    void theCommandLineManagesAccounts_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("exitCode");

        QTest::newRow("an account") << QStringList{"account", "add", "carol"} << QByteArray("pw\n") << 0;
        // The password ends with a carriage return and a line feed here. The sign-in with plain
        // "pw" later in the test shows that both are cut off.
        QTest::newRow("a company member")
            << QStringList{"account", "add", "dave", "--company", "1001", "Acme", "--role", "1", "--deny-screenshots"}
            << QByteArray("pw\r\n") << 0;
        // The test adds alice before it runs the command, which is what makes this name a taken
        // one.
        QTest::newRow("one that exists") << QStringList{"account", "add", "alice"} << QByteArray("pw\n") << 1;
        QTest::newRow("no password") << QStringList{"account", "add", "erin"} << QByteArray() << 1;
        // 0 cannot name a company, because a login without one reports its companyID as "0".
        QTest::newRow("a company of id 0")
            << QStringList{"account", "add", "erin", "--company", "0", "X"} << QByteArray("pw\n") << 1;
        QTest::newRow("a role without a company")
            << QStringList{"account", "add", "erin", "--role", "1"} << QByteArray("pw\n") << 2;
        QTest::newRow("a name with a line end") << QStringList{"account", "add", "er\nin"} << QByteArray("pw\n") << 1;
        QTest::newRow("removal") << QStringList{"account", "remove", "alice"} << QByteArray() << 0;
        QTest::newRow("removal of one that is not there")
            << QStringList{"account", "remove", "zed"} << QByteArray() << 1;
        QTest::newRow("a message for nobody") << QStringList{"message", "add", "zed", "hi"} << QByteArray() << 1;
        QTest::newRow("an unknown command") << QStringList{"account", "rename", "alice"} << QByteArray() << 2;
    }

    // Both without a service, on the store, and through the running service: each answers the same.
    void theCommandLineManagesAccounts()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, input);
        QFETCH(int, exitCode);

        // Each row runs twice, first with the command working on the store itself and then with
        // the command passed to a running service. The services are locals of the loop body, so
        // the first pass's is destroyed before the second pass begins.
        for (const bool served : {false, true}) {
            // init ran once for the row, not once per pass. Without this the second pass would
            // find what the first one added, and "an account" would fail as one that exists.
            QDir(storeFolder()).removeRecursively();
            addAccount("alice", "secret");
            std::optional<Serving> service;
            if (served) {
                service.emplace();
                QVERIFY(service->isReady());
            }
            const CommandRun run = command(arguments, input);
            QVERIFY2(run.exitCode == exitCode, qPrintable(run.output));
            // A refused command is judged by its exit code alone; the sign-ins below apply to
            // commands that succeeded.
            if (exitCode != 0)
                continue;

            // Signing in needs a service. When the command ran without one, a service is started
            // afterwards on the store that the command left, which also shows that the change was
            // written to disk.
            std::optional<Serving> checking;
            if (!service) {
                checking.emplace();
                QVERIFY(checking->isReady());
            }
            Client client;
            QVERIFY(client.connect());
            // arguments[1] is the action. The rows with exit code 0 are additions with the
            // password "pw" and one removal, so these two branches cover them.
            if (arguments[1] == "add") {
                QCOMPARE(client.signIn(arguments[2].toStdString(), "pw"), 0);
                QCOMPARE(client.signIn(arguments[2].toStdString(), "wrong"), 1);
            } else {
                // The password is the right one, so the refusal shows that the account itself has
                // gone.
                QCOMPARE(client.signIn("alice", "secret"), 1);
            }
        }
    }

    // Every sign-in is a login of its own, and a sign-out that names a login ends that one only: one sent by a shell
    // that had not yet heard of a later sign-in of the account leaves that sign-in alone.
    void aSignOutEndsOnlyTheLoginThatItNames()
    {
        addAccount("alice", "secret");
        Serving service;
        QVERIFY(service.isReady());
        Client client;
        QVERIFY(client.connect());
        QCOMPARE(client.signIn("alice", "secret", true), 0);
        // A login's number is kept to name that login later. 0 stands for no login, so a real one
        // must differ from it.
        const qint64 first = client.currentLogin().loginId;
        QCOMPARE(client.signIn("alice", "secret", true), 0);
        const qint64 later = client.currentLogin().loginId;
        QVERIFY(first != 0 && later != 0 && later != first);

        // This number belongs to the login that the second sign-in replaced, so the sign-out finds
        // nothing to end, even though it comes from the connection that holds the current login.
        client.signOut("test", first);
        QVERIFY(client.currentLogin().login.isLogined);
        QCOMPARE(client.currentLogin().loginId, later);
        client.signOut("test", later);
        QVERIFY(!client.currentLogin().login.isLogined);
        QCOMPARE(client.currentLogin().loginId, 0);

        // Without a number it ends whichever login is current, as before.
        QCOMPARE(client.signIn("alice", "secret", true), 0);
        client.signOut("test");
        QVERIFY(!client.currentLogin().login.isLogined);
    }

    // A shell that gave its sign-in up ends the login that its sign-in made, and only while that login is current: a
    // later sign-in on another connection, which the service took between the two, stays, and a connection whose
    // last sign-in made no login ends none.
    void aSignOutOfTheOwnSignInEndsNoOtherLogin()
    {
        addAccount("alice", "secret");
        Serving service;
        QVERIFY(service.isReady());
        // Two connections are needed: one gives its sign-in up while the other has signed in
        // since. The login is one for the whole service, so either connection sees the same
        // current login.
        Client given;
        Client other;
        QVERIFY(given.connect() && other.connect());

        QCOMPARE(given.signIn("alice", "secret", true), 0);
        QCOMPARE(other.signIn("alice", "secret", true), 0);
        const qint64 later = other.currentLogin().loginId;
        // LumoOwnSignInLogin takes the place of a number. The service has to remember for each
        // connection which login its last sign-in made. Here that login was replaced by the other
        // connection's, so nothing ends.
        given.signOut("abandonedsignin", LumoOwnSignInLogin);
        QCOMPARE(other.currentLogin().loginId, later);

        // A failed sign-in takes the place of the earlier successful one as this connection's
        // last. The sign-out after it must not fall back to the older login, nor to the current
        // one.
        QCOMPARE(given.signIn("alice", "wrong", true), 1);
        given.signOut("abandonedsignin", LumoOwnSignInLogin);
        // A connection that has not signed in at all is the remaining case with no login of its
        // own.
        Client none;
        QVERIFY(none.connect());
        none.signOut("abandonedsignin", LumoOwnSignInLogin);
        QCOMPARE(other.currentLogin().loginId, later);

        // Its own login, still current, is ended.
        QCOMPARE(given.signIn("alice", "secret", true), 0);
        given.signOut("abandonedsignin", LumoOwnSignInLogin);
        QVERIFY(!other.currentLogin().login.isLogined);
    }

    // Follows one login through each place where a shell looks for it: the answer to a call, the
    // pushed event, the status, the named mutex, the settings and the encrypted cache. After the
    // sign-out it goes through them once more.
    void signingInLeavesTheLoginWhereTheShellReadsIt()
    {
        addAccount("alice", "secret");
        Serving service;
        QVERIFY(service.isReady());
        Client client;
        QVERIFY(client.connect());
        // The marker must be absent before the sign-in, or finding it later would prove nothing.
        QVERIFY(!os::NamedMutex::exists(LoginMarker));

        // A wrong password and an unknown name give the same code, so the answer does not tell
        // which names exist. Neither may announce a change of login.
        QCOMPARE(client.signIn("alice", "wrong"), 1);
        QCOMPARE(client.signIn("nobody", "secret"), 1);
        QCOMPARE(client.count("loginChanged"), 0);
        // For this status, errorCode "1" goes with nobody signed in and "0" with a current login.
        QCOMPARE(client.status("lumoLoginStatus").result.at("errorCode"), "1");

        QCOMPARE(client.signIn("alice", "secret", true), 0);
        const LoginState state = client.currentLogin();
        QVERIFY(state.login.isLogined);
        QCOMPARE(state.login.userName, "alice");
        QCOMPARE(state.login.loginMode, 2);
        QCOMPARE(state.login.roamingMode, "manual");
        QCOMPARE(state.login.companyID, "0");
        QVERIFY(!state.login.isCompanyAccount && !state.login.isMultiAccount);
        QVERIFY(!state.login.ardoKey.empty() && !state.login.encryptArdoSid.empty());
        QCOMPARE(state.loginSource, "test");
        const QString userId = QString::fromStdString(state.login.userID);
        // Events are pushed apart from the answer to the sign-in and may arrive after it, so the
        // count is awaited.
        EVENTUALLY(client.count("loginChanged") == 1);
        // Taking the front event requires loginChanged to be the first that a sign-in sends;
        // another event pushed ahead of it would be decoded as the wrong record.
        QCOMPARE(decode<LoginState>(client.events().front().payload).login.userName, "alice");
        QCOMPARE(client.status("lumoLoginStatus").result.at("errorCode"), "0");

        QVERIFY(os::NamedMutex::exists(LoginMarker));
        QCOMPARE(cloudSetting("userinfo/userid"), userId);
        QCOMPARE(cloudSetting("autoLogin"), "true");
        // The setting holds the path in a shortened form that fromNSHomePath turns back, while the
        // login carries the full path. Both must lead to the same folder.
        QCOMPARE(zrt::path::fromNSHomePath(cloudSetting("usercenter/" + userId + "/cacheFileRoot")),
                 QString::fromStdString(state.login.cacheRootPath));
        std::optional<ZLumoIpcLoginCache> cache = loginCache(userId);
        QVERIFY(cache);
        QVERIFY(cache->isLogined);
        QCOMPARE(cache->userName, "alice");
        QCOMPARE(cache->ardoKey, QString::fromStdString(state.login.ardoKey));

        client.signOut("test");
        // The count runs over the whole life of the connection: one for the sign-in and one for
        // the sign-out.
        EVENTUALLY(client.count("loginChanged") == 2);
        QVERIFY(!client.currentLogin().login.isLogined);
        // The name outlives the login as lastUser, although isLogined is false by then.
        QCOMPARE(client.currentLogin().lastUser.userName, "alice");
        QVERIFY(!os::NamedMutex::exists(LoginMarker));
        QCOMPARE(cloudSetting("autoLogin"), "false");
        // The cache file is rewritten rather than removed: it can still be read, but says that
        // nobody is signed in and holds no key.
        cache = loginCache(userId);
        QVERIFY(cache && !cache->isLogined && cache->ardoKey.isEmpty());
    }

    // The picture lies where the shell looks for the account's, and the login names it; a file that is not a PNG file
    // makes no account.
    void anAccountsPictureIsKeptBesideItsLoginCache()
    {
        const QString notPng = QDir::home().filePath("picture.txt");
        QFile text(notPng);
        QVERIFY(text.open(QIODevice::WriteOnly) && text.write("not a picture") > 0);
        text.close();
        // Both refusals, of a file with the wrong content and of one that is not there, must leave
        // no account. The later addition of the same name shows it, since a name that exists would
        // end with 1.
        QCOMPARE(command({"account", "add", "erin", "--picture", notPng}, "pw\n").exitCode, 2);
        QCOMPARE(command({"account", "add", "erin", "--picture", notPng + ".gone"}, "pw\n").exitCode, 2);

        // Only the eight signature bytes are real and plain text follows them, so the command has
        // to accept a picture by its signature without decoding it.
        const QByteArray png = QByteArray("\x89PNG\r\n\x1a\n", 8) + "rest of the picture";
        const QString picture = QDir::home().filePath("picture.png");
        QFile file(picture);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(png) == png.size());
        file.close();
        addAccount("erin", "pw", {"--picture", picture});
        Serving service;
        QVERIFY(service.isReady());
        Client client;
        QVERIFY(client.connect());
        QCOMPARE(client.signIn("erin", "pw", true), 0);
        const LoginState state = client.currentLogin();
        const QString userId = QString::fromStdString(state.login.userID);
        // The login gives the path of the service's own copy, in the cache folder under
        // "thumbnail_" and the user's id. The file that was named on the command line is not the
        // one that shells read.
        const QString kept = QString::fromStdString(state.login.thumbnailLocalPath);
        QCOMPARE(kept, QDir(QString::fromStdString(state.login.cacheRootPath)).filePath("thumbnail_" + userId));
        QFile stored(kept);
        QVERIFY(stored.open(QIODevice::ReadOnly));
        QCOMPARE(stored.readAll(), png);
    }

    // A file that a command names and that is none, a pipe, a device that gives bytes without end or a folder, is
    // refused at once, and what the command would make is not made.
    void aCommandReadsOnlyAFileThatItNames_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("inPlace");
        // Two options and three kinds of file make six rows, with names such as "--picture, pipe".
        for (const char *option : {"--picture", "--member"}) {
            for (const char *inPlace : {"pipe", "/dev/zero", "folder"})
                QTest::addRow("%s, %s", option, inPlace) << option << inPlace;
        }
    }

    // Each row puts something other than a regular file at the same path in the home folder and
    // expects exit code 2. What stands in the way of a hang is the command's own check, since
    // awaitExit waits for its end.
    void aCommandReadsOnlyAFileThatItNames()
    {
        QFETCH(QString, option);
        QFETCH(QString, inPlace);
        const QString path = QDir::home().filePath("given.png");
        // No process writes to this pipe, so a plain open for reading would block. The command has
        // to look at what the path is before it opens it.
        if (inPlace == "pipe")
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else if (inPlace == "folder")
            QVERIFY(QDir().mkdir(path));
        else
            QVERIFY(QFile::link(inPlace, path));
        // rmdir takes the folder and fails on the pipe and on the link, which QFile::remove then
        // takes. The guard also runs when a check returns early. It is needed because init leaves
        // the home folder alone and the next row uses the same path.
        const auto cleanUp = qScopeGuard([&] { QDir().rmdir(path) || QFile::remove(path); });
        // With messages, --member names a file and needs an account to send to, so the account
        // comes first. With accounts, the picture is part of making the account, so that one must
        // not exist yet.
        if (option == "--member") {
            addAccount("hal", "pw");
            QCOMPARE(command({"message", "add", "hal", "--member", path}).exitCode, 2);
        } else {
            QCOMPARE(command({"account", "add", "hal", "--picture", path}, "pw\n").exitCode, 2);
            // No such account was made: its name is free.
            addAccount("hal", "pw");
        }
    }

    // Privileges come with the login, in the order given; a malformed one makes no account.
    void anAccountsPrivilegesComeWithItsLogin()
    {
        // A privilege has three fields separated by commas. The four bad ones are a missing end,
        // an end that is no date, an empty first field and a field too many.
        for (const QString &bad : {"20,vip", "20,vip,tomorrow", ",vip,2030-01-01", "20,vip,2030-01-01,x"})
            QCOMPARE(command({"account", "add", "fay", "--privilege", bad}, "pw\n").exitCode, 2);
        // The option may be repeated. The addition also shows that none of the refused commands
        // above left an account of this name.
        addAccount("fay", "pw", {"--privilege", "20,vip,2030-01-01", "--privilege", "40,svip,2031-02-03T04:05:06"});
        Serving service;
        QVERIFY(service.isReady());
        Client client;
        QVERIFY(client.connect());
        QCOMPARE(client.signIn("fay", "pw", true), 0);
        const std::vector<std::string> expected{"20,vip,2030-01-01", "40,svip,2031-02-03T04:05:06"};
        QCOMPARE(client.currentLogin().login.privileges, expected);
    }

    // A member message reaches every connection, is cached for the shell's next sign-in, and a read mark, one-way and
    // logged, marks it read and tells every connection.
    void aMemberMessageIsPushedCachedAndMarkedRead()
    {
        // Goes the whole way of a member message: from a file, through the command line and the
        // service, to two connections, then into the settings and back as a read mark that changes
        // the store and the log.
        addAccount("gus", "pw");
        const QString file = QDir::home().filePath("member.json");
        const QJsonObject ext{{"show", true}, {"text", "Renew today"}, {"type", "vip"}};
        // ext is a string that itself contains JSON, not a nested object, so it is serialised
        // first and then put in as text.
        test::writeFile(file, QJsonDocument(QJsonObject{{"category", "ardo_vip"},
                                                        {"buss_type", "renew"},
                                                        {"ext", QString::fromUtf8(QJsonDocument(ext).toJson())}})
                                  .toJson());
        test::writeFile(QDir::home().filePath("broken.json"), "[1, 2");
        // The file breaks off in the middle of an array. It is refused with 2, like other unusable
        // arguments, and before a service is there to be asked.
        QCOMPARE(command({"message", "add", "gus", "--member", QDir::home().filePath("broken.json")}).exitCode, 2);

        Serving service;
        QVERIFY(service.isReady());
        Client first;
        Client second;
        QVERIFY(first.connect() && second.connect());
        // Only the first connection signs in. The second merely connects, and still has to get the
        // message.
        QCOMPARE(first.signIn("gus", "pw"), 0);
        QCOMPARE(command({"message", "add", "gus", "--member", file}).exitCode, 0);

        std::string id;
        for (const Client *client : {&first, &second}) {
            EVENTUALLY(client->count("signal_notifyNewMsgList") == 1);
            // The iterator is kept because the search for the "loaded" broadcast below starts from
            // it, and so checks the order of the two events as well as their presence.
            const auto pushed = std::find_if(client->events().begin(), client->events().end(),
                                             [](const Event &e) { return e.name == "signal_notifyNewMsgList"; });
            const auto list = decode<StringListArg>(pushed->payload);
            QCOMPARE(int(list.values.size()), 1);
            const QJsonObject message = QJsonDocument::fromJson(QByteArray::fromStdString(list.values[0])).object();
            QCOMPARE(message.value("buss_type").toString(), QString("renew"));
            QCOMPARE(message.value("receiver_id").toString(),
                     QString::fromStdString(first.currentLogin().login.userID));
            // The id is made by the service and not given in the file. The last connection's value
            // is kept and must match the one in the settings and in the read mark.
            id = message.value("mesg_id").toString().toStdString();
            QVERIFY(!id.empty());
            // The list is followed by the broadcast that it has been loaded.
            const bool loaded = std::any_of(pushed, client->events().end(), [](const Event &e) {
                return e.name == "signal_broadcast" && e.payload == "act=broadcast&event=messagepushLoaded";
            });
            QVERIFY(loaded);
        }
        // The settings hold the message as JSON in Base64 text, so it is decoded in two steps. A
        // value that does not decode gives an empty object, and the comparison of ids then fails.
        zrt::ZBaseSettings settings;
        settings.beginGroup("6.0/ardooffice/zdrovane");
        const QJsonObject cached =
            QJsonDocument::fromJson(QByteArray::fromBase64(settings.value("msg").toString().toLatin1())).object();
        QCOMPARE(cached.value("mesg_id").toString().toStdString(), id);

        LumoIpcArg mark;
        mark.nameSpace = "ZDrovUnReadMessageHandler";
        mark.method = "markMsgReadFromTargetServer";
        // The argument map carries text only, so the id goes as a string and not as a number.
        mark.argMap = {{"appId", "1"}, {"msgIds", id}};
        // post sends a notice that gets no answer. The mark comes from the second connection and
        // its effect is looked for on the first, which shows that the news goes beyond the sender.
        second.post("lumoIpcCall", "LumoIpcArg", encode(mark));
        EVENTUALLY(first.count("signal_notifyMsgStatusChanged") == 1);
        const auto changed = std::find_if(first.events().begin(), first.events().end(),
                                          [](const Event &e) { return e.name == "signal_notifyMsgStatusChanged"; });
        const auto status = decode<CallNotifyMsgStatusChangedArg>(changed->payload);
        QCOMPARE(status.msgItemList.at(0).msgId, id);
        // The log has one JSON object per line. The final line end is trimmed first, otherwise the
        // last piece of the split would be empty rather than the last call.
        const QList<QByteArray> lines = test::readFile(os::dataDir() + "/cloud/calls.log").trimmed().split('\n');
        const QJsonObject logged = QJsonDocument::fromJson(lines.last()).object();
        QCOMPARE(logged.value("method").toString(), QString("markMsgReadFromTargetServer"));
        QCOMPARE(logged.value("arguments").toObject().value("msgIds").toString().toStdString(), id);

        // Marking it again changes nothing, so nobody is told.
        second.post("lumoIpcCall", "LumoIpcArg", encode(mark));
        QVERIFY(first.lumoIpc("getUnshownMsgFlag").contains("unreadMsgCount"));
        // The count is cumulative, so 1 is still the event of the first marking.
        QCOMPARE(first.count("signal_notifyMsgStatusChanged"), 1);
    }

    // The membership comes with the login as its kinds' flags and its end; without one both are 0.
    void anAccountsMembershipComesWithItsLogin()
    {
        // An unknown kind is a fault in the arguments and ends with 2. On the next line the kind
        // is known but has no end, and that ends with 1.
        QCOMPARE(command({"account", "add", "gus", "--member", "gold", "--expires", "2030-01-01"}, "pw\n").exitCode, 2);
        QCOMPARE(command({"account", "add", "gus", "--member", "svip"}, "pw\n").exitCode, 1);
        // Kind and end are given together. The end is marked as UTC, so the expected number of
        // seconds since the epoch does not depend on the time zone of the machine.
        addAccount("gus", "pw", {"--member", "ardoplexavip", "--expires", "2030-01-01T00:00:00Z"});
        addAccount("hal", "pw");
        Serving service;
        QVERIFY(service.isReady());
        Client client;
        QVERIFY(client.connect());
        QCOMPARE(client.signIn("gus", "pw", true), 0);
        // Level and end come as decimal text in the login, while the pushed notice below carries
        // the end as a JSON number.
        QCOMPARE(client.currentLogin().login.vipLevel, std::string("6"));
        QCOMPARE(client.currentLogin().login.vipExpireTime, std::string("1893456000"));
        // Asked to report the membership again, the service tells it to the user's connections.
        LumoIpcArg refresh;
        refresh.method = "notifyUpdateVipInfo";
        client.post("lumoIpcCall", "LumoIpcArg", encode(refresh));
        EVENTUALLY(client.count("signal_vipInfoChanged") == 1);
        const auto told = std::find_if(client.events().begin(), client.events().end(),
                                       [](const Event &e) { return e.name == "signal_vipInfoChanged"; });
        const auto notice = decode<StringMapArg>(told->payload);
        const QJsonObject info =
            QJsonDocument::fromJson(QByteArray::fromStdString(notice.values.at("vipInfo"))).object();
        QCOMPARE(info.value("userType_ostrel").toString(), QString("ardoplexavip"));
        // JSON numbers are read as doubles. A count of seconds of this size is far below 2 to the
        // power of 53, so it compares exactly.
        QCOMPARE(info.value("expireTime").toDouble(), 1893456000.0);

        // Signing in as another account replaces the login without a sign-out. Nothing of the
        // first account's membership may remain in it.
        QCOMPARE(client.signIn("hal", "pw", true), 0);
        QCOMPARE(client.currentLogin().login.vipLevel, std::string("0"));
        QCOMPARE(client.currentLogin().login.vipExpireTime, std::string("0"));
    }

    // The information centre asks for the membership and the roaming mode of the account signed in, with a list of
    // texts; nobody signed in, or an account removed meanwhile, has neither.
    void theMembershipAndRoamingModeAreAnsweredToTheSignedIn()
    {
        addAccount("gus", "pw", {"--member", "ardovip", "--expires", "2030-01-01T00:00:00Z"});
        Serving service;
        QVERIFY(service.isReady());
        Client client;
        QVERIFY(client.connect());
        // Sends an empty list under the type name that these methods expect. The result is an
        // empty optional when the service refuses, which the checks for "neither" rely on.
        const auto ask = [&client](const std::string &method) {
            return client.call<ZRpcResponse>(method, StringListArg(), "StringListArg");
        };
        QVERIFY(!ask("getUserVipInfo"));
        QVERIFY(!ask("getRoamingMode"));

        QCOMPARE(client.signIn("gus", "pw", true), 0);
        // The reply is a map whose "vipInfo" is JSON text with the details under "vip". A refused
        // call gives an empty object, so a comparison fails instead of reading an absent reply.
        const auto membership = [&ask] {
            const std::optional<ZRpcResponse> reply = ask("getUserVipInfo");
            return reply ? QJsonDocument::fromJson(QByteArray::fromStdString(reply->values.at("vipInfo")))
                               .object()
                               .value("vip")
                               .toObject()
                         : QJsonObject();
        };
        QCOMPARE(membership().value("userType_ostrel").toString(), QString("ardovip"));
        QCOMPARE(membership().value("expireTime").toDouble(), 1893456000.0);
        QCOMPARE(ask("getRoamingMode")->values.at("roamingmode"), std::string("manual"));

        client.post("changeRoamingMode", TextType, "auto");
        // The mode is changed by a notice without an answer. Its broadcast is the sign that the
        // change was taken, so the question after it must see the new mode.
        EVENTUALLY(client.count("signal_roamingChange") == 1);
        QCOMPARE(ask("getRoamingMode")->values.at("roamingmode"), std::string("auto"));
        // What the shell's own record type is not, is refused.
        QVERIFY(!client.call("getRoamingMode", "LumoIpcArg", encode(LumoIpcArg())).ok);

        // The account is removed while its login is still current, so the service has to look the
        // membership up in the store rather than answer from the login.
        QCOMPARE(command({"account", "remove", "gus"}).exitCode, 0);
        QVERIFY(!ask("getUserVipInfo"));
    }

    // The membership page shows the signed-in account's membership and its end, its texts escaped, and sells nothing.
    void theMemberPageShowsTheMembershipOfTheLogin()
    {
        // Two of the names contain characters that have a meaning in HTML, both as text and inside
        // an attribute in quotes. An unescaped one would break the texts expected below.
        addAccount("<b>gus</b>", "pw", {"--member", "ardovip", "--expires", "2030-01-01"});
        addAccount("\"hal\"", "pw");
        // An end in the past must be shown as "Ended", and one in the future as "Expires". An end
        // given with a time of day is shown to the minute, one without it as the day alone.
        addAccount("ida", "pw", {"--member", "svip", "--expires", "2001-02-03T04:05:00"});
        addAccount("jo", "pw", {"--member", "registered", "--expires", "2030-01-01"});
        Serving service;
        QVERIFY(service.isReady());
        Client client;
        QVERIFY(client.connect());
        EVENTUALLY(!pagesOrigin().isEmpty());
        // The member page's address is recorded under its own key and has to lie at the same
        // origin as the root.
        QCOMPARE(recordedServers().value("member").toString(), pagesOrigin() + "/member");

        struct Row
        {
            // Null means that nobody is signed in. That row has to stay first, because the loop
            // changes accounts by signing in and does not sign out between rows.
            const char *account;
            QList<QByteArray> shown;
            // Empty by default, so a row that has nothing to exclude can leave it out.
            QList<QByteArray> absent = {};
        };
        const Row rows[] = {
            {nullptr, {"Nobody is signed in.", "<html data-account=\"\">"}},
            {"<b>gus</b>",
             {"Signed in as <strong>&lt;b&gt;gus&lt;/b&gt;</strong>.", "<dd id=\"membership\">Ardo Premium</dd>",
              "<dt>Expires</dt>", ">2030-01-01</time>", "<html data-account=\"&lt;b&gt;gus&lt;/b&gt;\">"}},
            {"\"hal\"",
             {"Signed in as <strong>&quot;hal&quot;</strong>.", "<dd id=\"membership\">Registered user</dd>",
              "<html data-account=\"&quot;hal&quot;\">"},
             {"<dt>Expires</dt>", "<dt>Ended</dt>"}},
            // A registered user's account that was given an end has no membership that ends.
            {"jo", {"<dd id=\"membership\">Registered user</dd>"}, {"<dt>Expires</dt>", "<dt>Ended</dt>", "2030"}},
            {"ida",
             {"<dd id=\"membership\">Super Premium</dd>", "<dt>Ended</dt>", ">2001-02-03 04:05</time>",
              "<html data-account=\"ida\">"}},
        };
        for (const Row &row : rows) {
            if (row.account)
                QCOMPARE(client.signIn(row.account, "pw"), 0);
            // The shell's query says where the page was asked from, which changes nothing shown.
            for (const QByteArray &target :
                 {QByteArray("/member"), QByteArray("/member?position=login_menu&a=%3Cb%3E")}) {
                // Fetched anew for each address. The page must show the account that the row has
                // just signed in, not the one before it.
                const QByteArray page = askPages(getRequest(target));
                QVERIFY2(page.startsWith("HTTP/1.1 200 OK\r\n"), page.constData());
                for (const QByteArray &text : row.shown)
                    QVERIFY2(page.contains(text), text.constData());
                for (const QByteArray &text : row.absent)
                    QVERIFY2(!page.contains(text), text.constData());
                // A user reads it: it tells nothing of how the service is run.
                QVERIFY(!page.contains("command line"));
                // Its only script is the one that gives every page of the service the shell's skin.
                QVERIFY(!page.contains("<form") && !page.contains("<button"));
                // Counts each opening script tag, so an inline script added to the page would fail
                // here even with the expected one still present.
                QCOMPARE(page.count("<script"), 1);
                QVERIFY(page.contains("<script src=\"/pages/page.js\"></script>"));
            }
        }
        // The path must match exactly: neither a slash at the end nor a longer word leads to the
        // member page.
        QVERIFY(askPages(getRequest("/member/")).startsWith("HTTP/1.1 404"));
        QVERIFY(askPages(getRequest("/members")).startsWith("HTTP/1.1 404"));
    }

    // A login comes back if it was lasting and was not to be cleared. The mark to clear applies
    // when it names no login or this very one. The row for another login has the mark set and is
    // restored all the same, and a number without the mark does nothing.
    void aLastingLoginOutlivesTheService_data()
    {
        QTest::addColumn<bool>("lasting");
        QTest::addColumn<bool>("clearCacheOnStart");
        QTest::addColumn<bool>("restored");
        // The login that the mark names: none (0), this one (1) or another (2), as a sign-out of a login that a later
        // sign-in has replaced leaves.
        QTest::addColumn<int>("markedLogin");

        QTest::newRow("lasting") << true << false << true << 0;
        QTest::newRow("temporary") << false << false << false << 0;
        QTest::newRow("lasting, its cache to be cleared") << true << true << false << 0;
        QTest::newRow("lasting, this login's cache to be cleared") << true << true << false << 1;
        QTest::newRow("lasting, another login's cache to be cleared") << true << true << true << 2;
        QTest::newRow("lasting, a login named without the mark") << true << false << true << 1;
    }

    // Signs in under one service, kills it, writes into the settings what a shell may leave there,
    // and looks at what the next service makes of it.
    void aLastingLoginOutlivesTheService()
    {
        QFETCH(bool, lasting);
        QFETCH(bool, clearCacheOnStart);
        QFETCH(bool, restored);
        QFETCH(int, markedLogin);

        addAccount("alice", "secret");
        QString userId;
        qint64 loginId = 0;
        {
            Serving service;
            QVERIFY(service.isReady());
            Client client;
            QVERIFY(client.connect());
            QCOMPARE(client.signIn("alice", "secret", lasting), 0);
            userId = QString::fromStdString(client.currentLogin().login.userID);
            loginId = client.currentLogin().loginId;
            QVERIFY(loginId != 0);
            // A killed service has no chance to end a temporary login as a quitting one does. The
            // next start therefore finds that login in the store and has to drop it itself.
            service.killHard();
            // Waiting for the broken connection makes sure that the old process has gone before
            // the settings are changed and the next service starts.
            EVENTUALLY(!client.isConnected());
        }
        // Written between the two services, so it is the second one's start that reads it. The
        // flag is written in each row, false included, since init does not clear settings.
        zrt::ZArdoCloudSettings().setValue("usercenter/" + userId + "/clearCacheOnStart", clearCacheOnStart);
        // loginId + 1 is a number that this login does not have, which is all that the row for
        // another login needs. With 0 the key is not written at all.
        if (markedLogin != 0)
            zrt::ZArdoCloudSettings().setValue("usercenter/" + userId + "/clearCacheLoginId",
                                               markedLogin == 1 ? loginId : loginId + 1);

        Serving again;
        QVERIFY(again.isReady());
        Client client;
        QVERIFY(client.connect());
        const LoginState state = client.currentLogin();
        QCOMPARE(state.login.isLogined, restored);
        // Marker, cache and login must agree after a start. A shell that reads just one of them
        // would otherwise take the user for signed in when the service does not.
        QCOMPARE(os::NamedMutex::exists(LoginMarker), restored);
        QCOMPARE(loginCache(userId)->isLogined, restored);
        // The mark is used up by the start in each row, even where it named another login and
        // cleared nothing. Left in place, it could clear a later login at a later start.
        QVERIFY(!zrt::ZArdoCloudSettings().value("usercenter/" + userId + "/clearCacheOnStart", false).toBool());
        QVERIFY(!zrt::ZArdoCloudSettings().contains("usercenter/" + userId + "/clearCacheLoginId"));
        // A restored login keeps its number, so a sign-out that named it before the service went
        // still ends the right one.
        QCOMPARE(state.loginId, restored ? loginId : 0);
        if (restored)
            QCOMPARE(state.login.userName, "alice");

        // Taken up again on request only when it lasted and was not forgotten.
        LumoIpcArg startAutoLogin;
        startAutoLogin.method = "startAutoLogin";
        client.post("lumoIpcCall", "LumoIpcArg", encode(startAutoLogin));
        QCOMPARE(client.currentLogin().login.isLogined, restored);
    }

    void messagesReachEveryShellOfTheUser()
    {
        addAccount("alice", "secret");
        Serving service;
        QVERIFY(service.isReady());
        Client first;
        Client second;
        QVERIFY(first.connect() && second.connect());
        QCOMPARE(first.signIn("alice", "secret"), 0);

        // Exactly the largest message: 1 MiB of UTF-8.
        const QString large = QString((1024 * 1024 - 4) / 3, QChar(0x20AC)) + "&a|b";
        // The euro sign takes 3 bytes in UTF-8 and the ending 4. (1048576 - 4) / 3 is 349524 with
        // no remainder, and 349524 * 3 + 4 is 1048576 again, one byte below a refusal. The & and |
        // in the texts would be taken for separators if a broadcast carried them unescaped.
        const QStringList texts{"one", "two & | three", large};
        QCOMPARE(command({"message", "add", "alice", texts[0]}).exitCode, 0);
        QCOMPARE(command({"message", "add", "alice", texts[1]}).exitCode, 0);
        // "-" reads the text from standard input. Linux limits a single argument to 128 KiB, so a
        // message of this size could not be given on the command line.
        QCOMPARE(command({"message", "add", "alice", "-"}, texts[2].toUtf8()).exitCode, 0);
        for (const Client *client : {&first, &second}) {
            // Broadcasts are looked at from the last one, because each added message sends a count
            // of its own and the earlier ones say 1 and 2. The check for emptiness comes first, as
            // last() needs an element.
            EVENTUALLY(!client->broadcasts("broadcastUnreadMsgCount").isEmpty()
                       && client->broadcasts("broadcastUnreadMsgCount").last().value("unreadMsgCount") == 3);
            QCOMPARE(client->broadcasts("broadcastUnshowMsgFlag").last().value("hasUnshownMsg"), true);
        }
        const QJsonObject flag = second.lumoIpc("getUnshownMsgFlag");
        QCOMPARE(flag.value("hasUnshownMsg"), true);
        QCOMPARE(flag.value("unreadMsgCount"), 3);

        // The largest number of messages wanted. total counts what the account has, so the two can
        // differ when there are more than are asked for.
        GetMsgListArg list;
        list.count = 10;
        const std::optional<GetMsgListResult> listed =
            first.call<GetMsgListResult>("getMsgList", list, "GetMsgListArg");
        QVERIFY(listed && listed->state == 0);
        QCOMPARE(int(listed->items.size()), 3);
        QCOMPARE(listed->total, 3);
        // The newest message comes first: index 0 is the large one, added last, and index 2 is
        // "one". The checks below that mark and delete by index depend on this order.
        QCOMPARE(QString::fromStdString(listed->items[0].text), large);
        QCOMPARE(listed->items[1].text, "two & | three");
        // Fetching the list counts as showing it, so the flag for unshown messages goes down while
        // all three remain unread. The other connection is told too.
        EVENTUALLY(second.broadcasts("broadcastUnshowMsgFlag").last().value("hasUnshownMsg") == false);

        MarkMsgReadArg read;
        // An id that is no number is passed over without spoiling the rest: the state is 0 and the
        // count names the one message that was marked.
        read.msgIds = {listed->items[2].msgId, "not a number"};
        const std::optional<MsgOperateResult> marked =
            first.call<MsgOperateResult>("markMsgRead", read, "MarkMsgReadArg");
        QVERIFY(marked && marked->state == 0 && marked->count == 1);
        EVENTUALLY(second.broadcasts("broadcastUnreadMsgCount").last().value("unreadMsgCount") == 2);
        DeleteMsgArg removal;
        // Deletes a message that is still unread. Of three unread ones, one was marked and one is
        // deleted now, which leaves the count of 1 expected below.
        removal.msgIds = {listed->items[0].msgId};
        QCOMPARE(first.call<MsgOperateResult>("deleteMsg", removal, "DeleteMsgArg")->count, 1);
        const std::optional<GetUnreadMsgCountResult> unread =
            second.call<GetUnreadMsgCountResult>("getUnreadMsgCount", GetUnreadMsgCountArg(), "GetUnreadMsgCountArg");
        QVERIFY(unread && unread->state == 0 && unread->count == 1);
        const QJsonObject left = second.lumoIpc("getUnshownMsgFlag");
        QCOMPARE(left.value("unreadMsgCount"), 1);
        QCOMPARE(left.value("hasUnshownMsg"), false);

        // Logging out takes effect at once, since no shell holds a cloud document, and is announced to every shell.
        QCOMPARE(command({"logout"}).exitCode, 0);
        for (const Client *client : {&first, &second}) {
            EVENTUALLY(client->broadcasts("broadcastUnreadMsgCount").last().value("unreadMsgCount") == 0);
            // Both connections were there before the sign-in, so each has one event for that and
            // one for the logout.
            EVENTUALLY(client->count("loginChanged") == 2);
            QCOMPARE(client->count("signal_notifyCloudDocOpening"), 0);
        }
        QVERIFY(!first.currentLogin().login.isLogined);
        QCOMPARE(first.lumoIpc("getUnshownMsgFlag").value("unreadMsgCount"), 0);
    }

    // Whatever the service keeps between calls, each call reads the store as it is then, here as another connection
    // has just changed it.
    void eachCallReadsTheStoreAsItIsThen()
    {
        addAccount("alice", "secret");
        Serving service;
        QVERIFY(service.isReady());
        Client client;
        QVERIFY(client.connect());
        QCOMPARE(client.signIn("alice", "secret"), 0);
        // Asked once before the change, so that anything the service keeps between calls has been
        // filled. The answer after the change would otherwise prove little.
        QCOMPARE(client.lumoIpc("getUnshownMsgFlag").value("unreadMsgCount"), 0);
        {
            // Opens the same database from the test's own process under a connection name of its
            // own. The block ends the query and the handle before removeDatabase, which Qt
            // requires for a connection to be dropped properly.
            QSqlDatabase outside = QSqlDatabase::addDatabase("QSQLITE", "outside");
            outside.setDatabaseName(storeFolder() + "/store.db");
            QVERIFY(outside.open());
            QSqlQuery insert(outside);
            // Writes the row past the service, which gets no event for it. The subquery supplies
            // the account's id, which the test does not know.
            QVERIFY(insert.exec("INSERT INTO messages (account_id, category, text, time) SELECT id, '', 'hi', 0 FROM "
                                "accounts WHERE name = 'alice'"));
        }
        QSqlDatabase::removeDatabase("outside");
        const QJsonObject flag = client.lumoIpc("getUnshownMsgFlag");
        QCOMPARE(flag.value("unreadMsgCount"), 1);
        QCOMPARE(flag.value("hasUnshownMsg"), true);
    }

    // Compares an account without a company with one that has one, on the same connection, then
    // goes through the calls that depend on the company: access rules, workspaces, spaces and
    // groups.
    void aCompanyMemberGetsItsCompany()
    {
        addAccount("bob", "pw", {"--company", "1001", "Acme", "--role", "1", "--deny-screenshots"});
        addAccount("alice", "secret");
        Serving service;
        QVERIFY(service.isReady());
        Client client;
        QVERIFY(client.connect());

        // alice signs in first to show the answers of an account without a company, where both
        // calls give code 1, and to supply a user id that is not bob's.
        QCOMPARE(client.signIn("alice", "secret"), 0);
        const std::string alice = client.currentLogin().login.userID;
        QCOMPARE(client.lumoIpc("activateCompanyConfigGetter").value("code"), 1);
        QCOMPARE(client.lumoIpc("setDeviceTimeZone", {{"timeZone", "Europe/Berlin"}}).value("code"), 1);
        QCOMPARE(client.signIn("bob", "pw"), 0);
        const LoginState state = client.currentLogin();
        const std::string bob = state.login.userID;
        QCOMPARE(state.login.companyID, "1001");
        QVERIFY(state.login.isCompanyAccount && state.login.needWorkspaceRequest);
        QCOMPARE(state.company.companyName, "Acme");
        QCOMPARE(state.company.companyId, "1001");
        QCOMPARE(client.lumoIpc("activateCompanyConfigGetter").value("code"), 0);
        QCOMPARE(client.lumoIpc("setDeviceTimeZone", {{"timeZone", "Europe/Berlin"}}).value("code"), 0);

        // Asks about one action for a given company and user, so that the checks below can vary
        // either and keep the rest the same.
        const auto access = [&](const std::string &company, const std::string &user) {
            return client.lumoIpc("batchGetCompanyAccessConfig",
                                  {{"companyId", company}, {"userId", user}, {"actions", "forbid_screenshot_pc"}});
        };
        const QJsonObject config = access("1001", bob);
        QCOMPARE(config.value("code"), 0);
        const QJsonObject action =
            config.value("data").toArray()[0].toObject().value("actions").toArray()[0].toObject();
        QCOMPARE(action.value("action"), "forbid_screenshot_pc");
        // false follows from --deny-screenshots when the account was made. The answer is nested: a
        // list of data, each with a list of actions, and one entry in each here.
        QCOMPARE(action.value("allow"), false);
        // Both parts must fit the login: a company that is not the user's and a user who is not
        // the one signed in are each refused with code 1.
        QCOMPARE(access("1002", bob).value("code"), 1);
        QCOMPARE(access("1001", alice).value("code"), 1);

        const std::optional<GetWorkspaceStatusResult> workspaces = client.call<GetWorkspaceStatusResult>(
            "getWorkspaceStatus", GetWorkspaceStatusArg(), "GetWorkspaceStatusArg");
        QVERIFY(workspaces && workspaces->state == 0 && workspaces->newView);
        QCOMPARE(workspaces->currentWorkspaceId, "1001");
        QCOMPARE(int(workspaces->items.size()), 1);
        QCOMPARE(workspaces->items[0].companyName, "Acme");
        QCOMPARE(workspaces->items[0].roleId, 1);
        QVERIFY(workspaces->items[0].noFileIcon);

        // Gives the code of the answer. It reads the reply without testing it, so it may be used
        // just where the service is sure to answer.
        const auto switchTo = [&](const std::string &id) {
            ChangeWorkspaceStatusArg change;
            change.companyId = id;
            return client
                .call<ChangeWorkspaceStatusResult>("changeWorkspaceStatus", change, "ChangeWorkspaceStatusArg")
                ->code;
        };
        // Taken just before the switches, because the two sign-ins above have already counted. "0"
        // is the user's own space and is accepted, "999" is refused, so the count must rise by
        // exactly one.
        const int changes = client.count("loginChanged");
        QCOMPARE(switchTo("0"), 0);
        QCOMPARE(switchTo("999"), 1);
        EVENTUALLY(client.count("loginChanged") == changes + 1);
        QCOMPARE(
            client
                .call<GetWorkspaceStatusResult>("getWorkspaceStatus", GetWorkspaceStatusArg(), "GetWorkspaceStatusArg")
                ->currentWorkspaceId,
            "0");

        const std::optional<GetCompanySpaceListResult> spaces = client.call<GetCompanySpaceListResult>(
            "getCompanySpaceList", GetCompanySpaceListArg(), "GetCompanySpaceListArg");
        QVERIFY(spaces && spaces->code == 0);
        // The user's own space is in this list besides the company's, so there are two entries,
        // whereas getWorkspaceStatus above listed the company alone.
        QCOMPARE(int(spaces->items.size()), 2);
        QCOMPARE(spaces->items[1].companyId, "1001");
        GetCorpSpecialArg corp;
        corp.companyId = "1001";
        const std::optional<GetCorpSpecialResult> groups =
            client.call<GetCorpSpecialResult>("getCorpSpecial", corp, "GetCorpSpecialArg");
        QVERIFY(groups && groups->state == 0);
        QCOMPARE(int(groups->items.size()), 1);
        QCOMPARE(groups->items[0].groupType, "corpspecial");
    }

    // Goes through the ways in which a call can miss: a method, a type name, a record, a function
    // or a status that is not served. After each of them the connection must still be usable, as
    // the last line checks.
    void whatTheServiceDoesNotServeIsRefused()
    {
        addAccount("alice", "secret");
        Serving service;
        QVERIFY(service.isReady());
        Client client;
        QVERIFY(client.connect());
        QCOMPARE(client.signIn("alice", "secret"), 0);

        // The bytes are a well-formed record of the named type, so it is the method that is
        // refused and not the data.
        QVERIFY(!client.call("pullSyncSettings", "SyncSettingsPullArg", encode(SyncSettingsPullArg())).ok);
        QVERIFY(!client.call("noSuchMethod", "LumoIpcArg", encode(LumoIpcArg())).ok);
        // The method is served and the bytes fit it; only the type's name is wrong. The service
        // has to check the name before it decodes.
        QVERIFY(!client.call("getMsgList", "NoSuchType", encode(GetMsgListArg())).ok);
        // A record without its required fields.
        QVERIFY(!client.call("lumoIpcCall", "LumoIpcArg", encode(GetContentSearchStatusArg())).ok);
        // lumoIpcCall itself is served, so an unknown function within it gets an empty answer
        // rather than a refusal of the call.
        QVERIFY(client.lumoIpc("noSuchFunction").isEmpty());
        QVERIFY(!client.status("noSuchStatus").ok);
        // Notices get no answer, and the roaming mode is kept and announced.
        client.post("changeRoamingMode", TextType, "auto");
        // An unknown notice cannot be answered, so it has to be ignored. The check that the client
        // is still connected covers it.
        client.post("showFileProgress", TextType, "whatever");
        EVENTUALLY(client.count("signal_roamingChange") == 1);
        QCOMPARE(client.currentLogin().login.roamingMode, "auto");
        QVERIFY(client.currentLogin().login.isRoamingEnabled);
        QVERIFY(client.isConnected());
    }

    // The shell stores the language itself; the service only tells every connection to restart, when asked to.
    void aLanguageSwitchAsksEveryConnectionToRestart()
    {
        Serving service;
        QVERIFY(service.isReady());
        Client switching;
        Client other;
        QVERIFY(switching.connect() && other.connect());
        // Counts the restart requests that a connection has had so far. The same event name
        // carries other types as well, so type and sender are both compared. at() throws for a
        // missing key, so each such event must have "type", and a restart must have "from".
        const auto restarts = [](const Client &client) {
            int count = 0;
            for (const Event &event : client.events()) {
                if (event.name != "signal_notifyActionsMapDefault" || event.typeName != "StringMapArg")
                    continue;
                const StringMap values = decode<StringMapArg>(event.payload).values;
                // Adds 1 when both comparisons hold and 0 otherwise.
                count += values.at("type") == "restartProcess" && values.at("from") == "notifyLanguageSwitch";
            }
            return count;
        };
        StringListArg quiet;
        quiet.values = {"zh_CN", "/notQuitzxApp"};
        // The quiet notice goes first. If it caused a restart too, the counts below would reach 2
        // instead of staying at 1.
        switching.post("notifyLanguageSwitch", "StringListArg", encode(quiet));
        StringListArg restart;
        restart.values = {"zh_CN", "/notifyRestartProcess", "/notQuitzxApp"};
        switching.post("notifyLanguageSwitch", "StringListArg", encode(restart));
        EVENTUALLY(restarts(switching) == 1 && restarts(other) == 1);
        // The notice without the switch sent nothing: one more round trip passes with the count unchanged.
        QVERIFY(switching.lumoIpc("activateCompanyConfigGetter").contains("code"));
        QCOMPARE(restarts(other), 1);
    }

    // The files that the service sets aside are named to the shells: those set aside before a client connected to
    // the client that asks, each later one to every client at once.
    void theFilesSetAsideAreNamedToTheClients()
    {
        addAccount("alice", "secret");
        // The file is broken off in the middle of a word before the service starts, so the service
        // meets it at its start, when no client is connected yet.
        const QString switches = zrt::zcmc::userFilePath();
        QVERIFY(QDir().mkpath(QFileInfo(switches).path()));
        {
            QFile file(switches);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write("{\"CloudDocs\": tr") > 0);
        }
        Serving service;
        QVERIFY(service.isReady());
        Client asking;
        Client quiet;
        QVERIFY(asking.connect() && quiet.connect());
        // Gives one text per file, of the form "what keptAs". Each call goes over all events so
        // far, so the list grows and its order is that of arrival.
        const auto setAside = [](const Client &client) {
            QStringList named;
            for (const Event &event : client.events()) {
                if (event.name != "signal_notifyActionsMapDefault" || event.typeName != "StringMapArg")
                    continue;
                const StringMap values = decode<StringMapArg>(event.payload).values;
                if (values.at("type") == "fileSetAside")
                    named << QString::fromStdString(values.at("what") + " " + values.at("keptAs"));
            }
            return named;
        };
        asking.post("listSetAsideFiles", "StringListArg", encode(StringListArg()));
        EVENTUALLY(setAside(asking).size() == 1);
        // The text is "your switches file" followed by the path. Those three words are sections 0
        // to 2, so everything from section 3 on is the path, including any spaces in it.
        const QString keptSwitches = setAside(asking).first().section(' ', 3);
        QCOMPARE(setAside(asking).first(), "your switches file " + keptSwitches);
        QVERIFY2(keptSwitches.startsWith(switches + ".damaged-") && QFile::exists(keptSwitches),
                 qPrintable(keptSwitches));
        // Only the client that asked heard of it: one more round trip passes with the other's list empty.
        QVERIFY(quiet.lumoIpc("activateCompanyConfigGetter").contains("code"));
        QVERIFY(setAside(quiet).isEmpty());

        QCOMPARE(asking.signIn("alice", "secret"), 0);
        // The path depends on the user's id, which the service writes to the settings at sign-in,
        // so it can be read only after that.
        const QString cache = loginCacheFilePath(cloudSetting("userinfo/userid"));
        asking.signOut();
        {
            // Opening for writing empties the file first, so nothing of the real cache remains and
            // the next sign-in finds something that does not decrypt.
            QFile file(cache);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write("not a cache") > 0);
        }
        QCOMPARE(asking.signIn("alice", "secret"), 0);
        // The second connection did not ask for the list, yet gets this one, because the file was
        // set aside while it was connected. For the asking one it is the second entry after the
        // switches file.
        EVENTUALLY(setAside(quiet).size() == 1 && setAside(asking).size() == 2);
        QVERIFY2(setAside(quiet).first().startsWith("the login cache " + cache + ".damaged-"),
                 qPrintable(setAside(quiet).first()));
        QCOMPARE(setAside(asking).last(), setAside(quiet).first());
        // After setting the damaged file aside the service has written a new cache, which must be
        // readable again.
        QVERIFY(loginCache(cloudSetting("userinfo/userid")).has_value());
    }

    void aBadPeerLosesOnlyItsOwnConnection_data()
    {
        QTest::addColumn<QByteArray>("bytes");

        // A frame starts with its length in four bytes, high byte first. Just this head is sent,
        // one above the limit, so the service has to refuse by the announced length without
        // waiting for the content.
        QByteArray tooLarge(4, '\0');
        qToBigEndian<quint32>(ZIPCFrame::MaxSize + 1, tooLarge.data());
        QTest::newRow("a frame over 64 MiB") << tooLarge;
        QTest::newRow("a stray reply") << ZIPCFrame{ZIPCFrame::Kind::Reply, 7, "stray"}.encode();
        QTest::newRow("a call that cannot be read") << ZIPCFrame{ZIPCFrame::Kind::Call, 1, "\xff\xff\xff"}.encode();
    }

    // Sends each row's bytes on a raw socket beside a normal client. The bad connection must be
    // closed, while the client and the process go on.
    void aBadPeerLosesOnlyItsOwnConnection()
    {
        QFETCH(QByteArray, bytes);
        addAccount("alice", "secret");
        Serving service;
        QVERIFY(service.isReady());
        Client client;
        QVERIFY(client.connect());

        // A Client would frame its data correctly, so the bytes are sent without one.
        os::LocalSocket peer = os::LocalSocket::connectToPath(socketPath(), test::Patience);
        QVERIFY(peer.isOpen());
        QCOMPARE(peer.write(bytes.constData(), bytes.size()), qint64(bytes.size()));
        char byte = 0;
        // A negative read is the sign that the service closed the connection. Waiting with 0 keeps
        // the test's own event loop running between tries, and bytes that might come before the
        // end are read one by one and dropped.
        QVERIFY(QTest::qWaitFor([&] { return peer.waitUntilReadable(0) && peer.read(&byte, 1) < 0; }, test::Patience));
        QCOMPARE(client.signIn("alice", "secret"), 0);
        QVERIFY(service.peer().state() == QProcess::Running);
    }

    void onlyOneServiceServes()
    {
        Serving first;
        QVERIFY(first.isReady());
        const CommandRun second = command({"serve"});
        // Starting a service that is there already counts as a success, so a caller that only
        // wants one to be running need not tell the cases apart.
        QCOMPARE(second.exitCode, 0);
        QVERIFY(second.output.contains("runs already"));
        Client client;
        QVERIFY(client.connect());
        QVERIFY(first.peer().state() == QProcess::Running);
    }

    // A command given to a service that is stopped waits for it no longer than the shell would: it says so in words and
    // ends with 1.
    void aCommandToAStoppedServiceGivesUpInWords()
    {
        addAccount("alice", "secret");
        Serving service;
        QVERIFY(service.isReady());
        // A stopped process keeps its listening socket, and the kernel still takes connections for
        // it. The commands therefore connect and then get no answer, which differs from finding no
        // service at all.
        QVERIFY(test::signalProcess(service.peer(), SIGSTOP));
        // Wakes the service again when a check returns early. A second SIGCONT at the normal end
        // does nothing to a process that runs.
        const auto resume = qScopeGuard([&] { test::signalProcess(service.peer(), SIGCONT); });

        // Together, so that the test waits out the limit once.
        std::vector<std::unique_ptr<QProcess>> commands;
        // command() waits for the end of each program, which would add the limits up. These are
        // started first and awaited afterwards. A QProcess cannot be copied or moved, hence the
        // pointers.
        for (const QStringList &arguments :
             {QStringList{"link", "1"}, QStringList{"logout"}, QStringList{"message", "add", "alice", "hi"}}) {
            auto &process = commands.emplace_back(std::make_unique<QProcess>());
            process->start(QDir(QCoreApplication::applicationDirPath()).filePath(Service), arguments);
            QVERIFY(process->waitForStarted(test::Patience));
            process->closeWriteChannel();
        }
        for (const auto &process : commands) {
            // The limit and room for a busy machine.
            QVERIFY(QTest::qWaitFor([&] { return process->state() == QProcess::NotRunning; }, 2 * test::Patience));
            const QString errors = QString::fromUtf8(process->readAllStandardError()).trimmed();
            QCOMPARE(errors, QString("The cloud service did not answer within 30 seconds."));
            // A program that ended by a signal would also be no longer running, so the kind of
            // ending is checked apart from the code.
            QCOMPARE(process->exitStatus(), QProcess::NormalExit);
            QCOMPARE(process->exitCode(), 1);
        }

        // Once it goes on, it answers as before.
        QVERIFY(test::signalProcess(service.peer(), SIGCONT));
        // Shows that the requests given up earlier did not leave the service stuck or out of step
        // with its callers.
        QCOMPARE(command({"logout"}).exitCode, 0);
        QCOMPARE(command({"message", "add", "alice", "later"}).exitCode, 0);
        QVERIFY(service.peer().state() == QProcess::Running);
    }

    // The service's record of the origin that it published is its own: a link in its place to a file of the user's
    // is left as it is, and so is that file, and the log names the record.
    void aLinkInThePublishedOriginsPlaceLeavesTheUsersFile()
    {
        QTemporaryDir users;
        const QString essay = users.filePath("essay.txt");
        test::writeFile(essay, "the user's own words\n");
        const QString record = storeFolder() + "/pages.origin";
        QVERIFY(QDir().mkpath(storeFolder()));
        // QFile::link takes the target first and the place of the link second, so pages.origin
        // becomes a link to the user's file before the service starts.
        QVERIFY(QFile::link(essay, record));
        {
            Serving service;
            QVERIFY(service.isReady());
            // The pages are published in the switches all the same; what fails is just the
            // service's own record of them.
            QVERIFY(!pagesOrigin().isEmpty());
            // The service is run to an orderly end before the file is looked at, because both
            // publishing and withdrawing the origin could touch the record.
            QCOMPARE(command({"quit"}).exitCode, 0);
            QCOMPARE(service.peer().awaitExit(), 0);
        }
        QCOMPARE(test::readFile(essay), "the user's own words\n");
        QCOMPARE(QFile::symLinkTarget(record), essay);
        QVERIFY(QString::fromUtf8(test::readFile(os::dataDir() + "/log/zcloudservice.log"))
                    .contains(record + " cannot be written (it is a link to " + essay));
    }

    // A link in the place of the store's folder, to a folder of the user's, is left as it is: that folder keeps its
    // mode and gets no store, and the command says why it cannot add the account.
    void aLinkInTheStoresFolderLeavesTheUsersFolder()
    {
        QTemporaryDir users;
        const QString shared = users.filePath("Shared");
        // Qt's permissions have one hexadecimal digit each for owner, user, group and others, so
        // 0x7755 is the mode 0755. Being open to others, it would visibly change if the folder
        // were closed to the user alone.
        QVERIFY(QDir().mkpath(shared) && QFile::setPermissions(shared, QFile::Permissions(0x7755)));
        QVERIFY(QDir().mkpath(os::dataDir()));
        // A link cannot be made where something lies already, so the place is cleared after its
        // parent folder has been made.
        QDir(storeFolder()).removeRecursively();
        QVERIFY(QFile::link(shared, storeFolder()));

        const CommandRun run = command({"account", "add", "alice"}, "secret\n");
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(QFile::permissions(shared), QFile::Permissions(0x7755));
        // Hidden entries are included, so that a file whose name starts with a dot would be
        // noticed too.
        QCOMPARE(QDir(shared).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
        QCOMPARE(QFile::symLinkTarget(storeFolder()), shared);
        // The link must go here. Once the temporary folder behind it is deleted, QDir takes the
        // path for one that does not exist, and init would leave the link to the next test.
        QVERIFY(QFile::remove(storeFolder()));
    }

    void itQuitsWhenAskedAndOnSigterm_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("quit") << "quit";
        QTest::newRow("exitLumoTray") << "exitLumoTray";
        QTest::newRow("SIGTERM") << "SIGTERM";
    }

    // The three ways out lead to the same end: exit code 0, no recorded pages, no marker and no
    // temporary login in the store.
    void itQuitsWhenAskedAndOnSigterm()
    {
        QFETCH(QString, way);
        addAccount("alice", "secret");
        Serving service;
        QVERIFY(service.isReady());
        Client client;
        QVERIFY(client.connect());
        // The last argument makes the login a temporary one, which a quitting service has to end.
        QCOMPARE(client.signIn("alice", "secret", false), 0);
        QVERIFY(!pagesOrigin().isEmpty());

        if (way == "quit") {
            QCOMPARE(command({"quit"}).exitCode, 0);
        } else if (way == "exitLumoTray") {
            StringListArg closing;
            closing.values = {"drovane_closedocs"};
            client.post("exitLumoTray", "StringListArg", encode(closing));
        } else {
            test::signalProcess(service.peer(), SIGTERM);
        }
        // exitLumoTray is a notice and SIGTERM has no answer either, so the end of the process is
        // the one thing that all three ways can wait for.
        QCOMPARE(service.peer().awaitExit(), 0);
        QVERIFY(pagesOrigin().isEmpty());
        // A temporary login ends with the service.
        QVERIFY(!os::NamedMutex::exists(LoginMarker));
        // No service runs any more, so the command reads the store itself and finds that the login
        // has been ended there too, not just in the memory of the process.
        QCOMPARE(command({"logout"}).output, "Nobody is signed in.");
    }

    void aStoreThatCannotBeWrittenEndsTheService()
    {
        if (!mayMount)
            QSKIP("the system allows no mount namespace");
        // The account has to be added before the mount, since the store cannot be written
        // afterwards.
        addAccount("alice", "secret");
        const auto readOnly = test::Mount::readOnly(storeFolder());
        QVERIFY(readOnly);
        // The program is started as a plain peer, because a Serving is meant for a service that
        // becomes ready and this one must not.
        test::Peer service(Service, {"serve"});
        QCOMPARE(service.awaitExit(), 1);
        QVERIFY(!QFile::exists(socketPath()));
        // Without a service the command works on the store itself and has to fail on the same
        // read-only folder.
        QCOMPARE(command({"message", "add", "alice", "hi"}, {}).exitCode, 1);
    }

    // SQLite opens its journal and the files of its log beside the store as it finds them: what is no file there is
    // refused at once in words that name it, and stays.
    void whatIsNoFileBesideTheStoreIsRefusedInWords_data()
    {
        // The suffix is added to the store's path and gives the names that SQLite uses: the
        // rollback journal, the write-ahead log and its shared index. The second column says what
        // the test puts there.
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("placed");
        QTest::newRow("a pipe for the journal") << "-journal"
                                                << "pipe";
        QTest::newRow("a pipe for the log") << "-wal"
                                            << "pipe";
        QTest::newRow("a folder for the log") << "-wal"
                                              << "folder";
        QTest::newRow("a link to nothing for the log") << "-wal"
                                                       << "link to nothing";
        QTest::newRow("a pipe for the log's index") << "-shm"
                                                    << "pipe";
        QTest::newRow("a log's index that its mode closes") << "-shm"
                                                            << "closed";
        QTest::newRow("a journal that its mode closes") << "-journal"
                                                        << "closed";
    }
    // Puts something unusable beside an existing store, runs a command on it and checks three
    // things: that it ends in time, that its message names the file and the reason, and that the
    // thing is left as it was.
    void whatIsNoFileBesideTheStoreIsRefusedInWords()
    {
        QFETCH(QString, suffix);
        QFETCH(QString, placed);
        addAccount("alice", "secret");
        const QString store = storeFolder() + "/store.db";
        const QString beside = store + suffix;
        // The first command may have left a file of this name, and neither a pipe, a folder nor a
        // link can be made over it.
        QFile::remove(beside);
        QString why;
        if (placed == "pipe") {
            // Opening a pipe that nobody has at its other end blocks, which is why the end of the
            // command is awaited with a limit below.
            QVERIFY(::mkfifo(QFile::encodeName(beside), 0600) == 0);
            why = "a pipe is in its place";
        } else if (placed == "folder") {
            QVERIFY(QDir().mkdir(beside));
            why = "a folder is in its place";
        } else if (placed == "closed") {
            QFile closed(beside);
            QVERIFY(closed.open(QFile::WriteOnly) && closed.write("index") == 5);
            closed.close();
            QVERIFY(::chmod(QFile::encodeName(beside), 0) == 0);
            // The reason is the system's own text for a refused access, so it is asked for here
            // and not written out.
            why = QString::fromLocal8Bit(std::strerror(EACCES));
        } else {
            QVERIFY(QFile::link(beside + ".gone", beside));
            why = QString("it is a link to %1.gone, which is not there").arg(beside);
        }
        const QFileInfo before(beside);

        QProcess added;
        // Started without command(), because the message is on standard error and one case has to
        // run the program through setpriv.
        const QString service = QDir(QCoreApplication::applicationDirPath()).filePath(Service);
        const QStringList arguments{"account", "add", "bob"};
        // As root, as tests run, the service would pass over the mode; it runs without the rights that do.
        if (placed == "closed" && ::geteuid() == 0)
            added.start("setpriv",
                        QStringList{"--bounding-set=-dac_override,-dac_read_search", "--", service} + arguments);
        else
            added.start(service, arguments);
        added.write("pw\n");
        added.closeWriteChannel();
        // A program that waits at the pipe is ended here and fails the test with words, instead of
        // holding up the whole run.
        const bool ended = added.waitForFinished(test::Patience);
        if (!ended)
            added.kill();
        QVERIFY2(ended, "It waited at what lies beside the store");
        QCOMPARE(added.exitCode(), 1);
        const QString said = QString::fromUtf8(added.readAllStandardError());
        // The three values are put in by one call, so a percent sign within a path is not taken
        // for the next place.
        QVERIFY2(
            said.contains(QString("The store %1 cannot be used (%2 beside it cannot be used: %3) and is left as it is")
                              .arg(store, beside, why)),
            qPrintable(said));
        const QFileInfo after(beside);
        QCOMPARE(after.isSymLink(), before.isSymLink());
        QCOMPARE(after.isDir(), before.isDir());
        QCOMPARE(after.permissions(), before.permissions());
        // exists() follows a link and is false for one that leads to nothing, so the link itself
        // is asked about as well.
        QCOMPARE(after.exists() || after.isSymLink(), true);
        // Writing through the dangling link would have created its target.
        QVERIFY(!QFileInfo::exists(beside + ".gone"));
    }

    void aStoreThatStopsTakingWritesEndsTheService()
    {
        if (!mayMount)
            QSKIP("the system allows no mount namespace");
        // The folder must exist to be mounted on. The account is added after the mount, so that
        // its store lies on the small disk.
        QVERIFY(QDir().mkpath(storeFolder()));
        const auto disk = test::Mount::smallDisk(storeFolder(), 1024);
        QVERIFY(disk);
        addAccount("alice", "secret");
        Serving service;
        QVERIFY(service.isReady());
        Client client;
        QVERIFY(client.connect());
        // The disk is filled only once the service is ready and the client connected, so the
        // sign-in is the first thing that has to write to a full disk.
        QVERIFY(disk->fill());

        // 2 differs from the 1 of a wrong name or password: the user did nothing wrong, but the
        // login could not be stored.
        QCOMPARE(client.signIn("alice", "secret"), 2);
        // 3 marks a store that failed while serving, while a store that could not be used at the
        // start gave 1. The marker must not stay behind for a login that was not written.
        QCOMPARE(service.peer().awaitExit(), 3);
        QVERIFY(!os::NamedMutex::exists(LoginMarker));
    }

    // Checks the start page's content and escaping first and then a list of malformed requests,
    // each of which must get a complete refusal rather than a dropped connection.
    void thePagesAnswerOnlyTheUser()
    {
        addAccount("<b>al&ice</b>", "secret");
        Serving service;
        QVERIFY(service.isReady());
        Client client;
        QVERIFY(client.connect());
        QVERIFY(QUrl(pagesOrigin()).host() == "127.0.0.1");

        QByteArray page = askPages(getRequest());
        QVERIFY2(page.startsWith("HTTP/1.1 200 OK\r\n"), page.constData());
        QVERIFY(page.contains("Nobody is signed in."));
        QCOMPARE(client.signIn("<b>al&ice</b>", "secret"), 0);
        page = askPages(getRequest());
        QVERIFY(page.contains("Signed in as <strong>&lt;b&gt;al&amp;ice&lt;/b&gt;</strong>."));
        QVERIFY(page.contains("<html data-account=\"&lt;b&gt;al&amp;ice&lt;/b&gt;\">"));
        QVERIFY(askPages(getRequest("/nothing")).startsWith("HTTP/1.1 404"));

        // The one Host that the server accepts, with the port, because authority() includes it
        // when the address has one.
        const QByteArray host = "Host: " + QUrl(pagesOrigin()).authority().toLatin1() + "\r\n";
        // Each entry breaks one rule: no proper request line, a missing or foreign Host, a chunked
        // body, a body of 2000000 bytes, a header of more than 20 KiB, a folded header, and Host
        // given twice. The repeats cover both orders, two equal ones, and a name in other letters,
        // since header names ignore case.
        const QByteArray badRequests[] = {
            "NONSENSE\r\n\r\n",
            "GET / HTTP/1.1\r\n\r\n",
            "GET / HTTP/1.1\r\nHost: elsewhere.example\r\n\r\n",
            "GET / HTTP/1.1\r\n" + host + "Transfer-Encoding: chunked\r\n\r\n",
            "POST / HTTP/1.1\r\n" + host + "Content-Length: 2000000\r\n\r\n",
            "GET / HTTP/1.1\r\n" + host + "X-Long: " + QByteArray(20 * 1024, 'x') + "\r\n\r\n",
            "GET / HTTP/1.1\r\n" + host + " folded\r\n\r\n",
            "GET / HTTP/1.1\r\n" + host + "Host: elsewhere.example\r\n\r\n",
            "GET / HTTP/1.1\r\nHost: elsewhere.example\r\n" + host + "\r\n",
            "GET / HTTP/1.1\r\n" + host + host + "\r\n",
            "GET / HTTP/1.0\r\n" + host + "hOST: elsewhere.example\r\n\r\n",
        };
        for (const QByteArray &request : badRequests) {
            const QByteArray answer = askPages(request);
            // The start of the request is printed on a failure, cut to 60 bytes so that the long
            // header does not fill the output.
            QVERIFY2(answer.startsWith("HTTP/1.1 400 Bad Request\r\n"), request.left(60).constData());
            QVERIFY2(refusesFrames(answer), request.left(60).constData());
        }
        // A good request still succeeds after all the refused ones.
        QVERIFY(askPages(getRequest()).startsWith("HTTP/1.1 200"));
        // Whatever status these two get, the answer must carry the headers against framing, so the
        // status itself is left open here.
        QVERIFY(refusesFrames(askPages("GET / HTTP/1.0\r\n\r\n")));
        QVERIFY(refusesFrames(askPages("POST / HTTP/1.1\r\n" + host + "\r\n")));
    }

    void theServicePagesAreRecordedAndServed()
    {
        // An address that another configured before the service stays as it was.
        test::setSwitches({{"Servers", QJsonObject{{"home", "https://home.example.org"}}}});
        Serving service;
        QVERIFY(service.isReady());
        // The service records its pages once its channel listens.
        EVENTUALLY(!pagesOrigin().isEmpty());
        // Taken while the service runs, for after the quit nothing of it is left in the switches.
        const QString origin = pagesOrigin();
        const QJsonObject servers = recordedServers();
        QCOMPARE(servers.value("home").toString(), "https://home.example.org");

        struct Row
        {
            // A row joins the address recorded under key with the text below it, and gives the
            // status and a text that the answer must contain. The search covers the headers too,
            // which is how the script is recognised by its content type.
            const char *key;
            QByteArray below;
            int status;
            QByteArray marker;
        };
        // What a person who is led to no page sees, in the look of the others.
        const QByteArray NotFound = "<title>Not found</title><link rel=\"icon\" href=\"data:,\"><link "
                                    "rel=\"stylesheet\" href=\"/pages/page.css\">";
        // Among the cases are near misses: a folder without its index file, a file address without
        // an id and one with a part too many. Escaped & and = signs in an id must stay part of the
        // path and not turn into a query.
        const Row rows[] = {
            // As shipped the installation names no support address.
            {"switchpcfgcache", "/ardo_statics/ardo_cloud_apps/ardo_edition_account_infopanel/index.html", 200,
             "<section id=\"support\" data-address=\"\">"},
            {"switchpcfgcache", "/ardo_statics/ardo_cloud_apps/ardo_edition_account_infopanel/", 404, NotFound},
            {"ardocoworktabpageweb", "?type=coworkDeeplink&data=e30", 200, "<title>Cooperation</title>"},
            {"dockpanel_cowork", "", 200, "addTabChangeListener"},
            {"dockpanel_ombrel", "", 200, "addTabChangeListener"},
            {"nimbra_api_spec", "/p/abc", 200, "<title>Cloud file</title>"},
            {"nimbra_api_spec", "/p/", 404, NotFound},
            {"nimbra_api_spec", "/p/a/b", 404, NotFound},
            {"note", "/edit/f/x%26fileId%3D9", 200, "<title>Cloud file</title>"},
            {"drive", "/view/p/abc?source=ardo_pc", 200, "<title>Cloud file</title>"},
            {"root", "/", 200, "<link rel=\"stylesheet\" href=\"/pages/page.css\">"},
            {"root", "/pages/page.js", 200, "Content-Type: text/javascript"},
            {"root", "/pages/other.js", 404, NotFound},
        };
        for (const Row &row : rows) {
            const QString address = servers.value(row.key).toString();
            // A key that is not recorded gives an empty address, which does not start with the
            // origin, so the failure names the key.
            QVERIFY2(address.startsWith(origin), row.key);
            const QUrl url(address + QString::fromLatin1(row.below));
            // A request line takes the path and the query without scheme and host. Both are kept
            // fully encoded, as decoding would change the escaped characters that one row is
            // about.
            const QByteArray target = url.path(QUrl::FullyEncoded).toLatin1()
                                      + (url.hasQuery() ? "?" + url.query(QUrl::FullyEncoded).toLatin1() : "");
            const QByteArray answer = askPages(getRequest(target));
            const QByteArray context = row.key + QByteArray(" ") + target;
            QVERIFY2(answer.startsWith("HTTP/1.1 " + QByteArray::number(row.status)), context.constData());
            QVERIFY2(answer.contains(row.marker), context.constData());
            QVERIFY2(refusesFrames(answer), context.constData());
            // A page names its icon, so that the browser asks the origin for none after the page, when the port may be
            // another's.
            if (answer.contains("Content-Type: text/html"))
                QVERIFY2(answer.contains("<link rel=\"icon\" href=\"data:,\">"), context.constData());
        }

        QCOMPARE(command({"quit"}).exitCode, 0);
        QCOMPARE(service.peer().awaitExit(), 0);
        // The whole object is compared: the service has taken back its own entries, and the
        // address that was there before it has stayed.
        QCOMPARE(recordedServers(), (QJsonObject{{"home", "https://home.example.org"}}));
    }

    // The service tells its clients where its pages are. Killed, it leaves its addresses behind; the next start drops
    // every address at that origin and no other.
    void aStartDropsTheAddressesOfAServiceThatWent()
    {
        test::setSwitches({{"Servers", QJsonObject{{"home", "https://home.example.org"}}}});
        // Held by pointer so that it can be killed and destroyed in the middle of the test, before
        // the second one starts.
        auto first = std::make_unique<Serving>();
        QVERIFY(first->isReady());
        EVENTUALLY(!pagesOrigin().isEmpty());
        const QString origin = pagesOrigin();
        {
            Client client;
            QVERIFY(client.connect());
            // Clients learn the origin by this status and need not read the switches file; both
            // must name the same one.
            const LumoStatus reported = client.status("lumoPageOrigin");
            QVERIFY(reported.ok);
            QCOMPARE(QString::fromStdString(reported.result.at("origin")), origin);
        }
        QJsonObject servers = recordedServers();
        // One added address lies at the service's origin under a key of the test's own, the other
        // at a different port. The first must go at the next start and the second stay, which
        // shows that the origin decides and not the key.
        servers.insert("older", origin + "/older/page");
        servers.insert("fixture", "http://127.0.0.1:9/page");
        test::setSwitches({{"Servers", servers}});
        first->killHard();
        first.reset();
        // A killed service cannot take its addresses back, so the old origin must still be there
        // for the next start to find.
        QCOMPARE(pagesOrigin(), origin);

        Serving second;
        QVERIFY(second.isReady());
        // The old origin is still recorded at first, so waiting for any origin would be satisfied
        // too early. It has to be one that differs.
        EVENTUALLY(!pagesOrigin().isEmpty() && pagesOrigin() != origin);
        servers = recordedServers();
        for (const QString &key : servers.keys())
            QVERIFY2(!servers.value(key).toString().startsWith(origin), qPrintable(key));
        QCOMPARE(servers.value("home").toString(), "https://home.example.org");
        QCOMPARE(servers.value("fixture").toString(), "http://127.0.0.1:9/page");
        QVERIFY(!servers.contains("older"));
    }

    // The switches written while the service runs, without what it recorded there or with another address in its
    // place, record its pages again, beside what the writer put there; once it has quit, nothing records them.
    void aRewriteOfTheSwitchesRecordsThePagesAgain_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("replaced whole") << "replaced";
        QTest::newRow("written in place") << "in place";
        QTest::newRow("removed") << "removed";
        QTest::newRow("with another service's address") << "other root";
    }

    // Changes the switches file under a running service in the ways in which other programs may do
    // it, and waits for the service to put its addresses back without losing what the writer put
    // there.
    void aRewriteOfTheSwitchesRecordsThePagesAgain()
    {
        QFETCH(QString, how);
        const QString path = zrt::zcmc::userFilePath();
        // init leaves the switches file alone, so one from an earlier test is removed. What is
        // recorded afterwards then comes from this service.
        QVERIFY(!QFile::exists(path) || QFile::remove(path));
        Serving service;
        QVERIFY(service.isReady());
        Client client;
        QVERIFY(client.connect());
        const LumoStatus reported = client.status("lumoPageOrigin");
        QVERIFY(reported.ok);
        const QString origin = QString::fromStdString(reported.result.at("origin"));
        // Waits for the origin that the service itself reported, so that the copy taken next is
        // complete and belongs to this service.
        EVENTUALLY(pagesOrigin() == origin);
        const QJsonObject published = recordedServers();

        // Stands for a switch of the writer's own, which the service must keep when it adds its
        // pages to the file.
        QJsonObject written{{"Vesquo", true}};
        if (how == "other root")
            written.insert("Servers",
                           QJsonObject{{"root", "http://127.0.0.1:9"}, {"home", "https://home.example.org"}});
        const QByteArray bytes = QJsonDocument(written).toJson();
        if (how == "removed") {
            QVERIFY(QFile::remove(path));
        } else if (how == "in place") {
            // The same file is emptied and written again, while the branch below puts a new file
            // under the old name. Whoever watches the file has to notice both, as well as its
            // removal.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size());
        } else {
            test::writeFile(path + ".new", bytes);
            // rename replaces the old file in one step, so a reader finds either the old content
            // or the new one and not a part. The case with another service's address goes this way
            // too.
            QVERIFY(::rename(QFile::encodeName(path + ".new").constData(), QFile::encodeName(path).constData()) == 0);
        }
        // Compares each key that was published at first, and lets other keys be, so the writer's
        // additions do not disturb it.
        const auto recordsThePages = [&published] {
            const QJsonObject servers = recordedServers();
            const QStringList keys = published.keys();
            return std::all_of(keys.begin(), keys.end(),
                               [&](const QString &key) { return servers.value(key) == published.value(key); });
        };
        EVENTUALLY(recordsThePages());
        QCOMPARE(pagesOrigin(), origin);
        const QJsonObject switches = QJsonDocument::fromJson(test::readFile(path)).object();
        // In the case of removal nothing was written, so the switch must be absent. In the other
        // three it must have survived the service's own write.
        QCOMPARE(switches.value("Vesquo").toBool(), how != "removed");
        QCOMPARE(recordedServers().value("home").toString(), how == "other root" ? "https://home.example.org" : "");

        QCOMPARE(command({"quit"}).exitCode, 0);
        QCOMPARE(service.peer().awaitExit(), 0);
        // The addresses that were recorded again have to be taken back at the quit as well, not
        // just those of the first time.
        QVERIFY(!recordedServers().contains("root"));
    }

    void itQuitsWithoutClients()
    {
        Serving service;
        QVERIFY(service.isReady());
        {
            // The inner block ends the client, which leaves the service without any connection.
            Client client;
            QVERIFY(client.connect());
        }
        // Nothing asks the service to end here. The wait is 30 seconds longer than usual, because
        // the service does not leave at once when its last client goes.
        QCOMPARE(service.peer().awaitExit(test::Patience + 30'000), 0);
    }

    // A service on its way out has stopped listening and holds the mark until its process ends. A start meanwhile
    // waits for it and then serves, as a shell needs that starts right after the last one quit.
    void aStartWhileTheServiceQuitsServesOnceItHasGone()
    {
        addAccount("alice", "secret");
        // As a quitting service holds it.
        os::NamedMutex mark(QStringLiteral("zcloudservice serve"));
        // The test's own process holds the mutex in the place of a service that is still quitting.
        QVERIFY(mark.tryLock());
        test::Peer next(Service, {"serve"});
        // A service that did not wait would have ended or begun to listen within this second, and
        // the next two checks exclude both.
        QTest::qWait(1000);
        QVERIFY2(next.state() == QProcess::Running, next.readAllStandardOutput().constData());
        QVERIFY(!QFile::exists(socketPath()));
        mark.unlock();
        // Tries again until the socket takes a connection, since the new service needs a moment
        // between getting the mark and listening.
        EVENTUALLY(os::LocalSocket::connectToPath(socketPath(), 100).isOpen());
        Client client;
        QVERIFY(client.connect());
        QCOMPARE(client.signIn("alice", "secret"), 0);
        QVERIFY(next.state() == QProcess::Running);
    }

    // A service on its way out refuses new connections at once, on the shells' channel and the command line alike, so
    // that a caller finds the next service rather than waiting for an answer that does not come. The quit is held
    // here where it writes: the end of a temporary login, while another process holds the store.
    void aQuittingServiceRefusesNewConnectionsAtOnce()
    {
        addAccount("alice", "secret");
        Serving service;
        QVERIFY(service.isReady());
        // The command line has a socket of its own beside the one for shells. It is shown to
        // accept now, so that its refusal later means something.
        const QString controlPath = os::runtimeDir() + "/cloudservice.control";
        QVERIFY(os::LocalSocket::connectToPath(controlPath, 100).isOpen());
        Client client;
        QVERIFY(client.connect());
        QCOMPARE(client.signIn("alice", "secret", false), 0);
        // Declared outside the block, because this next service must live on after the database
        // connection is dropped.
        std::optional<test::Peer> next;
        {
            QSqlDatabase outside = QSqlDatabase::addDatabase("QSQLITE", "outside");
            outside.setDatabaseName(storeFolder() + "/store.db");
            QVERIFY(outside.open());
            QSqlQuery hold(outside);
            // An exclusive transaction keeps other connections from writing. The quitting service
            // has to end its temporary login in the store, so it is held at that point until the
            // COMMIT.
            QVERIFY(hold.exec("BEGIN EXCLUSIVE"));
            test::signalProcess(service.peer(), SIGTERM);
            // The socket file is gone while the process still runs, which shows that listening
            // ends before the write that is held up.
            EVENTUALLY(!QFile::exists(socketPath()));
            QVERIFY(service.peer().state() == QProcess::Running);
            QVERIFY(!os::LocalSocket::connectToPath(socketPath(), 100).isOpen());
            QVERIFY(!os::LocalSocket::connectToPath(controlPath, 100).isOpen());
            // A start meanwhile waits for the quitting one to go.
            next.emplace(Service, QStringList{"serve"});
            // Time enough for a start that did not wait to end itself. Both processes are running
            // at this point, and neither is listening.
            QTest::qWait(300);
            QVERIFY(next->state() == QProcess::Running);
            // Releases the store. The service can finish its write and go, and the waiting one
            // then takes over.
            QVERIFY(hold.exec("COMMIT"));
        }
        // Done after the block, when the query and the handle no longer use the connection.
        QSqlDatabase::removeDatabase("outside");
        QCOMPARE(service.peer().awaitExit(), 0);
        EVENTUALLY(os::LocalSocket::connectToPath(socketPath(), 100).isOpen());
        // The temporary login ended with the quit, and the next service answers the command line.
        const CommandRun logout = command({"logout"});
        QCOMPARE(logout.exitCode, 0);
        QCOMPARE(logout.output, "Nobody is signed in.");
        // The logout was answered with the new service still running, so it went through that
        // service rather than past it.
        QVERIFY(next->state() == QProcess::Running);
    }
};

// The order matters: private mounts are entered first, so that the programs started later inherit
// them, and the sandbox is set up before the first test touches a path. It is a local of main and
// so outlasts the whole run.
int main(int argc, char **argv)
{
    // False when the system refuses it. That is no failure of the run, as only the tests that
    // mount something are skipped.
    mayMount = test::enterPrivateMounts();
    const test::Sandbox sandbox;
    return test::run<CloudServiceTest, QCoreApplication>(argc, argv);
}

#include "tst_cloudservice.moc"
