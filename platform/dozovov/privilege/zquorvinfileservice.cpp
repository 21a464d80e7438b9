/*
 * Answers campaign requests from a JSON file and turns show and click notices into statistics
 * events. A request reads the file before it returns, picks out the entries of the logged-in user,
 * and gives the result to the caller's callback in a later turn of the event loop. No file content
 * or user id is kept between requests, so an edited file or another login counts from the next
 * request on.
 */
#include "zquorvinfileservice.h"

#include "dozovov/account/zaccountsdkproxy.h"
#include "dozovov/app/zcoreapplication.h"
#include "dozovov/stats/zdcinfoc.h"
#include "os/paths.h"
#include "os/userfile.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QTimer>

namespace {

constexpr char CallFromParam[] = "callfrom";
constexpr char EventName[] = "quorvin_event";
constexpr int SuccessCode = 0;

QString currentUserId()
{
    // An empty id stands alike for no application, no account SDK, no account and nobody logged
    // in.
    ZCoreApplication *app = ZCoreApplication::instance();
    zacctoutsdk::ZAccountSdkProxy *sdk = app ? app->getAccountSDK() : nullptr;
    zacctoutsdk::IAccount *account = sdk ? sdk->getAccount() : nullptr;
    return account && account->isLogined() ? account->userId() : QString();
}

// The scenes that the file holds for the user and the call source; false when the file does not parse.
bool readScenes(const QStringList &scenes, const QString &callFrom, QMap<QString, QJsonObject> &found)
{
    QFile file;
    if (os::openUserFile(file, ZQuorvinFileService::configFilePath()) != os::UserFileState::Opened)
        return false;
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return false;
    const QString user = currentUserId();
    // With nobody logged in the request still succeeds, only with no scenes found.
    if (user.isEmpty())
        return true;
    // A missing or wrongly typed level turns into an empty object, so it needs no check of its
    // own. For user "7", scene "start" and source "menu", {"7": {"start": {"menu": {...}}}} yields
    // the inner object; with source "toolbar" the scene is simply absent from the result.
    const QJsonObject userScenes = document.object().value(user).toObject();
    for (const QString &scene : scenes) {
        const QJsonValue entry = userScenes.value(scene).toObject().value(callFrom);
        if (entry.isObject())
            found.insert(scene, entry.toObject());
    }
    return true;
}

void postReport(const QString &action, const QString &scene, const QMap<QString, QString> &report)
{
    ZDcFields fields;
    for (auto it = report.cbegin(); it != report.cend(); ++it)
        fields.insert(it.key(), it.value());
    fields.insert(QStringLiteral("action"), action);
    fields.insert(QStringLiteral("scene"), scene);
    dozovov::postEvent(QString::fromLatin1(EventName), fields);
}

} // namespace

QString ZQuorvinFileService::configFilePath()
{
    return os::configDir() + QStringLiteral("/quorvin.json");
}

void ZQuorvinFileService::requestConfig(const QStringList &scenes, const QString &, const ZQuorvinRequest &request,
                                        ZQuorvinReply reply, int)
{
    if (!reply)
        return;
    QMap<QString, QJsonObject> found;
    const int code =
        readScenes(scenes, request.params.value(QString::fromLatin1(CallFromParam)), found) ? SuccessCode : BadFileCode;
    // The reply runs after this method has returned, so a caller never sees its callback in the
    // middle of its own call. The lambda copies what it needs because the locals are gone by then,
    // and it is dropped if the application object is destroyed first.
    QTimer::singleShot(0, QCoreApplication::instance(), [reply, code, found] { reply(code, QString(), found); });
}

void ZQuorvinFileService::postShowEvent(const QString &scene, const QMap<QString, QString> &report, int)
{
    postReport(QStringLiteral("show"), scene, report);
}

void ZQuorvinFileService::postClickEvent(const QString &scene, const QString &elementType,
                                         const QMap<QString, QString> &report)
{
    QMap<QString, QString> fields = report;
    // Works on a copy; an "element" that the report already has is replaced by elementType.
    fields.insert(QStringLiteral("element"), elementType);
    postReport(QStringLiteral("click"), scene, fields);
}
