#pragma once

#include "os/namedmutex.h"

#include <QString>

/// The turn to write one file of the user's, shared by the document processes of every shell. A save takes it before it
/// looks whether another program has written the file, and keeps it until its own version is in place and noted: two
/// saves of one document never cross, and neither puts its version over the other's unasked. A process that stands
/// still while it holds the turn holds another one's save up for a moment only, which then saves nothing and says so.
class SaveTurn
{
public:
    static constexpr int WaitMs = 1000;

    /// The turn of the file \a path, however its path is written: a link to it and the file share one turn.
    explicit SaveTurn(const QString &path);

    /// Whether this process has the turn now, after waiting for another one's to end; where turns cannot be had at
    /// all, as without a runtime folder, a save goes on without one.
    bool take();
    void release();
    bool isHeld() const { return m_held; }

private:
    os::NamedMutex m_mutex;
    bool m_held = false;
};
