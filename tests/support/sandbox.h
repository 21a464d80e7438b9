#pragma once

#include <QProcessEnvironment>
#include <QTemporaryDir>

namespace test {

/// Takes away the desktop that this process was started from, for it and for those that it starts: its display, its
/// session bus and what else a desktop session sets, so that a test runs the same from a terminal on a desktop as
/// without one. Only the first call does anything, and none in a process that a test started, which keeps what that
/// test set. A sandbox and a virtual screen call it first.
void leaveTheDesktop();

/// Points the home and XDG folders of this process, and of those that it starts, at a new temporary folder, once it
/// has left the desktop. Sandboxes nest: make one in a test function to give the programs that it starts a first run.
class Sandbox
{
public:
    Sandbox();
    ~Sandbox();

    QString path(const QString &name = {}) const { return m_root.filePath(name); }

private:
    QTemporaryDir m_root;
    const QProcessEnvironment m_outer = QProcessEnvironment::systemEnvironment();
};

} // namespace test
