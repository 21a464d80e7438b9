#pragma once

#include <QProcessEnvironment>
#include <QTemporaryDir>

namespace test {

/// Points the home and XDG folders of this process, and of those that it starts, at a new temporary folder. The first
/// also takes away the desktop that the test was started from: its display, its session bus and what else a desktop
/// session sets, so that a test runs the same from a terminal on a desktop as without one. Sandboxes nest: make one in
/// a test function to give the programs that it starts a first run.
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
