#pragma once

#include <QLibrary>

// One of the suite's optional libraries. Once loaded it stays until the process ends, because other threads and static
// destructors may still be calling into it.
class ZLibraryHolder
{
public:
    // Whether the library is held afterwards.
    bool load(const QString &name);

    // Sets the function to null when no library is held or the name is missing from it.
    template <typename Function>
    void resolve(Function *&function, const char *name)
    {
        function = reinterpret_cast<Function *>(name && m_library.isLoaded() ? m_library.resolve(name) : nullptr);
    }

private:
    QLibrary m_library;
};

// Calls a function that a library may lack; the result is then zero.
template <typename Result, typename... Parameters, typename... Arguments>
Result callIfResolved(Result (*function)(Parameters...), const Arguments &...arguments)
{
    return function ? function(arguments...) : Result();
}
