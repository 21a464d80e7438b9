#pragma once

#include "login/loginsession.h"
#include "os/damagedfile.h"
#include "service/commands.h"
#include "store/cloudstore.h"

#include <QObject>
#include <QPair>
#include <QSet>
#include <QTimer>
#include <QVector>

#include <map>
#include <memory>
#include <optional>
#include <string>

class DocumentCentre;
class FilePages;
class FileService;
class LumoServer;
class PageServer;

namespace os {
class FileWatcher;
class NamedMutex;
class QuitSignalWatcher;
} // namespace os
namespace controlchannel {
class Server;
}
namespace ardo::lumo {
class LoginState;
class LumoIpcArg;
class LumoReply;
class LumoStatus;
} // namespace ardo::lumo

// `zcloudservice serve`: one per user. It owns the store and the login, serves the channel of the shells and
// document processes, the program's command line and the service's web pages, and quits when asked to, on SIGTERM,
// or once it has been without clients for a while.
class CloudService : public QObject
{
    Q_OBJECT

public:
    enum ExitCode { Served = 0, CannotStart = 1, StoreFailed = 3 };
    static constexpr int IdleQuitMs = 30'000;
    // How long a start waits for a service that holds the mark but does not listen, as one that quits does until its
    // process ends, or one that is still starting: less than a shell waits for the service that it started.
    static constexpr int MarkWaitMs = 10'000;

    CloudService();
    ~CloudService() override;

    // Runs the service to its end; a second one returns Served once the first listens, and one that cannot start
    // CannotStart. One that starts while another quits serves once that one has gone.
    int run();
    // Opens the store and serves the channels and the pages, within the event loop that the caller runs; false when it
    // cannot. run() does this once it holds the instance lock.
    bool start();
    // The pages' origin, such as "http://127.0.0.1:41234"; empty while they are not served.
    QString pagesOrigin() const { return m_origin; }

    // The channel's calls, from the connection of that id.
    ardo::lumo::LumoReply call(quint32 client, const std::string &method, const std::string &typeName,
                               const std::string &record);
    void post(quint32 client, const std::string &method, const std::string &typeName, const std::string &record);
    ardo::lumo::LumoStatus status(const std::string &name, const std::map<std::string, std::string> &params);
    int signIn(const std::string &account, const std::string &password, bool lasting, const std::string &source);
    ardo::lumo::LoginState currentLogin();
    // Ends the login \a loginId, or with 0 the current one; a sign-out of a login that a later sign-in has replaced
    // leaves the later one.
    void signOut(const std::string &source, qint64 loginId);

    commands::Result runCommand(const QJsonObject &request);

private:
    using CallAnswer = ardo::lumo::LumoReply (CloudService::*)(const std::string &typeName, const std::string &record);
    using LumoIpcAnswer =
        std::map<std::string, std::string> (CloudService::*)(const std::map<std::string, std::string> &arguments);
    using MessageOperation = int (CloudStore::*)(qint64 accountId, const QList<qint64> &messageIds);

    void quit(int code);
    // Tells the shells why this start does not serve; an empty text takes back what an earlier start told.
    static void recordRefusal(const QString &refusal);
    // The switches are the user's file, which anyone may write while the service runs: what it recorded there and finds
    // gone or changed, as after the file was replaced or removed, it records again, so that the shells find its pages.
    void keepPagesRecorded();
    void recordPagesAgain();
    // Takes the mark of the running service, waiting while its holder does not listen; false when another serves.
    bool takeMark();
    void watchClients(int count);
    // After an update's restart: a service of another version than the installed one gives way once every client
    // connected now has gone, so that no call or task of the shells before the restart is cut off.
    void handOverToInstalledVersion();
    // Ends the service when the store has stopped taking writes.
    void checkStore();

    // Named calls and their answers (cloudservice_calls.cpp).
    static const std::map<std::string, CallAnswer> &callAnswers();
    bool answersCall(const std::string &method) const;
    ardo::lumo::LumoReply answerCall(const std::string &method, const std::string &typeName, const std::string &record);
    ardo::lumo::LumoReply lumoIpcCall(const std::string &typeName, const std::string &record);
    ardo::lumo::LumoReply getWorkspaceStatus(const std::string &typeName, const std::string &record);
    ardo::lumo::LumoReply changeWorkspaceStatus(const std::string &typeName, const std::string &record);
    ardo::lumo::LumoReply getCompanySpaceList(const std::string &typeName, const std::string &record);
    ardo::lumo::LumoReply getCorpSpecial(const std::string &typeName, const std::string &record);
    ardo::lumo::LumoReply getMsgList(const std::string &typeName, const std::string &record);
    ardo::lumo::LumoReply getUnreadMsgList(const std::string &typeName, const std::string &record);
    ardo::lumo::LumoReply getUnreadMsgCount(const std::string &typeName, const std::string &record);
    ardo::lumo::LumoReply markMsgRead(const std::string &typeName, const std::string &record);
    ardo::lumo::LumoReply deleteMsg(const std::string &typeName, const std::string &record);
    // The membership and the settings' roaming mode of the account signed in, as the information centre reads them.
    ardo::lumo::LumoReply getUserVipInfo(const std::string &typeName, const std::string &record);
    ardo::lumo::LumoReply getRoamingMode(const std::string &typeName, const std::string &record);
    // Marks or deletes messages of the account signed in, and tells the clients when any changed.
    ardo::lumo::LumoReply operateOnMessages(const QList<qint64> &ids, MessageOperation operation);
    std::map<std::string, std::string> unshownMsgFlag(const std::map<std::string, std::string> &arguments);
    std::map<std::string, std::string> activateCompanyConfigGetter(const std::map<std::string, std::string> &arguments);
    std::map<std::string, std::string> setDeviceTimeZone(const std::map<std::string, std::string> &arguments);
    std::map<std::string, std::string> batchGetCompanyAccessConfig(const std::map<std::string, std::string> &arguments);
    // The data sets of the account signed in (cloudservice_datasets.cpp).
    std::map<std::string, std::string> getNCData(const std::map<std::string, std::string> &arguments);
    std::map<std::string, std::string> setNCData(const std::map<std::string, std::string> &arguments);
    // The sandbox's cloud caches, whoever is signed in (cloudservice_datasets.cpp).
    std::map<std::string, std::string> getSanboxCloudCacheSize(const std::map<std::string, std::string> &arguments);
    std::map<std::string, std::string> clearSanboxCloudCache(const std::map<std::string, std::string> &arguments);

    // One-way notices (cloudservice_notices.cpp).
    bool isNotice(const std::string &method, const std::string &typeName, const std::string &record) const;
    void takeNotice(const std::string &method, const std::string &typeName, const std::string &record);
    void takeLumoIpcNotice(const ardo::lumo::LumoIpcArg &call);
    /// Tells the user's connections the membership of the account signed in, as the store has it now.
    void announceMembership();
    static QJsonObject membershipInfo(const StoredVipMember &vip);
    void markMemberMessagesRead(const QStringList &ids);

    // The message counts of the account signed in; none without a login.
    StoredMessageCounts messageCounts();

    // Events.
    void announceLogin();
    void announceMessages();
    void announceMemberMessages();
    void sendText(const std::string &event, const QString &text);
    void sendEvent(const std::string &event, const std::string &typeName, const std::string &payload);
    // The files that this process has set aside as damaged, which every shell names in its window: each as it goes,
    // and those before to each client that asks (cloudservice_notices.cpp).
    void listenForSetAsideFiles();
    void noteSetAside(const os::DamagedFile &file);
    void tellOfSetAsideFiles(quint32 client);

    // First, so that it goes last: the next service, which waits for it, finds the store and the login let go of.
    std::unique_ptr<os::NamedMutex> m_instance;
    CloudStore m_store;
    LoginSession m_session{m_store};
    std::unique_ptr<os::QuitSignalWatcher> m_quitSignals;
    std::unique_ptr<LumoServer> m_channel;
    std::unique_ptr<controlchannel::Server> m_control;
    std::unique_ptr<PageServer> m_pages;
    std::unique_ptr<FileService> m_files;
    std::unique_ptr<FilePages> m_filePages;
    std::unique_ptr<DocumentCentre> m_documentCentre;
    QString m_origin;
    std::unique_ptr<os::FileWatcher> m_switchesWatch;
    QTimer m_recordAgain;
    QTimer m_idle;
    // What each set-aside file is, and where it is kept.
    // Set aside, or found unreadable and left as they are.
    QVector<os::DamagedFile> m_setAside;
    bool m_quitting = false;
    // The clients that a hand-over to the installed version waits for, by connection id.
    std::optional<QSet<quint32>> m_handOverAfter;
};
