/*
 * Lists this process's sockets by reading where each link in its descriptor folder leads.
 */
#include "descriptors.h"

#include <QDir>
#include <QFile>

#include <algorithm>

#include <unistd.h>

namespace test {

QStringList openSockets()
{
    const QString folder = QStringLiteral("/proc/self/fd");
    QStringList numbers = QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    // By number, since as text "10" would come before "9".
    std::sort(numbers.begin(), numbers.end(), [](const QString &a, const QString &b) { return a.toInt() < b.toInt(); });

    QStringList sockets;
    for (const QString &number : numbers) {
        // readlink adds no terminator; the zeroed buffer and the byte held back supply it.
        char target[256] = {};
        const QByteArray link = QFile::encodeName(folder + u'/' + number);
        if (::readlink(link.constData(), target, sizeof target - 1) > 0 && qstrncmp(target, "socket:", 7) == 0)
            sockets << QString::fromLatin1(target);
    }
    return sockets;
}

} // namespace test
