#pragma once

#include <QStringList>

namespace zrt::zsafe {

// Checks for what is about to be started or opened, and a process start that applies them.
class ZProcess
{
public:
    // Starts a program that is part of the installation, listed in the maker's manifest or validly signed; refuses any
    // other.
    static bool StartDetach(const QString &program, const QStringList &arguments, const QString &workingFolder = {},
                            qint64 *pid = nullptr);

    // Whether the program or library is signed by the maker.
    static bool checkApplicationSafe(const QString &path);
    // Whether the maker's manifest lists the file or it carries a valid signature of a trusted key (zrt/signature.h).
    static bool verifyEmbeddedSignatureEx(const QString &path);

    // Whether the system's handler may be given this file: it exists, and opening it runs no code
    // but the maker's.
    static bool checkLocalFileSafe(const QString &path);

    // Whether the system's handler may be given this address: a web or mail address, one of the
    // suite's own links, or a local file that checkLocalFileSafe() accepts.
    static bool checkUrl(const QString &address);
};

// Shows a folder in the file manager; for a file, or with select, the folder that holds the path. A folder
// on a server is opened by its address.
bool exploreTo(const QString &path, bool select = true);

} // namespace zrt::zsafe
