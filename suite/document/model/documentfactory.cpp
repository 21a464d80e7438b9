/*
 * Builds documents before a window or the shell knows of them: new ones under the first free
 * untitled name, ones read from a file, and ones brought back from a backup. An untitled name is
 * guarded by a named mutex that the OpenDocument keeps as long as it lives. On failure the
 * half-made document is dropped and the result holds none.
 */
#include "documentfactory.h"

#include "files/backgroundsave.h"
#include "files/backupstore.h"
#include "model/component.h"

#include <QDir>

DocumentFactory::DocumentFactory(const Component &component, BackupStore &backups)
    : m_component(component)
    , m_backups(backups)
{
}

std::unique_ptr<OpenDocument> DocumentFactory::claimName(const QString &name)
{
    auto claim = std::make_unique<os::NamedMutex>(QString("zdocument/%1/%2").arg(m_component.appName, name));
    // Only a mutex that is valid and held elsewhere makes the name taken; where none could be
    // made, the name is used without a claim.
    if (claim->isValid() && !claim->tryLock())
        return nullptr;
    auto opened = std::make_unique<OpenDocument>(name, m_backups);
    opened->nameClaim = std::move(claim);
    return opened;
}

DocumentFactory::Result DocumentFactory::create(const QString &templatePath)
{
    std::unique_ptr<OpenDocument> opened;
    // With number 1 listed as a backup and number 2 claimed elsewhere, the loop ends with number
    // 3.
    for (int number = 1; !opened; ++number) {
        // A name that has a backup belongs to a document that still waits to be recovered, also one that another
        // running shell has taken over and whose tab has not loaded it yet.
        const QString name = m_component.untitledName.arg(number);
        bool listed = false;
        askInBackground(m_backups, [&] { listed = m_backups.isListed(name); });
        if (!listed)
            opened = claimName(name);
    }
    if (QDir::isAbsolutePath(templatePath)) {
        if (const FileResult loaded = useTemplateInBackground(opened->document, templatePath); !loaded)
            return {nullptr, loaded.error};
    }
    return {std::move(opened)};
}

DocumentFactory::Result DocumentFactory::open(const QString &path, bool viewOnly, bool fromBackup)
{
    auto opened = std::make_unique<OpenDocument>(QString(), m_backups);
    opened->document.setViewOnly(viewOnly);
    if (const FileResult loaded = openInBackground(opened->document, path); !loaded)
        return {nullptr, loaded.error};
    if (!viewOnly && fromBackup)
        opened->backup.restore();
    return {std::move(opened)};
}

DocumentFactory::Result DocumentFactory::recover(const QString &recoveryId, bool viewOnly)
{
    if (!QDir::isAbsolutePath(recoveryId))
        return recoverUntitled(recoveryId);
    if (viewOnly)
        return open(recoveryId, true);

    auto opened = std::make_unique<OpenDocument>(QString(), m_backups);
    const FileResult loaded = openInBackground(opened->document, recoveryId);
    if (!loaded)
        opened->document.adoptMissingFile(recoveryId);
    // restore() stands first so that it also runs for a file that was read; after the || it would
    // be skipped there, and the unsaved changes left out.
    if (opened->backup.restore() || loaded)
        return {std::move(opened)};
    return {nullptr, QFileInfo::exists(recoveryId) ? loaded.error : QString()};
}

DocumentFactory::Result DocumentFactory::recoverUntitled(const QString &recoveryId)
{
    // When the shell restores a whole window, it gives the name a suffix.
    const QString name = QFileInfo(recoveryId).baseName();
    // baseName() ends at the first dot, so "Text 1.2" gives "Text 1". A name that is empty or
    // taken leads to a fresh untitled document.
    std::unique_ptr<OpenDocument> opened = name.isEmpty() ? nullptr : claimName(name);
    if (!opened)
        return create();
    opened->backup.restore();
    return {std::move(opened)};
}
