#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

#include <optional>

// The pages that the shell opens from its service addresses: the information centre, the cooperation page, the pages
// of the two web dock panels and the pages of a cloud file. They are plain pages over the shell's script objects.
namespace servicepages {

struct Page
{
    QByteArray body;
    QByteArray type;
};

// The service addresses of the pages served at the origin, by the key under which the shell's domain configuration
// reads them ("switchpcfgcache", "dockpanel_cowork", ...).
QMap<QString, QString> addresses(const QString &origin);

// The page at a request's path (without its query); none when nothing is served there.
std::optional<Page> find(const QByteArray &path);

} // namespace servicepages
