#pragma once

#include "os/paths.h"
#include "support/files.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

namespace test {

/// The campaign of the member badge for both scenes of the header, for the accounts of \a userIds: \a entry is what its
/// icon is and where its click leads, \a switches are the campaign's own. Without switches the badge shows in the
/// headers of documents too.
inline void writeBadgeCampaign(const QStringList &userIds, const QJsonObject &entry, const QJsonObject &switches = {})
{
    const QJsonObject scene{{"icon_list", QJsonArray{entry}}, {"mk_key", "mk-badge"}};
    QJsonObject users;
    for (const QString &id : userIds)
        users.insert(id, QJsonObject{{"YSMB1001", QJsonObject{{"title", scene}, {"zstartpage", scene}}},
                                     {"AUTOPCMACHYXXMBKG3787", QJsonObject{{"", switches}}}});
    writeFile(os::configDir() + "/quorvin.json", QJsonDocument(users).toJson());
}

} // namespace test
