#pragma once

#include <QString>

#include <functional>
#include <memory>

class QCoreApplication;
class QTemporaryDir;

namespace fuzz {

/// Home and XDG folders of the fuzzing process's own, in a temporary folder that goes with the process. Each harness
/// makes one before anything reads a setting, and an application object after it.
class Sandbox
{
public:
    Sandbox();
    ~Sandbox();

    QString path(const QString &name = {}) const;
    /// Empties a folder of the sandbox, so that what one input left cannot reach the next.
    void clear(const QString &name) const;

private:
    std::unique_ptr<QTemporaryDir> m_root;
};

/// Makes the application object of a harness that needs another than a QCoreApplication.
using ApplicationMaker = std::function<QCoreApplication *(int &argc, char **argv)>;

/// The sandbox and an application object (a QCoreApplication unless \a makeApplication makes another), made on the
/// first call and kept for the life of the process; the sandbox's folder is removed when the process exits.
Sandbox &initialise(const ApplicationMaker &makeApplication = {});

} // namespace fuzz
