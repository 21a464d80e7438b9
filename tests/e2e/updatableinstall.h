#pragma once

// An updatable installation of this build as 12.1.0.1, and a signed package of the same build saying that it is
// 12.1.0.2. The test's target defines DROV_BUILD_DIR, DROV_CMAKE and DROV_TEST_KEYS_DIR.

#include "support/files.h"
#include "support/peer.h"
#include "support/testmain.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace test {

class UpdatableInstall
{
public:
    static constexpr char OldVersion[] = "12.1.0.1";
    static constexpr char NewVersion[] = "12.1.0.2";

    QString root() const { return m_work.filePath("root"); }
    QString versionDir(const QString &version) const { return root() + "/versions/" + version; }
    QString installDir(const QString &version) const { return versionDir(version) + "/lib/ardooffice"; }
    QString launcher() const { return root() + "/current/bin/ardo"; }
    QString package() const { return m_work.filePath("ardo.zpkg"); }
    QString workPath(const QString &name) const { return m_work.filePath(name); }

    /// Installs 12.1.0.1 as `current` and makes the package of 12.1.0.2; false with the reason in `error`.
    bool make(QString *error)
    {
        if (!install(versionDir(OldVersion), error))
            return false;
        resetToOldVersion();
        const QString next = m_work.filePath("next");
        if (!install(next, error))
            return false;
        writeFile(next + "/lib/ardooffice/version", QByteArray(NewVersion) + '\n');
        // A package holds no links, and the shells start the launcher of the install folder.
        QFile::remove(next + "/bin/ardo");
        if (QProcess::execute(QCoreApplication::applicationDirPath() + "/zpackage",
                              {"make", DROV_TEST_KEYS_DIR "/test.key", next, package()})
            != 0) {
            *error = "zpackage failed";
            return false;
        }
        return true;
    }

    /// The old version alone, as `current`.
    void resetToOldVersion() const
    {
        QDir(versionDir(NewVersion)).removeRecursively();
        QFile::remove(root() + "/current");
        QFile::link("versions/" + QString(OldVersion), root() + "/current");
    }

private:
    static bool install(const QString &prefix, QString *error)
    {
        QProcess install;
        install.setProcessChannelMode(QProcess::MergedChannels);
        install.start(DROV_CMAKE, {"--install", DROV_BUILD_DIR, "--prefix", prefix});
        const bool done = install.waitForFinished(Patience * 4) && install.exitStatus() == QProcess::NormalExit
                          && install.exitCode() == 0;
        if (!done)
            *error = QString::fromUtf8(install.readAll());
        return done;
    }

    QTemporaryDir m_work;
};

} // namespace test
