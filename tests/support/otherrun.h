#pragma once

#include <QProcess>

namespace test {

/// A process of another program that runs until this goes, or until it is ended: it stands in for another shell that
/// owns backups while it lives.
class OtherRun
{
public:
    OtherRun() { m_process.start("sleep", {"60"}); }
    ~OtherRun() { end(); }
    OtherRun(const OtherRun &) = delete;
    OtherRun &operator=(const OtherRun &) = delete;

    bool started() { return m_process.waitForStarted(); }
    qint64 pid() const { return m_process.processId(); }
    /// Whether it has ended by now.
    bool end()
    {
        if (m_process.state() == QProcess::NotRunning)
            return true;
        m_process.kill();
        return m_process.waitForFinished();
    }

private:
    QProcess m_process;
};

} // namespace test
