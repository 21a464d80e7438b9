/*
 * Signs files by running the zsign program that lies beside the test binary, with one of two key
 * files from the keys folder.
 */
#include "signing.h"

#include <QCoreApplication>
#include <QProcess>

#include <cstdio>
#include <cstdlib>

namespace test {

void signFile(const QString &path, SigningKey key)
{
    const QString keyFile = QStringLiteral(DROV_TEST_KEYS_DIR)
                            + (key == SigningKey::Test ? QStringLiteral("/test.key") : QStringLiteral("/unknown.key"));
    QProcess tool;
    tool.setProcessChannelMode(QProcess::ForwardedChannels);
    tool.start(QCoreApplication::applicationDirPath() + QStringLiteral("/zsign"), {keyFile, path});
    // waitForFinished() is also false when the tool could not start. The process ends here, so no
    // test goes on with an unsigned file.
    if (!tool.waitForFinished(60000) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0) {
        std::fprintf(stderr, "cannot sign %s\n", qPrintable(path));
        std::exit(1);
    }
}

QString makerSignedFile()
{
    return QStringLiteral(DROV_TEST_KEYS_DIR "/maker-signed.bin");
}

} // namespace test
