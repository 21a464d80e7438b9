#pragma once

#include <QList>

#include <functional>

/// Work that waits for an occasion, and then runs once in the order in which it came.
class CallbackQueue
{
public:
    void append(std::function<void()> callback) { m_callbacks.append(std::move(callback)); }

    /// What a call-back appends runs in the same pass.
    void runAll()
    {
        while (!m_callbacks.isEmpty())
            m_callbacks.takeFirst()();
    }

private:
    QList<std::function<void()>> m_callbacks;
};
