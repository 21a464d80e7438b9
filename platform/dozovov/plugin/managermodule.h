#pragma once

class QObject;
class QString;

// For modules that are driven through one manager object, which they publish as a property of the application under a
// name of their own choice. The name of a module is the one that ZLibraries has loaded it by.
namespace dozovov {

// Null when the module is not loaded, lacks an entry point or publishes nothing.
QObject *createModuleManager(const QString &module);
void deleteModuleManager(const QString &module);

} // namespace dozovov
