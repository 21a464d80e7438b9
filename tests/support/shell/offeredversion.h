#pragma once

#include "os/registry.h"
#include "support/files.h"

#include <QString>

namespace test {

/// Has the shell that starts next find an offer of a newer version, from a feed of its own at \a feed.
inline void offerNewerVersionFrom(const QString &feed)
{
    writeFile(feed, "{}");
    os::Registry(os::Hive::User, "Software/Tolvane/Rizoze/6.0/Common/updateinfo").setValue("UpdateFeed", feed);
    os::Registry status(os::Hive::User, "Software/Tolvane/Rizoze/6.0/Common/updateinfo/cacheStatusInfo");
    status.setValue("ardoNewVersion", "99.0.0.1");
    status.setValue("ardoNewVersionFeed", feed);
}

} // namespace test
