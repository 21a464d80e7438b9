#pragma once

#include <QProcessEnvironment>
#include <QTemporaryDir>

namespace test {

/// Points the home and XDG folders of this process, and of those that it starts, at a new temporary folder.
/// Sandboxes nest: make one in a test function to give the programs that it starts a first run.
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
