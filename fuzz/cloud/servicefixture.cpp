/*
 * Fills a cloud service running in this process with one account, one shared upload and two
 * messages, and keeps it usable between inputs. The constructor starts the service through
 * restart() before any command runs, since m_service is null until then. A failure in any of these
 * steps aborts the process.
 */
#include "servicefixture.h"

#include "common/fuzzsandbox.h"
#include "idl/lumo_types.h"
#include "os/paths.h"
#include "service/cloudservice.h"
#include "service/commands.h"

#include <QFile>
#include <QJsonObject>

#include <cstdio>
#include <cstdlib>

namespace fuzz {
namespace {

constexpr int PatienceMs = 10'000;

[[noreturn]] void fail(const QString &what)
{
    std::fprintf(stderr, "%s\n", qUtf8Printable(what));
    std::abort();
}

// Entries of extra replace parsed ones with the same key; the new account's password reaches the
// request this way, not through the arguments.
void command(CloudService &service, const QStringList &arguments, const QJsonObject &extra = {})
{
    QString error;
    std::optional<QJsonObject> request = commands::parse(arguments, &error);
    if (!request)
        fail(error);
    for (auto it = extra.begin(); it != extra.end(); ++it)
        request->insert(it.key(), it.value());
    if (service.runCommand(*request).exitCode != 0)
        fail("the store could not be filled: " + arguments.join(' '));
}

} // namespace

const std::string CloudServiceFixture::Account = "ada";
const std::string CloudServiceFixture::Password = "fuzz-password";

CloudServiceFixture::CloudServiceFixture(const Sandbox &sandbox)
{
    restart();
    const QString account = QString::fromStdString(Account);
    command(*m_service, {"account", "add", account}, {{"password", QString::fromStdString(Password)}});
    restoreLogin();
    const QString path = sandbox.path("home/report.docx");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write("PK\3\4 a report") < 0)
        fail("cannot write the file to upload");
    // QFile buffers its writes, so closing puts the bytes on disk before the service is given the
    // path.
    file.close();
    command(*m_service, {"put", path});
    command(*m_service, {"share", "1", "--range", "anyone", "--permission", "read"});
    command(*m_service, {"message", "add", account, "first message"});
    command(*m_service, {"message", "add", account, "second message"});
}

CloudServiceFixture::~CloudServiceFixture() = default;

QString CloudServiceFixture::socketPath()
{
    return os::runtimeDir() + QStringLiteral("/cloudservice.socket");
}

void CloudServiceFixture::restart()
{
    m_keeper = {};
    // Assigning the new service directly would construct it while the old one still existed, with
    // both over the same store and socket path.
    m_service.reset();
    m_service = std::make_unique<CloudService>();
    if (!m_service->start())
        fail("the cloud service did not start");
    m_keeper = os::LocalSocket::connectToPath(socketPath(), PatienceMs);
    if (!m_keeper.isOpen())
        fail("the cloud service does not accept connections");
}

void CloudServiceFixture::drainKeeper()
{
    char bytes[4096];
    while (m_keeper.read(bytes, sizeof bytes) > 0) {
    }
}

void CloudServiceFixture::restoreLogin()
{
    // Being signed in is not enough: an input may have left another account signed in, so the name
    // is compared too.
    const ardo::lumo::LoginState state = m_service->currentLogin();
    if (state.login.isLogined && state.login.userName == Account)
        return;
    if (m_service->signIn(Account, Password, true, "fuzz") != 0)
        fail("the account cannot sign in");
}

} // namespace fuzz
