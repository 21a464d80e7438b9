#include "dozovov/core/fileutils.h"
#include "dozovov/ipc/zipcchannel.h"
#include "dozovov/ipc/zipcclientchannel.h"
#include "dozovov/ipc/zipcprocessor.h"
#include "dozovov/recent/zdcrecords.h"
#include "idl/lumo.h"
#include "idl/lumoclient.h"
#include "os/localsocket.h"
#include "os/paths.h"
#include "serviceclient.h"
#include "support/http.h"
#include "support/inplace.h"
#include "support/peer.h"
#include "support/testmain.h"

#include "zrt/zcmc.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QUrl>

#include <thrift/transport/TBufferTransports.h>

#include <optional>

#include <sys/stat.h>

using namespace ardo::lumo;
using namespace test::cloud;

namespace {

constexpr qint64 LargeBytes = 3 * 256 * 1024 + 17;
// What the service answers for a task that it does not have.
constexpr char NoSuchDownload[] = "The cloud service no longer has this download: retry to download the file.";

struct CommandRun
{
    int exitCode = -1;
    QString output;
};

CommandRun command(const QStringList &arguments, const QByteArray &input = {})
{
    test::Peer peer(Service, arguments);
    peer.write(input);
    peer.closeWriteChannel();
    const int code = peer.awaitExit();
    const QByteArray out = peer.readAllStandardOutput() + peer.readAllStandardError();
    return {code, QString::fromUtf8(out).trimmed()};
}

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool write(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray pattern(qint64 size)
{
    QByteArray bytes(int(size), Qt::Uninitialized);
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i * 31 % 251);
    return bytes;
}

QString versionBytes(const QString &id, int version)
{
    return QStringLiteral("%1/cloud/store/%2/v%3").arg(os::dataDir(), id).arg(version);
}

// The service, asked to quit when the test ends.
class QuittingServing : public Serving
{
public:
    ~QuittingServing() { command({"quit"}); }
};

// The service with alice signed in, a client connected, and one file of hers stored.
struct Signed
{
    Signed()
    {
        ready = command({"account", "add", "alice"}, "a\n").exitCode == 0
                && command({"account", "add", "bob"}, "b\n").exitCode == 0 && serving.isReady() && client.connect()
                && client.signIn("alice", "a") == 0;
    }

    QuittingServing serving;
    Client client;
    bool ready = false;
};

/// The desktop's opener for the service started next, which only notes each address that it is given.
struct RecordingOpener
{
    explicit RecordingOpener(const QString &folder)
        : opened(folder + QStringLiteral("/opened.txt"))
    {
        const QString opener = folder + QStringLiteral("/opener.sh");
        if (write(opener, "#!/bin/sh\necho \"$1\" >> '" + opened.toUtf8() + "'\n")
            && QFile::setPermissions(opener, QFileDevice::ReadOwner | QFileDevice::ExeOwner))
            qputenv("ARDOOFFICE_OPENER", opener.toUtf8());
    }

    QString opened;
};

/// A signed-in service whose opener notes what the service opens for the user.
struct SignedWithOpener : RecordingOpener, Signed
{
    explicit SignedWithOpener(const QString &folder)
        : RecordingOpener(folder)
    {
        ready = ready && qEnvironmentVariableIsSet("ARDOOFFICE_OPENER");
        qunsetenv("ARDOOFFICE_OPENER");
    }
};

// The fields of the state that the service tells of the copy at \a copy, none when it tells none.
QStringList fileState(Client &client, const std::string &copy)
{
    const StringMap states = client.texts("getFileState", {"1", copy + "|false|false|"}).value_or(StringMap());
    return QString::fromStdString(states.count(copy) ? states.at(copy) : std::string()).split(u'|');
}

QJsonObject servers()
{
    QFile file(zrt::zcmc::userFilePath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object().value("Servers").toObject();
}

// The page server's answer to a GET of that path.
test::HttpAnswer get(const QString &path)
{
    return test::httpGet(QUrl(servers().value("root").toString()), path.toUtf8());
}

} // namespace

class CloudFilesTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QDir(os::dataDir() + QStringLiteral("/cloud")).removeRecursively();
        m_folder = os::dataDir() + QStringLiteral("/local");
        QDir(m_folder).removeRecursively();
        QDir().mkpath(m_folder);
    }

    void putLinkAndShareOnTheCommandLine()
    {
        QVERIFY(command({"account", "add", "alice"}, "a\n").exitCode == 0);
        const QString local = m_folder + QStringLiteral("/plan & budget.xlsx");
        QVERIFY(write(local, "numbers"));
        // Nobody is signed in: nothing is stored.
        QCOMPARE(command({"put", local}).exitCode, 1);

        QuittingServing serving;
        Client client;
        QVERIFY(serving.isReady() && client.connect());
        QCOMPARE(client.signIn("alice", "a"), 0);
        const CommandRun put = command({"put", local, "--group", "Team"});
        QCOMPARE(put.exitCode, 0);
        const QString id = put.output;
        QVERIFY(id.toLongLong() > 0);
        QCOMPARE(contentOf(versionBytes(id, 1)), QByteArray("numbers"));
        QVERIFY(!dozovov::checkIsCloudFile(versionBytes(id, 1)));
        // A next version, as a save on another machine stores it; only of the account's own file.
        const QString next = m_folder + QStringLiteral("/elsewhere.xlsx");
        QVERIFY(write(next, "more numbers"));
        QCOMPARE(command({"put", next, "--version-of", id}).output, QStringLiteral("2"));
        QCOMPARE(contentOf(versionBytes(id, 2)), QByteArray("more numbers"));
        QCOMPARE(command({"put", next, "--version-of", id}).output, QStringLiteral("2"));
        QCOMPARE(command({"put", next, "--version-of", "999"}).exitCode, 1);
        QCOMPARE(command({"put", next, "--version-of"}).exitCode, 2);

        const QString name = QStringLiteral("plan & budget.xlsx");
        QCOMPARE(command({"link", id}).output, QStringLiteral("zalcalq://fileid=%1&displayname=%2")
                                                   .arg(id, QString::fromLatin1(name.toUtf8().toBase64())));
        QCOMPARE(command({"link", "999"}).exitCode, 1);
        QCOMPARE(command({"share", id, "--range", "everyone", "--permission", "read"}).exitCode, 2);
        QCOMPARE(command({"share", id, "--range", "company", "--permission", "comment"}).exitCode, 0);
        const QJsonObject share = client.lumoIpc("getShareInfoByIdV5", {{"id", id.toStdString()}});
        QCOMPARE(share["clink"]["status"].toString(), QStringLiteral("open"));
        QCOMPARE(share["clink"]["ranges"].toString(), QStringLiteral("company"));
        QCOMPARE(share["clink"]["link_permission"].toString(), QStringLiteral("comment"));
        QCOMPARE(share["fileinfo"]["fname"].toString(), name);
        QCOMPARE(command({"share", id, "--range", "anyone", "--permission", "read", "--off"}).exitCode, 0);
        QCOMPARE(client.lumoIpc("getShareInfoByIdV5", {{"id", id.toStdString()}})["clink"]["status"].toString(),
                 QStringLiteral("close"));
    }

    // A version's bytes are the store's own: a pipe in the place of the stored version holds no save up, and a link
    // where the next version goes, to a file of the user's, is not written through. Both stay.
    void aVersionsPlaceThatHoldsNoFileStays_data()
    {
        QTest::addColumn<test::InPlace>("inPlace");
        for (const auto &[name, what] : test::inPlaceCases()) {
            if (what != test::InPlace::ClosedFile && what != test::InPlace::LinkToUsersFolder)
                QTest::newRow(qPrintable(name)) << what;
        }
    }

    void aVersionsPlaceThatHoldsNoFileStays()
    {
        QFETCH(test::InPlace, inPlace);
        Signed service;
        QVERIFY(service.ready);
        const QString local = m_folder + QStringLiteral("/plan.docx");
        QVERIFY(write(local, "first"));
        const QString id = command({"put", local}).output;
        QVERIFY(id.toLongLong() > 0);
        const test::UsersThings users(m_folder + QStringLiteral("/home"));
        const bool stored = inPlace == test::InPlace::Pipe;
        // The stored version for a pipe, which is read to learn whether a save changes anything; the next one else.
        const QString place = versionBytes(id, stored ? 1 : 2);
        QFile::remove(place);
        QVERIFY(test::putInPlace(place, inPlace, users));

        QVERIFY(write(local, "second"));
        const CommandRun put = command({"put", local, "--version-of", id});
        QCOMPARE(put.exitCode, stored ? 0 : 1);
        if (stored)
            QCOMPARE(contentOf(versionBytes(id, 2)), QByteArray("second"));
        QVERIFY2(users.unchanged(), qPrintable(users.state()));
        QVERIFY(QFileInfo(place).isSymLink() || QFileInfo(place).exists());
    }

    // A removed file's bytes go with it, and only from the store's own folders: where a link in the place of the store
    // or of the file's folder leads, nothing goes.
    void aRemovedFilesBytesGoOnlyFromTheStore_data()
    {
        QTest::addColumn<QString>("linked");
        QTest::newRow("no link") << QString();
        QTest::newRow("the store") << QStringLiteral("store");
        QTest::newRow("the file's folder") << QStringLiteral("file");
    }
    void aRemovedFilesBytesGoOnlyFromTheStore()
    {
        QFETCH(QString, linked);
        Signed service;
        QVERIFY(service.ready);
        const QString local = m_folder + QStringLiteral("/plan.docx");
        QVERIFY(write(local, "first"));
        const QString id = command({"put", local}).output;
        QVERIFY(id.toLongLong() > 0);
        const QString store = os::dataDir() + QStringLiteral("/cloud/store");
        std::optional<test::LinkToUsersFolder> link;
        QString bait, before;
        if (!linked.isEmpty()) {
            link.emplace(linked == QLatin1String("store") ? store : store + u'/' + id);
            QVERIFY(link->made());
            bait = link->users.folder + u'/' + id + QStringLiteral("/v1");
            QVERIFY(write(bait, "the user's"));
            before = link->users.state();
        }

        RemoveArg removal;
        removal.fileId = id.toStdString();
        QVERIFY(service.client.call("remove", "RemoveArg", encode(removal)).ok);
        if (!link) {
            QVERIFY(!QFileInfo::exists(store + u'/' + id));
            return;
        }
        QCOMPARE(link->users.state(), before);
        QCOMPARE(contentOf(bait), QByteArray("the user's"));
        QVERIFY(QFileInfo(link->place).isSymLink());
    }

    void fileInfoTellsTheLinkAndTheGroup()
    {
        Signed service;
        QVERIFY(service.ready);
        const QString local = m_folder + QStringLiteral("/notes.docx");
        QVERIFY(write(local, "text"));
        const QString open = command({"put", local}).output;
        const QString secret = command({"put", local, "--secret"}).output;

        const QJsonObject info = service.client.lumoIpc("getFileInfoV5", {{"fileId", open.toStdString()}});
        QCOMPARE(info["fileinfo"]["fileid"].toString(), open);
        QCOMPARE(info["fileinfo"]["fver"].toString(), QStringLiteral("1"));
        // With sharing off the link that it gives still opens the file to its owner.
        QCOMPARE(get(QUrl(info["fileinfo"]["link_url"].toString()).path()).status, 200);
        // The account's own folder has no members to share with: its type says neither shared nor a company's.
        const QString groupType = info["groupinfo"]["type"].toString();
        QVERIFY2(!QStringList({"normal", "corpnormal", "secret", ""}).contains(groupType), qPrintable(groupType));
        QCOMPARE(info["user_acl"]["manage_link"].toInt(), 1);
        QVERIFY(info["linkinfo"].toObject().isEmpty());
        QCOMPARE(
            service.client.lumoIpc("getFileInfoV5", {{"fileId", secret.toStdString()}})["groupinfo"]["type"].toString(),
            QStringLiteral("secret"));

        QCOMPARE(command({"share", open, "--range", "specify", "--permission", "write"}).exitCode, 0);
        const QJsonObject shared = service.client.lumoIpc("getFileInfoV5", {{"fileId", open.toStdString()}});
        QCOMPARE(shared["linkinfo"]["status"].toString(), QStringLiteral("open"));
        const QJsonObject permission =
            service.client.lumoIpc("getCompanyFilePermission", {{"fileId", open.toStdString()}});
        QVERIFY(permission["exist"].toBool());
        QCOMPARE(permission["perm"]["subject_id"].toInt(), 3);
    }

    void downloadsCopyTheStoredVersionIntoTheCache()
    {
        Signed service;
        QVERIFY(service.ready);
        const QByteArray bytes = pattern(LargeBytes);
        const QString local = m_folder + QStringLiteral("/big.docx");
        QVERIFY(write(local, bytes));
        const std::string id = command({"put", local}).output.toStdString();

        StringMap start = startDownload(service.client, id, "big.docx").value_or(StringMap());
        QCOMPARE(start["error_code"], std::string("0"));
        QCOMPARE(start["permission"], std::string("write"));
        QCOMPARE(start["fver"], std::string("1"));
        QCOMPARE(start["size"], std::to_string(LargeBytes));
        QCOMPARE(start["mender"], std::string("alice"));
        const QString copy = QString::fromStdString(start["fileCachePath"]);
        QVERIFY(dozovov::checkIsCloudFile(copy));
        QVERIFY(!start["taskid"].empty());

        const StringMap end = finishedDownload(service.client, start["taskid"]);
        QCOMPARE(end.at(start["taskid"] + "_error_code"), std::string("0"));
        // The whole part is the client's to put in place; the service does not write the copy.
        QCOMPARE(contentOf(QString("%1.%2.part").arg(copy, QString::fromStdString(start["taskid"]))), bytes);
        QVERIFY(!QFile::exists(copy));

        // A task that has ended and been told is gone.
        const StringMap gone = service.client.texts("getAllDowningFileProgress", {start["taskid"]}).value();
        QCOMPARE(gone.at(start["taskid"] + "_error_code"), std::string("-1"));
    }

    // The stored bytes are read only from a file: a pipe in their place fails the download, holds the service up for
    // nothing else, and stays.
    void aPipeInAStoredVersionsPlaceFailsItsDownloadOnly()
    {
        Signed service;
        QVERIFY(service.ready);
        const QString local = m_folder + QStringLiteral("/a.docx");
        QVERIFY(write(local, "a"));
        const std::string id = command({"put", local}).output.toStdString();
        const QString stored = versionBytes(QString::fromStdString(id), 1);
        QVERIFY(QFile::remove(stored));
        QVERIFY(::mkfifo(QFile::encodeName(stored).constData(), 0600) == 0);

        const StringMap start = startDownload(service.client, id, "a.docx").value_or(StringMap());
        QVERIFY(start.count("taskid") != 0 || start.count("error_code") != 0);
        if (start.count("taskid") != 0 && !start.at("taskid").empty()) {
            const StringMap end = finishedDownload(service.client, start.at("taskid"));
            QVERIFY(end.at(start.at("taskid") + "_error_code") != std::string("0"));
        }
        QCOMPARE(command({"link", QString::fromStdString(id)}).exitCode, 0);
        QVERIFY(QFileInfo(stored).exists() && !QFileInfo(stored).isFile());
    }

    void downloadsThatCannotStart()
    {
        Signed service;
        QVERIFY(service.ready);
        const QString local = m_folder + QStringLiteral("/a.docx");
        QVERIFY(write(local, "a"));
        const std::string id = command({"put", local}).output.toStdString();
        const auto start = [&](const std::string &file) { return startDownload(service.client, file, "a.docx"); };

        StringMap unknown = start("424242").value();
        QVERIFY(unknown.count("taskid") == 0);
        QCOMPARE(unknown["error_strcode"], std::string("fileNotExists"));
        QCOMPARE(unknown["error_description"], std::string("The file does not exist"));

        // Another account's file, until it is shared.
        service.client.signOut();
        QVERIFY(!start(id));
        QCOMPARE(service.client.signIn("bob", "b"), 0);
        StringMap denied = start(id).value();
        QVERIFY(denied.count("taskid") == 0);
        QCOMPARE(denied["error_code"], std::string("8"));
    }

    void cancellingDeletesThePart()
    {
        Signed service;
        QVERIFY(service.ready);
        const QString local = m_folder + QStringLiteral("/big.docx");
        QVERIFY(write(local, pattern(64 * 1024 * 1024)));
        const std::string id = command({"put", local}).output.toStdString();
        const StringMap start = startDownload(service.client, id, "big.docx").value();
        const QString copy = QString::fromStdString(start.at("fileCachePath"));
        const auto partOf = [&](const StringMap &task) {
            return QString("%1.%2.part").arg(copy, QString::fromStdString(task.at("taskid")));
        };
        QVERIFY(QFile::exists(partOf(start)));
        QVERIFY(service.client.texts("cancelTask", {start.at("taskid")}));
        QVERIFY(!QFile::exists(partOf(start)));
        QVERIFY(!QFile::exists(copy));

        // Signing out, or another account's sign-in, ends the account's downloads; the client's next query is told
        // why, once.
        const struct
        {
            const char *account;
            std::string why;
        } logins[] = {
            {nullptr, "The download stopped as the account signed out of the cloud service: sign in and retry."},
            {"bob", "The download stopped as another account signed in to the cloud service: retry to download it "
                    "as that account."},
        };
        for (const auto &login : logins) {
            QCOMPARE(service.client.signIn("alice", "a"), 0);
            const StringMap again = startDownload(service.client, id, "big.docx").value();
            const std::string task = again.at("taskid");
            QVERIFY(QFile::exists(partOf(again)));
            if (login.account)
                QCOMPARE(service.client.signIn(login.account, "b"), 0);
            else
                service.client.signOut();
            QVERIFY(!QFile::exists(partOf(again)));
            const StringMap told = service.client.texts("getAllDowningFileProgress", {task}).value();
            QCOMPARE(told.at(task), std::string("-1"));
            QCOMPARE(told.at(task + "_error_code"), std::string("-1"));
            QCOMPARE(told.at(task + "_error_description"), login.why);
            const StringMap later = service.client.texts("getAllDowningFileProgress", {task}).value();
            QCOMPARE(later.at(task + "_error_description"), std::string(NoSuchDownload));
        }
    }

    // A cancelled download is cancelled with all that it wrote, whether its end has been told or not, as when the
    // client's cancel came after a progress query that was waiting while the service was held up: the copy stays as it
    // was, the user's changes to it included, or absent.
    void cancellingAnEndedDownload_data()
    {
        QTest::addColumn<bool>("cachedBefore");
        QTest::addColumn<bool>("told");
        QTest::newRow("first copy") << false << false;
        QTest::newRow("copy there before") << true << false;
        QTest::newRow("first copy, end told") << false << true;
        QTest::newRow("copy there before, end told") << true << true;
    }
    void cancellingAnEndedDownload()
    {
        QFETCH(bool, cachedBefore);
        QFETCH(bool, told);
        Signed service;
        QVERIFY(service.ready);
        const QString local = m_folder + QStringLiteral("/small.docx");
        QVERIFY(write(local, "small"));
        const std::string id = command({"put", local}).output.toStdString();
        QString copy;
        QDateTime written;
        if (cachedBefore) {
            const StringMap first = startDownload(service.client, id, "small.docx").value();
            QVERIFY(!downloaded(service.client, first).empty());
            copy = QString::fromStdString(first.at("fileCachePath"));
            QVERIFY(write(copy, "edited here"));
            written = QFileInfo(copy).lastModified();
        }
        const StringMap start = startDownload(service.client, id, "small.docx").value();
        copy = QString::fromStdString(start.at("fileCachePath"));
        const QString part = QString("%1.%2.part").arg(copy, QString::fromStdString(start.at("taskid")));
        QVERIFY(QTest::qWaitFor([&] { return QFileInfo(part).size() == 5; }));
        if (told)
            QCOMPARE(finishedDownload(service.client, start.at("taskid")).at(start.at("taskid") + "_error_code"),
                     std::string("0"));
        QVERIFY(service.client.texts("cancelTask", {start.at("taskid")}));
        QVERIFY(!QFile::exists(part));
        QCOMPARE(QFile::exists(copy), cachedBefore);
        if (cachedBefore) {
            QCOMPARE(contentOf(copy), QByteArray("edited here"));
            QCOMPARE(QFileInfo(copy).lastModified(), written);
        }
    }

    // The parts that no running task holds go: those that a killed service left at its next start, and those of a
    // killed client's task at the next download of that copy; a part of a running client and every file that is not a
    // part of a download stay.
    void leftoverPartsGo()
    {
        const QString local = m_folder + QStringLiteral("/x.3.part");
        QVERIFY(write(local, "small"));
        QString copy;
        QStringList kept;
        QStringList leftovers;
        {
            Signed service;
            QVERIFY(service.ready);
            const std::string id = command({"put", local}).output.toStdString();
            const StringMap start = startDownload(service.client, id, "x.3.part").value();
            copy = QString::fromStdString(start.at("fileCachePath"));
            const QString folder = QFileInfo(copy).path();
            // A cloud file's copy named as a part is kept, as are files that are not named after the copy.
            kept = QStringList{copy, folder + "/other.docx.4.part", folder + "/x.3.part.part", folder + "/x.3.part.4"};
            leftovers = QStringList{QString("%1.%2.part").arg(copy, QString::fromStdString(start.at("taskid"))),
                                    folder + "/x.3.part.9.part", folder + "/v1/x.3.part.2.part"};
            for (const QString &path : kept + leftovers)
                QVERIFY(write(path, "left"));
            service.serving.killHard();
        }
        {
            QuittingServing again;
            QVERIFY(again.isReady());
            for (const QString &path : qAsConst(leftovers))
                QVERIFY2(!QFile::exists(path), qPrintable(path));
            for (const QString &path : qAsConst(kept))
                QVERIFY2(QFile::exists(path), qPrintable(path));
            command({"quit"});
        }

        QuittingServing third;
        Client client;
        QVERIFY(third.isReady() && client.connect() && client.signIn("alice", "a") == 0);
        const std::string id = command({"put", local}).output.toStdString();
        const auto downloadFor = [&](qint64 pid) {
            const StringMap start = client
                                        .texts("startFileDownTask", {id + "::", std::to_string(pid), "x.3.part", "", "",
                                                                     "true", "false", "true", "false", "true"})
                                        .value();
            const QString part =
                QString("%1.%2.part")
                    .arg(QString::fromStdString(start.at("fileCachePath")), QString::fromStdString(start.at("taskid")));
            return QTest::qWaitFor([&] { return QFileInfo(part).size() == 5; }) ? part : QString();
        };
        QProcess gone;
        gone.start("true", QStringList());
        QVERIFY(gone.waitForStarted());
        const qint64 gonePid = gone.processId();
        QVERIFY(gone.waitForFinished() && gonePid > 0);
        const QString killedClients = downloadFor(gonePid);
        const QString running = downloadFor(QCoreApplication::applicationPid());
        QVERIFY(!killedClients.isEmpty() && !running.isEmpty());
        QVERIFY(!QFile::exists(killedClients));
        QVERIFY(!downloadFor(QCoreApplication::applicationPid()).isEmpty());
        QVERIFY(QFile::exists(running));
    }

    // A client that outlives a killed service asks the next one about its task, and cancels it: that id names none of
    // the next service's tasks, whichever client started them, so the answer tells that the download is gone and the
    // cancel leaves the next service's downloads alone.
    void aKilledServicesTaskIdNamesNoTaskOfTheNext()
    {
        const QString local = m_folder + QStringLiteral("/big.docx");
        QVERIFY(write(local, pattern(LargeBytes)));
        std::string id;
        std::string earlier;
        {
            Signed service;
            QVERIFY(service.ready);
            id = command({"put", local}).output.toStdString();
            earlier = startDownload(service.client, id, "big.docx").value().at("taskid");
            service.serving.killHard();
        }
        QuittingServing next;
        Client client;
        QVERIFY(next.isReady() && client.connect() && client.signIn("alice", "a") == 0);
        const StringMap start = startDownload(client, id, "big.docx").value();
        const std::string later = start.at("taskid");
        QVERIFY(later != earlier);

        const StringMap asked = client.texts("getAllDowningFileProgress", {earlier}).value();
        QCOMPARE(asked.at(earlier), std::string("-1"));
        QCOMPARE(asked.at(earlier + "_error_code"), std::string("-1"));
        QCOMPARE(asked.at(earlier + "_error_description"), std::string(NoSuchDownload));
        QVERIFY(client.texts("cancelTask", {earlier}));

        const StringMap end = finishedDownload(client, later);
        QCOMPARE(end.at(later + "_error_code"), std::string("0"));
        const QString copy = QString::fromStdString(start.at("fileCachePath"));
        QCOMPARE(contentOf(QString("%1.%2.part").arg(copy, QString::fromStdString(later))), pattern(LargeBytes));
    }

    void aSavedCopyBecomesTheNextVersion()
    {
        Signed service;
        QVERIFY(service.ready);
        const QString local = m_folder + QStringLiteral("/<b>x.docx");
        QVERIFY(write(local, "one"));
        const QString id = command({"put", local}).output;
        const std::string copy = downloadedCopy(service.client, id.toStdString());
        QVERIFY(!copy.empty());
        const auto state = [&] { return fileState(service.client, copy); };
        QCOMPARE(state().size(), 25);
        QCOMPARE(state().at(0), QStringLiteral("1"));
        QCOMPARE(state().at(2), QStringLiteral("Ardo Cloud\\My Documents\\<b>x.docx"));

        // Saved without a change: no version.
        QVERIFY(service.client.texts("fileActionNotify", {copy, "saved"}));
        QVERIFY(!QFile::exists(versionBytes(id, 2)));
        QVERIFY(write(QString::fromStdString(copy), "two"));
        QVERIFY(service.client.texts("wakupUpload", {copy, "true"}));
        QCOMPARE(contentOf(versionBytes(id, 2)), QByteArray("two"));
        QCOMPARE(state().at(12), QStringLiteral("2"));
        QCOMPARE(state().at(4), QStringLiteral("false"));

        // The next version's bytes cannot take their place: the upload failed, and the store is as it was.
        QVERIFY(QDir().mkpath(versionBytes(id, 3)));
        QVERIFY(write(QString::fromStdString(copy), "three"));
        QVERIFY(service.client.texts("fileActionNotify", {copy, "saved"}));
        const QStringList failed = state();
        QCOMPARE(failed.at(0), QStringLiteral("2"));
        QVERIFY(failed.at(7).contains(QStringLiteral("<b>x.docx")));
        QCOMPARE(failed.at(8), QStringLiteral("true"));
        QCOMPARE(failed.at(12), QStringLiteral("2"));
        QVERIFY(!QFileInfo(versionBytes(id, 3)).isFile());

        // Once it can, the next save stores it.
        QVERIFY(QDir(versionBytes(id, 3)).removeRecursively());
        QVERIFY(service.client.texts("wakupUpload", {copy, "true"}));
        QCOMPARE(state().at(0), QStringLiteral("1"));
        QCOMPARE(contentOf(versionBytes(id, 3)), QByteArray("three"));
    }

    // A save that the cloud has not taken, as one made while its account is signed out or another is signed in, is
    // the store's to keep: a killed service does not lose it, it goes up once its account signs in again, and a
    // download never puts the cloud's version over it.
    void aSaveThatTheCloudHasNotTakenIsKept()
    {
        const QString local = m_folder + QStringLiteral("/k.docx");
        QVERIFY(write(local, "one"));
        QString id;
        std::string copy;
        {
            Signed service;
            QVERIFY(service.ready);
            id = command({"put", local}).output;
            copy = downloadedCopy(service.client, id.toStdString());
            QVERIFY(!copy.empty());

            service.client.signOut();
            QVERIFY(write(QString::fromStdString(copy), "two"));
            QVERIFY(service.client.texts("fileActionNotify", {copy, "saved"}));
            QCOMPARE(service.client.signIn("bob", "b"), 0);
            QVERIFY(service.client.texts("wakupUpload", {copy, "true"}));
            QVERIFY(!QFile::exists(versionBytes(id, 2)));
            service.serving.killHard();
        }
        QuittingServing next;
        Client client;
        QVERIFY(next.isReady() && client.connect() && client.signIn("alice", "a") == 0);
        QCOMPARE(contentOf(versionBytes(id, 2)), QByteArray("two"));
        const auto state = [&] { return fileState(client, copy); };
        QCOMPARE(state().at(0), QStringLiteral("1"));
        QCOMPARE(state().at(4), QStringLiteral("false"));

        // While the store cannot take it, the download brings the copy as it is, and the one after it, once the store
        // can, stores it first.
        QVERIFY(QDir().mkpath(versionBytes(id, 3)));
        QVERIFY(write(QString::fromStdString(copy), "three"));
        QVERIFY(client.texts("fileActionNotify", {copy, "saved"}));
        QCOMPARE(state().at(0), QStringLiteral("2"));
        StringMap start = startDownload(client, id.toStdString()).value();
        QCOMPARE(start.at("fver"), std::string("2"));
        QVERIFY(!downloaded(client, start).empty());
        QCOMPARE(contentOf(QString::fromStdString(copy)), QByteArray("three"));
        QVERIFY(QDir(versionBytes(id, 3)).removeRecursively());
        start = startDownload(client, id.toStdString()).value();
        QCOMPARE(start.at("fver"), std::string("3"));
        QVERIFY(!downloaded(client, start).empty());
        QCOMPARE(contentOf(versionBytes(id, 3)), QByteArray("three"));
        QCOMPARE(contentOf(QString::fromStdString(copy)), QByteArray("three"));
        QCOMPARE(state().at(0), QStringLiteral("1"));
    }

    // The file's current version asked for by its history, as a link may name it, is the copy too: one that holds a
    // save that the cloud has not taken opens as it is, and once the save can go up, it goes up first.
    void aSaveThatTheCloudHasNotTakenIsKeptWhenItsVersionIsAskedFor()
    {
        const QString local = m_folder + QStringLiteral("/h.docx");
        QVERIFY(write(local, "one"));
        Signed service;
        QVERIFY(service.ready);
        const QString id = command({"put", local}).output;
        const std::string copy = downloadedCopy(service.client, id.toStdString());
        QVERIFY(!copy.empty());

        QVERIFY(QDir().mkpath(versionBytes(id, 2)));
        QVERIFY(write(QString::fromStdString(copy), "two"));
        QVERIFY(service.client.texts("fileActionNotify", {copy, "saved"}));
        StringMap start = startDownload(service.client, id.toStdString(), {}, "1").value();
        QCOMPARE(start.at("fileCachePath"), copy);
        QVERIFY(!downloaded(service.client, start).empty());
        QCOMPARE(contentOf(QString::fromStdString(copy)), QByteArray("two"));

        QVERIFY(QDir(versionBytes(id, 2)).removeRecursively());
        start = startDownload(service.client, id.toStdString(), {}, "1").value();
        QCOMPARE(contentOf(versionBytes(id, 2)), QByteArray("two"));
        QVERIFY(start.at("fileCachePath") != copy);
        QVERIFY(!downloaded(service.client, start).empty());
        QCOMPARE(contentOf(QString::fromStdString(start.at("fileCachePath"))), QByteArray("one"));
        QCOMPARE(contentOf(QString::fromStdString(copy)), QByteArray("two"));
    }

    // A save that the cloud could not take while its account was signed in goes up when the service, killed
    // meanwhile, starts again with that account signed in.
    void aSaveLeftUnsentGoesUpWhenTheServiceStartsWithItsAccount()
    {
        const QString local = m_folder + QStringLiteral("/u.docx");
        QVERIFY(write(local, "one"));
        QString id;
        {
            Signed service;
            QVERIFY(service.ready);
            id = command({"put", local}).output;
            const std::string copy = downloadedCopy(service.client, id.toStdString());
            QVERIFY(!copy.empty());
            QVERIFY(QDir().mkpath(versionBytes(id, 2)));
            QVERIFY(write(QString::fromStdString(copy), "two"));
            QVERIFY(service.client.texts("fileActionNotify", {copy, "saved"}));
            QVERIFY(QDir(versionBytes(id, 2)).removeRecursively());
            service.serving.killHard();
        }
        QuittingServing next;
        QVERIFY(next.isReady());
        Client client;
        QVERIFY(client.connect());
        QCOMPARE(client.texts("getFileState", {"1"}).value().at("logined"), std::string("true"));
        QCOMPARE(contentOf(versionBytes(id, 2)), QByteArray("two"));
    }

    // A save stores nothing over a version that it did not begin from, as one that another machine stored meanwhile:
    // the copy keeps it, its state says why, a sign-in does not send it and a download does not replace it. A save
    // that tells the version that its changes began from, as one brought back from a backup, is held to that one;
    // told the newer version, as after the user chose to replace it, it is stored.
    void aSaveIsNotStoredOverAVersionThatItDidNotBeginFrom()
    {
        Signed service;
        QVERIFY(service.ready);
        const QString local = m_folder + QStringLiteral("/s.docx");
        QVERIFY(write(local, "one"));
        const QString id = command({"put", local}).output;
        const std::string copy = downloadedCopy(service.client, id.toStdString());
        QVERIFY(!copy.empty());
        const auto state = [&] { return fileState(service.client, copy); };
        QVERIFY(write(m_folder + QStringLiteral("/theirs.docx"), "theirs"));
        QCOMPARE(command({"put", m_folder + QStringLiteral("/theirs.docx"), "--version-of", id}).output,
                 QStringLiteral("2"));

        QVERIFY(write(QString::fromStdString(copy), "mine"));
        QVERIFY(service.client.texts("wakupUpload", {copy, "true"}));
        QVERIFY(!QFile::exists(versionBytes(id, 3)));
        QStringList told = state();
        QCOMPARE(told.at(0), QStringLiteral("2"));
        QVERIFY(told.at(7).contains(QStringLiteral("s.docx was not stored in the cloud")));
        QCOMPARE(told.at(4), QStringLiteral("true"));
        QCOMPARE(told.at(12), QStringLiteral("2"));
        QCOMPARE(told.at(23), QStringLiteral("1"));
        service.client.signOut();
        QCOMPARE(service.client.signIn("alice", "a"), 0);
        QVERIFY(!QFile::exists(versionBytes(id, 3)));
        const StringMap kept = startDownload(service.client, id.toStdString()).value();
        QCOMPARE(kept.at("fver"), std::string("1"));
        QVERIFY(!downloaded(service.client, kept).empty());
        QCOMPARE(contentOf(QString::fromStdString(copy)), QByteArray("mine"));
        QVERIFY(!QFile::exists(versionBytes(id, 3)));

        QVERIFY(service.client.texts("wakupUpload", {copy, "true", "2"}));
        QCOMPARE(contentOf(versionBytes(id, 3)), QByteArray("mine"));
        QCOMPARE(state().at(0), QStringLiteral("1"));
        QCOMPARE(state().at(4), QStringLiteral("false"));
        QCOMPARE(contentOf(versionBytes(id, 2)), QByteArray("theirs"));

        // Changes that began from version 1, while the copy holds version 3.
        QVERIFY(write(QString::fromStdString(copy), "older changes"));
        QVERIFY(service.client.texts("wakupUpload", {copy, "true", "1"}));
        QVERIFY(!QFile::exists(versionBytes(id, 4)));
        QCOMPARE(state().at(0), QStringLiteral("2"));
        QVERIFY(service.client.texts("wakupUpload", {copy, "true", "3"}));
        QCOMPARE(contentOf(versionBytes(id, 4)), QByteArray("older changes"));
        QCOMPARE(state().at(0), QStringLiteral("1"));
    }

    // Each request that a save of a copy brings, from its document process or from the shell, may name the version
    // that the save began from. Named older than the latest, as for changes brought back from a backup while the copy
    // was downloaded again, the save is not stored over the latest; named the latest, as after the user chose to
    // replace it, it is. A request that names none, as an older sender's, goes by the version that the copy holds.
    void eachRequestOfASaveIsHeldToTheVersionThatItNames_data()
    {
        QTest::addColumn<QString>("method");
        QTest::newRow("the notice of a save") << "fileActionNotify";
        QTest::newRow("a wake-up of its upload") << "wakupUpload";
        QTest::newRow("the save of a roaming document") << "notifyUploadRoamingDocument";
    }
    void eachRequestOfASaveIsHeldToTheVersionThatItNames()
    {
        QFETCH(QString, method);
        Signed service;
        QVERIFY(service.ready);
        const QString local = m_folder + QStringLiteral("/n.docx");
        QVERIFY(write(local, "one"));
        const QString id = command({"put", local}).output;
        QVERIFY(!downloadedCopy(service.client, id.toStdString()).empty());
        QVERIFY(write(m_folder + QStringLiteral("/theirs.docx"), "theirs"));
        QCOMPARE(command({"put", m_folder + QStringLiteral("/theirs.docx"), "--version-of", id}).output,
                 QStringLiteral("2"));
        const std::string copy = downloadedCopy(service.client, id.toStdString());
        QVERIFY(!copy.empty());
        const auto request = [&](const std::string &version) {
            std::vector<std::string> texts = method == "fileActionNotify" ? std::vector<std::string>{copy, "saved"}
                                             : method == "wakupUpload"    ? std::vector<std::string>{copy, "true"}
                                                                       : std::vector<std::string>{copy, "save", "ardo"};
            if (!version.empty())
                texts.push_back(version);
            return service.client.texts(method.toStdString(), texts).has_value();
        };

        QVERIFY(write(QString::fromStdString(copy), "older changes"));
        QVERIFY(request("1"));
        QVERIFY(!QFile::exists(versionBytes(id, 3)));
        const QStringList told = fileState(service.client, copy);
        QCOMPARE(told.at(0), QStringLiteral("2"));
        QVERIFY(told.at(7).contains(QStringLiteral("n.docx was not stored in the cloud")));
        QVERIFY(request("2"));
        QCOMPARE(contentOf(versionBytes(id, 3)), QByteArray("older changes"));
        QCOMPARE(contentOf(versionBytes(id, 2)), QByteArray("theirs"));

        QVERIFY(write(QString::fromStdString(copy), "later changes"));
        QVERIFY(request({}));
        QCOMPARE(contentOf(versionBytes(id, 4)), QByteArray("later changes"));
        QCOMPARE(fileState(service.client, copy).at(0), QStringLiteral("1"));
    }

    // A copy that holds a version that it stored, or whose changes were undone back to the version that it holds, has
    // no save to send: woken again, as an upload's retry does with the version that the save began from, it is not
    // held as a save that another machine's newer version kept out, and a download brings that version.
    void aCopyThatHoldsItsVersionHasNoSaveToSend()
    {
        Signed service;
        QVERIFY(service.ready);
        const QString local = m_folder + QStringLiteral("/w.docx");
        QVERIFY(write(local, "one"));
        const QString id = command({"put", local}).output;
        const std::string copy = downloadedCopy(service.client, id.toStdString());
        QVERIFY(!copy.empty());
        const auto state = [&] { return fileState(service.client, copy); };
        const auto theirs = [&](const QByteArray &bytes) {
            QVERIFY(write(m_folder + QStringLiteral("/theirs.docx"), bytes));
            QVERIFY(!command({"put", m_folder + QStringLiteral("/theirs.docx"), "--version-of", id}).output.isEmpty());
        };

        QVERIFY(write(QString::fromStdString(copy), "mine"));
        QVERIFY(service.client.texts("wakupUpload", {copy, "true", "1"}));
        QCOMPARE(contentOf(versionBytes(id, 2)), QByteArray("mine"));
        theirs("theirs");
        QVERIFY(service.client.texts("wakupUpload", {copy, "true", "1"}));
        QVERIFY(service.client.texts("wakupUpload", {copy, "true"}));
        QVERIFY(!QFile::exists(versionBytes(id, 4)));
        QStringList told = state();
        QCOMPARE(told.at(0), QStringLiteral("1"));
        QCOMPARE(told.at(4), QStringLiteral("true"));
        QCOMPARE(told.at(23), QStringLiteral("2"));
        const StringMap fresh = startDownload(service.client, id.toStdString()).value();
        QCOMPARE(fresh.at("fver"), std::string("3"));

        // Refused over a newer version, then undone back to the version that it began from and saved.
        QVERIFY(!downloaded(service.client, fresh).empty());
        QVERIFY(write(QString::fromStdString(copy), "mine again"));
        theirs("theirs again");
        QVERIFY(service.client.texts("wakupUpload", {copy, "true"}));
        QCOMPARE(state().at(0), QStringLiteral("2"));
        QVERIFY(write(QString::fromStdString(copy), "theirs"));
        QVERIFY(service.client.texts("wakupUpload", {copy, "true"}));
        told = state();
        QCOMPARE(told.at(0), QStringLiteral("1"));
        QCOMPARE(told.at(7), QString());
        QVERIFY(!QFile::exists(versionBytes(id, 5)));
        QCOMPARE(startDownload(service.client, id.toStdString()).value().at("fver"), std::string("4"));
    }

    // A local document's upload that names the version that its changes began from stores nothing over a later one,
    // and says which is the latest; one that names that version is stored, and is that version when it is asked again.
    void aLocalDocumentsUploadIsNotStoredOverAVersionThatItDidNotBeginFrom()
    {
        Signed service;
        QVERIFY(service.ready);
        const QString local = m_folder + QStringLiteral("/l.docx");
        QVERIFY(write(local, "one"));
        const std::string id = command({"put", local}).output.toStdString();
        QVERIFY(write(m_folder + QStringLiteral("/theirs.docx"), "theirs"));
        QCOMPARE(command({"put", m_folder + QStringLiteral("/theirs.docx"), "--version-of", QString::fromStdString(id)})
                     .output,
                 QStringLiteral("2"));
        QVERIFY(write(local, "mine"));
        const auto upload = [&](const std::string &from) {
            UploadFileArg arg;
            arg.filePath = local.toStdString();
            arg.fileId = id;
            arg.fileVersion = from;
            const LumoReply reply = service.client.call("uploadFileToCloud", "UploadFileArg", encode(arg));
            return reply.ok ? decode<ZRpcResponse>(reply.result).values : StringMap();
        };

        const StringMap refused = upload("1");
        QCOMPARE(refused.at("error_code"), std::string("-1"));
        QCOMPARE(refused.at("fileVersion"), std::string("2"));
        QVERIFY(QString::fromStdString(refused.at("error_message")).contains(QStringLiteral("l.docx was not stored")));
        QVERIFY(!QFile::exists(versionBytes(QString::fromStdString(id), 3)));

        const StringMap stored = upload("2");
        QCOMPARE(stored.at("error_code"), std::string("0"));
        QCOMPARE(stored.at("fileVersion"), std::string("3"));
        QCOMPARE(contentOf(versionBytes(QString::fromStdString(id), 3)), QByteArray("mine"));
        QCOMPARE(contentOf(versionBytes(QString::fromStdString(id), 2)), QByteArray("theirs"));

        // Asked again after another machine stored a version, the upload that was stored is that version still.
        QCOMPARE(command({"put", m_folder + QStringLiteral("/theirs.docx"), "--version-of", QString::fromStdString(id)})
                     .output,
                 QStringLiteral("4"));
        const StringMap again = upload("3");
        QCOMPARE(again.at("error_code"), std::string("0"));
        QCOMPARE(again.at("fileVersion"), std::string("3"));
        QVERIFY(!QFile::exists(versionBytes(QString::fromStdString(id), 5)));
    }

    void aCopySharedForReadingIsNotUploaded()
    {
        Signed service;
        QVERIFY(service.ready);
        const QString local = m_folder + QStringLiteral("/s.docx");
        QVERIFY(write(local, "one"));
        const std::string id = command({"put", local}).output.toStdString();
        QCOMPARE(command({"share", QString::fromStdString(id), "--range", "anyone", "--permission", "read"}).exitCode,
                 0);
        service.client.signOut();
        QCOMPARE(service.client.signIn("bob", "b"), 0);
        const std::string copy = downloadedCopy(service.client, id);
        QVERIFY(!copy.empty());
        const auto state = [&] { return fileState(service.client, copy); };
        QCOMPARE(state().at(0), QStringLiteral("1"));
        // Another account's file is where the files that others share are, not in its owner's group.
        QCOMPARE(state().at(2), QStringLiteral("Shared\\Received Files\\s.docx"));

        QVERIFY(write(QString::fromStdString(copy), "two"));
        QVERIFY(service.client.texts("wakupUpload", {copy, "true"}));
        const QStringList refused = state();
        QCOMPARE(refused.at(0), QStringLiteral("2"));
        QVERIFY(refused.at(7).contains(QStringLiteral("s.docx")));
        QVERIFY(!QFile::exists(versionBytes(QString::fromStdString(id), 2)));

        // Back as it is stored, the copy is the cloud's again.
        QVERIFY(write(QString::fromStdString(copy), "one"));
        QVERIFY(service.client.texts("fileActionNotify", {copy, "saved"}));
        QCOMPARE(state().at(0), QStringLiteral("1"));
    }

    void anOlderVersionOpensReadOnly()
    {
        Signed service;
        QVERIFY(service.ready);
        const QString local = m_folder + QStringLiteral("/r.docx");
        QVERIFY(write(local, "one"));
        const std::string id = command({"put", local}).output.toStdString();
        QVERIFY(write(local, "two"));
        UploadFileArg upload;
        upload.filePath = local.toStdString();
        upload.fileId = id;
        const LumoReply uploaded = service.client.call("uploadFileToCloud", "UploadFileArg", encode(upload));
        QVERIFY(uploaded.ok);
        QCOMPARE(decode<ZRpcResponse>(uploaded.result).values.at("fileVersion"), std::string("2"));

        const StringMap start = startDownload(service.client, id, "", "1").value();
        QCOMPARE(start.at("permission"), std::string("read"));
        const QString copy = QString::fromStdString(start.at("fileCachePath"));
        QVERIFY(copy.endsWith(QStringLiteral("/v1/r.docx")));
        QVERIFY(!downloaded(service.client, start).empty());
        QCOMPARE(contentOf(copy), QByteArray("one"));
        const StringMap states =
            service.client.texts("getFileState", {"1", copy.toStdString() + "|false|false|"}).value();
        QCOMPARE(QString::fromStdString(states.at(copy.toStdString())).split(u'|').at(4), QStringLiteral("true"));
    }

    void pagesShowFilesByIdAndLink()
    {
        Signed service;
        QVERIFY(service.ready);
        const QString local = m_folder + QStringLiteral("/<i>a & b.docx");
        QVERIFY(write(local, "bytes"));
        const QString id = command({"put", local}).output;
        QCOMPARE(command({"share", id, "--range", "anyone", "--permission", "read"}).exitCode, 0);
        const QString linkUrl =
            service.client.lumoIpc("getFileInfoV5", {{"fileId", id.toStdString()}})["fileinfo"]["link_url"].toString();
        const QString link = linkUrl.section(u'/', -1);
        QVERIFY(linkUrl.contains(QStringLiteral("/l/")) && !link.isEmpty());
        QCOMPARE(command({"share", id, "--range", "anyone", "--permission", "read", "--off"}).exitCode, 0);
        QCOMPARE(servers().value("nimbra").toString(), servers().value("root").toString());

        const test::HttpAnswer page = get(QStringLiteral("/p/") + id);
        QCOMPARE(page.status, 200);
        QVERIFY(page.body.contains("&lt;i&gt;a &amp; b.docx"));
        QVERIFY(!page.body.contains("<i>a"));
        QVERIFY(page.body.contains("zalardo://fileid=" + id.toUtf8()));
        QCOMPARE(get(QStringLiteral("/l/") + link).status, 404);
        QCOMPARE(get(QStringLiteral("/drive/api/v5/links/") + link).status, 404);
        QCOMPARE(get(QStringLiteral("/share/") + id).body.contains("<span id=\"state\">off</span>"), true);

        QCOMPARE(command({"share", id, "--range", "anyone", "--permission", "read"}).exitCode, 0);
        QCOMPARE(get(QStringLiteral("/l/") + link).status, 200);
        const test::HttpAnswer resolved = get(QStringLiteral("/drive/api/v5/links/") + link);
        QCOMPARE(resolved.status, 200);
        QCOMPARE(QJsonDocument::fromJson(resolved.body).object().value("fileid").toString(), id);
        const test::HttpAnswer download = get(QStringLiteral("/api/v3/office/file/%1/download").arg(id));
        const QString address = QJsonDocument::fromJson(download.body).object().value("download_url").toString();
        QVERIFY(address.endsWith(QStringLiteral("/raw/") + id));
        QCOMPARE(get(QUrl(address).path()).body, QByteArray("bytes"));

        // What the dock panels' page tells of a file is what the file's own pages show: its owner learns its link's
        // state and who saved it; another reader, signed in or not, only its name, its version and whether that
        // version is theirs.
        const auto panel = [&] {
            return QJsonDocument::fromJson(get(QStringLiteral("/dockpanel/file/") + id).body).object();
        };
        const QJsonObject owned = panel();
        QCOMPARE(owned.value("yours"), QJsonValue(true));
        QCOMPARE(owned.value("owner").toString(), QStringLiteral("alice"));
        QCOMPARE(owned.value("author").toString(), QStringLiteral("alice"));
        QCOMPARE(owned.value("authorIsYou"), QJsonValue(true));
        QCOMPARE(owned.value("shared"), QJsonValue(true));
        QCOMPARE(owned.value("range").toString(), QStringLiteral("anyone"));
        QCOMPARE(owned.value("permission").toString(), QStringLiteral("read"));
        const QStringList readerKeys = {"authorIsYou", "name", "time", "version", "yours"};
        QCOMPARE(service.client.signIn("bob", "b"), 0);
        const QJsonObject seen = panel();
        QCOMPARE(seen.keys(), readerKeys);
        QCOMPARE(seen.value("name").toString(), QStringLiteral("<i>a & b.docx"));
        QCOMPARE(seen.value("yours"), QJsonValue(false));
        QCOMPARE(seen.value("authorIsYou"), QJsonValue(false));
        QCOMPARE(seen.value("version").toInt(), 1);
        service.client.signOut();
        QCOMPARE(panel().keys(), readerKeys);
        QCOMPARE(panel().value("yours"), QJsonValue(false));
        QCOMPARE(service.client.signIn("alice", "a"), 0);

        // Others' unshared files, unknown ones and other texts are not found.
        QCOMPARE(command({"share", id, "--range", "anyone", "--permission", "read", "--off"}).exitCode, 0);
        service.client.signOut();
        for (const QString &path :
             {QStringLiteral("/p/") + id, QStringLiteral("/raw/") + id, QStringLiteral("/dockpanel/file/") + id,
              QStringLiteral("/p/99"), QStringLiteral("/p/1%20OR%201"), QStringLiteral("/l/../p/") + id,
              QStringLiteral("/dockpanel/file/0"), QStringLiteral("/dockpanel/file/") + link,
              QStringLiteral("/dockpanel/file/1%20OR%201"), QStringLiteral("/dockpanel/file/-") + id})
            QCOMPARE(get(path).status, 404);

        // Nor is a removed file, to its owner.
        QCOMPARE(service.client.signIn("alice", "a"), 0);
        QCOMPARE(get(QStringLiteral("/dockpanel/file/") + id).status, 200);
        RemoveArg removal;
        removal.fileId = id.toStdString();
        QVERIFY(service.client.call("remove", "RemoveArg", encode(removal)).ok);
        QCOMPARE(get(QStringLiteral("/dockpanel/file/") + id).status, 404);
    }

    // Who sees a file through each page that shows it, and through the channel's download: its owner always by its
    // id, and through its link while the link is on; anyone else only while the link is on and its range takes them
    // in. The link that the file's information gives its owner, which Copy Link copies, opens the file to the same
    // readers as the file's share link while sharing is on, and to its owner alone while it is off. carol is a member
    // of alice's company, bob of another one.
    void pagesHonourTheShareRange_data()
    {
        QTest::addColumn<QString>("range");
        QTest::addColumn<QStringList>("seeById");
        QTest::addColumn<QStringList>("seeByLink");
        const QStringList everybody = {"alice", "carol", "bob", "nobody"};
        QTest::newRow("link off") << QString() << QStringList{"alice"} << QStringList();
        QTest::newRow("anyone") << "anyone" << everybody << everybody;
        QTest::newRow("company") << "company" << QStringList{"alice", "carol"} << QStringList{"alice", "carol"};
        QTest::newRow("specify") << "specify" << QStringList{"alice"} << QStringList{"alice"};
    }
    void pagesHonourTheShareRange()
    {
        QFETCH(QString, range);
        QFETCH(QStringList, seeById);
        QFETCH(QStringList, seeByLink);
        QVERIFY(command({"account", "add", "alice", "--company", "1001", "Acme"}, "a\n").exitCode == 0);
        QVERIFY(command({"account", "add", "carol", "--company", "1001", "Acme"}, "c\n").exitCode == 0);
        QVERIFY(command({"account", "add", "bob", "--company", "2002", "Other"}, "b\n").exitCode == 0);
        QuittingServing serving;
        Client client;
        QVERIFY(serving.isReady() && client.connect());
        QCOMPARE(client.signIn("alice", "a"), 0);
        const QString local = m_folder + QStringLiteral("/plan.docx");
        QVERIFY(write(local, "plan"));
        const QString id = command({"put", local}).output;
        const auto linkOfFile = [&] {
            return client.lumoIpc("getFileInfoV5", {{"fileId", id.toStdString()}})["fileinfo"]["link_url"].toString();
        };
        QCOMPARE(command({"share", id, "--range", range.isEmpty() ? QStringLiteral("anyone") : range, "--permission",
                          "read"})
                     .exitCode,
                 0);
        const QString link = linkOfFile().section(u'/', -1);
        QVERIFY(!link.isEmpty());
        if (range.isEmpty())
            QCOMPARE(command({"share", id, "--range", "anyone", "--permission", "read", "--off"}).exitCode, 0);
        const QString given = QUrl(linkOfFile()).path();
        QVERIFY(!given.isEmpty());
        // The share information tells the same link.
        QCOMPARE(QUrl(client.lumoIpc("getShareInfoByIdV5", {{"id", id.toStdString()}})["clink"]["link_url"].toString())
                     .path(),
                 given);
        client.signOut();

        const QStringList byId = {"/p/" + id,       "/docs/p/" + id,
                                  "/drive/p/" + id, "/api/v3/office/file/" + id + "/download",
                                  "/raw/" + id,     "/dockpanel/file/" + id};
        const QStringList byLink = {"/l/" + link, "/docs/l/" + link, "/drive/l/" + link, "/api/v5/links/" + link,
                                    "/drive/api/v5/links/" + link};
        const QMap<QString, QString> passwords = {{"alice", "a"}, {"carol", "c"}, {"bob", "b"}};
        QStringList wrong;
        for (const QString &reader : {"alice", "carol", "bob", "nobody"}) {
            const bool signedIn = passwords.contains(reader);
            if (signedIn)
                QCOMPARE(client.signIn(reader.toStdString(), passwords[reader].toStdString()), 0);
            const auto expect = [&](const QStringList &paths, bool shown) {
                for (const QString &path : paths) {
                    const int status = get(path).status;
                    if (status != (shown ? 200 : 404))
                        wrong << QStringLiteral("%1 got %2 for %3").arg(reader).arg(status).arg(path);
                }
            };
            expect(byId, seeById.contains(reader));
            expect(byLink, seeByLink.contains(reader));
            expect({given}, range.isEmpty() ? reader == QLatin1String("alice") : seeByLink.contains(reader));
            // The share state is its owner's alone, whatever the range.
            expect({"/share/" + id}, reader == QLatin1String("alice"));
            if (signedIn) {
                StringMap start = startDownload(client, id.toStdString()).value_or(StringMap());
                if (start["error_code"] != (seeById.contains(reader) ? "0" : "8"))
                    wrong << QStringLiteral("%1 got the error code \"%2\" for the download")
                                 .arg(reader, QString::fromStdString(start["error_code"]));
                client.signOut();
            }
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
    }

    void theShareDialogOpensTheSharePage()
    {
        SignedWithOpener service(m_folder);
        QVERIFY(service.ready);
        const QString &opened = service.opened;
        const QString local = m_folder + QStringLiteral("/s.docx");
        QVERIFY(write(local, "s"));
        const QString id = command({"put", local}).output;
        ShowFileShareDlgArg request;
        request.fileId = id.toStdString();
        QVERIFY(service.client.call("showFileShareDlg", "ShowFileShareDlgArg", encode(request)).ok);
        QVERIFY(QTest::qWaitFor([&] { return contentOf(opened).contains("/share/" + id.toUtf8()); }, test::Patience));
    }

    // A desktop that takes seconds to name its web browser holds no caller of the service for them once it has named
    // it: each page asked for after the first is opened at once, while the desktop is asked again meanwhile.
    void aSlowDesktopHoldsNoPageAfterTheFirst()
    {
        const QString programs = m_folder + QStringLiteral("/programs");
        QVERIFY(QDir().mkpath(programs));
        const QString opened = m_folder + QStringLiteral("/opened.txt");
        const auto program = [&](const QString &name, const QByteArray &script) {
            const QString path = programs + u'/' + name;
            return write(path, "#!/bin/sh\n" + script)
                   && QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        };
        QVERIFY(program("xdg-mime", "sleep 2\necho browser.desktop\n"));
        QVERIFY(program("xdg-open", "echo \"$1\" >> '" + opened.toUtf8() + "'\n"));
        const QByteArray path = qgetenv("PATH");
        const QByteArray browser = qgetenv("BROWSER");
        qputenv("PATH", programs.toUtf8() + ':' + path);
        qunsetenv("BROWSER");
        qunsetenv("ARDOOFFICE_OPENER");
        Signed service;
        qputenv("PATH", path);
        if (!browser.isNull())
            qputenv("BROWSER", browser);
        QVERIFY(service.ready);
        const QString local = m_folder + QStringLiteral("/slow.txt");
        QVERIFY(write(local, "s"));
        const QString id = command({"put", local}).output;
        ShowHistoryVersionArg request;
        request.fileId = id.toStdString();
        request.groupId = "1";
        request.fileName = "slow.txt";
        QVERIFY(service.client.call("showHistoryVersion", "ShowHistoryVersionArg", encode(request)).ok);
        for (int page = 0; page < 3; ++page) {
            QElapsedTimer timer;
            timer.start();
            QVERIFY(service.client.call("showHistoryVersion", "ShowHistoryVersionArg", encode(request)).ok);
            QVERIFY2(timer.elapsed() < 1000, qPrintable(QString("%1 ms").arg(timer.elapsed())));
        }
        const QByteArray address = servers().value("root").toString().toUtf8() + "/history/" + id.toUtf8() + '\n';
        QVERIFY(QTest::qWaitFor([&] { return contentOf(opened) == address.repeated(4); }, test::Patience));
    }

    // Version History: the call opens the versions' page, which lists each version, newest first, to the file's owner;
    // another reader who may see the file is told why not, and everybody else finds nothing.
    void theVersionHistoryOpensTheVersionsPage()
    {
        SignedWithOpener service(m_folder);
        QVERIFY(service.ready);
        const QString &opened = service.opened;
        const qint64 before = QDateTime::currentSecsSinceEpoch();
        const QString local = m_folder + QStringLiteral("/<i>plan & notes.docx");
        QVERIFY(write(local, pattern(LargeBytes)));
        const QString id = command({"put", local}).output;
        QVERIFY(write(local, "v"));
        UploadFileArg upload;
        upload.filePath = local.toStdString();
        upload.fileId = id.toStdString();
        QVERIFY(service.client.call("uploadFileToCloud", "UploadFileArg", encode(upload)).ok);
        QVERIFY(write(local, "third"));
        QVERIFY(service.client.call("uploadFileToCloud", "UploadFileArg", encode(upload)).ok);
        const qint64 after = QDateTime::currentSecsSinceEpoch();

        ShowHistoryVersionArg request;
        request.fileId = id.toStdString();
        request.groupId = "1";
        request.fileName = "plan.docx";
        request.extraParam = {{"entrance", "cloud_file_right_menu"}, {"curProcessName", "ardooffice"}};
        QVERIFY(service.client.call("showHistoryVersion", "ShowHistoryVersionArg", encode(request)).ok);
        const QByteArray address = servers().value("root").toString().toUtf8() + "/history/" + id.toUtf8();
        QVERIFY(QTest::qWaitFor([&] { return contentOf(opened) == address + '\n'; }, test::Patience));

        const test::HttpAnswer page = get(QStringLiteral("/history/") + id);
        QCOMPARE(page.status, 200);
        QVERIFY(page.body.contains("<title>Version History of &lt;i&gt;plan &amp; notes.docx</title>"));
        QVERIFY(page.body.contains("<link rel=\"icon\" href=\"data:,\">"));
        QVERIFY(!page.body.contains("<i>plan"));
        static const QRegularExpression Row(
            QStringLiteral("<tr[^>]*><td>(\\d+)( \\(current\\))?</td><td><time datetime=\"([^\"]+)\">[^<]+</time></td>"
                           "<td>([^<]+)</td></tr>"));
        QStringList rows;
        for (auto match = Row.globalMatch(QString::fromUtf8(page.body)); match.hasNext();) {
            const QRegularExpressionMatch row = match.next();
            const qint64 saved = QDateTime::fromString(row.captured(3), Qt::ISODate).toSecsSinceEpoch();
            QVERIFY2(saved >= before && saved <= after, qPrintable(row.captured(3)));
            rows << row.captured(1) + row.captured(2) + u':' + row.captured(4);
        }
        QCOMPARE(rows, QStringList({"3 (current):5 bytes", "2:1 byte", "1:768.0 KB"}));

        // Shared with anyone, another reader may open the file but not its history; unshared, nor the file.
        QCOMPARE(command({"share", id, "--range", "anyone", "--permission", "write"}).exitCode, 0);
        QCOMPARE(service.client.signIn("bob", "b"), 0);
        const test::HttpAnswer refused = get(QStringLiteral("/history/") + id);
        QCOMPARE(refused.status, 403);
        QVERIFY(refused.body.contains("Only the owner of this file sees its versions."));
        QVERIFY(!refused.body.contains("<table"));
        service.client.signOut();
        QCOMPARE(get(QStringLiteral("/history/") + id).status, 403);
        QCOMPARE(service.client.signIn("alice", "a"), 0);
        QCOMPARE(command({"share", id, "--range", "anyone", "--permission", "write", "--off"}).exitCode, 0);
        QCOMPARE(service.client.signIn("bob", "b"), 0);
        QCOMPARE(get(QStringLiteral("/history/") + id).status, 404);
        service.client.signOut();
        for (const QString &path : {QStringLiteral("/history/") + id, QStringLiteral("/history/99"),
                                    QStringLiteral("/history/x"), QStringLiteral("/history/")})
            QCOMPARE(get(path).status, 404);

        // Signed out, or asked with no file, the call opens nothing.
        QVERIFY(!service.client.call("showHistoryVersion", "ShowHistoryVersionArg", encode(request)).ok);
        QCOMPARE(service.client.signIn("alice", "a"), 0);
        ShowHistoryVersionArg unnamed = request;
        unnamed.fileId = "x";
        QVERIFY(!service.client.call("showHistoryVersion", "ShowHistoryVersionArg", encode(unnamed)).ok);
        QVERIFY(!service.client.call("showHistoryVersion", "ShowFileShareDlgArg", encode(request)).ok);
        // Nor does a call that comes after the time until which the user waited for it.
        ShowHistoryVersionArg late = request;
        late.extraParam["answerBy"] = std::to_string(QDateTime::currentMSecsSinceEpoch() - 1);
        QVERIFY(!service.client.call("showHistoryVersion", "ShowHistoryVersionArg", encode(late)).ok);
        late.extraParam["answerBy"] = std::to_string(QDateTime::currentMSecsSinceEpoch() + 60000);
        QVERIFY(service.client.call("showHistoryVersion", "ShowHistoryVersionArg", encode(late)).ok);
        QVERIFY(QTest::qWaitFor([&] { return contentOf(opened) == address + '\n' + address + '\n'; }, test::Patience));
    }

    void theDocumentCentreKeepsRecentRecords()
    {
        Signed service;
        QVERIFY(service.ready);
        const auto zdcCall = [&](const std::string &method, const apache::thrift::TBase &record,
                                 const std::string &typeName) {
            return service.client.call(method, typeName, zdc::encodeBinary(record));
        };
        const auto list = [&] {
            const LumoReply reply =
                zdcCall("getRecentRecordList", zdc::GetRecentRecordListArg(), "GetRecentRecordListArg");
            zdc::GetRecentRecordListResult result;
            result.state = -1;
            if (reply.ok && reply.typeName == "GetRecentRecordListResult")
                zdc::decodeBinary(reply.result, result);
            QStringList ids;
            for (const zdc::RecentFileItem &item : result.recordList)
                ids << QString::fromStdString(item.recordId);
            return std::make_pair(result.state, ids);
        };
        const auto add = [&](const std::string &path, qint64 time, const std::string &fileId = {}) {
            zdc::AddRecentRecordArg arg;
            arg.record.recordId = path;
            arg.record.fileAbsPath = path;
            arg.record.fileId = fileId;
            arg.record.fileAccessTime = time;
            return zdcCall("addRecentRecord", arg, "AddRecentRecordArg").ok;
        };

        QCOMPARE(list(), std::make_pair(0, QStringList()));
        QVERIFY(add("/a.docx", 10, "7"));
        QVERIFY(add("/b.docx", 20));
        QVERIFY(add("", 30));
        QCOMPARE(list().second, QStringList({"/b.docx", "/a.docx"}));
        QVERIFY(add("/a.docx", 30, "7"));
        QCOMPARE(list().second, QStringList({"/a.docx", "/b.docx"}));

        zdc::RemoveLocalRecordArg local;
        QVERIFY(zdcCall("removeLocalRecord", local, "RemoveLocalRecordArg").ok);
        QCOMPARE(list().second.size(), 2);
        local.__set_deletionKey("/b.docx");
        QVERIFY(zdcCall("removeLocalRecord", local, "RemoveLocalRecordArg").ok);
        zdc::RemoveRemoteRecordArg remote;
        remote.__set_fileId("7");
        QVERIFY(zdcCall("removeRemoteRecord", remote, "RemoveRemoteRecordArg").ok);
        QCOMPARE(list().second, QStringList());
        QVERIFY(QTest::qWaitFor(
            [&] {
                return std::count_if(service.client.events().begin(), service.client.events().end(),
                                     [](const Event &e) { return e.name == "signalRecentRecordsChanged"; })
                       == 5;
            },
            test::Patience));

        // Another account sees none of them, and nobody signed in gets no list.
        QVERIFY(add("/a.docx", 40));
        service.client.signOut();
        QVERIFY(list().first != 0);
        QCOMPARE(service.client.signIn("bob", "b"), 0);
        QCOMPARE(list(), std::make_pair(0, QStringList()));
    }

    void checkLocalEditTellsSecurityControl()
    {
        Signed service;
        QVERIFY(service.ready);
        const QString local = m_folder + QStringLiteral("/c.docx");
        QVERIFY(write(local, "c"));
        const std::string plain = command({"put", local}).output.toStdString();
        const std::string controlled = command({"put", local, "--sec-control"}).output.toStdString();
        const auto check = [&](const std::string &fileId) {
            zdc::ZdcIpcArg arg;
            arg.argMap = {{"fileId", fileId}};
            const LumoReply reply = service.client.call("checkLocalEdit", "ZdcIpcArg", zdc::encodeBinary(arg));
            zdc::ZdcIpcResult result;
            result.state = -1;
            if (reply.ok)
                zdc::decodeBinary(reply.result, result);
            return result;
        };
        QCOMPARE(check(controlled).resultMap.at("isSecControlOpen"), std::string("1"));
        QCOMPARE(check(plain).resultMap.at("isSecControlOpen"), std::string("0"));
        const zdc::ZdcIpcResult odd = check("1&x=2");
        QCOMPARE(odd.state, 0);
        QCOMPARE(odd.resultMap.at("fileId"), std::string("1&x=2"));
        QCOMPARE(odd.resultMap.at("isSecControlOpen"), std::string("0"));
    }

    void putMoveTellsTheShells()
    {
        Signed service;
        QVERIFY(service.ready);
        const QString local = m_folder + QStringLiteral("/a.txt");
        QVERIFY(write(local, "a"));
        QCOMPARE(command({"put", "--move"}).exitCode, 2);
        QCOMPARE(command({"put", local, "--move"}).exitCode, 0);
        QVERIFY(QFile::exists(local));
        QVERIFY(QTest::qWaitFor(
            [&] {
                for (const Event &event : service.client.events()) {
                    if (event.name != "signal_notifyActionsMapDefault" || event.typeName != "StringMapArg")
                        continue;
                    const StringMap values = decode<StringMapArg>(event.payload).values;
                    return values.at("type") == "deleteFileAfterToCloud"
                           && values.at("localPath") == local.toStdString();
                }
                return false;
            },
            test::Patience));
    }

private:
    QString m_folder;
};

DROV_TEST_MAIN(CloudFilesTest)
#include "tst_cloudfiles.moc"
