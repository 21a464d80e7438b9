#pragma once

// What the tests of the update offer share: the updater's record in the user's store, and a window at the start page,
// at whose every show the shell checks that record.

#include "os/registry.h"
#include "support/shell/tabbedwindow.h"
#include "update/frontend/zdrovardoupdateproxy.h"

#include <memory>

namespace test::updaterecord {

inline const QString StatusKey = "Software/Tolvane/Rizoze/6.0/Common/updateinfo/cacheStatusInfo";
inline const QString UpdateInfoKey = "Software/Tolvane/Rizoze/6.0/Common/updateinfo";
inline constexpr char Offered[] = "99.0.0.1";

inline os::Registry store(const QString &key)
{
    return os::Registry(os::Hive::User, key);
}

/// Takes away the whole of the suite's record, as before a first start.
inline void clearRecord()
{
    store("Software/Tolvane/Rizoze/6.0").remove({});
}

/// Opens a window that shows the start page; false unless the update proxy knows of it.
inline bool openStartPageWindow(std::unique_ptr<test::TabbedWindow> &window)
{
    window = std::make_unique<test::TabbedWindow>();
    window->addTab("Start", ZDrovPage::pageStartPage);
    return ZDrovArdoUpdateProxy::instance()->hasDrovStartPage();
}

} // namespace test::updaterecord
