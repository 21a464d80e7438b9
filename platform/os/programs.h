#pragma once

#include <QString>

namespace os {

// The suite's programs. Their file names are written once, in programs.cpp.
enum class Program {
    Launcher,      // ardo
    Writer,        // ardo too: the launcher serves as the writer's program
    Spreadsheet,   // calq
    Presentation,  // slyd
    Pdf,           // rururiv
    Document,      // zdocument: the document process of every application
    Maintenance,   // zalmisc
    Updater,       // ardoupdate
    UpdaterSelf,   // updateself
    UpdatePatch,   // updatepatch
    CrashDumper,   // zcrashdumper
    ErrorReporter, // transerr
    CloudDisk,     // ardoclouddisk
    Desktop,       // ardodesktop
    PhotoLauncher, // photolaunch
    CloudService,  // zcloudservice
};

QString programName(Program program);
// The program's place in the install folder, whether or not it is installed.
QString programPath(Program program);

// "zrpt", "zrpt.dll" and "libzrpt.so" all give "libzrpt.so".
QString libraryFileName(const QString &name);
// The suite's library of this name: in the install folder if it lies there, else in the modules folder below it.
QString libraryPath(const QString &name);
QString modulesDir();

// For names that come from configuration or from a peer: "x.exe" gives "x" and "x.dll" gives "libx.so". A folder
// before the name is kept, and any other name stays as it is.
QString nativeFileName(const QString &path);

// An entry point of one of the suite's libraries, or null unless the process has loaded that library already.
QFunctionPointer resolveInLoadedLibrary(const QString &name, const char *symbol);
bool isLibraryLoaded(const QString &name);
// The file from which the process loaded the suite's library of this name; empty when it has not loaded it.
QString loadedLibraryFile(const QString &name);
// An entry point that the running program exports, or null.
QFunctionPointer resolveInProgram(const char *symbol);

} // namespace os
