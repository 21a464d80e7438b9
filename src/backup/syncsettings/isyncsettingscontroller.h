#pragma once

#include "backup/syncsettings/isyncvirtualdestruct.h"

#include <QString>

#include <functional>

class ISyncSettingsData;
class IZSyncConflictHandle;

// The observers of a settings object.
class ZDROV_EXPORT ISyncSettingsNotify
{
public:
    using Callback = std::function<bool(int, int)>;

    virtual void addNotify(const Callback &callback) = 0;
    // Calls every observer in the order they were added; true.
    virtual bool notify(int first, int second) = 0;

protected:
    ~ISyncSettingsNotify() = default;
};

// The state of a settings object's synchronisation.
struct ZDROV_EXPORT ZSyncStatusTags
{
    bool hasStash = false;
    bool isPulling = false;
    bool isPushing = false;
    bool hasConflict = false;
};

// What a module holds of its synchronised settings: the data to read and change, commit after a change, and pull and
// push against the remote side.
class ZDROV_EXPORT ISyncSettingsController : public ISyncVirtualDestruct, public ISyncSettingsNotify
{
public:
    // 0 when started, -1 when refused because a pull, a push or a conflict is under way.
    virtual int pull() = 0;
    virtual int push() = 0;
    // The number of conflicts still open after \a handler decided; 0 when there was none.
    virtual int reslove(IZSyncConflictHandle *handler) = 0;
    virtual ZSyncStatusTags getStatus() = 0;
    // Writes the data within the next 2000 ms.
    virtual void commit() = 0;
    virtual QString getBaseVersion() = 0;
    virtual QString getCurrentVersion() = 0;
    virtual ISyncSettingsData *getSettingsData() = 0;
};
