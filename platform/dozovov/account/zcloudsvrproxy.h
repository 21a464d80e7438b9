#pragma once

#include "izcloudchannel.h"
#include "zlumoipclogincache.h"

#include <QMap>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

class IZNewCloudDocSwitch;
class IZSecurityControlMgr;
class ZCloudSvrProxyPrivate;
class ZLumoEventObject;
namespace ardo::lumo {
class LumoIpcResult;
}

// The shell's side of the cloud-service process: the channel to it, its notices and the login that it last
// reported. Until the service has connected nobody is logged in. A call made meanwhile waits while a connection is
// being made or a service that was started is coming up, and otherwise fails from the event loop. The login may be
// read from any thread; the rest is for the main thread.
//
// A call returns its id at once. When it names a receiver, the reply invokes the receiver's slot of that name with
// (bool ok, const QString &id, const Result &result), where Result is the record type of the slot's third parameter;
// a call that cannot be carried out gets (false, id, Result()) the same way.
class ZCloudSvrProxy : public QObject
{
    Q_OBJECT

public:
    enum class AdType { None = 0, Share = 2 };

    explicit ZCloudSvrProxy(QObject *parent = nullptr);
    ~ZCloudSvrProxy() override;

    // The service
    // Where the service listens: "cloudservice.socket" in the user's runtime folder; empty without such a folder.
    static QString lumoSocketPath();
    // Where a service that does not serve leaves why, in words for the user.
    static QString lumoRefusalPath();
    // Connects to the service if its socket exists, else watches for the socket; starts nothing. Called once.
    void initLumoIpc();
    // Starts the service detached unless it is connected or coming up; false when it cannot be started. Calls wait for
    // it until it is connected, for 15 s at most, and fail as soon as it ends without having served.
    bool startLumoProcess();
    // Whether the last login lasts ("autoLogin" is "true") and no sign-out has marked it to be dropped since.
    bool hasLastingLogin() const;
    // Starts the service when hasLastingLogin().
    void checkLumoAutoLogin();
    // Connected to the service.
    bool checkLumoRunning() const;
    // lumoInited has been emitted: what connects later has missed it. Whether the connection of the moment has been
    // announced, with initFinished and the event object's SocketConnected, its checkConnectServerState tells.
    bool isLumoInited() const;
    // The connection that calls go to now, numbered from 1 and never the same twice; 0 while none is connected. What
    // the service keeps for a caller, such as a download's task, is of the service's run that a connection reached:
    // once that connection has ended, another answers nothing true of it, even with the same id.
    quint64 lumoConnection() const;
    // The number of the last connection that was made, which stays once it has ended; 0 before the first. A call that
    // waits for a connection goes to the next one, numbered one more than this when the call was made.
    quint64 lumoLastConnection() const;
    // Why the service that was started last ended without serving, in its own words; empty while none has so ended
    // since the service last served.
    QString lumoRefusal() const;
    // Runs \a then from the event loop, while \a context lives, once the service is connected, with its pages' origin
    // and the login known (true), or once a service that is being connected or coming up has failed to (false); at once
    // when there is none to wait for.
    void whenLumoReady(QObject *context, std::function<void(bool connected)> then);
    ZLumoEventObject *lumoEventObject() const;

    // Calls. Each returns the call's id; a null receiver with an empty slot asks for no reply.
    // \a record is a registered record of ardo::lumo or of zdc (sent in the binary protocol), a QString (sent as
    // "std::string") or a QStringList. A reply slot whose result is a QByteArray gets the result's bytes as they came.
    virtual QString asynCallEx(const QString &method, const QVariant &record, QObject *receiver = nullptr,
                               const QString &slot = {});
    // A call with a list of texts.
    QString asyncCall(const QString &method, const QStringList &arguments = {}, QObject *receiver = nullptr,
                      const QString &slot = {});
    // The generic call "lumoIpcCall" with the record's three fields.
    QString asynCallLumoIpc(const QString &method, const QMap<QString, QString> &arguments, const QString &nameSpace,
                            QObject *receiver = nullptr, const QString &slot = {});
    // Hands a command address ("clouddoc://act=...") to the cloud module; no reply is awaited.
    void cmdNotify(const QString &command);
    // Drops the reply of a call that has not been answered yet.
    void cancelCall(const QString &id);
    // Asks the service for a status; the reply invokes the slot with (bool ok, QVariantMap result, QVariantMap
    // detail) if the receiver still exists. False when the request could not be made.
    bool requestLumoStatusInfo(const QString &name, QPointer<QObject> receiver, const QString &slot, int timeoutMs,
                               const QVariantMap &parameters = {});

    // The login
    // Attaches the account module to the application's account SDK unless it is attached; false without it.
    bool attachAccountModule();
    // Starts the service if needed and has the account module show its login form.
    virtual void login(AdType type, const QString &source, const QString &detail);
    // A sign-out that the user asked for holds whatever the service does: see signOut.
    virtual void logout(const QString &source);
    // The account module's sign-in, with what the user typed; the sign-in's id. \a done runs from the event loop,
    // unless \a context has gone by then or the sign-in was abandoned, with 0 when signed in, 1 for a wrong account or
    // password and 2 when the service cannot sign anybody in, as while it is not connected.
    quint64 signIn(const QString &account, const QString &password, bool lasting, const QString &source,
                   QObject *context, std::function<void(int result)> done);
    // Ends a sign-in that has not been answered, as when the user skips it or its wait has met the limit: it is not
    // sent if it still waits for the service, and an answer that comes after all changes nothing, as the service is
    // told to sign out whoever that sign-in signed in.
    void abandonSignIn(quint64 id);
    // The user's sign-out. The login is forgotten here at once, the service's lasting login is marked to be dropped at
    // its next start, and the service is told, again whenever it reports that login while the sign-out is owed. \a done
    // runs from the event loop, while \a context lives, with true once the service has answered, or with false once it
    // has not within cloudanswer::LimitMs, as signOutUnanswered() is then emitted; the sign-out holds either way.
    void signOut(const QString &source, QObject *context, std::function<void(bool answered)> done);
    bool isLogined() const { return loginInfo().isLogined; }
    bool isVistorMode() const { return loginInfo().isVistorMode; }
    // The service works from its cached login, without reaching the cloud.
    bool isLumoOfflineMode() const { return loginInfo().isOfflineLogin; }
    virtual void getUserLoginInfo(ZLumoIpcLoginCache *info) const { *info = loginInfo(); }
    void getLastUserLoginInfo(ZLumoIpcLoginCache *info) const;
    void getUserCompanyInfo(ZCompanyInfoCache *info) const;
    // Where the current login was made; empty when nobody is logged in.
    QString getLoginSource() const;
    bool isCompanyAccountInMultiAccount() const;
    // The login as texts by field name, without its secrets; empty when nobody is logged in.
    QMap<QString, QString> getLoginInfoIpcRes() const;
    // One value of the login by field name, "ardoKey" and "localSyncFolderPathList" included; null when absent.
    QVariant queryLoginInfo(const QString &key) const;
    // The account's privileges of a level by name, such as "filesize_limit" in megabytes. The service reports none,
    // so the map is empty and every caller takes its own default.
    virtual QVariantMap getPrivilegeInfoMap(int level, bool refresh) const;

    // The caches of the files that the sandbox opened from the cloud. Each returns the request's id; the answer comes
    // as sigGetSanboxCloudCacheSize or sigClearSanboxCloudCache with that id and the bytes that the caches hold or
    // that the clearing freed, in decimal, or an empty text when the service cannot tell. The caches of the files
    // named stay.
    QString getSanboxCloudCacheSize(const QStringList &keptFileIds);
    QString clearSanboxCloudCache(const QStringList &keptFileIds);

    // What the shell does for the cloud module's pages and commands. The base does nothing.
    virtual void openNewDocsEntryFromJS(const QString &params);
    virtual void jsonParseFromCmd(const QString &command);
    virtual void goToAccountSecurity();
    virtual void openUrlInClient(const QString &url, bool newWindow);
    virtual void showFile(const QString &path);
    // True when the command was taken.
    virtual bool notifyCommand(const QString &command, const QString &target, const QObject *sender);

    // Offered by the cloud module; null without it.
    virtual IZNewCloudDocSwitch *getNewCloudDocSwitch() const { return nullptr; }
    virtual IZSecurityControlMgr *getSecurityControlMgr() const { return nullptr; }

    // For tests that stand in for the service. A null channel means that the service has gone.
    void setChannel(std::unique_ptr<IZCloudChannel> channel);
    void setLoginInfo(const ZLumoIpcLoginCache &info);

signals:
    // The service is ready, once per process.
    void lumoInited();
    void loginStatusChanged();
    // The login of a connection has been read; after every connection.
    void initFinished();
    void accountModuleAttached();
    void sigGetSanboxCloudCacheSize(const QString &requestId, const QString &bytes);
    void sigClearSanboxCloudCache(const QString &requestId, const QString &bytes);
    // A sign-out, by whatever way it was asked for, has had no answer from the service within cloudanswer::LimitMs; it
    // holds all the same.
    void signOutUnanswered();
    // A sign-in that was given up has been taken by the service after all, which ended the login of \a userName that
    // was in its place; it has been signed out again, so that nobody is signed in.
    void abandonedSignInEndedLogin(const QString &userName);

private slots:
    void onSandboxCacheSized(bool ok, const QString &id, const ardo::lumo::LumoIpcResult &result);
    void onSandboxCacheCleared(bool ok, const QString &id, const ardo::lumo::LumoIpcResult &result);

protected:
    // The base's part of the V7 set-up, which this suite does not have.
    virtual void initV7Connect();

private:
    friend class ZCloudSvrProxyPrivate;

    ZLumoIpcLoginCache loginInfo() const;

    const std::unique_ptr<ZCloudSvrProxyPrivate> d;
    ZLumoEventObject *const m_events;
    std::unique_ptr<IZCloudChannel> m_channel;
    quint64 m_channelConnection = 0;
    mutable QMutex m_loginMutex;
    ZLumoIpcLoginCache m_login;
};
