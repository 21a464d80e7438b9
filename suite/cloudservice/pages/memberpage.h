#pragma once

#include "pages/pageserver.h"

#include <QMap>
#include <QString>

#include <optional>

class LoginSession;

// The page that the shell opens to show or sell a membership: it shows the membership of the account signed in and
// when it ends, and sells nothing, since a membership is given on the service's command line, which the page leaves to
// the docs. Like every page it is served only to this user's connections.
namespace memberpage {

// The domain key that names the page's address, beside those of the other service pages.
QMap<QString, QString> addresses(const QString &origin);

// The page at a request's path (its query, the shell's position and source of the request, is not read); none for
// any other path.
std::optional<PageServer::Answer> answer(const LoginSession &session, const QByteArray &path);

} // namespace memberpage
