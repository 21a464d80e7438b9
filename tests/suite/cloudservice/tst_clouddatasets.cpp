/*
 * Starts the cloud service and asks it, as a signed-in client would, for two things: small named
 * JSON sets that belong to an account, and the sizes and clearing of per-file cache folders. The
 * helpers reduce each reply to a plain value, with a fallback that marks a missing field. Accounts
 * and cache files are put in place before the service starts, and the sets are read back from a
 * second service to show that they were stored.
 */
#include "os/paths.h"
#include "serviceclient.h"
#include "support/inplace.h"
#include "support/peer.h"
#include "support/testmain.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

// The accounts' data sets and the sandbox's cloud caches, as a shell asks the service for them.

using namespace ardo::lumo;
using namespace test::cloud;

namespace {

bool addAccount(const QString &name, const QString &password)
{
    test::Peer peer(Service, {"account", "add", name});
    peer.write(password.toUtf8() + '\n');
    // Ends the program's input after the one password line, so that it cannot wait for more.
    peer.closeWriteChannel();
    return peer.awaitExit() == 0;
}

// The set's answer: its error code, and its data as JSON text.
std::pair<int, QString> getSet(Client &client, const std::string &name)
{
    // A missing or non-numeric code becomes -99, which matches neither the 0 nor the -1 that the
    // tests expect.
    const QJsonObject answer = client.lumoIpc("getNCData", {{"name", name}});
    return {answer.value("errorCode").toInt(-99), answer.value("data").toString()};
}

int setSet(Client &client, const std::string &name, const std::string &data)
{
    return client.lumoIpc("setNCData", {{"name", name}, {"version", "1.0"}, {"data", data}})
        .value("errorCode")
        .toInt(-99);
}

bool writeFile(const QString &path, qint64 bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(QByteArray(int(bytes), 'x')) == bytes;
}

qint64 cacheBytes(Client &client, const char *method, const std::string &kept)
{
    // The ids in kept are separated by commas and name the caches to leave out of the count or the
    // clearing.
    const QJsonValue bytes = client.lumoIpc(method, {{"fileIds", kept}}).value("bytes");
    // Zero is a valid answer here, so a reply without a number is told apart as -1.
    return bytes.isDouble() ? qint64(bytes.toDouble()) : -1;
}

} // namespace

class CloudDataSetsTest : public QObject
{
    Q_OBJECT

private slots:
    // Only the data folder is emptied; the cache folder lies elsewhere, so the test that counts
    // its bytes empties it itself.
    void init() { QDir(os::dataDir() + "/cloud").removeRecursively(); }

    void eachAccountKeepsItsOwnSets()
    {
        QVERIFY(addAccount("alice", "a") && addAccount("bob", "b"));
        {
            Serving service;
            QVERIFY(service.isReady());
            Client client;
            QVERIFY(client.connect());

            QCOMPARE(getSet(client, "pc_option_center").first, -1);
            QCOMPARE(setSet(client, "pc_option_center", R"({"TabCloseByDblClick":true})"), -1);

            QCOMPARE(client.signIn("alice", "a"), 0);
            // A set that was never stored reads as an empty object with code 0, not as an error.
            QCOMPARE(getSet(client, "pc_option_center"), std::make_pair(0, QString("{}")));
            QCOMPARE(setSet(client, "pc_option_center", R"({"TabCloseByDblClick":true})"), 0);
            // Valid JSON that is not an object is refused, and the value stored just before must
            // survive it, as the read after the restart checks.
            QCOMPARE(setSet(client, "pc_option_center", "[1]"), -1);
            QCOMPARE(setSet(client, "", "{}"), -1);
            QCOMPARE(setSet(client, "autosave_global_switch", R"({"switch_state":false})"), 0);

            QCOMPARE(client.signIn("bob", "b"), 0);
            QCOMPARE(getSet(client, "pc_option_center").second, QString("{}"));
            QCOMPARE(client.signIn("alice", "a"), 0);
            QCOMPARE(setSet(client, "autosave_global_switch", R"({"switch_state":true})"), 0);
            service.terminate();
        }
        // What the service acknowledged outlives it.
        Serving service;
        QVERIFY(service.isReady());
        Client client;
        QVERIFY(client.connect());
        QCOMPARE(client.signIn("alice", "a"), 0);
        // Compared as parsed objects, so spacing in the stored text does not matter.
        QCOMPARE(QJsonDocument::fromJson(getSet(client, "pc_option_center").second.toUtf8()).object(),
                 QJsonObject({{"TabCloseByDblClick", true}}));
        QCOMPARE(getSet(client, "autosave_global_switch").second, QString(R"({"switch_state":true})"));
        service.terminate();
    }

    void theSandboxCachesOfOpenFilesStay()
    {
        const QString folder = os::cacheDir() + "/cloud";
        QDir(folder).removeRecursively();
        QVERIFY(writeFile(folder + "/11/a.docx", 1000) && writeFile(folder + "/11/v2/a.docx", 24));
        QVERIFY(writeFile(folder + "/12/b.docx", 300) && writeFile(folder + "/stray", 7));
        // Followed, this link would count the 300 bytes of folder 12 twice.
        QVERIFY(QFile::link(folder + "/12", folder + "/link"));
        Serving service;
        QVERIFY(service.isReady());
        Client client;
        QVERIFY(client.connect());

        // 1000 + 24 + 300 + 7 = 1331: nested folders and the stray file count, the link adds
        // nothing.
        QCOMPARE(cacheBytes(client, "getSanboxCloudCacheSize", ""), 1331);
        // Keeping 12 leaves 1331 - 300 = 1031; 99 has no folder and changes nothing.
        QCOMPARE(cacheBytes(client, "getSanboxCloudCacheSize", "12,99"), 1031);
        QCOMPARE(cacheBytes(client, "clearSanboxCloudCache", "12"), 1031);
        // QDir::System also lists broken links and special files, so no such leftover goes
        // unnoticed.
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot), QStringList{"12"});
        QVERIFY(QFile::exists(folder + "/12/b.docx"));
        QCOMPARE(cacheBytes(client, "getSanboxCloudCacheSize", "12"), 0);
        service.terminate();
    }

    // Where a link in the place of the caches' folder leads, nothing is counted or removed.
    void noCacheIsClearedThroughALinkInItsFolder()
    {
        const test::LinkToUsersFolder link(os::cacheDir() + "/cloud");
        QVERIFY(link.made());
        Serving service;
        QVERIFY(service.isReady());
        Client client;
        QVERIFY(client.connect());
        QCOMPARE(cacheBytes(client, "getSanboxCloudCacheSize", ""), 0);
        QCOMPARE(cacheBytes(client, "clearSanboxCloudCache", ""), 0);
        // An answer of 0 bytes alone would not prove that the linked folder was left untouched.
        QVERIFY2(link.leftAsItIs(), qPrintable(link.state()));
        service.terminate();
    }
};

DROV_TEST_MAIN(CloudDataSetsTest)
#include "tst_clouddatasets.moc"
