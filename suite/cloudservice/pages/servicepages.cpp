#include "servicepages.h"

#include "service/commands.h"
#include "zrt/zcmc.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <QFile>
#include <QRegularExpression>

namespace {

constexpr char Html[] = "text/html; charset=utf-8";

// The information centre's mail goes to the support address that the installation names, which the page shows; its
// page says so when there is none. The shell tells the page a membership's level, which the page names in the words
// of the service's other pages.
QByteArray withInformationCentreDetails(QByteArray page)
{
    const QString address = zrt::zcmc::value(QStringLiteral("EmailInfo"), QStringLiteral("defMailto"));
    const QByteArray kinds = QJsonDocument(commands::memberKindTexts()).toJson(QJsonDocument::Compact);
    return page.replace("@SUPPORT_ADDRESS@", address.toHtmlEscaped().toUtf8())
        .replace("@MEMBER_KINDS@", QString::fromUtf8(kinds).toHtmlEscaped().toUtf8());
}

// The dock panels' page shows what developers of the panel's pages look at (what the shell sends it, as it comes, and
// a form that sends dock messages) only with the switch on; users read what it says in words.
QByteArray withDeveloperTools(QByteArray page)
{
    if (!zrt::zcmc::support(QStringLiteral("DockPanelDeveloperTools")))
        return page;
    return page.replace("<html>", "<html data-tools>");
}

struct Route
{
    // The service address's key, and its path below the origin; empty for a page that no key leads to.
    const char *key;
    const char *base;
    // The request paths that it answers, below the origin.
    const char *pattern;
    const char *resource;
    const char *type;
    // What the page says of this installation, filled in as it is served.
    QByteArray (*fill)(QByteArray) = nullptr;
};

// A file id is one path segment.
const Route Routes[] = {
    {"switchpcfgcache", "", R"(^/ardo_statics/ardo_cloud_apps/ardo_edition_account_infopanel/index\.html$)",
     ":/pages/infocenter.html", Html, withInformationCentreDetails},
    {"ardocoworktabpageweb", "/cowork/", R"(^/cowork/$)", ":/pages/cowork.html", Html},
    {"dockpanel_cowork", "/dockpanel/cowork/", R"(^/dockpanel/cowork/$)", ":/pages/dockpanel.html", Html,
     withDeveloperTools},
    {"dockpanel_ombrel", "/dockpanel/ombrel/", R"(^/dockpanel/ombrel/$)", ":/pages/dockpanel.html", Html,
     withDeveloperTools},
    {"nimbra_api_spec", "/docs", R"(^/docs/p/[^/]+$)", ":/pages/file.html", Html},
    {"note", "/note", R"(^/note/edit/f/[^/]+$)", ":/pages/file.html", Html},
    {"drive", "/drive", R"(^/drive/view/p/[^/]+$)", ":/pages/file.html", Html},
    {"", "", R"(^/pages/page\.css$)", ":/pages/page.css", "text/css; charset=utf-8"},
    {"", "", R"(^/pages/page\.js$)", ":/pages/page.js", "text/javascript; charset=utf-8"},
};

QByteArray resource(const char *path)
{
    QFile file(QString::fromLatin1(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

namespace servicepages {

QMap<QString, QString> addresses(const QString &origin)
{
    QMap<QString, QString> result;
    for (const Route &route : Routes) {
        if (*route.key)
            result.insert(QString::fromLatin1(route.key), origin + QLatin1String(route.base));
    }
    return result;
}

std::optional<Page> find(const QByteArray &path)
{
    const QString target = QString::fromLatin1(path);
    for (const Route &route : Routes) {
        const QRegularExpression pattern(QString::fromLatin1(route.pattern));
        if (pattern.match(target).hasMatch()) {
            const QByteArray body = resource(route.resource);
            return Page{route.fill ? route.fill(body) : body, route.type};
        }
    }
    return std::nullopt;
}

} // namespace servicepages
