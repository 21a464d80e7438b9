#include "memberpage.h"

#include "login/loginsession.h"
#include "service/commands.h"

#include <QDateTime>

namespace {

const QLatin1String MemberKey("member");
const QByteArray MemberPath("/member");
const QByteArray HtmlType("text/html; charset=utf-8");

QByteArray escaped(const QString &text)
{
    return text.toHtmlEscaped().toUtf8();
}

// The end as a date, with its time of day unless it ends at midnight, as --expires mostly gives it.
QByteArray endText(const QDateTime &end)
{
    const bool midnight = end.time() == QTime(0, 0);
    return escaped(end.toString(midnight ? QStringLiteral("yyyy-MM-dd") : QStringLiteral("yyyy-MM-dd HH:mm")));
}

QByteArray membershipOf(const ActiveLogin &login)
{
    const QString kind = commands::memberKindText(login.vip.level);
    // A registered user holds no membership that ends, whatever end the account was given.
    if (login.vip.level == 0 || kind.isEmpty() || kind == commands::registeredUserText())
        return "<dl>\n<dt>Membership</dt><dd id=\"membership\">" + escaped(commands::registeredUserText())
               + "</dd>\n</dl>\n";
    const QDateTime end = QDateTime::fromSecsSinceEpoch(login.vip.expires);
    const bool ended = login.vip.expires <= QDateTime::currentSecsSinceEpoch();
    return "<dl>\n<dt>Membership</dt><dd id=\"membership\">" + escaped(kind) + "</dd>\n<dt>"
           + QByteArray(ended ? "Ended" : "Expires") + "</dt><dd><time id=\"expiry\" datetime=\""
           + escaped(end.toString(Qt::ISODate)) + "\">" + endText(end) + "</time></dd>\n</dl>\n";
}

} // namespace

namespace memberpage {

QMap<QString, QString> addresses(const QString &origin)
{
    return {{MemberKey, origin + QString::fromLatin1(MemberPath)}};
}

std::optional<PageServer::Answer> answer(const LoginSession &session, const QByteArray &path)
{
    if (path != MemberPath)
        return std::nullopt;
    const std::optional<ActiveLogin> &login = session.current();
    const QByteArray body = login ? "<p id=\"account\">Signed in as <strong>" + escaped(login->account.name)
                                        + "</strong>.</p>\n" + membershipOf(*login)
                                  : QByteArray("<p id=\"account\">Nobody is signed in.</p>\n");
    return PageServer::Answer{200, "OK",
                              "<!DOCTYPE html>\n<html data-account=\""
                                  + (login ? escaped(login->account.name) : QByteArray())
                                  + "\"><head><meta charset=\"utf-8\"><title>Membership</title>"
                                    "<link rel=\"icon\" href=\"data:,\">"
                                    "<link rel=\"stylesheet\" href=\"/pages/page.css\"><script src=\"/pages/page.js\">"
                                    "</script></head>\n<body>\n<h1>Membership</h1>\n<section>\n"
                                  + body + "</section>\n</body></html>\n",
                              HtmlType};
}

} // namespace memberpage
