/*
 * Turns the put, share and link commands into JSON requests, and carries such requests out on the
 * store. Parsing checks the words of the command line and touches no store; running takes the
 * request and the signed-in account, and checks that a file named by its id belongs to that
 * account before changing it or giving its link. The two halves share nothing but the request's
 * keys, so a key renamed in one must be renamed in the other.
 */
#include "fileservice.h"

#include "store/cloudstore.h"

#include <QFileInfo>
#include <QJsonObject>

namespace {

// The words that share accepts, compared exactly and with case; the error message lists them
// joined as "anyone|company|specify".
const QStringList Ranges = {QStringLiteral("anyone"), QStringLiteral("company"), QStringLiteral("specify")};
const QStringList Permissions = {QStringLiteral("read"), QStringLiteral("write"), QStringLiteral("comment"),
                                 QStringLiteral("access")};

std::optional<QJsonObject> parsePut(const QStringList &arguments, QString *error)
{
    // An option in the path's place counts as a missing path. A file whose name does begin with
    // two dashes can be given as "./--name".
    if (arguments.size() < 2 || arguments[1].startsWith(QLatin1String("--"))) {
        *error = QStringLiteral("put needs a path");
        return std::nullopt;
    }
    // The service runs elsewhere: the path is made whole here.
    QJsonObject request{{"command", "put"}, {"path", QFileInfo(arguments[1]).absoluteFilePath()}};
    // An option with a value moves i past it: in "put a.txt --group Work --secret", i is 2 at
    // --group, 3 once Work is taken, and the loop goes on at 4. A value that is missing or empty
    // fails the condition, so the option falls through to the error at the end.
    for (int i = 2; i < arguments.size(); ++i) {
        const QString &option = arguments[i];
        if (option == QLatin1String("--group") && i + 1 < arguments.size() && !arguments[i + 1].isEmpty())
            request["group"] = arguments[++i];
        else if (option == QLatin1String("--secret"))
            request["secret"] = true;
        else if (option == QLatin1String("--sec-control"))
            request["secControl"] = true;
        else if (option == QLatin1String("--move"))
            request["move"] = true;
        else if (option == QLatin1String("--version-of") && i + 1 < arguments.size() && !arguments[i + 1].isEmpty())
            request["id"] = arguments[++i];
        else {
            *error = QStringLiteral("put does not take %1").arg(option);
            return std::nullopt;
        }
    }
    return request;
}

std::optional<QJsonObject> parseShare(const QStringList &arguments, QString *error)
{
    if (arguments.size() < 2) {
        *error = QStringLiteral("share needs a file id");
        return std::nullopt;
    }
    // Sharing is on unless --off says otherwise. The id stays text, since fileIdOf reads it only
    // as a string.
    QJsonObject request{{"command", "share"}, {"id", arguments[1]}, {"on", true}};
    for (int i = 2; i < arguments.size(); ++i) {
        const QString &option = arguments[i];
        if (option == QLatin1String("--range") && i + 1 < arguments.size() && Ranges.contains(arguments[i + 1]))
            request["range"] = arguments[++i];
        else if (option == QLatin1String("--permission") && i + 1 < arguments.size()
                 && Permissions.contains(arguments[i + 1]))
            request["permission"] = arguments[++i];
        else if (option == QLatin1String("--off"))
            request["on"] = false;
        else {
            *error = QStringLiteral("share takes --range %1, --permission %2 and --off")
                         .arg(Ranges.join(u'|'), Permissions.join(u'|'));
            return std::nullopt;
        }
    }
    // Both are needed with --off as well, as setSharing is given a range and a permission in
    // either case.
    if (!request.contains("range") || !request.contains("permission")) {
        *error = QStringLiteral("share needs --range and --permission");
        return std::nullopt;
    }
    return request;
}

// "42" gives 42; "abc", "-3", a missing id and an id sent as a JSON number, for which toString is
// empty, all give 0, which callers take as no file.
qint64 fileIdOf(const QJsonObject &request)
{
    bool ok = false;
    const qint64 id = request.value("id").toString().toLongLong(&ok);
    return ok && id > 0 ? id : 0;
}

} // namespace

namespace commands {

// Whatever is neither put nor share is parsed as link, so the caller should have asked
// isFileCommand first. An empty list is no error in value(0), and ends in the message for link.
std::optional<QJsonObject> parseFileCommand(const QStringList &arguments, QString *error)
{
    const QString first = arguments.value(0);
    if (first == QLatin1String("put"))
        return parsePut(arguments, error);
    if (first == QLatin1String("share"))
        return parseShare(arguments, error);
    if (arguments.size() == 2)
        return QJsonObject{{"command", "link"}, {"id", arguments[1]}};
    *error = QStringLiteral("link needs a file id");
    return std::nullopt;
}

} // namespace commands

bool FileService::isFileCommand(const QString &command)
{
    return command == QLatin1String("put") || command == QLatin1String("share") || command == QLatin1String("link");
}

// A put with an id adds a version to that file, one without makes a new file, and share and link
// go on to the transaction below. movedPath is written only for a new file that was to be moved.
commands::Result FileService::runCommand(CloudStore &store, qint64 accountId, const QJsonObject &request,
                                         QString *movedPath)
{
    const QString command = request.value("command").toString();
    if (accountId == 0)
        return commands::Result::failure(QStringLiteral("Nobody is signed in."));
    if (command == QLatin1String("put") && request.contains("id")) {
        // As a save on another machine stores it.
        const QString path = request.value("path").toString();
        const qint64 id = fileIdOf(request);
        std::optional<StoredFile> file;
        store.read([&] {
            file = id != 0 ? store.file(id) : std::nullopt;
            return true;
        });
        // A file of another account gets the same words as one that does not exist, so the answer
        // does not tell that the id is in use.
        if (!file || file->accountId != accountId)
            return commands::Result::failure(
                QStringLiteral("The account has no file %1.").arg(request.value("id").toString()));
        QString error;
        qint64 stored = 0;
        // No version is named as the one that the bytes were made from, so they are stored over
        // whatever is current. Bytes equal to the current version's count as success too. The
        // callback hands out the version number to print, and must return true for the transaction
        // to go on.
        const CloudFiles::VersionResult result =
            CloudFiles(store).storeNextVersion(id, accountId, path, &error, [&stored](qint64 version) {
                stored = version;
                return true;
            });
        if (result == CloudFiles::VersionResult::Failed)
            return commands::Result::failure(QStringLiteral("%1 cannot be stored: %2").arg(path, error));
        return {0, QString::number(stored)};
    }
    if (command == QLatin1String("put")) {
        const QString path = request.value("path").toString();
        QString error;
        CloudFiles files(store);
        const qint64 id = files.put(accountId, path, request.value("group").toString(),
                                    request.value("secret").toBool(), request.value("secControl").toBool(), &error);
        if (id == 0)
            return commands::Result::failure(QStringLiteral("%1 cannot be stored: %2").arg(path, error));
        // The path is handed back only once the file has its id, so a put that failed never marks
        // its source as moved.
        if (request.value("move").toBool())
            *movedPath = path;
        return {0, QString::number(id)};
    }

    std::optional<StoredFile> file;
    const qint64 id = fileIdOf(request);
    bool changed = true;
    // The owner is checked in the same transaction as the change, so nothing can come between the
    // two. For link nothing is written: changed stays true and the file is only looked up.
    const bool done = store.transact([&] {
        file = id != 0 ? store.file(id) : std::nullopt;
        if (!file || file->accountId != accountId)
            return false;
        if (command == QLatin1String("share"))
            changed = store.setSharing(id, request.value("on").toBool(), request.value("range").toString(),
                                       request.value("permission").toString());
        return changed;
    });
    // Tested before done, because a file that is not the account's also makes the transaction
    // return false, and would otherwise be reported as a store that cannot be written.
    if (!file || file->accountId != accountId)
        return commands::Result::failure(
            QStringLiteral("The account has no file %1.").arg(request.value("id").toString()));
    if (!done)
        return commands::Result::failure(QStringLiteral("The store cannot be written: %1").arg(store.lastError()));
    if (command == QLatin1String("share"))
        return {0, request.value("on").toBool() ? QStringLiteral("Shared.") : QStringLiteral("Sharing is off.")};
    return {0, CloudFiles::openLink(*file)};
}
