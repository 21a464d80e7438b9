#pragma once

#include <QLibrary>

namespace zrt::zsafe {

// Loads a library only if it is part of the installation or signed by the maker.
//
// The file name is a path, absolute or relative to the install folder, or a bare base name such as
// "zstartpage". A library stays loaded when its loader is destroyed.
class ZLibrary
{
public:
    explicit ZLibrary(const QString &fileName = {});

    void setFileName(const QString &fileName);
    QString fileName() const { return m_fileName; }
    void setLoadHints(QLibrary::LoadHints hints) { m_hints = hints; }

    // They differ for a bare name only: a framework is sought among the suite's own libraries
    // first, a plug-in among the modules.
    bool loadFramework();
    bool loadPlugin();

    bool isLoaded() const { return m_loaded; }
    QString errorString() const { return m_error; }

    // Null unless the library is loaded and exports the symbol.
    QFunctionPointer resolve(const char *symbol);
    template <typename Function>
    Function *resolve(const char *symbol)
    {
        return reinterpret_cast<Function *>(resolve(symbol));
    }

private:
    bool load(const QStringList &folders);

    QString m_fileName;
    QString m_error;
    QLibrary::LoadHints m_hints;
    QLibrary m_library;
    bool m_loaded = false;
};

} // namespace zrt::zsafe
