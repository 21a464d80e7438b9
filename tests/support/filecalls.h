#pragma once

#include <QProcessEnvironment>
#include <QTemporaryFile>

namespace test {

/// Counts the file calls that the window thread of the first program started with addTo()'s environment makes under
/// the user's folders, through the library that such a program has preloaded; and can make each of them wait, as a
/// slow disk does.
class WindowThreadFileCalls
{
public:
    WindowThreadFileCalls();
    ~WindowThreadFileCalls();
    Q_DISABLE_COPY_MOVE(WindowThreadFileCalls)

    /// The programs started with \a environment preload the counting library; each call waits \a waitMs on every
    /// program's window thread. The calls on paths that hold \a mark are counted apart as well, and those on paths
    /// that hold \a secondMark apart from those.
    void addTo(QProcessEnvironment &environment, const QString &mark = {}, int waitMs = 0,
               const QString &secondMark = {}) const;
    /// From now on each call waits \a waitMs, in the programs started as addTo() says.
    void slowDown(int waitMs);
    /// Whether a program has taken the counter up.
    bool isCounting() const;
    qint64 count() const;
    /// Of those, the calls on paths that held the mark.
    qint64 markedCount() const;
    /// The calls on paths that held the second mark and not the first, counted apart from markedCount().
    qint64 secondMarkedCount() const;
    /// The count once it has stood still for a while, as it does once what the user did has been done; -1 when it
    /// never does.
    qint64 settledCount() const;

private:
    QTemporaryFile m_file;
    struct Counter;
    Counter *m_counter = nullptr;
};

} // namespace test
