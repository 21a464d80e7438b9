#pragma once

#include <QHash>
#include <QLibrary>

namespace zrtlite::uwp {

// The library that only a packaged installation has. For the main thread.
class ImportLibrary
{
public:
    static ImportLibrary &instance();

    // Null when the library or the entry point is missing.
    QFunctionPointer resolve(const QByteArray &name);

private:
    ImportLibrary();

    QLibrary m_library;
    QHash<QByteArray, QFunctionPointer> m_entryPoints;
};

// The application-data folder of a packaged installation, or empty. A refresh asks the library again and records its
// answer in the registry.
QString appDataPath(bool refresh);

} // namespace zrtlite::uwp
