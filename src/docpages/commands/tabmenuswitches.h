#pragma once

// What the deployment offers in a document's tab menu.
namespace TabMenuSwitches {

// These keep their first answer.
bool pdfReadOnly();
bool saveAs();
bool transfer();
bool openLocation();
bool cloudDiskLocation();
bool copyLink();
bool rename();
/// Only cloud documents may be renamed.
bool localRenameLimit();

// Asked each time
bool share();
bool saveToCloud();
bool localHistory();
bool recommendedApps();
bool sendToDevice();

} // namespace TabMenuSwitches
