#pragma once

#include "os/namedobject.h"
#include "os/waitable.h"

namespace os {

// A flag that threads, and under a name also processes, set and wait for. An auto-reset event releases one waiter and
// is then unset, however often it was set; a manual-reset event stays set until reset(). All holders of a named event
// must give the same kind. Safe to use from several threads.
class Event : private NamedObject, public Waitable
{
public:
    enum class Reset { Auto, Manual };

    explicit Event(Reset reset = Reset::Auto);
    Event(const QString &name, Reset reset, OpenMode mode = OpenMode::CreateOrOpen);

    // Whether any process has the event open.
    static bool exists(const QString &name);

    bool isValid() const { return descriptor() >= 0; }
    using NamedObject::alreadyExisted;

    // May be called from a signal handler.
    void set();
    void reset();

    bool tryAcquire() override;
    int descriptor() const override;

private:
    const Reset m_reset;
    Descriptor m_unnamed;
};

} // namespace os
