#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>
#include <memory>
#include <thread>

namespace test {

/// A file system over a folder that holds one file, whose every read, of the file or of the folder's list, is answered
/// only after a delay, as a slow disk or a network mount answers: the file's reads reach its server each time, none is
/// kept by the system. It needs a mount
/// namespace of the test's own (enterPrivateMounts) and the right to mount there.
class SlowMount
{
public:
    /// Null when it cannot be mounted.
    static std::unique_ptr<SlowMount> mount(const QString &folder, const QString &fileName, const QByteArray &contents,
                                            int readDelayMs);
    ~SlowMount();

    SlowMount(const SlowMount &) = delete;
    SlowMount &operator=(const SlowMount &) = delete;

    QString filePath() const { return m_folder + '/' + m_fileName; }
    /// How many reads of the file or of the folder's list have been answered.
    int answeredReads() const { return m_reads; }

private:
    SlowMount(const QString &folder, const QString &fileName, const QByteArray &contents, int readDelayMs);
    void serve();

    const QString m_folder;
    const QString m_fileName;
    const QByteArray m_contents;
    const int m_readDelayMs;
    int m_device = -1;
    bool m_mounted = false;
    std::atomic<int> m_reads{0};
    std::thread m_server;
};

} // namespace test
