/*
 * Answers web requests for the cloud's files with HTML pages, JSON or raw bytes. answer() matches
 * the path against anchored patterns and hands the id or link id to one private method, which
 * looks the file up through shownFile() for whoever is signed in at that moment. No value means
 * that the path belongs to none of these pages, while notFound() means that it does but there is
 * nothing to show this reader. setOrigin() has to come before a download answer, whose address
 * starts with that origin.
 */
#include "filepages.h"

#include "files/cloudfiles.h"
#include "login/loginsession.h"
#include "os/userfile.h"
#include "store/cloudstore.h"

#include <QDateTime>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <iterator>

namespace {

const QByteArray HtmlType("text/html; charset=utf-8");
const QByteArray JsonType("application/json");
const QByteArray BytesType("application/octet-stream");

// Double quotes are escaped too, so the result fits inside a double-quoted attribute as well as
// between tags; filePage() uses it for both.
QByteArray escaped(const QString &text)
{
    return text.toHtmlEscaped().toUtf8();
}

// The title is escaped here, but the body goes in as it is: callers escape each text that they put
// into it.
PageServer::Answer html(const QString &title, const QByteArray &body)
{
    // The empty "data:," icon keeps browsers from sending a separate request for a favicon.
    return {200, "OK",
            "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + escaped(title)
                + "</title><link rel=\"icon\" href=\"data:,\"><link rel=\"stylesheet\" href=\"/pages/page.css\">"
                  "<script src=\"/pages/page.js\"></script></head>\n<body>\n"
                + body + "</body></html>\n",
            HtmlType};
}

PageServer::Answer json(const QJsonObject &object)
{
    return {200, "OK", QJsonDocument(object).toJson(QJsonDocument::Compact), JsonType};
}

// A version's size in words, "12 bytes" or "1.5 KB".
QByteArray sizeText(qint64 bytes)
{
    // Below 1024 the count is exact, and only 1 takes the singular. From there on it has one
    // decimal: 1536 / 1024 gives "1.5 KB".
    if (bytes < 1024)
        return QByteArray::number(bytes) + (bytes == 1 ? " byte" : " bytes");
    static const char *const Units[] = {" KB", " MB", " GB", " TB"};
    double size = double(bytes) / 1024;
    size_t unit = 0;
    // The bound on the unit stops the division at TB, so a larger size shows as a large number of
    // TB rather than reading past the table. 1048576 bytes start as 1024 KB, are divided once more
    // and give "1.0 MB".
    for (; size >= 1024 && unit + 1 < std::size(Units); ++unit)
        size /= 1024;
    return QByteArray::number(size, 'f', 1) + Units[unit];
}

QByteArray timeText(qint64 seconds)
{
    // Without a time zone given, this is the local time of the computer that runs the service.
    const QDateTime time = QDateTime::fromSecsSinceEpoch(seconds);
    return "<time datetime=\"" + escaped(time.toString(Qt::ISODate)) + "\">"
           + escaped(time.toString(QStringLiteral("yyyy-MM-dd HH:mm"))) + "</time>";
}

// The id of the first group of a match, or 0.
qint64 idOf(const QRegularExpressionMatch &match)
{
    bool ok = false;
    const qint64 id = match.captured(1).toLongLong(&ok);
    // The patterns allow at most 18 digits, which fit a qint64, so no id overflows. "/p/007" gives
    // 7, and "/p/0" gives 0, the value that stands for no id.
    return ok && id > 0 ? id : 0;
}

} // namespace

// Only references are kept, so the store and the session must outlive this object.
FilePages::FilePages(CloudStore &store, LoginSession &session)
    : m_store(store)
    , m_session(session)
{
}

void FilePages::setOrigin(const QString &origin)
{
    m_origin = origin;
}

QMap<QString, QString> FilePages::addresses(const QString &origin)
{
    return {{QStringLiteral("nimbra"), origin}};
}

std::optional<PageServer::Answer> FilePages::answer(const QByteArray &path)
{
    // Ids are decimal and link ids of the Base64 alphabet for addresses, so that no other text reaches the store.
    static const QRegularExpression FileById(QStringLiteral("^(?:/docs|/drive)?/p/(\\d{1,18})$"));
    static const QRegularExpression FileByLink(QStringLiteral("^(?:/docs|/drive)?/l/([A-Za-z0-9_-]{1,64})$"));
    static const QRegularExpression Share(QStringLiteral("^/share/(\\d{1,18})$"));
    static const QRegularExpression History(QStringLiteral("^/history/(\\d{1,18})$"));
    static const QRegularExpression Link(QStringLiteral("^(?:/drive)?/api/v5/links/([A-Za-z0-9_-]{1,64})$"));
    static const QRegularExpression Download(QStringLiteral("^/api/v3/office/file/(\\d{1,18})/download$"));
    static const QRegularExpression Raw(QStringLiteral("^/raw/(\\d{1,18})$"));
    static const QRegularExpression Panel(QStringLiteral("^/dockpanel/file/(\\d{1,18})$"));

    // Latin-1 turns each byte into one character, so a byte outside ASCII stays one that no
    // pattern accepts. A path that still carries a query matches nothing either.
    const QString target = QString::fromLatin1(path);
    QRegularExpressionMatch match;
    // No path fits two of the patterns, so the order of these tests does not matter. A new pattern
    // that overlaps one of them would make it matter.
    if ((match = FileById.match(target)).hasMatch())
        return filePage(idOf(match), false, {});
    if ((match = FileByLink.match(target)).hasMatch())
        return filePage(0, true, match.captured(1));
    if ((match = Share.match(target)).hasMatch())
        return sharePage(idOf(match));
    if ((match = History.match(target)).hasMatch())
        return historyPage(idOf(match));
    if ((match = Link.match(target)).hasMatch())
        return linkAnswer(match.captured(1));
    if ((match = Download.match(target)).hasMatch())
        return downloadAnswer(idOf(match));
    if ((match = Raw.match(target)).hasMatch())
        return rawBytes(idOf(match));
    if ((match = Panel.match(target)).hasMatch())
        return panelAnswer(idOf(match));
    return std::nullopt;
}

std::optional<StoredFile> FilePages::shownFile(qint64 fileId, const QString &linkId) const
{
    // Account 0 stands for nobody signed in. The session is asked anew at each call, so a sign-in
    // or sign-out counts from the next request on.
    return CloudFiles::visibleFile(m_store, m_session.current() ? m_session.current()->account.id : 0, fileId, linkId);
}

std::optional<PageServer::Answer> FilePages::filePage(qint64 fileId, bool byLink, const QString &linkId)
{
    const std::optional<StoredFile> file = shownFile(fileId, byLink ? linkId : QString());
    if (!file)
        return PageServer::notFound();
    const QString link = CloudFiles::openLink(*file);
    return html(file->name, "<h1 id=\"name\">" + escaped(file->name)
                                + "</h1>\n<section>\n<p>Version <span id=\"version\">"
                                + QByteArray::number(file->version) + "</span></p>\n<p><a id=\"open\" href=\""
                                + escaped(link) + "\">" + escaped(link) + "</a></p>\n</section>\n");
}

std::optional<PageServer::Answer> FilePages::sharePage(qint64 fileId)
{
    const std::optional<StoredFile> file = shownFile(fileId, {});
    // The file is tested first, as the later terms read it. A reader who is not the owner gets the
    // same answer as for a missing file, so the page does not tell that the file exists.
    const bool owner = file && m_session.current() && m_session.current()->account.id == file->accountId;
    if (!owner)
        return PageServer::notFound();
    return html(file->name, "<h1 id=\"name\">" + escaped(file->name)
                                + "</h1>\n<section>\n<p>Sharing <span id=\"state\">"
                                + QByteArray(file->shareOn ? "on" : "off") + "</span>, range <span id=\"range\">"
                                + escaped(file->shareRange) + "</span>, permission <span id=\"permission\">"
                                + escaped(file->sharePermission) + "</span></p>\n</section>\n");
}

std::optional<PageServer::Answer> FilePages::historyPage(qint64 fileId)
{
    // The versions are the owner's, as the share state is. Whoever else may see the file learns why its history stays
    // closed to them; to everybody else the file does not exist.
    const std::optional<StoredFile> file = shownFile(fileId, {});
    if (!file)
        return PageServer::notFound();
    const QString title = QStringLiteral("Version History of %1").arg(file->name);
    const bool owner = m_session.current() && m_session.current()->account.id == file->accountId;
    if (!owner) {
        // html() fills in a 200 answer, so the status and the reason are replaced afterwards.
        PageServer::Answer refused =
            html(title, "<h1 id=\"name\">" + escaped(file->name)
                            + "</h1>\n<section>\n<p id=\"refused\">Only the owner of this file sees its versions."
                              "</p>\n</section>\n");
        refused.status = 403;
        refused.reason = "Forbidden";
        return refused;
    }
    QList<StoredVersion> versions;
    m_store.read([&] {
        versions = m_store.versions(file->id);
        return true;
    });
    QByteArray rows;
    // The list is walked from its end: versions 1, 2, 3 of a file at version 3 give the rows 3
    // (current), 2, 1.
    for (auto version = versions.crbegin(); version != versions.crend(); ++version) {
        const bool current = version->version == file->version;
        rows += "<tr" + QByteArray(current ? " class=\"current\"" : "") + "><td>" + QByteArray::number(version->version)
                + (current ? " (current)" : "") + "</td><td>" + timeText(version->time) + "</td><td>"
                + sizeText(version->size) + "</td></tr>\n";
    }
    return html(title, "<h1 id=\"name\">" + escaped(file->name)
                           + "</h1>\n<section>\n<h2>Version History</h2>\n<table id=\"versions\">\n<thead><tr>"
                             "<th>Version</th><th>Saved</th><th>Size</th></tr></thead>\n<tbody>\n"
                           + rows + "</tbody>\n</table>\n</section>\n");
}

std::optional<PageServer::Answer> FilePages::linkAnswer(const QString &linkId)
{
    const std::optional<StoredFile> file = shownFile(0, linkId);
    if (!file)
        return PageServer::notFound();
    // The id goes out as text, since a JSON reader that keeps numbers as doubles would round ids
    // above 2^53.
    return json({{"fileid", QString::number(file->id)},
                 {"fname", file->name},
                 {"ranges", file->shareRange},
                 {"link_permission", file->sharePermission},
                 {"status", "open"}});
}

std::optional<PageServer::Answer> FilePages::downloadAnswer(qint64 fileId)
{
    // The lookup only decides whether to give an address. rawBytes() checks again when that
    // address is fetched, so holding it grants nothing by itself.
    if (!shownFile(fileId, {}))
        return PageServer::notFound();
    return json({{"download_url", m_origin + QStringLiteral("/raw/") + QString::number(fileId)}});
}

std::optional<PageServer::Answer> FilePages::panelAnswer(qint64 fileId)
{
    // What the file's own pages show: to anyone who may see it its name and its last version, and to its owner also
    // its link's state. Who owns it and who saved it are named to its owner alone; another reader learns only whether
    // the file, or its last version, is their own.
    const std::optional<StoredFile> file = shownFile(fileId, {});
    if (!file)
        return PageServer::notFound();
    const qint64 reader = m_session.current() ? m_session.current()->account.id : 0;
    // The test for 0 keeps a reader who is not signed in from counting as the owner; "authorIsYou"
    // below has the same guard.
    const bool owner = reader != 0 && reader == file->accountId;
    QJsonObject answer{{"name", file->name},
                       {"yours", owner},
                       {"version", file->version},
                       {"authorIsYou", reader != 0 && reader == file->authorId},
                       {"time", file->time}};
    // This return must stay ahead of the inserts below, which add what only the owner may learn.
    if (!owner)
        return json(answer);
    std::optional<StoredAccount> author;
    m_store.read([&] {
        author = m_store.accountById(file->authorId);
        return true;
    });
    // The session can be dereferenced without a test here, because owner is true only with an
    // account signed in.
    answer.insert(QStringLiteral("owner"), m_session.current()->account.name);
    // An author whose account the store does not find is given as an empty name.
    answer.insert(QStringLiteral("author"), author ? author->name : QString());
    answer.insert(QStringLiteral("shared"), file->shareOn);
    answer.insert(QStringLiteral("range"), file->shareRange);
    answer.insert(QStringLiteral("permission"), file->sharePermission);
    return json(answer);
}

std::optional<PageServer::Answer> FilePages::rawBytes(qint64 fileId)
{
    // The bytes sent are those of the file's current version; an older one cannot be asked for
    // here.
    const std::optional<StoredFile> file = shownFile(fileId, {});
    if (!file)
        return PageServer::notFound();
    // Only a file is read, and without waiting: a pipe in its place would hold the service.
    const os::UserFileContents bytes = os::readUserFile(CloudFiles::versionBytesPath(file->id, file->version));
    if (bytes.state != os::UserFileState::Opened)
        return PageServer::notFound();
    return PageServer::Answer{200, "OK", bytes.bytes, BytesType};
}
