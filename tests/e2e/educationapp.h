#pragma once

#include "os/programs.h"
#include "support/files.h"
#include "support/shell/suiterun.h"
#include "support/signing.h"
#include "support/switches.h"
#include "zrt/settings.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QtTest>

namespace test {

/// The hex SHA-256 of the file at \a path, as an app's description lists it.
inline QByteArray sha256(const QString &path)
{
    return QCryptographicHash::hash(readFile(path), QCryptographicHash::Sha256).toHex();
}

/// Gives \a run's installation the app "eduworkbench" of the test app's library, which the test key signs, with each
/// of \a extraFiles written into its folder and listed, with its hash, in its description.
inline void installEducationApp(SuiteRun &run, const QMap<QString, QByteArray> &extraFiles = {})
{
    run.uninstall("modules/libtestapp.so");
    const QString modules = run.path("../installation/modules");
    const QString library = modules + "/libtestapp.so";
    QVERIFY(QFile::copy(os::modulesDir() + "/libtestapp.so", library));
    signFile(library);
    const QString folder = modules + "/eduworkbench";
    QVERIFY(QDir().mkpath(folder));
    QJsonObject files{{"libtestapp.so", QString(sha256(library))}};
    for (auto file = extraFiles.cbegin(); file != extraFiles.cend(); ++file) {
        writeFile(folder + "/" + file.key(), file.value());
        files.insert(file.key(), QString(sha256(folder + "/" + file.key())));
    }
    const QJsonObject description{{"name", "Education"},
                                  {"library", "testapp"},
                                  {"properties", QJsonObject{}},
                                  {"entry", QJsonObject{}},
                                  {"files", files}};
    writeFile(folder + "/app.json", QJsonDocument(description).toJson());
}

/// The switch and setting that show the tab bar's entry of the app "eduworkbench", in the run's user folders.
inline void showEducationEntry()
{
    setSwitches({{"AutoOpenEduWorkbench", true}});
    zrt::ZPluginsSettings().setValue("zeduworkbench/eduworkbenchtabshow", true);
}

} // namespace test
