#include "cloudservice.h"

#include "channel/loginrecords.h"
#include "channel/lumoserver.h"
#include "dozovov/core/zxloggerlite.h"
#include "dozovov/ipc/zipcrecords.h"
#include "files/documentcentre.h"
#include "files/filepages.h"
#include "files/fileservice.h"
#include "idl/lumo_types.h"
#include "idl/lumocode.h"
#include "os/damagedfile.h"
#include "os/filewatcher.h"
#include "os/localsocket.h"
#include "os/namedmutex.h"
#include "os/paths.h"
#include "os/quitsignalwatcher.h"
#include "os/savefile.h"
#include "os/userfile.h"
#include "pages/domainrecord.h"
#include "pages/memberpage.h"
#include "pages/pageserver.h"
#include "service/controlchannel.h"
#include "zrt/installlayout.h"
#include "zrt/settings.h"
#include "zrt/zcmc.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace {

const QString InstanceName = QStringLiteral("zcloudservice serve");
// How often a start that waits for the mark looks whether its holder listens.
constexpr int MarkPollMs = 50;
// How long a change of the switches settles before the service looks whether they still record its pages.
constexpr int RecordAgainDelayMs = 100;
const QLatin1String LogTag("CloudService");

const std::string LoginChanged = "loginChanged";
const std::string Broadcast = "signal_broadcast";
const char MemberCategory[] = "member";
constexpr int MaxMemberMessages = 20;
const std::string TextType = "std::string";
const std::string LoginStateType = "LoginState";
// A shell asks for the files set aside before it connected once it hears the service's events.
const std::string ListSetAsideFiles = "listSetAsideFiles";

void logInfo(const QString &text)
{
    ZxLoggerLite::writeInfo(LogTag, text);
}

void logError(const QString &text)
{
    ZxLoggerLite::writeError(LogTag, text);
}

QString broadcastText(const QString &method, const QJsonObject &data)
{
    const QByteArray event =
        QJsonDocument(QJsonObject{{"method", method}, {"data", data}}).toJson(QJsonDocument::Compact);
    return QStringLiteral("act=broadcast&MessageCenterEvent=") + QString::fromLatin1(event.toBase64());
}

} // namespace

CloudService::CloudService()
{
    m_idle.setSingleShot(true);
    m_idle.setInterval(IdleQuitMs);
    connect(&m_idle, &QTimer::timeout, this, [this] {
        logInfo(QStringLiteral("no client for %1 s: quitting").arg(IdleQuitMs / 1000));
        quit(Served);
    });
}

CloudService::~CloudService()
{
    os::setDamagedFileListener({});
}

int CloudService::run()
{
    // The channel and the mark of a running service need a folder that only this user can enter; without one there
    // is no telling whether another service runs.
    if (os::runtimeDir().isEmpty()) {
        std::fputs("The cloud service cannot start: no runtime folder is this user's alone. Set XDG_RUNTIME_DIR to a "
                   "folder that only the user can enter.\n",
                   stderr);
        return CannotStart;
    }
    m_instance = std::make_unique<os::NamedMutex>(InstanceName);
    if (!m_instance->isValid()) {
        std::fputs("The cloud service cannot start: the mark of a running service cannot be made.\n", stderr);
        return CannotStart;
    }
    if (!takeMark()) {
        std::fputs("The cloud service runs already.\n", stdout);
        return Served;
    }
    m_quitSignals = std::make_unique<os::QuitSignalWatcher>();
    connect(m_quitSignals.get(), &os::QuitSignalWatcher::quitRequested, this, [this] { quit(Served); });
    if (!start())
        return CannotStart;
    return QCoreApplication::exec();
}

bool CloudService::takeMark()
{
    if (m_instance->tryLock())
        return true;
    // The holder of the mark stops listening as it quits, and keeps the mark until its process has ended: a start
    // that came meanwhile, as a shell's right after the last one quit, would otherwise leave the user with no service.
    // One that is starting holds it before it listens, and soon listens.
    const QDeadlineTimer deadline(MarkWaitMs);
    while (!deadline.hasExpired()) {
        if (os::LocalSocket::connectToPath(LumoServer::socketPath(), MarkPollMs).isOpen())
            return false;
        if (m_instance->tryLock(MarkPollMs))
            return true;
    }
    return m_instance->tryLock();
}

bool CloudService::start()
{
    listenForSetAsideFiles();
    const QString switchesNotice = zrt::zcmc::damagedUserFileNotice();
    if (!switchesNotice.isEmpty())
        ZxLoggerLite::writeWarning(LogTag, switchesNotice);
    if (!m_store.open()) {
        logError(QStringLiteral("the store cannot be used: %1").arg(m_store.lastError()));
        const QString refusal = m_store.isDamaged()
                                    ? QStringLiteral("The cloud service cannot start. %1").arg(m_store.lastError())
                                    : QStringLiteral("The cloud service's store %1 cannot be written: %2")
                                          .arg(CloudStore::defaultPath(), m_store.lastError());
        std::fprintf(stderr, "%s\n", qPrintable(refusal));
        recordRefusal(refusal);
        return false;
    }
    m_session.restore(true);
    checkStore();
    if (!m_store.isWritable())
        return false;

    m_files = std::make_unique<FileService>(m_store, m_session, QString(),
                                            [this](const std::string &name, const std::string &typeName,
                                                   const std::string &payload) { sendEvent(name, typeName, payload); });
    m_documentCentre = std::make_unique<DocumentCentre>(
        m_store, m_session, [this](const std::string &name, const std::string &typeName, const std::string &payload) {
            sendEvent(name, typeName, payload);
        });
    // The pages' address is recorded before a client can connect, so that none finds it missing.
    m_pages = std::make_unique<PageServer>(
        [this] { return m_session.current() ? m_session.current()->account.name : QString(); });
    m_filePages = std::make_unique<FilePages>(m_store, m_session);
    m_pages->addPages([this](const QByteArray &path) { return m_filePages->answer(path); });
    m_pages->addPages([this](const QByteArray &path) { return memberpage::answer(m_session, path); });
    if (m_pages->start()) {
        m_origin = m_pages->origin();
        m_files->setPagesOrigin(m_origin);
        m_filePages->setOrigin(m_origin);
        if (!domainrecord::publish(m_origin))
            logError(
                QStringLiteral("the address of the pages cannot be recorded in %1").arg(zrt::zcmc::userFilePath()));
        keepPagesRecorded();
    } else {
        logError(QStringLiteral("the pages cannot be served"));
        domainrecord::withdrawLeftOver();
    }
    m_control =
        std::make_unique<controlchannel::Server>([this](const QJsonObject &request) { return runCommand(request); });
    m_channel = std::make_unique<LumoServer>(*this);
    connect(m_channel.get(), &LumoServer::clientCountChanged, this, &CloudService::watchClients);
    if (!m_control->listen() || !m_channel->serveAtPath(LumoServer::socketPath())) {
        logError(QStringLiteral("cannot listen at %1").arg(LumoServer::socketPath()));
        std::fputs("The cloud service cannot listen for its clients.\n", stderr);
        if (!m_origin.isEmpty())
            domainrecord::withdraw(m_origin);
        return false;
    }

    recordRefusal({});
    m_idle.start();
    logInfo(QStringLiteral("serving at %1, pages at %2").arg(LumoServer::socketPath(), m_origin));
    return true;
}

void CloudService::recordRefusal(const QString &refusal)
{
    const QString path = LumoServer::refusalPath();
    if (refusal.isEmpty()) {
        QFile::remove(path);
        return;
    }
    // The record is the service's own: a link in its place, which may lead to a file of the user's, is not written
    // through, and a pipe there stays.
    if (const os::WriteTarget target = os::writeTargetOf(path); !target || target.throughLink) {
        logError(QStringLiteral("the reason of the refusal cannot be recorded in %1: %2")
                     .arg(path, target ? QStringLiteral("a link is in its place") : target.refusal));
        return;
    }
    QSaveFile file(path);
    const QByteArray content = refusal.toUtf8();
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !os::commitSaveFile(file))
        logError(QStringLiteral("the reason of the refusal cannot be recorded in %1").arg(path));
}

void CloudService::keepPagesRecorded()
{
    // A writer that takes a few steps to write the file in place is let finish before the file is read.
    m_recordAgain.setSingleShot(true);
    m_recordAgain.setInterval(RecordAgainDelayMs);
    connect(&m_recordAgain, &QTimer::timeout, this, &CloudService::recordPagesAgain);
    m_switchesWatch =
        std::make_unique<os::FileWatcher>(zrt::zcmc::userFilePath(), nullptr, os::FileWatcher::Watched::Changes);
    connect(m_switchesWatch.get(), &os::FileWatcher::changed, &m_recordAgain, qOverload<>(&QTimer::start));
    if (!m_switchesWatch->isActive())
        logError(QStringLiteral("cannot watch %1: the address of the pages is not recorded again when it is written")
                     .arg(zrt::zcmc::userFilePath()));
}

void CloudService::recordPagesAgain()
{
    if (m_quitting || m_origin.isEmpty() || domainrecord::holds(m_origin))
        return;
    logInfo(QStringLiteral("%1 no longer records the address of the pages: it is recorded again")
                .arg(zrt::zcmc::userFilePath()));
    if (!domainrecord::publish(m_origin))
        logError(QStringLiteral("the address of the pages cannot be recorded in %1").arg(zrt::zcmc::userFilePath()));
}

void CloudService::quit(int code)
{
    if (m_quitting)
        return;
    m_quitting = true;
    // Before anything else, so that it leaves ahead of the end of each connection: a shell starts again a service
    // that went without it, as one that was killed.
    if (code == Served && m_channel)
        m_channel->sendEvent(LumoEndingNotice, TextType, {});
    // First, and at once: a shell or a command that comes now is refused and starts or finds the next service, rather
    // than waiting for an answer from this one, which ends its login and lets go of its store before it goes.
    if (m_control)
        m_control->stopListening();
    if (m_channel)
        m_channel->stop();
    m_session.endTemporary();
    // What the service takes back is not recorded again.
    m_switchesWatch.reset();
    m_recordAgain.stop();
    if (!m_origin.isEmpty())
        domainrecord::withdraw(m_origin);
    m_idle.stop();
    QMetaObject::invokeMethod(
        this, [code] { QCoreApplication::exit(code); }, Qt::QueuedConnection);
}

void CloudService::watchClients(int count)
{
    if (count > 0)
        m_idle.stop();
    else if (!m_quitting)
        m_idle.start();
    if (!m_handOverAfter || !m_channel)
        return;
    for (auto client = m_handOverAfter->begin(); client != m_handOverAfter->end();)
        client = m_channel->hasClient(*client) ? std::next(client) : m_handOverAfter->erase(client);
    // The clients that came since are the installed version's: told of the end, they start its service.
    if (m_handOverAfter->isEmpty()) {
        logInfo(QStringLiteral("the clients of the earlier version have gone: the installed version's service takes "
                               "over"));
        quit(Served);
    }
}

void CloudService::handOverToInstalledVersion()
{
    const zrt::install::Layout &layout = zrt::install::layout();
    const QString installed = QFileInfo(layout.currentInstallDir()).canonicalFilePath();
    if (!layout.isUpdatable() || installed.isEmpty() || installed == QFileInfo(os::installDir()).canonicalFilePath()) {
        logInfo(QStringLiteral("no other version is installed: the service goes on serving"));
        return;
    }
    if (m_handOverAfter || !m_channel)
        return;
    const QList<quint32> clients = m_channel->clientIds();
    m_handOverAfter = QSet<quint32>(clients.begin(), clients.end());
    logInfo(QStringLiteral("another version is installed at %1: this service ends once its %2 clients have gone")
                .arg(installed)
                .arg(clients.size()));
    watchClients(m_channel->clientCount());
}

void CloudService::checkStore()
{
    if (m_store.isWritable())
        return;
    logError(QStringLiteral("the store no longer takes writes: %1").arg(m_store.lastError()));
    quit(StoreFailed);
}

ardo::lumo::LumoReply CloudService::call(quint32, const std::string &method, const std::string &typeName,
                                         const std::string &record)
{
    ardo::lumo::LumoReply reply;
    reply.ok = false;
    if (m_files->answers(method))
        reply = m_files->call(method, typeName, record);
    else if (m_documentCentre->answers(method))
        reply = m_documentCentre->call(method, typeName, record);
    else if (answersCall(method))
        reply = answerCall(method, typeName, record);
    else if (isNotice(method, typeName, record))
        takeNotice(method, typeName, record);
    checkStore();
    return reply;
}

void CloudService::post(quint32 client, const std::string &method, const std::string &typeName,
                        const std::string &record)
{
    // A call sent without wanting its answer still does what it does.
    if (method == ListSetAsideFiles)
        tellOfSetAsideFiles(client);
    else if (m_files->answers(method))
        m_files->call(method, typeName, record);
    else if (m_documentCentre->answers(method))
        m_documentCentre->call(method, typeName, record);
    else if (isNotice(method, typeName, record))
        takeNotice(method, typeName, record);
    else if (answersCall(method))
        answerCall(method, typeName, record);
    checkStore();
}

ardo::lumo::LumoStatus CloudService::status(const std::string &name, const std::map<std::string, std::string> &)
{
    ardo::lumo::LumoStatus status;
    status.ok = false;
    if (name == "lumoLoginStatus") {
        status.ok = true;
        status.result["errorCode"] = m_session.current() ? "0" : "1";
    } else if (name == "lumoPageOrigin") {
        // The shell trusts the pages' origin for as long as it hears it from a running service.
        status.ok = true;
        status.result["origin"] = m_origin.toStdString();
    }
    return status;
}

int CloudService::signIn(const std::string &account, const std::string &password, bool lasting,
                         const std::string &source)
{
    const LoginSession::SignInResult result = m_session.signIn(
        QString::fromStdString(account), QString::fromStdString(password), lasting, QString::fromStdString(source));
    checkStore();
    if (result == LoginSession::SignInResult::SignedIn) {
        logInfo(QStringLiteral("signed in as user %1").arg(m_session.current()->userId()));
        announceLogin();
    }
    return int(result);
}

ardo::lumo::LoginState CloudService::currentLogin()
{
    return loginrecords::state(m_session.current(), m_session.lastUser());
}

void CloudService::signOut(const std::string &, qint64 loginId)
{
    const std::optional<ActiveLogin> &current = m_session.current();
    if (loginId != 0 && current && current->login.id != loginId) {
        logInfo(QStringLiteral("a sign-out of login %1 leaves the later login %2").arg(loginId).arg(current->login.id));
        return;
    }
    if (m_session.signOut()) {
        logInfo(QStringLiteral("signed out"));
        announceLogin();
    }
    checkStore();
}

commands::Result CloudService::runCommand(const QJsonObject &request)
{
    const QString command = request.value("command").toString();
    commands::Result result = commands::Result::failure(QStringLiteral("Unknown command."));
    qint64 accountId = 0;
    const auto current = [this](qint64 id) { return m_session.current() && m_session.current()->account.id == id; };
    if (command == QLatin1String("account add")) {
        result = commands::addAccount(m_store, request);
    } else if (command == QLatin1String("account remove")) {
        result = commands::removeAccount(m_store, request, &accountId);
        if (accountId != 0 && current(accountId) && m_session.reload())
            announceLogin();
    } else if (command == QLatin1String("message add")) {
        result = commands::addMessage(m_store, request, &accountId);
        if (accountId != 0 && current(accountId)) {
            announceMessages();
            announceMemberMessages();
        }
    } else if (FileService::isFileCommand(command)) {
        QString moved;
        result = FileService::runCommand(m_store, m_session.current() ? m_session.current()->account.id : 0, request,
                                         &moved);
        if (!moved.isEmpty())
            m_files->announceMoved(moved);
    } else if (command == QLatin1String("logout")) {
        // No shell can hold a document of the account yet, so nothing is to be closed first.
        const bool signedIn = m_session.current().has_value();
        signOut({}, 0);
        result = {0, signedIn ? QStringLiteral("Signed out.") : QStringLiteral("Nobody is signed in.")};
    } else if (command == QLatin1String("cowork")) {
        // As the collaboration client asks for its panel beside the document that it names.
        const QJsonObject data{{"halvernEntryFilePath", request.value("path").toString()}};
        ardo::lumo::StringMapArg action;
        action.values = {{"type", "showCoworkPanel"},
                         {"data", QJsonDocument(data).toJson(QJsonDocument::Compact).toStdString()}};
        sendEvent("signal_notifyActionsMapDefault", "StringMapArg", records::encode(action));
        result = {0, QStringLiteral("The shells are asked for the cowork panel.")};
    } else if (command == QLatin1String("quit")) {
        quit(Served);
        result = {0, QStringLiteral("The cloud service quits.")};
    }
    checkStore();
    return result;
}

void CloudService::announceLogin()
{
    m_files->loginChanged();
    const std::string payload = records::encode(currentLogin());
    QMetaObject::invokeMethod(
        this, [this, payload] { m_channel->sendEvent(LoginChanged, LoginStateType, payload); }, Qt::QueuedConnection);
    announceMessages();
    announceMemberMessages();
}

StoredMessageCounts CloudService::messageCounts()
{
    StoredMessageCounts counts;
    if (const std::optional<ActiveLogin> &login = m_session.current()) {
        const qint64 accountId = login->account.id;
        m_store.read([&] {
            counts = m_store.messageCounts(accountId);
            return true;
        });
    }
    return counts;
}

// The account's unread member messages as the shell reads them, newest first: the stored fields with the message's
// id, receiver and time.
void CloudService::announceMemberMessages()
{
    const std::optional<ActiveLogin> &login = m_session.current();
    if (!login)
        return;
    QList<StoredMessage> stored;
    const qint64 accountId = login->account.id;
    if (!m_store.read([&] {
            stored = m_store.messages(accountId, MemberCategory, true, 0, MaxMemberMessages);
            return true;
        }))
        return;
    ardo::lumo::StringListArg list;
    for (const StoredMessage &message : qAsConst(stored)) {
        QJsonObject fields = QJsonDocument::fromJson(message.text.toUtf8()).object();
        fields.insert("mesg_id", QString::number(message.id));
        fields.insert("receiver_id", login->userId());
        if (!fields.contains("ctime"))
            fields.insert("ctime", message.time);
        list.values.push_back(QJsonDocument(fields).toJson(QJsonDocument::Compact).toStdString());
    }
    if (list.values.empty())
        return;
    // The newest is also cached where the shell looks for it at its next sign-in.
    zrt::ZBaseSettings settings;
    settings.beginGroup(QStringLiteral("6.0/ardooffice/zdrovane"));
    settings.setValue(QStringLiteral("msg"),
                      QString::fromLatin1(QByteArray::fromStdString(list.values.front()).toBase64()));
    sendEvent("signal_notifyNewMsgList", "StringListArg", records::encode(list));
    sendText(Broadcast, QStringLiteral("act=broadcast&event=messagepushLoaded"));
}

void CloudService::markMemberMessagesRead(const QStringList &ids)
{
    const std::optional<ActiveLogin> &login = m_session.current();
    if (!login)
        return;
    QList<qint64> numbers;
    ardo::lumo::CallNotifyMsgStatusChangedArg status;
    status.msgStatus = 0;
    for (const QString &id : ids) {
        bool ok = false;
        const qint64 number = id.trimmed().toLongLong(&ok);
        if (!ok)
            continue;
        numbers << number;
        ardo::lumo::MsgStatusChangedItem item;
        item.category = MemberCategory;
        item.msgId = id.trimmed().toStdString();
        status.msgItemList.push_back(item);
    }
    const qint64 accountId = login->account.id;
    int changed = 0;
    m_store.transact([&] {
        changed = m_store.markRead(accountId, numbers);
        return changed >= 0;
    });
    checkStore();
    if (changed > 0) {
        sendEvent("signal_notifyMsgStatusChanged", "CallNotifyMsgStatusChangedArg", records::encode(status));
        announceMessages();
    }
}

void CloudService::announceMessages()
{
    const StoredMessageCounts counts = messageCounts();
    sendText(Broadcast, broadcastText(QStringLiteral("broadcastUnreadMsgCount"), {{"unreadMsgCount", counts.unread}}));
    sendText(Broadcast,
             broadcastText(QStringLiteral("broadcastUnshowMsgFlag"), {{"hasUnshownMsg", counts.unshown > 0}}));
}

void CloudService::sendEvent(const std::string &event, const std::string &typeName, const std::string &payload)
{
    // After the reply of the call that caused it, which leaves as the call returns.
    QMetaObject::invokeMethod(
        this, [this, event, typeName, payload] { m_channel->sendEvent(event, typeName, payload); },
        Qt::QueuedConnection);
}

void CloudService::sendText(const std::string &event, const QString &text)
{
    // After the reply of the call that caused it, which leaves as the call returns.
    QMetaObject::invokeMethod(
        this, [this, event, payload = text.toStdString()] { m_channel->sendEvent(event, TextType, payload); },
        Qt::QueuedConnection);
}
