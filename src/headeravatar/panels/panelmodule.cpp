/*
 * Reaches the account panel through three functions exported by a separately loaded library, whose
 * names come in a PanelEntries. loadPanelModule has to succeed first: createPanel and deletePanel
 * keep no handle but look the library up in the registry each time, and do nothing when it is not
 * there.
 */
#include "panelmodule.h"

#include "zdrovaccountpanellibrary.h"

#include "dozovov/account/zaccountsdkproxy.h"
#include "dozovov/app/zcoreapplication.h"
#include "dozovov/core/zxloggerlite.h"
#include "dozovov/plugin/zlibraries.h"
#include "zrt/dirs.h"

#include <QFileInfo>
#include <QVariant>

#include <vector>

namespace {

const QString ModuleName = QStringLiteral("zdrovaccountpanel");
const QString CompatibleLoader = QStringLiteral("accountPanelCompatible");

using CreateFunction = void();
using NameFunction = int(char *, int);
using DeleteFunction = void();

ZLibraries *libraries()
{
    return zcoreApp ? zcoreApp->libraries() : ZLibraries::getInstance();
}

// The loader may have loaded the module under its path or, after a failed check, under its base name.
zrt::zsafe::ZLibrary *loadedModule()
{
    ZLibraries *registry = libraries();
    if (zrt::zsafe::ZLibrary *library = registry->item(accountPanelLibraryPath()))
        return library;
    return registry->item(ModuleName);
}

} // namespace

QString accountPanelLibraryPath()
{
    return zrt::dirs::getLibRelativePath(ModuleName, QString());
}

bool loadPanelModule()
{
    const QString path = accountPanelLibraryPath();
    const zacctoutsdk::ZAccountSdkProxy *sdk = zcoreApp ? zcoreApp->getAccountSDK() : nullptr;
    // With this switch on, the loader that checks the web pages is used; with it off, or without
    // an SDK, the registry loads the path directly.
    if (sdk && sdk->isEnable(CompatibleLoader))
        return ZDrovAccountPanelLibrary().load(path);
    return libraries()->load(path, QString());
}

void writePanelLoadError(const char *tag)
{
    ZxLoggerLite::writeError(tag, QStringLiteral("load dll error : %1").arg(accountPanelLibraryPath()));
}

QObject *createPanel(const PanelEntries &entries)
{
    zrt::zsafe::ZLibrary *library = loadedModule();
    if (!library)
        return nullptr;
    auto *create = library->resolve<CreateFunction>(entries.create);
    auto *name = library->resolve<NameFunction>(entries.name);
    if (!create || !name)
        return nullptr;
    create();
    // The name function is called twice: a null buffer asks for the length, then the buffer is
    // filled and 0 means success. The buffer is one zeroed byte longer than the length passed, so
    // a name of 12 characters gets 13 bytes and stays terminated.
    const int length = name(nullptr, 0);
    if (length <= 0)
        return nullptr;
    std::vector<char> buffer(size_t(length) + 1, '\0');
    if (name(buffer.data(), length) != 0)
        return nullptr;
    // A missing property, or one that holds no QObject pointer, gives null here.
    const QVariant property = QCoreApplication::instance()->property(buffer.data());
    return property.value<QObject *>();
}

void deletePanel(const PanelEntries &entries)
{
    zrt::zsafe::ZLibrary *library = loadedModule();
    if (!library)
        return;
    if (auto *destroy = library->resolve<DeleteFunction>(entries.destroy))
        destroy();
}
