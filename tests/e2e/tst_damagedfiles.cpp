#include "os/paths.h"
#include "os/programs.h"
#include "servedcloud.h"
#include "support/damage.h"
#include "support/files.h"
#include "support/http.h"
#include "support/mounts.h"
#include "support/shell/notices.h"
#include "support/shell/shelllog.h"
#include "support/shell/suiterun.h"
#include "support/testmain.h"
#include "util/account/logincache.h"
#include "util/account/zrc4cipher.h"
#include "zrt/dirs.h"
#include "zrt/settings.h"

#include <QDir>
#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUrl>

#include <csignal>
#include <cstring>

#include <unistd.h>

// The files that the programs read as they start, damaged as a crash, a full disk or another hand leaves them, with
// the real programs in a new home: each file is set aside whole and named, and the programs start without it; the
// cloud service's store, which holds the user's files, is left as it is and the service refuses in words that say how
// to recover.

namespace {

using test::timesShown;

bool mayMount = false;

using test::NotAFile;
using test::OwnProcess;

using test::Damage;
using test::damaged;
using test::setAside;

/// The lines of the logs of every program of the run, of \a program ("zcloudservice") or all, that contain \a text.
QStringList logLines(const test::SuiteRun &run, const QString &text, const QString &program = "*")
{
    QStringList lines;
    for (QDirIterator files(run.path(".."), {program + ".log"}, QDir::Files, QDirIterator::Subdirectories);
         files.hasNext();)
        lines << QString::fromUtf8(test::readFile(files.next())).split('\n').filter(text);
    return lines;
}

/// Whether the service's first page answers at the origin that its user's configuration records.
bool pagesAnswer()
{
    const QString root = test::recordedServerAddress("root");
    return !root.isEmpty() && test::httpGet(QUrl(root), "/").status == 200;
}

struct CommandOutcome
{
    int exitCode = -1;
    QString errorOutput;
};

/// The cloud service's command line run to its end, with what it wrote to its standard error.
CommandOutcome runService(const QStringList &arguments, const QByteArray &input = {})
{
    QProcess service;
    service.start(os::programPath(os::Program::CloudService), arguments);
    service.write(input);
    service.closeWriteChannel();
    if (!service.waitForFinished(test::Patience) || service.exitStatus() != QProcess::NormalExit)
        return {};
    return {service.exitCode(), QString::fromUtf8(service.readAllStandardError())};
}

/// The key of the login cache in the run's home, which a process keeps from its first use: each run has its own.
QByteArray loginCacheKey()
{
    return zrt::ZHKSoftwareSettings(QSettings::UserScope, "roamingdevice").value("deviceid").toString().toUtf8();
}

QByteArray loginCacheText(const QByteArray &json)
{
    const QByteArray key = loginCacheKey();
    QByteArray content = json.toHex();
    ZRc4Cipher cipher;
    cipher.setKey(key.constData(), key.size());
    cipher.process(content.data(), content.size());
    return content.toBase64();
}

/// The login record that a cache file holds; empty for one that holds none.
QJsonObject loginCacheRecord(const QByteArray &text)
{
    const QByteArray key = loginCacheKey();
    QByteArray content = QByteArray::fromBase64(text);
    ZRc4Cipher cipher;
    cipher.setKey(key.constData(), key.size());
    cipher.process(content.data(), content.size());
    return QJsonDocument::fromJson(QByteArray::fromHex(content)).object().value("LoginCache").toObject();
}

/// What the shell says of a login cache kept as \a keptAs.
QString loginCacheTold(const QString &keptAs)
{
    return QString("The login cache could not be read. It is kept as %1 and is not needed: the cloud service writes a "
                   "new one whenever you are signed in.")
        .arg(keptAs);
}

/// What the shells of the run have heard of the login, in order: "login <user id>", or "login -" for nobody. A shell
/// that takes up a login adds a line, so that one heard by an earlier shell does not count for it.
QStringList loginsHeard(const test::SuiteRun &run)
{
    return QString::fromUtf8(test::readFile(run.path("cloudevents")))
        .split('\n', Qt::SkipEmptyParts)
        .filter(QRegularExpression("^login "));
}

/// Whether a shell has heard of \a user's login since \a before lines were heard.
bool loginHeardSince(const test::SuiteRun &run, int before, const QString &user)
{
    const QStringList heard = loginsHeard(run);
    return heard.size() > before && heard.last() == "login " + user;
}

/// A database that SQLite opens and reads, of which the table of accounts has another shape.
QByteArray storeOfAnotherShape(const QByteArray &sound, const QString &folder)
{
    const QString path = folder + "/other.db";
    test::writeFile(path, sound);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "other");
        db.setDatabaseName(path);
        QSqlQuery query(db);
        if (!db.open() || !query.exec("PRAGMA journal_mode=DELETE") || !query.exec("DROP TABLE accounts")
            || !query.exec("CREATE TABLE accounts (id INTEGER PRIMARY KEY, login TEXT)"))
            qWarning("The store of another shape cannot be made.");
    }
    QSqlDatabase::removeDatabase("other");
    const QByteArray bytes = test::readFile(path);
    QFile::remove(path);
    return bytes;
}

/// Whether a notice on screen, of the programs \a among or of any, has \a line among its lines: the shell names the
/// files that it heard of together.
bool shown(const test::SuiteRun &run, const QString &line, const QList<qint64> &among = {})
{
    for (const test::Seen &label : run.findAll("QLabel")) {
        if ((among.isEmpty() || among.contains(label.pid)) && label.text.split('\n').contains(line))
            return true;
    }
    return false;
}

/// How many lines of the notices of the program \a pid are \a line.
int timesShown(const test::SuiteRun &run, qint64 pid, const QString &line)
{
    return timesShown(run, pid,
                      QRegularExpression(QRegularExpression::anchoredPattern(QRegularExpression::escape(line))));
}

QString unreadableTold(const QString &what, const QString &path, const QString &why)
{
    return QString(
               "%1 %2 cannot be read (%3). It is left as it is, and what it holds is not used until it can be read.")
        .arg(what, path, why);
}

// A file that the programs can neither read nor write, as the settings that they write too, is named once for both.
QString unusableTold(const QString &what, const QString &path, const QString &why)
{
    return QString("%1 %2 cannot be read or written (%3). It is left as it is: what it holds is not used, and what you "
                   "change in it is kept only until the program ends, unless it can be read and written before then.")
        .arg(what, path, why);
}

QString unkeptTold(const QString &path, const QString &why)
{
    return QString("Your settings file %1 cannot be written (%2). What you change in it is kept only until the program "
                   "ends, unless it can be written before then.")
        .arg(path, why);
}

/// The files that the programs read as they start, where they lie and how the shell names them.
enum class StartFile { Switches, Settings, RecentList, OpenDocuments, LoginCache };

struct StartFileRow
{
    const char *name;
    StartFile file;
    const char *what;
    /// Whether the cloud service reads it as well, and names it in its log.
    bool serviceReads;
    /// Whether the document program reads it as well, and names it in its documents' views.
    bool documentReads;
};

const StartFileRow StartFiles[] = {
    {"switches", StartFile::Switches, "Your switches file", true, false},
    {"settings", StartFile::Settings, "Your settings file", false, true},
    {"recent list", StartFile::RecentList, "The list of recent files", false, false},
    {"record of open documents", StartFile::OpenDocuments,
     "The record of the documents that were open when the program ended", false, false},
    {"login cache", StartFile::LoginCache, "The login cache", true, false},
};

/// Where a file that the programs read as they start lies; empty for the login cache, whose place its account gives.
QString pathOf(StartFile file)
{
    switch (file) {
    case StartFile::Switches:
        return os::configDir() + "/switches.json";
    case StartFile::Settings:
        return os::configDir() + "/registry.json";
    case StartFile::RecentList:
        return zrt::dirs::officeData() + "/recentfiles.json";
    case StartFile::OpenDocuments:
        return os::dataDir() + "/workarea/0123456789abcdef0123456789abcdef.json";
    case StartFile::LoginCache:
        break;
    }
    return {};
}

bool bySkinCentre(const test::SuiteRun &run, const QString &skin)
{
    return run.click("ZDrovTab") && run.click("ZLiteButton", "Skin") && run.await("ZSkinCenterDlg")
           && run.click("ZSkinCard", skin);
}

/// A first run of the shell beside the cloud service, which leaves the settings and the switches; unless it fails, both
/// programs have quit when it returns.
void runFirstWithTheService(test::SuiteRun &run)
{
    const OwnProcess service = test::serveCloud(run);
    QProcess *first = run.start();
    QVERIFY(service && first && run.click("ZDrovCloseButton"));
    QCOMPARE(test::SuiteRun::awaitExit(*first), 0);
    QVERIFY(test::signalService(run, SIGTERM));
    E2E_VERIFY(run.processes().isEmpty());
}

} // namespace

Q_DECLARE_METATYPE(StartFile)

class TestDamagedFiles : public QObject
{
    Q_OBJECT

    /// Alice's lasting login, of which the login cache is then damaged as the test says.
    struct DamagedLoginCache
    {
        DamagedLoginCache(test::SuiteRun &run, Damage damage)
        {
            alice = test::leaveLastingLogin(run, "alice", "secret");
            QVERIFY(!alice.isEmpty());
            path = loginCacheFilePath(alice);
            const QByteArray sound = test::readFile(path);
            QVERIFY(!loginCacheRecord(sound).isEmpty());
            bytes = damaged(sound, damage, loginCacheText("[1, 2, 3]"));
            test::writeFile(path, bytes);
        }

        /// Her user id.
        QString alice;
        /// The cache.
        QString path;
        /// What the cache holds now.
        QByteArray bytes;
    };

    /// Writes at \a path the user's own switches, damaged as \a damage says, and returns what the file holds.
    static QByteArray writeDamagedSwitches(const QString &path, Damage damage)
    {
        const QByteArray own = QJsonDocument(QJsonObject{{"CloudDocs", true}, {"StartPage", true}}).toJson();
        const QByteArray bytes = damaged(own, damage, "[1, 2, 3]");
        test::writeFile(path, bytes);
        return bytes;
    }

    /// Whether exactly one copy of \a path is set aside, holding \a bytes, and it is named in the logs of \a program.
    static bool keptWholeAndNamed(const test::SuiteRun &run, const QString &path, const QByteArray &bytes,
                                  const QString &program)
    {
        const QStringList kept = setAside(path);
        if (kept.size() != 1)
            return false;
        return test::readFile(kept.first()) == bytes && !logLines(run, kept.first(), program).isEmpty();
    }

private slots:
    // The shell that starts first sets the user's switches aside and says where they are; the service then records
    // its pages' address in a new file, and its pages answer.
    void aDamagedSwitchesFileIsSetAsideAndTheServiceRecordsItsPages_data() { test::damageRows(); }
    void aDamagedSwitchesFileIsSetAsideAndTheServiceRecordsItsPages()
    {
        QFETCH(Damage, damage);
        test::SuiteRun run;
        const QString path = os::configDir() + "/switches.json";
        const QByteArray bytes = writeDamagedSwitches(path, damage);

        QVERIFY(run.start());
        E2E_VERIFY(keptWholeAndNamed(run, path, bytes, "ardo"));
        const QString keptAs = setAside(path).first();
        const QString told =
            QString("Your switches file could not be read. It is kept as %1, and what it held is not used until it "
                    "is mended.")
                .arg(keptAs);
        QVERIFY2(run.await("QLabel", told), qPrintable(run.describeScreen()));

        const OwnProcess service = test::serveCloud(run);
        QVERIFY(service && service->state() == QProcess::Running);
        E2E_VERIFY(pagesAnswer());
        // The information centre's address is recorded too, where the shell looks for it, and its page answers.
        const QUrl centre(test::recordedServerAddress("switchpcfgcache"));
        QVERIFY(centre.isValid());
        QCOMPARE(
            test::httpGet(centre, "/ardo_statics/ardo_cloud_apps/ardo_edition_account_infopanel/index.html").status,
            200);
        QCOMPARE(setAside(path), QStringList{keptAs});
        QCOMPARE(test::readFile(keptAs), bytes);
        QVERIFY(logLines(run, "cannot be recorded", "zcloudservice").isEmpty());
    }

    // The user's settings are set aside at the shell's first write, and the shell says where they are kept.
    void damagedSettingsAreSetAsideAndTheShellSaysWhere_data() { test::damageRows(); }
    void damagedSettingsAreSetAsideAndTheShellSaysWhere()
    {
        QFETCH(Damage, damage);
        test::SuiteRun run;
        const QString path = os::configDir() + "/registry.json";
        const QByteArray own = R"({"Software": {"Tolvane": {"Rizoze": {"6.0": {"Common": {"languages": "en_US"}}}}}})";
        const QByteArray bytes = damaged(own, damage, "[1, 2, 3]");
        test::writeFile(path, bytes);

        QVERIFY(run.start());
        E2E_VERIFY(setAside(path).size() == 1);
        const QString keptAs = setAside(path).first();
        QCOMPARE(test::readFile(keptAs), bytes);
        const QString told = QString("Your settings file could not be read. It is kept as %1, and what it held is "
                                     "not used until it is mended.")
                                 .arg(keptAs);
        QVERIFY2(run.await("QLabel", told), qPrintable(run.describeScreen()));
        E2E_VERIFY(QFile::exists(path));
    }

    // The service that starts before any shell finds the damaged switches itself; the shell that connects to it
    // later names the copy in its window in the words of its own set-asides, and the service's pages answer.
    void theServiceSetsDamagedSwitchesAsideAndTheShellSaysWhere_data() { test::damageRows(); }
    void theServiceSetsDamagedSwitchesAsideAndTheShellSaysWhere()
    {
        QFETCH(Damage, damage);
        test::SuiteRun run;
        const QString path = os::configDir() + "/switches.json";
        const QByteArray bytes = writeDamagedSwitches(path, damage);
        const OwnProcess service = test::serveCloud(run);
        QVERIFY(service && service->state() == QProcess::Running);
        E2E_VERIFY(pagesAnswer());
        QVERIFY(keptWholeAndNamed(run, path, bytes, "zcloudservice"));
        const QString keptAs = setAside(path).first();

        QVERIFY(run.start());
        const QString told =
            QString("Your switches file could not be read. It is kept as %1, and what it held is not used until it "
                    "is mended.")
                .arg(keptAs);
        QVERIFY2(run.await("QLabel", told), qPrintable(run.describeScreen()));
        QCOMPARE(setAside(path), QStringList{keptAs});
        E2E_VERIFY(pagesAnswer());
    }

    // The login cache is only a copy of what the service holds: the service that starts before the shell sets a
    // damaged one aside as it takes up the lasting login and writes a new one, and the shell names the copy in words
    // that say so.
    void theServiceSetsADamagedLoginCacheAsideAndTheShellSaysWhere_data() { test::damageRows(); }
    void theServiceSetsADamagedLoginCacheAsideAndTheShellSaysWhere()
    {
        QFETCH(Damage, damage);
        test::SuiteRun run({"cloudprobe"});
        const DamagedLoginCache cache(run, damage);
        if (QTest::currentTestFailed())
            return;
        const OwnProcess service = test::serveCloud(run);
        QVERIFY(service && service->state() == QProcess::Running);
        E2E_VERIFY(keptWholeAndNamed(run, cache.path, cache.bytes, "zcloudservice"));
        E2E_COMPARE(loginCacheRecord(test::readFile(cache.path)).value("userID").toString(), cache.alice);

        const int heard = loginsHeard(run).size();
        QVERIFY(run.start());
        QVERIFY2(run.await("QLabel", loginCacheTold(setAside(cache.path).first())), qPrintable(run.describeScreen()));
        E2E_VERIFY(loginHeardSince(run, heard, cache.alice));
        E2E_VERIFY(pagesAnswer());
        QCOMPARE(setAside(cache.path).size(), 1);
    }

    // What the shell sets aside itself and what the service that ran before it did are named together, and neither
    // notice takes the other's place.
    void theShellNamesItsOwnAndTheServicesSetAsidesTogether()
    {
        test::SuiteRun run;
        const QString switches = os::configDir() + "/switches.json";
        test::writeFile(switches, "{\"CloudDocs\": tr");
        const OwnProcess service = test::serveCloud(run);
        QVERIFY(service && service->state() == QProcess::Running);
        E2E_VERIFY(setAside(switches).size() == 1);
        const QString record = os::dataDir() + "/workarea/0123456789abcdef0123456789abcdef.json";
        test::writeFile(record, "[1, 2, 3]");

        QVERIFY(run.start());
        E2E_VERIFY(setAside(record).size() == 1);
        const QStringList told = {
            QString("Your switches file could not be read. It is kept as %1, and what it held is not used until it "
                    "is mended.")
                .arg(setAside(switches).first()),
            QString("The record of the documents that were open when the program ended could not be read. It is kept "
                    "as %1, and what it held is not used until it is mended.")
                .arg(setAside(record).first())};
        const auto bothNamed = [&] {
            for (const test::Seen &label : run.findAll("QLabel")) {
                const QStringList lines = label.text.split('\n', Qt::SkipEmptyParts);
                if (lines.size() == 2 && lines.contains(told[0]) && lines.contains(told[1]))
                    return true;
            }
            return false;
        };
        QVERIFY2(QTest::qWaitFor(bothNamed, test::Patience), qPrintable(run.describeScreen()));
    }

    // A service that comes in the place of one that was killed sets aside the login cache that was damaged meanwhile
    // as it takes up the lasting login; the shell, which read its cache before, hears of it as it connects again.
    void aServiceStartedAgainNamesWhatItSetAsideToTheShell()
    {
        test::SuiteRun run({"cloudprobe"});
        const QString alice = test::leaveLastingLogin(run, "alice", "secret");
        QVERIFY(!alice.isEmpty());
        const auto connections = [&] {
            return QString::fromUtf8(test::readFile(run.path("cloudevents"))).split('\n').count("SocketConnected");
        };
        const int before = connections();
        QVERIFY(run.start());
        E2E_COMPARE(connections(), before + 1);
        const QList<qint64> services = run.processes("serve");
        QCOMPARE(services.size(), 1);

        // Damaged while the service runs, which read it as it started; the shell starts the killed service again
        // at once.
        const QString path = loginCacheFilePath(alice);
        test::writeFile(path, "not a cache");
        ::kill(pid_t(services[0]), SIGKILL);
        E2E_VERIFY(run.processes("serve").size() == 1 && run.processes("serve") != services);
        E2E_VERIFY(setAside(path).size() == 1);
        QVERIFY2(run.await("QLabel", loginCacheTold(setAside(path).first())), qPrintable(run.describeScreen()));
        E2E_COMPARE(loginCacheRecord(test::readFile(path)).value("userID").toString(), alice);
        // The login was kept while the service was away.
        QCOMPARE(test::lastLogin(run), "login " + alice);
    }

    // The store holds the user's accounts and files: neither the service nor its command line writes a damaged one.
    // Both say which file it is and how to recover, and so does the tab of a cloud document whose shell started the
    // service for it, and the sign-in form. The sound copy put back, as the words say, Retry starts
    // the service again and opens the file of the account that is still signed in.
    void aDamagedStoreIsRefusedInWordsAndKept_data() { test::damageRows(); }
    void aDamagedStoreIsRefusedInWordsAndKept()
    {
        QFETCH(Damage, damage);
        test::SuiteRun run({"cloudprobe"});
        QString link;
        const QString alice = test::leaveLastingLogin(run, "alice", "secret", [&] {
            test::writeFile(run.path("a.docx"), "cloud words");
            const QString id = test::cloudServiceOutput({"put", run.path("a.docx")});
            link = id.isEmpty() ? QString() : test::cloudServiceOutput({"link", id});
            return !link.isEmpty();
        });
        QVERIFY(!alice.isEmpty());
        const QString path = os::dataDir() + "/cloud/store.db";
        const QByteArray sound = test::readFile(path);
        const QByteArray bytes = damaged(sound, damage, storeOfAnotherShape(sound, run.path()));
        QVERIFY(!bytes.isEmpty());
        test::writeFile(path, bytes);

        const CommandOutcome served = runService({"serve"});
        QCOMPARE(served.exitCode, 1);
        QVERIFY2(served.errorOutput.contains("The store " + path + " cannot be used ("),
                 qPrintable(served.errorOutput));
        QVERIFY(served.errorOutput.contains("put back a sound copy of it from a backup"));
        const CommandOutcome added = runService({"account", "add", "bob"}, "pw\n");
        QCOMPARE(added.exitCode, 1);
        QVERIFY2(added.errorOutput.contains("The store " + path + " cannot be used ("), qPrintable(added.errorOutput));
        QVERIFY(!logLines(run, path, "zcloudservice").isEmpty());

        QVERIFY(run.start({link}));
        const auto refusal = [&] {
            for (const test::Seen &label : run.findAll("QLabel")) {
                if (label.text.startsWith("The cloud service cannot start. The store " + path + " cannot be used"))
                    return true;
            }
            return false;
        };
        QVERIFY2(QTest::qWaitFor(refusal, test::Patience), qPrintable(run.describeScreen()));
        QVERIFY(!run.find("QLabel", "The account is offline. Please login again"));

        // The sign-in form says so too.
        test::placeFile(run.path("cloudrequest"), "login");
        QVERIFY(run.await(test::LoginForm));
        for (const auto &[field, text] :
             {std::pair(QString("account"), QString("alice")), std::pair(QString("password"), QString("secret"))}) {
            QVERIFY(run.click(field));
            test::SuiteRun::type(text);
        }
        QVERIFY(run.click("QPushButton", "Sign in"));
        E2E_VERIFY(run.find("error").text.startsWith("The cloud service cannot start. The store " + path));
        QVERIFY(run.click("QPushButton", "Skip"));
        E2E_VERIFY(!run.find(test::LoginForm));
        QCOMPARE(test::readFile(path), bytes);
        QVERIFY(setAside(path).isEmpty());

        // Retry, pressed as soon as the copy is back, starts the service for the lasting login as the link did.
        test::writeFile(path, sound);
        QVERIFY(run.click("QPushButton", "Retry"));
        QVERIFY2(run.awaitEditing("cloud words"), qPrintable(run.describeScreen()));
        E2E_COMPARE(test::lastLogin(run), "login " + alice);
        E2E_VERIFY(pagesAnswer());
    }

    // Whatever stands in the place of a file that the programs read as they start, a pipe, a link to nothing, a folder
    // or a file closed to its owner: the service and the shell start as ever, name it in the window and their logs,
    // and leave it as it is, also when the shell quits.
    void whatIsNotAFileIsNamedAndLeftAsItIs_data()
    {
        QTest::addColumn<StartFile>("file");
        QTest::addColumn<QString>("what");
        QTest::addColumn<bool>("serviceReads");
        QTest::addColumn<bool>("documentReads");
        QTest::addColumn<NotAFile>("notAFile");
        for (const StartFileRow &row : StartFiles) {
            for (const auto &[name, notAFile] : test::notAFileCases())
                QTest::addRow("%s, %s", row.name, qPrintable(name))
                    << row.file << QString(row.what) << row.serviceReads << row.documentReads << notAFile;
        }
    }
    void whatIsNotAFileIsNamedAndLeftAsItIs()
    {
        QFETCH(StartFile, file);
        QFETCH(QString, what);
        QFETCH(bool, serviceReads);
        QFETCH(bool, documentReads);
        QFETCH(NotAFile, notAFile);
        test::SuiteRun run({"cloudprobe"});
        test::writeFile(run.path("a.docx"), "words");
        QString path = pathOf(file);
        if (file == StartFile::LoginCache) {
            // The service that the shell starts for the lasting login writes the cache as it takes the login up.
            const QString alice = test::leaveLastingLogin(run, "alice", "secret");
            QVERIFY(!alice.isEmpty());
            path = loginCacheFilePath(alice);
            QVERIFY(QFile::remove(path));
        }
        QVERIFY(test::placeInstead(path, notAFile));
        const QString placed = test::describe(path);
        const QString why = test::whyUnreadable(path, notAFile);
        // The shell writes the settings too.
        const QString told =
            file == StartFile::Settings ? unusableTold(what, path, why) : unreadableTold(what, path, why);

        OwnProcess service;
        if (file != StartFile::LoginCache) {
            service = test::serveCloud(run);
            QVERIFY(service && service->state() == QProcess::Running);
        }
        QProcess *shell = run.start({"a.docx"});
        QVERIFY2(shell && run.awaitEditing("words"), qPrintable(run.describeScreen()));
        QVERIFY2(QTest::qWaitFor([&] { return shown(run, told, {shell->processId()}); }, test::Patience),
                 qPrintable(run.describeScreen()));
        // The document's program only reads them.
        if (documentReads)
            QVERIFY2(QTest::qWaitFor(
                         [&] { return shown(run, unreadableTold(what, path, why), run.processes("--app=ardo")); },
                         test::Patience),
                     qPrintable(run.describeScreen()));
        if (file == StartFile::Switches && notAFile == NotAFile::Pipe)
            run.savePicture("switches-pipe-named");
        E2E_VERIFY(!logLines(run, path, "ardo").isEmpty());
        if (serviceReads)
            E2E_VERIFY(!logLines(run, path, "zcloudservice").isEmpty());

        // The service quits in its orderly way too, as a user's logout ends it.
        QVERIFY(run.click("ZDrovCloseButton"));
        QCOMPARE(test::SuiteRun::awaitExit(*shell), 0);
        E2E_VERIFY(run.processes().size() == run.processes("serve").size());
        QVERIFY(test::signalService(run, SIGTERM));
        E2E_VERIFY(run.processes().isEmpty());
        QCOMPARE(test::describe(path), placed);
        QVERIFY(setAside(path).isEmpty());
        QVERIFY(!QFileInfo::exists(path + ".gone"));
    }

    // A damaged file that cannot be set aside, as a link in its place, which would then lead nowhere, or one in a
    // read-only folder: the programs start as ever, the window names it as it names a file that cannot be read, and
    // the file, and the link, stay as they are, also when the shell has opened a document and quit.
    void aDamagedFileThatCannotBeSetAsideIsNamedAndLeftAsItIs_data()
    {
        QTest::addColumn<StartFile>("file");
        QTest::addColumn<QString>("what");
        QTest::addColumn<bool>("behindALink");
        // Why it stays, after what the reader found wrong with it; %1 is the damaged file.
        QTest::addColumn<QString>("stays");
        const QString readOnly =
            QString("; it cannot be moved aside: %1)").arg(QString::fromLocal8Bit(std::strerror(EROFS)));
        for (const StartFileRow &row : StartFiles) {
            if (row.file == StartFile::LoginCache)
                continue;
            QTest::addRow("%s, behind a link", row.name)
                << row.file << QString(row.what) << true << "; it is a link to %1, which is left for you to mend)";
            // The recent list is set aside only under its lock, which cannot be made there.
            QTest::addRow("%s, in a read-only folder", row.name)
                << row.file << QString(row.what) << false
                << (row.file == StartFile::RecentList
                        ? QString("it is damaged and cannot be set aside: its lock %1.lock "
                                  "cannot be made")
                        : readOnly);
        }
    }
    void aDamagedFileThatCannotBeSetAsideIsNamedAndLeftAsItIs()
    {
        QFETCH(StartFile, file);
        QFETCH(QString, what);
        QFETCH(bool, behindALink);
        QFETCH(QString, stays);
        if (!behindALink && !mayMount)
            QSKIP("This system lets the test make no mount namespace");
        test::SuiteRun run({"cloudprobe"});
        test::writeFile(run.path("a.docx"), "words");
        const QString path = pathOf(file);
        const QString folder = QFileInfo(path).path();
        const QString damaged = behindALink ? run.path("elsewhere/" + QFileInfo(path).fileName()) : path;
        const QByteArray bytes = "{\"CloudDocs\": tr";
        test::writeFile(damaged, bytes);
        std::unique_ptr<test::Mount> mount;
        if (behindALink)
            QVERIFY(QDir().mkpath(folder) && QFile::link(damaged, path));
        else
            QVERIFY(mount = test::Mount::readOnly(folder));
        // The shell, which writes the settings too, can write them no more than read them.
        const bool unusable = file == StartFile::Settings;
        const QString toldStart =
            QString(unusable ? "%1 %2 cannot be read or written (" : "%1 %2 cannot be read (").arg(what, path);
        const QString toldEnd = unusable ? " It is left as it is: what it holds is not used, and what you change in it "
                                           "is kept only until the program ends, unless it can be read and written "
                                           "before then."
                                         : " It is left as it is, and what it holds is not used until it can be read.";
        // For the settings, why they cannot be written follows.
        const QString why = unusable ? stays.arg(damaged).chopped(1) : stays.arg(damaged);
        const auto named = [&](const QList<qint64> &among) {
            for (const test::Seen &label : run.findAll("QLabel")) {
                if (!among.contains(label.pid))
                    continue;
                for (const QString &line : label.text.split('\n')) {
                    if (line.startsWith(toldStart) && line.endsWith(toldEnd) && line.contains(why))
                        return true;
                }
            }
            return false;
        };

        const OwnProcess service = test::serveCloud(run);
        QVERIFY(service && service->state() == QProcess::Running);
        QProcess *shell = run.start({"a.docx"});
        QVERIFY2(shell && run.awaitEditing("words"), qPrintable(run.describeScreen()));
        QVERIFY2(QTest::qWaitFor([&] { return named({shell->processId()}); }, test::Patience),
                 qPrintable(run.describeScreen()));
        if (file == StartFile::Switches)
            run.savePicture(behindALink ? "switches-damaged-behind-link" : "switches-damaged-read-only");

        QVERIFY(run.click("ZDrovCloseButton"));
        QCOMPARE(test::SuiteRun::awaitExit(*shell), 0);
        QVERIFY(test::signalService(run, SIGTERM));
        E2E_VERIFY(run.processes().isEmpty());
        if (behindALink)
            QCOMPARE(QFileInfo(path).symLinkTarget(), damaged);
        QCOMPARE(test::readFile(damaged), bytes);
        QVERIFY(setAside(path).isEmpty());
        QVERIFY(setAside(damaged).isEmpty());
    }

    // After a first run, a read-only configuration folder: the service and the shell start as ever, the window names
    // the settings, which keep no change, and the switches, where the service cannot record its pages' address, and
    // both stay as they were, also once the programs have quit.
    void aReadOnlyConfigurationFolderIsNamedAndLeftAsItIs()
    {
        if (!mayMount)
            QSKIP("This system lets the test make no mount namespace");
        test::SuiteRun run({"cloudprobe"});
        test::writeFile(run.path("a.docx"), "words");
        runFirstWithTheService(run);
        if (QTest::currentTestFailed())
            return;
        const QString folder = os::configDir();
        const QString settings = folder + "/registry.json";
        const QString switches = folder + "/switches.json";
        QVERIFY(QFile::exists(switches) && QFile::exists(settings));
        const std::unique_ptr<test::Mount> mount = test::Mount::readOnly(folder);
        QVERIFY(mount);
        const QString placed = test::describe(settings) + '\n' + test::describe(switches);

        const OwnProcess service = test::serveCloud(run);
        QVERIFY(service && service->state() == QProcess::Running);
        QProcess *shell = run.start({"a.docx"});
        QVERIFY2(shell && run.awaitEditing("words"), qPrintable(run.describeScreen()));
        const QString settingsTold = unkeptTold(
            settings,
            QString("its lock cannot be made in %1: %2").arg(folder, QString::fromLocal8Bit(std::strerror(EROFS))));
        // The system's reason, and what the user misses: the programs, not the user, change the switches.
        const QString switchesTold = QString("Your switches file %1 cannot be written (the address of the cloud "
                                             "service's pages cannot be recorded in it: %2). It is left as it is, and "
                                             "the cloud service's pages may not open until it can be written.")
                                         .arg(switches, QString::fromLocal8Bit(std::strerror(EROFS)));
        const auto bothNamed = [&] {
            for (const test::Seen &label : run.findAll("QLabel")) {
                const QStringList lines = label.text.split('\n', Qt::SkipEmptyParts);
                if (label.pid == shell->processId() && lines.contains(settingsTold) && lines.contains(switchesTold))
                    return true;
            }
            return false;
        };
        QVERIFY2(QTest::qWaitFor(bothNamed, test::Patience), qPrintable(run.describeScreen()));
        run.savePicture("read-only-configuration");

        QVERIFY(run.click("ZDrovCloseButton"));
        QCOMPARE(test::SuiteRun::awaitExit(*shell), 0);
        QVERIFY(test::signalService(run, SIGTERM));
        E2E_VERIFY(run.processes().isEmpty());
        QCOMPARE(test::describe(settings) + '\n' + test::describe(switches), placed);
    }

    // A full disk keeps out this run's record of its open documents: the window says what that costs, once, however
    // often the shell tries again as the user works.
    void aRecordOfOpenDocumentsThatCannotBeWrittenIsNamedOnce()
    {
        if (!mayMount)
            QSKIP("This system lets the test make no mount namespace");
        test::SuiteRun run;
        test::writeFile(run.path("a.docx"), "words");
        const QString folder = os::dataDir() + "/workarea";
        QVERIFY(QDir().mkpath(folder));
        const auto disk = test::Mount::smallDisk(folder, 256);
        QVERIFY(disk && disk->fill());
        QProcess *shell = run.start({"a.docx"});
        QVERIFY2(shell && run.awaitEditing("words"), qPrintable(run.describeScreen()));
        const QRegularExpression told(
            "^The record of the documents that were open when the program ended " + QRegularExpression::escape(folder)
            + "/[0-9a-f]{32}\\.json cannot be written \\("
            + QRegularExpression::escape(QString::fromLocal8Bit(std::strerror(ENOSPC)))
            + "\\)\\. Should the program end unexpectedly, the documents that are open now are not brought back, "
              "unless it can be written before then\\.$");
        const auto toldTimes = [&] { return timesShown(run, shell->processId(), told); };
        QVERIFY2(QTest::qWaitFor([&] { return toldTimes() == 1; }, test::Patience), qPrintable(run.describeScreen()));
        run.savePicture("open-documents-unwritable");
        // Each switch of the tab is another record that the disk keeps out.
        for (const QString &tab : {"ARDO Office", "a.docx", "ARDO Office"})
            QVERIFY(run.click("ZDrovTab", tab));
        QVERIFY(!QTest::qWaitFor([&] { return toldTimes() > 1; }, 2000));
        QCOMPARE(logLines(run, "cannot write " + folder).size(), 1);
    }

    // A recent list that cannot be written after a first run, in a read-only data folder or on a full disk: the shell
    // opens documents as ever, says once what the list cannot keep, however many it opens, and the list stays as it
    // was.
    void aRecentListThatCannotBeWrittenIsNamedOnce_data()
    {
        QTest::addColumn<bool>("fullDisk");
        QTest::addColumn<int>("error");
        QTest::newRow("a read-only data folder") << false << EROFS;
        QTest::newRow("a full disk") << true << ENOSPC;
    }
    void aRecentListThatCannotBeWrittenIsNamedOnce()
    {
        QFETCH(bool, fullDisk);
        QFETCH(int, error);
        if (!mayMount)
            QSKIP("This system lets the test make no mount namespace");
        test::SuiteRun run;
        test::writeFile(run.path("a.docx"), "first words");
        test::writeFile(run.path("b.docx"), "second words");
        const QString path = pathOf(StartFile::RecentList);
        const QString folder = QFileInfo(path).path();
        std::unique_ptr<test::Mount> mount;
        if (fullDisk) {
            QVERIFY(QDir().mkpath(folder));
            QVERIFY(mount = test::Mount::smallDisk(folder, 256));
        }
        {
            QProcess *first = run.start({"a.docx"});
            QVERIFY(first && run.awaitEditing("first words"));
            E2E_VERIFY(test::readFile(path).contains("a.docx"));
            QVERIFY(run.click("ZDrovCloseButton"));
            QCOMPARE(test::SuiteRun::awaitExit(*first), 0);
        }
        const QByteArray sound = test::readFile(path);
        if (fullDisk)
            QVERIFY(mount->fill());
        else
            QVERIFY(mount = test::Mount::readOnly(folder));

        QProcess *shell = run.start({"b.docx"});
        QVERIFY2(shell && run.awaitEditing("second words"), qPrintable(run.describeScreen()));
        const QString told = QString("The list of recent files %1 cannot be written (its lock %1.lock cannot be made: "
                                     "%2). It is left as it is: the files and folders that you open are not added to "
                                     "it, and what you remove from it or pin in it stays as it was, until it can be "
                                     "written.")
                                 .arg(path, QString::fromLocal8Bit(std::strerror(error)));
        const auto toldTimes = [&] { return timesShown(run, shell->processId(), told); };
        QVERIFY2(QTest::qWaitFor([&] { return toldTimes() == 1; }, test::Patience), qPrintable(run.describeScreen()));
        run.savePicture(fullDisk ? "recent-list-unwritable-full-disk" : "recent-list-unwritable-read-only");
        // Another document, which the list cannot take either, names it no second time.
        QCOMPARE(run.awaitExit(run.launch({"a.docx"})), 0);
        QVERIFY2(run.awaitEditing("first words"), qPrintable(run.describeScreen()));
        QVERIFY(!QTest::qWaitFor([&] { return toldTimes() > 1; }, 2000));
        E2E_VERIFY(logLines(run, "the list of recent files " + path + " is not changed", "ardo").size() > 1);

        QVERIFY(run.click("ZDrovCloseButton"));
        QCOMPARE(test::SuiteRun::awaitExit(*shell), 0);
        QCOMPARE(test::readFile(path), sound);
        QVERIFY(setAside(path).isEmpty());
    }

    // Settings that neither the shell nor the service can keep, in a read-only configuration folder, are named once:
    // a sign-in, at which the service too fails to write them for the same reason, names them no second time.
    void settingsThatBothProgramsCannotKeepAreNamedOnce()
    {
        if (!mayMount)
            QSKIP("This system lets the test make no mount namespace");
        test::SuiteRun run({"cloudprobe"});
        runFirstWithTheService(run);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(test::runCloudService({"account", "add", "alice"}, "secret\n"));
        const QString folder = os::configDir();
        const QString settings = folder + "/registry.json";
        const std::unique_ptr<test::Mount> mount = test::Mount::readOnly(folder);
        QVERIFY(mount);

        const OwnProcess service = test::serveCloud(run);
        QVERIFY(service && service->state() == QProcess::Running);
        QProcess *shell = run.start();
        QVERIFY2(shell && run.await("ZStartPage"), qPrintable(run.describeScreen()));
        const QString told = unkeptTold(
            settings,
            QString("its lock cannot be made in %1: %2").arg(folder, QString::fromLocal8Bit(std::strerror(EROFS))));
        const auto toldTimes = [&] { return timesShown(run, shell->processId(), told); };
        QVERIFY2(QTest::qWaitFor([&] { return toldTimes() == 1; }, test::Patience), qPrintable(run.describeScreen()));
        QVERIFY(run.click("ZLiteCloseButton"));
        E2E_VERIFY(toldTimes() == 0);

        test::placeFile(run.path("cloudrequest"), "login");
        test::signInWithLoginForm(run);
        E2E_VERIFY(test::lastLogin(run).startsWith("login ") && test::lastLogin(run) != "login -");
        E2E_VERIFY(logLines(run, "cannot be written", "zcloudservice").filter(settings).size() == 1);
        // The service's word reaches the shell at once, as its set-asides do.
        QVERIFY2(!QTest::qWaitFor([&] { return toldTimes() > 0; }, 3000), qPrintable(run.describeScreen()));
        QCOMPARE(logLines(run, "as another program found").filter(settings), QStringList());
    }

    // The store holds the user's accounts and files: what is not a file in its place is refused by the service and
    // its command line in the words of a damaged store, which name the file and say how to recover, and stays.
    void aStoreThatIsNotAFileIsRefusedInWords_data() { test::notAFileRows(); }
    void aStoreThatIsNotAFileIsRefusedInWords()
    {
        QFETCH(NotAFile, notAFile);
        test::SuiteRun run;
        const QString path = os::dataDir() + "/cloud/store.db";
        QVERIFY(test::placeInstead(path, notAFile));
        const QString placed = test::describe(path);
        const QString refusal = QString("The store %1 cannot be used (%2) and is left as it is")
                                    .arg(path, test::whyUnreadable(path, notAFile));

        const CommandOutcome served = runService({"serve"});
        QCOMPARE(served.exitCode, 1);
        QVERIFY2(served.errorOutput.contains(refusal), qPrintable(served.errorOutput));
        QVERIFY(served.errorOutput.contains("put back a sound copy of it from a backup"));
        const CommandOutcome added = runService({"account", "add", "bob"}, "pw\n");
        QCOMPARE(added.exitCode, 1);
        QVERIFY2(added.errorOutput.contains(refusal), qPrintable(added.errorOutput));
        QVERIFY(!logLines(run, path, "zcloudservice").isEmpty());
        QCOMPARE(test::describe(path), placed);
        QVERIFY(!QFileInfo::exists(path + ".gone"));
    }

    // A plain start with a lasting login starts the service, which refuses such a store: the shell names it among the
    // files that it could not use, once, in the words of the sign-in form, and the store stays as it is.
    void aStoreThatIsNotAFileIsNamedAtAPlainStart_data() { test::notAFileRows(); }
    void aStoreThatIsNotAFileIsNamedAtAPlainStart()
    {
        QFETCH(NotAFile, notAFile);
        test::SuiteRun run({"cloudprobe"});
        QVERIFY(!test::leaveLastingLogin(run, "alice", "secret").isEmpty());
        const QString path = os::dataDir() + "/cloud/store.db";
        for (const char *suffix : {"", "-wal", "-shm", "-journal"})
            QFile::remove(path + suffix);
        QVERIFY(test::placeInstead(path, notAFile));
        const QString placed = test::describe(path);
        const QString told = "The cloud service cannot start. "
                             + QString("The store %1 cannot be used (%2) and is left as it is")
                                   .arg(path, test::whyUnreadable(path, notAFile));
        const QRegularExpression line("^" + QRegularExpression::escape(told));

        QProcess *shell = run.start();
        QVERIFY(shell && run.await("ZStartPage"));
        QVERIFY2(QTest::qWaitFor([&] { return timesShown(run, shell->processId(), line) > 0; }, test::Patience),
                 qPrintable(run.describeScreen()));
        if (notAFile == NotAFile::Pipe)
            run.savePicture("store-pipe-named-at-start");
        // Further calls that find the service refused tell nothing new.
        test::placeFile(run.path("cloudrequest"), "call getUnshownMsgFlag");
        QVERIFY(!QTest::qWaitFor([&] { return timesShown(run, shell->processId(), line) > 1; }, 3000));
        QCOMPARE(timesShown(run, shell->processId(), line), 1);
        E2E_VERIFY(!logLines(run, path, "ardo").isEmpty());

        QVERIFY(run.click("ZDrovCloseButton"));
        QCOMPARE(test::SuiteRun::awaitExit(*shell), 0);
        QCOMPARE(test::describe(path), placed);
        QVERIFY(!QFileInfo::exists(path + ".gone"));
    }

    // A skin chosen where the settings cannot be written is worn for the rest of the run, and the shell says in words
    // that it is not kept, and why; the settings file stays as it is.
    void aSkinThatCannotBeKeptIsSaidInWords_data()
    {
        QTest::addColumn<QString>("obstacle");
        QTest::newRow("a read-only configuration folder") << "read-only";
        QTest::newRow("a configuration folder closed to writing") << "closed";
        QTest::newRow("a pipe for the settings file") << "pipe";
    }
    void aSkinThatCannotBeKeptIsSaidInWords()
    {
        QFETCH(QString, obstacle);
        if (obstacle == "read-only" && !mayMount)
            QSKIP("This system lets the test make no mount namespace");
        if (obstacle == "closed" && !test::programsAreHeldToModes())
            QSKIP("The programs run as root, whom no mode closes a folder to");
        test::SuiteRun run;
        const QString folder = os::configDir();
        const QString path = folder + "/registry.json";
        QString why;
        std::unique_ptr<test::Mount> mount;
        const auto reopen =
            qScopeGuard([&] { QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); });
        if (obstacle == "pipe") {
            QVERIFY(test::placeInstead(path, NotAFile::Pipe));
            why = "it cannot be read: " + test::whyUnreadable(path, NotAFile::Pipe);
        } else {
            // After a first run, which leaves its settings.
            QProcess *first = run.start();
            QVERIFY(first && run.click("ZDrovCloseButton"));
            QCOMPARE(test::SuiteRun::awaitExit(*first), 0);
            E2E_VERIFY(run.processes().isEmpty());
            QVERIFY(QFile::exists(path));
            if (obstacle == "read-only") {
                QVERIFY(mount = test::Mount::readOnly(folder));
                why = QString("its lock cannot be made in %1: %2")
                          .arg(folder, QString::fromLocal8Bit(std::strerror(EROFS)));
            } else {
                QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
                why = QString("a new version of it cannot be made in %1: %2")
                          .arg(folder, QString::fromLocal8Bit(std::strerror(EACCES)));
            }
        }
        const QString placed = test::describe(path);

        QProcess *shell = run.start();
        QVERIFY2(shell, qPrintable(run.describeScreen()));
        QVERIFY(bySkinCentre(run, "Dark"));
        // A pipe, which cannot be read either, is named once for both.
        const QString told = obstacle == "pipe"
                                 ? unusableTold("Your settings file", path, test::whyUnreadable(path, NotAFile::Pipe))
                                 : unkeptTold(path, why);
        QVERIFY2(QTest::qWaitFor([&] { return shown(run, told); }, test::Patience), qPrintable(run.describeScreen()));
        run.savePicture("skin-unkept-" + obstacle);
        E2E_VERIFY(!logLines(run, path + " cannot be written", "ardo").isEmpty());
        QCOMPARE(test::describe(path), placed);
    }

    // The recent list is set aside whole and named, and the shell says where it is; the list keeps the files opened
    // since.
    void aDamagedRecentListIsSetAsideAndANewOneKept_data() { test::damageRows(); }
    void aDamagedRecentListIsSetAsideAndANewOneKept()
    {
        QFETCH(Damage, damage);
        test::SuiteRun run;
        test::writeFile(run.path("a.docx"), "first words");
        test::writeFile(run.path("b.docx"), "second words");
        QProcess *shell = run.start({"a.docx"});
        QVERIFY(shell && run.awaitEditing("first words"));
        const QString path = zrt::dirs::officeData() + "/recentfiles.json";
        E2E_VERIFY(test::readFile(path).contains("a.docx"));
        QVERIFY(run.click("ZDrovCloseButton"));
        QCOMPARE(test::SuiteRun::awaitExit(*shell), 0);

        const QByteArray bytes = damaged(test::readFile(path), damage, "[1, 2, 3]");
        test::writeFile(path, bytes);
        QVERIFY(shell = run.start());
        E2E_VERIFY(keptWholeAndNamed(run, path, bytes, "ardo"));
        const QString told = QString("The list of recent files could not be read. It is kept as %1, and what it held "
                                     "is not used until it is mended.")
                                 .arg(setAside(path).first());
        QVERIFY2(run.await("QLabel", told), qPrintable(run.describeScreen()));
        QCOMPARE(run.awaitExit(run.launch({"b.docx"})), 0);
        QVERIFY(run.awaitEditing("second words"));
        E2E_VERIFY(test::readFile(path).contains("b.docx"));
        QCOMPARE(test::readFile(setAside(path).first()), bytes);
    }

    // The record of a run's windows that a crash leaves is set aside whole and named, not removed with the sound ones
    // once the new run has saved its own; the shell opens documents as ever.
    void aDamagedRecordOfOpenDocumentsIsSetAsideAndNamed_data() { test::damageRows(); }
    void aDamagedRecordOfOpenDocumentsIsSetAsideAndNamed()
    {
        QFETCH(Damage, damage);
        test::SuiteRun run;
        test::writeFile(run.path("a.docx"), "first words");
        const QString path = os::dataDir() + "/workarea/0123456789abcdef0123456789abcdef.json";
        const QByteArray sound =
            QJsonDocument(QJsonObject{{"windows", QJsonArray{QJsonObject{{"current", run.path("a.docx")},
                                                                         {"tabs", QJsonArray()}}}}})
                .toJson();
        const QByteArray bytes = damaged(sound, damage, "[1, 2, 3]");
        test::writeFile(path, bytes);

        QVERIFY(run.start({"a.docx"}));
        QVERIFY(run.awaitEditing("first words"));
        E2E_VERIFY(keptWholeAndNamed(run, path, bytes, "ardo"));
        const QString told = QString("The record of the documents that were open when the program ended could not be "
                                     "read. It is kept as %1, and what it held is not used until it is mended.")
                                 .arg(setAside(path).first());
        QVERIFY2(run.await("QLabel", told), qPrintable(run.describeScreen()));
        QVERIFY(!QFile::exists(path));
        QCOMPARE(test::readFile(setAside(path).first()), bytes);
    }

    // The login cache, which the shell reads before the service connects and the service writes, is set aside whole
    // and named in the window; the lasting login is taken up as ever, the service writes a new cache, and its pages
    // answer.
    void aDamagedLoginCacheIsSetAsideAndTheLoginTakenUp_data() { test::damageRows(); }
    void aDamagedLoginCacheIsSetAsideAndTheLoginTakenUp()
    {
        QFETCH(Damage, damage);
        test::SuiteRun run({"cloudprobe"});
        const DamagedLoginCache cache(run, damage);
        if (QTest::currentTestFailed())
            return;

        // The shell or the service that it starts, whichever reads it first.
        const int heard = loginsHeard(run).size();
        QVERIFY(run.start());
        E2E_VERIFY(keptWholeAndNamed(run, cache.path, cache.bytes, "*"));
        QVERIFY2(run.await("QLabel", loginCacheTold(setAside(cache.path).first())), qPrintable(run.describeScreen()));
        E2E_VERIFY(loginHeardSince(run, heard, cache.alice));
        E2E_VERIFY(pagesAnswer());
        E2E_VERIFY(QFile::exists(cache.path));
        QCOMPARE(test::readFile(setAside(cache.path).first()), cache.bytes);
    }
};

int main(int argc, char **argv)
{
    mayMount = test::enterPrivateMounts();
    test::holdProgramsToModes();
    const test::Sandbox sandbox;
    const test::VirtualScreen screen;
    return test::run<TestDamagedFiles, QApplication>(argc, argv);
}
#include "tst_damagedfiles.moc"
