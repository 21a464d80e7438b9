#pragma once

#include "os/paths.h"
#include "os/programs.h"
#include "support/files.h"
#include "support/shell/suiterun.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>

namespace test {

/// Later launches of \a run start from a copy of the installation; the path of its folder.
inline QString copyInstallation(SuiteRun &run)
{
    // A name that the installation lacks gives a copy of all of it.
    run.uninstall("modules/absent.so");
    return run.path("../installation");
}

/// Puts the tests' module \a name where the shell looks for it, in the copy of the installation: a plug-in into a
/// folder of its own below the modules, a stand-in for a module that the shell loads by its name alone (built into the
/// tests' own folder) beside the other modules.
inline bool installModule(SuiteRun &run, const QString &name)
{
    const QString fileName = os::libraryFileName(name);
    const QString standIn = os::installDir() + "/testmodules/" + fileName;
    const bool byNameAlone = QFileInfo::exists(standIn);
    const QDir folder(copyInstallation(run) + "/modules" + (byNameAlone ? QString() : '/' + name));
    // The copy of a build folder may hold a module of that name that an older build left there.
    const QString target = folder.filePath(fileName);
    return folder.mkpath(".") && (!QFileInfo::exists(target) || QFile::remove(target))
           && QFile::copy(byNameAlone ? standIn : os::libraryPath(name), target);
}

/// Puts the company-button plug-in of the tests where the shell looks for it, in the copy of the installation.
inline bool installCompanyPlugin(SuiteRun &run)
{
    return installModule(run, "zcompanytabbutton");
}

/// The deployment's own file of tab buttons, beside the copy of the installation.
inline void writeDeploymentButtons(const SuiteRun &run, const QByteArray &xml)
{
    QDir().mkpath(run.path("../oem"));
    writeFile(run.path("../oem/config.xml"), xml);
}

/// The actions that the company-button plug-in has been sent, in order.
inline QList<QJsonObject> companyActions()
{
    QList<QJsonObject> actions;
    for (const QByteArray &line : readFile(os::dataDir() + "/companyactions.jsonl").split('\n')) {
        if (!line.isEmpty())
            actions << QJsonDocument::fromJson(line).object();
    }
    return actions;
}

} // namespace test
