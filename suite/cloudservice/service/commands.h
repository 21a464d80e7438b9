#pragma once

#include <QJsonObject>
#include <QStringList>

#include <optional>

class CloudStore;

// The program's commands, as a request that the running service carries out or, while none runs, the program itself
// on the store. A request is a JSON object whose "command" is "account add", "account remove", "message add",
// "logout", "quit", "put", "share" or "link".
namespace commands {

struct Result
{
    int exitCode = 0;
    QString output;

    QJsonObject toJson() const;
    static Result fromJson(const QJsonObject &object);
    static Result failure(const QString &text);
};

// What the arguments after the program's name ask; the password of "account add" is filled in later. Empty, with
// the reason, for arguments that ask nothing that the program does.
std::optional<QJsonObject> parse(const QStringList &arguments, QString *error);
// put, share and link (files/filecommands.cpp).
std::optional<QJsonObject> parseFileCommand(const QStringList &arguments, QString *error);
QString usage();
// The password, without the end of its line.
QString passwordFromInput(const QByteArray &input);

// Each changes the store in one transaction. The account's id is 0 when nothing changed.
Result addAccount(CloudStore &store, const QJsonObject &request);
Result removeAccount(CloudStore &store, const QJsonObject &request, qint64 *accountId);
Result addMessage(CloudStore &store, const QJsonObject &request, qint64 *accountId);

/// The name that --member gives a membership of these kinds; empty for none.
QString memberKindName(int level);
/// The same in words, as the service's pages show it.
QString memberKindText(int level);
/// The words for an account that holds no membership of a kind that has words, as the account panel names it.
QString registeredUserText();
/// Every kind's words by its level, and those of level 0, an account that holds none, for a page that is given a
/// membership's level alone.
QJsonObject memberKindTexts();

} // namespace commands
