/*
 * Turns program and library names into file names and paths, and finds symbols in libraries that
 * the process has loaded already. Library names go through libraryFileName() first, so one name
 * leads to the same file name on disk and among the loaded libraries. The lookups ask the dynamic
 * loader anew on each call and keep no result.
 */
#include "programs.h"

#include "os/paths.h"

#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>
#include <link.h>

namespace os {
namespace {

// Read only from program to name, so two rows may share a name. A program without a row gets an
// empty name.
constexpr struct
{
    Program program;
    const char *name;
} ProgramNames[] = {
    {Program::Launcher, "ardo"},
    {Program::Writer, "ardo"},
    {Program::Spreadsheet, "calq"},
    {Program::Presentation, "slyd"},
    {Program::Pdf, "rururiv"},
    {Program::Document, "zdocument"},
    {Program::Maintenance, "zalmisc"},
    {Program::Updater, "ardoupdate"},
    {Program::UpdaterSelf, "updateself"},
    {Program::UpdatePatch, "updatepatch"},
    {Program::CrashDumper, "zcrashdumper"},
    {Program::ErrorReporter, "transerr"},
    {Program::CloudDisk, "ardoclouddisk"},
    {Program::Desktop, "ardodesktop"},
    {Program::PhotoLauncher, "photolaunch"},
    {Program::CloudService, "zcloudservice"},
};

constexpr QLatin1String ProgramSuffix(".exe", 4);
constexpr QLatin1String LibrarySuffix(".dll", 4);

// The slash before the name makes the whole file name count: "zrpt" gives "/libzrpt.so", which
// "/x/libzrpt.so" ends with and "/x/mylibzrpt.so" does not. The first match in the loader's order
// wins.
QByteArray loadedLibraryPath(const QString &name)
{
    struct Search
    {
        QByteArray tail;
        QByteArray found;
    } search{'/' + QFile::encodeName(libraryFileName(name)), {}};
    ::dl_iterate_phdr(
        [](dl_phdr_info *library, size_t, void *data) {
            auto *search = static_cast<Search *>(data);
            const QByteArray path(library->dlpi_name);
            if (!path.endsWith(search->tail))
                return 0;
            search->found = path;
            // A result other than 0 ends the walk.
            return 1;
        },
        &search);
    return search.found;
}

QFunctionPointer resolveWithoutLoading(const char *path, const char *symbol)
{
    // RTLD_NOLOAD gives a handle only for what is loaded already; a null path stands for the
    // program itself.
    void *library = ::dlopen(path, RTLD_LAZY | RTLD_NOLOAD);
    if (!library)
        return nullptr;
    // dlclose() gives back just the reference taken above, so the address stays good only while
    // something else keeps the library loaded.
    void *address = ::dlsym(library, symbol);
    ::dlclose(library);
    return reinterpret_cast<QFunctionPointer>(address);
}

} // namespace

QString programName(Program program)
{
    for (const auto &row : ProgramNames) {
        if (row.program == program)
            return QLatin1String(row.name);
    }
    return {};
}

QString programPath(Program program)
{
    return installDir() + u'/' + programName(program);
}

QString libraryFileName(const QString &name)
{
    if (name.endsWith(QLatin1String(".so")))
        return name;
    const bool hasSuffix = name.endsWith(LibrarySuffix, Qt::CaseInsensitive);
    return QStringLiteral("lib%1.so").arg(hasSuffix ? name.chopped(LibrarySuffix.size()) : name);
}

QString libraryPath(const QString &name)
{
    const QString fileName = u'/' + libraryFileName(name);
    // The modules path is returned without a check that the file exists there.
    return QFileInfo::exists(installDir() + fileName) ? installDir() + fileName : modulesDir() + fileName;
}

QString modulesDir()
{
    return installDir() + QLatin1String("/modules");
}

QString nativeFileName(const QString &path)
{
    if (path.endsWith(ProgramSuffix, Qt::CaseInsensitive))
        return path.chopped(ProgramSuffix.size());
    if (!path.endsWith(LibrarySuffix, Qt::CaseInsensitive))
        return path;
    // Without a slash lastIndexOf() gives -1, so the name starts at 0. In "a/b/zrpt.dll" it starts
    // at 4, which gives "a/b/libzrpt.so".
    const int nameStart = path.lastIndexOf(u'/') + 1;
    return path.left(nameStart) + libraryFileName(path.mid(nameStart));
}

QFunctionPointer resolveInLoadedLibrary(const QString &name, const char *symbol)
{
    const QByteArray path = loadedLibraryPath(name);
    return path.isEmpty() ? nullptr : resolveWithoutLoading(path, symbol);
}

bool isLibraryLoaded(const QString &name)
{
    return !loadedLibraryPath(name).isEmpty();
}

QString loadedLibraryFile(const QString &name)
{
    return QFile::decodeName(loadedLibraryPath(name));
}

QFunctionPointer resolveInProgram(const char *symbol)
{
    return resolveWithoutLoading(nullptr, symbol);
}

} // namespace os
