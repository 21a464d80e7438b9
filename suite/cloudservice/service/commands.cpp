#include "commands.h"

#include "dozovov/core/zxloggerlite.h"
#include "os/savefile.h"
#include "os/userfile.h"
#include "store/cloudstore.h"
#include "store/passwordhash.h"
#include "util/account/logincache.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QSaveFile>

namespace {

const QLatin1String MessageCategory("system");
const QLatin1String MemberMessageCategory("member");
constexpr int DefaultRole = 3;
constexpr int MaxNameLength = 256;
constexpr int MaxCompanyIdDigits = 18;
// So that a list of the largest messages still fits a frame of the channel.
constexpr int MaxMessageBytes = 1024 * 1024;
// An account's picture travels to the service in the command's frame.
constexpr int MaxPictureBytes = 1024 * 1024;
const QByteArray PngSignature("\x89PNG\r\n\x1a\n", 8);

// The bytes of a file that a command names, read where the command is given; empty when it is no regular file or holds
// more than \a most bytes. A pipe there would hold the command up, and a device could give bytes without end.
QByteArray readGivenFile(const QString &path, qint64 most)
{
    QFile file;
    if (os::openUserFile(file, path) != os::UserFileState::Opened || file.size() > most)
        return {};
    return file.read(most + 1);
}

// Empty when the file is not a PNG file of a fitting size.
QByteArray readPicture(const QString &path)
{
    const QByteArray bytes = readGivenFile(path, MaxPictureBytes);
    return bytes.size() <= MaxPictureBytes && bytes.startsWith(PngSignature) ? bytes : QByteArray();
}

// Where the shell looks for the account's picture: beside its login cache.
bool writePicture(qint64 accountId, const QByteArray &bytes)
{
    const QString userId = QString::number(accountId);
    const QString root = loginCacheRoot(userId);
    if (root.isEmpty())
        return false;
    // Through a link in its place, which stays; anything else there that is no file is left as it is.
    const QString path = QDir(root).filePath("thumbnail_" + userId);
    const os::WriteTarget target = os::writeTargetOf(path);
    if (!target) {
        ZxLoggerLite::writeWarning(
            QStringLiteral("CloudService"),
            QStringLiteral("the account's picture %1 is not written: %2").arg(path, target.refusal));
        return false;
    }
    QSaveFile file(target.path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && os::commitSaveFile(file);
}

bool isValidName(const QString &name)
{
    if (name.isEmpty() || name.size() > MaxNameLength || name.trimmed() != name)
        return false;
    for (const QChar character : name) {
        if (character.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

bool isValidCompanyId(const QString &id)
{
    if (id.isEmpty() || id.size() > MaxCompanyIdDigits)
        return false;
    for (const QChar character : id) {
        if (character < u'0' || character > u'9')
            return false;
    }
    return id.toLongLong() > 0;
}

// The kinds of membership that --member names, as the login record's flags, and as their pages name them.
struct MemberKind
{
    const char *name;
    int level;
    const char *text;
};

constexpr MemberKind MemberKinds[] = {
    {"registered", 0x1, "Registered user"}, {"ardovip", 0x2, "Ardo Premium"},
    {"plexavip", 0x4, "Plexa Premium"},     {"ardoplexavip", 0x2 | 0x4, "Ardo Premium and Plexa Premium"},
    {"svip", 0x8, "Super Premium"},
};

int memberLevel(const QString &name)
{
    for (const MemberKind &kind : MemberKinds) {
        if (name == QLatin1String(kind.name))
            return kind.level;
    }
    return 0;
}

// "ID,KIND,EXPIRY": an id and a kind of plain text, and an expiry that an ISO date or time gives.
bool isValidPrivilege(const QString &privilege)
{
    const QStringList parts = privilege.split(QLatin1Char(','));
    return parts.size() == 3 && isValidName(parts[0]) && isValidName(parts[1])
           && QDateTime::fromString(parts[2], Qt::ISODate).isValid();
}

std::optional<QJsonObject> parseAccountAdd(const QStringList &arguments, QString *error)
{
    QJsonObject request{{"command", "account add"}};
    if (arguments.size() < 3) {
        *error = QStringLiteral("account add needs a name");
        return std::nullopt;
    }
    request["name"] = arguments[2];
    for (int i = 3; i < arguments.size(); ++i) {
        const QString &option = arguments[i];
        if (option == QLatin1String("--company") && i + 2 < arguments.size()) {
            request["companyId"] = arguments[i + 1];
            request["companyName"] = arguments[i + 2];
            i += 2;
        } else if (option == QLatin1String("--role") && i + 1 < arguments.size()) {
            bool number = false;
            const int role = arguments[i + 1].toInt(&number);
            if (!number || role < 0) {
                *error = QStringLiteral("--role needs a number");
                return std::nullopt;
            }
            request["role"] = role;
            ++i;
        } else if (option == QLatin1String("--deny-screenshots")) {
            request["denyScreenshots"] = true;
        } else if (option == QLatin1String("--member") && i + 1 < arguments.size()) {
            if (!memberLevel(arguments[i + 1])) {
                *error = QStringLiteral("--member needs registered, ardovip, plexavip, ardoplexavip or svip");
                return std::nullopt;
            }
            request["member"] = arguments[i + 1];
            ++i;
        } else if (option == QLatin1String("--expires") && i + 1 < arguments.size()) {
            const QDateTime expires = QDateTime::fromString(arguments[i + 1], Qt::ISODate);
            if (!expires.isValid()) {
                *error = QStringLiteral("--expires needs an ISO date or time");
                return std::nullopt;
            }
            request["expires"] = double(expires.toSecsSinceEpoch());
            ++i;
        } else if (option == QLatin1String("--privilege") && i + 1 < arguments.size()) {
            if (!isValidPrivilege(arguments[i + 1])) {
                *error = QStringLiteral("--privilege needs ID,KIND,EXPIRY, the expiry an ISO date or time");
                return std::nullopt;
            }
            QJsonArray privileges = request.value("privileges").toArray();
            privileges.append(arguments[i + 1]);
            request["privileges"] = privileges;
            ++i;
        } else if (option == QLatin1String("--picture") && i + 1 < arguments.size()) {
            const QByteArray picture = readPicture(arguments[i + 1]);
            if (picture.isEmpty()) {
                *error = QStringLiteral("--picture needs a PNG file of at most %1 bytes").arg(MaxPictureBytes);
                return std::nullopt;
            }
            request["picture"] = QString::fromLatin1(picture.toBase64());
            ++i;
        } else {
            *error = QStringLiteral("account add does not take %1").arg(option);
            return std::nullopt;
        }
    }
    if (!request.contains("companyId") && (request.contains("role") || request.contains("denyScreenshots"))) {
        *error = QStringLiteral("--role and --deny-screenshots need --company");
        return std::nullopt;
    }
    return request;
}

} // namespace

namespace commands {

QString memberKindName(int level)
{
    for (const MemberKind &kind : MemberKinds) {
        if (kind.level == level)
            return QString::fromLatin1(kind.name);
    }
    return {};
}

QString memberKindText(int level)
{
    for (const MemberKind &kind : MemberKinds) {
        if (kind.level == level)
            return QString::fromLatin1(kind.text);
    }
    return {};
}

QString registeredUserText()
{
    return memberKindText(memberLevel(QStringLiteral("registered")));
}

QJsonObject memberKindTexts()
{
    QJsonObject texts{{QStringLiteral("0"), registeredUserText()}};
    for (const MemberKind &kind : MemberKinds)
        texts.insert(QString::number(kind.level), QString::fromLatin1(kind.text));
    return texts;
}

QJsonObject Result::toJson() const
{
    return {{"exitCode", exitCode}, {"output", output}};
}

Result Result::fromJson(const QJsonObject &object)
{
    if (!object.value("exitCode").isDouble())
        return failure(QStringLiteral("The cloud service gave an answer that cannot be read."));
    return {object.value("exitCode").toInt(), object.value("output").toString()};
}

Result Result::failure(const QString &text)
{
    return {1, text};
}

QString usage()
{
    return QStringLiteral("Usage: zcloudservice serve\n"
                          "       zcloudservice account add NAME [--company ID NAME] [--role N] [--deny-screenshots]\n"
                          "                                 [--picture PNG] [--privilege ID,KIND,EXPIRY]...\n"
                          "                                 [--member TYPE --expires DATE]\n"
                          "                                 (the password on standard input)\n"
                          "       zcloudservice account remove NAME\n"
                          "       zcloudservice message add NAME TEXT      (TEXT \"-\": the text on standard input)\n"
                          "       zcloudservice message add NAME --member FILE  (a member message, a JSON object)\n"
                          "       zcloudservice put PATH [--group G] [--secret] [--sec-control] [--move]\n"
                          "       zcloudservice share ID --range anyone|company|specify\n"
                          "                              --permission read|write|comment|access [--off]\n"
                          "       zcloudservice link ID\n"
                          "       zcloudservice cowork PATH  (asks the shells for the cowork panel of that document)\n"
                          "       zcloudservice logout\n"
                          "       zcloudservice quit\n");
}

std::optional<QJsonObject> parse(const QStringList &arguments, QString *error)
{
    const QString first = arguments.value(0);
    const QString second = arguments.value(1);
    if (first == QLatin1String("account") && second == QLatin1String("add"))
        return parseAccountAdd(arguments, error);
    if (first == QLatin1String("account") && second == QLatin1String("remove") && arguments.size() == 3)
        return QJsonObject{{"command", "account remove"}, {"name", arguments[2]}};
    if (first == QLatin1String("message") && second == QLatin1String("add") && arguments.size() == 5
        && arguments[3] == QLatin1String("--member")) {
        // The file is read where the command is given; the service takes its fields as they are.
        const QByteArray member = readGivenFile(arguments[4], MaxMessageBytes);
        if (member.isEmpty() || member.size() > MaxMessageBytes) {
            *error = QStringLiteral("--member needs a file of at most %1 bytes").arg(MaxMessageBytes);
            return std::nullopt;
        }
        const QJsonDocument message = QJsonDocument::fromJson(member);
        if (!message.isObject()) {
            *error = QStringLiteral("--member needs a file that holds a JSON object");
            return std::nullopt;
        }
        return QJsonObject{{"command", "message add"}, {"name", arguments[2]}, {"member", message.object()}};
    }
    if (first == QLatin1String("message") && second == QLatin1String("add") && arguments.size() == 4)
        return QJsonObject{{"command", "message add"}, {"name", arguments[2]}, {"text", arguments[3]}};
    if (first == QLatin1String("put") || first == QLatin1String("share") || first == QLatin1String("link"))
        return parseFileCommand(arguments, error);
    if (first == QLatin1String("cowork") && arguments.size() == 2)
        return QJsonObject{{"command", "cowork"}, {"path", second}};
    if ((first == QLatin1String("logout") || first == QLatin1String("quit")) && arguments.size() == 1)
        return QJsonObject{{"command", first}};
    *error = arguments.isEmpty() ? QStringLiteral("no command") : QStringLiteral("unknown command");
    return std::nullopt;
}

QString passwordFromInput(const QByteArray &input)
{
    QByteArray line = input.left(input.indexOf('\n') < 0 ? input.size() : input.indexOf('\n'));
    if (line.endsWith('\r'))
        line.chop(1);
    return QString::fromUtf8(line);
}

Result addAccount(CloudStore &store, const QJsonObject &request)
{
    const QString name = request.value("name").toString();
    const QString password = request.value("password").toString();
    const QString companyId = request.value("companyId").toString();
    const QString companyName = request.value("companyName").toString();
    const int role = request.value("role").toInt(DefaultRole);
    const bool denyScreenshots = request.value("denyScreenshots").toBool();
    const QByteArray picture = QByteArray::fromBase64(request.value("picture").toString().toLatin1());
    QStringList privileges;
    for (const QJsonValue &privilege : request.value("privileges").toArray()) {
        if (!isValidPrivilege(privilege.toString()))
            return Result::failure(QStringLiteral("A privilege is ID,KIND,EXPIRY, the expiry an ISO date or time."));
        privileges << privilege.toString();
    }
    const int memberLevelFlags = memberLevel(request.value("member").toString());
    const qint64 memberExpires = qint64(request.value("expires").toDouble());
    if (request.contains("member") != request.contains("expires"))
        return Result::failure(QStringLiteral("--member and --expires go together."));
    if (request.contains("picture") && (!picture.startsWith(PngSignature) || picture.size() > MaxPictureBytes))
        return Result::failure(
            QStringLiteral("The picture is not a PNG file of at most %1 bytes.").arg(MaxPictureBytes));
    if (!isValidName(name))
        return Result::failure(QStringLiteral("An account's name is text without control characters or spaces at "
                                              "its ends, of at most %1 characters.")
                                   .arg(MaxNameLength));
    if (password.isEmpty())
        return Result::failure(QStringLiteral("The password is read from standard input, and must not be empty."));
    if (request.contains("companyId") && (!isValidCompanyId(companyId) || !isValidName(companyName)))
        return Result::failure(QStringLiteral("A company's id is a number above 0, and its name is needed."));

    const QString hash = passwordhash::make(password);
    if (hash.isEmpty())
        return Result::failure(QStringLiteral("The password cannot be hashed."));
    bool exists = false;
    qint64 id = 0;
    const bool done = store.transact([&] {
        if (store.accountByName(name)) {
            exists = true;
            return false;
        }
        id = store.addAccount(name, hash);
        if (id == 0)
            return false;
        for (const QString &privilege : qAsConst(privileges)) {
            const QStringList parts = privilege.split(QLatin1Char(','));
            if (!store.addPrivilege(id, parts[0], parts[1], parts[2]))
                return false;
        }
        if (memberLevelFlags && !store.setVipMember(id, memberLevelFlags, memberExpires))
            return false;
        if (companyId.isEmpty())
            return true;
        return store.putCompany(companyId, companyName) && store.addMembership(id, companyId, role)
               && (!denyScreenshots || store.setScreenshotsAllowed(companyId, false));
    });
    if (exists)
        return Result::failure(QStringLiteral("The account %1 exists already.").arg(name));
    if (!done)
        return Result::failure(QStringLiteral("The store cannot be written: %1").arg(store.lastError()));
    if (!picture.isEmpty() && !writePicture(id, picture))
        return Result::failure(QStringLiteral("Added the account %1, but its picture cannot be written.").arg(name));
    return {0, QStringLiteral("Added the account %1.").arg(name)};
}

Result removeAccount(CloudStore &store, const QJsonObject &request, qint64 *accountId)
{
    const QString name = request.value("name").toString();
    *accountId = 0;
    bool missing = false;
    const bool done = store.transact([&] {
        const std::optional<StoredAccount> account = store.accountByName(name);
        if (!account) {
            missing = true;
            return false;
        }
        *accountId = account->id;
        return store.removeAccount(account->id);
    });
    if (missing)
        return Result::failure(QStringLiteral("There is no account %1.").arg(name));
    if (!done) {
        *accountId = 0;
        return Result::failure(QStringLiteral("The store cannot be written: %1").arg(store.lastError()));
    }
    return {0, QStringLiteral("Removed the account %1.").arg(name)};
}

Result addMessage(CloudStore &store, const QJsonObject &request, qint64 *accountId)
{
    const QString name = request.value("name").toString();
    const bool member = request.value("member").isObject();
    const QString text =
        member ? QString::fromUtf8(QJsonDocument(request.value("member").toObject()).toJson(QJsonDocument::Compact))
               : request.value("text").toString();
    *accountId = 0;
    if (text.isEmpty() || text.toUtf8().size() > MaxMessageBytes)
        return Result::failure(
            QStringLiteral("A message has at least one character and at most %1 bytes.").arg(MaxMessageBytes));
    bool missing = false;
    const bool done = store.transact([&] {
        const std::optional<StoredAccount> account = store.accountByName(name);
        if (!account) {
            missing = true;
            return false;
        }
        *accountId = account->id;
        return store.addMessage(account->id, member ? MemberMessageCategory : MessageCategory, text) != 0;
    });
    if (missing)
        return Result::failure(QStringLiteral("There is no account %1.").arg(name));
    if (!done) {
        *accountId = 0;
        return Result::failure(QStringLiteral("The store cannot be written: %1").arg(store.lastError()));
    }
    return {0, QStringLiteral("Added a message for %1.").arg(name)};
}

} // namespace commands
