#pragma once

#include "backup/syncstore/zsyncsettingssection.h"

#include <QObject>
#include <QPointer>

class ZSyncSettingsMMap;

// The memory-mapped mode of a settings file's backend: this process's parsed copy of the keys, read from the shared
// mapping when attached and written back to it by sync and at quit.
class ZSyncSettingsMMapConfig : public QObject
{
    Q_OBJECT

public:
    explicit ZSyncSettingsMMapConfig(QObject *parent);

    void setMMap(ZSyncSettingsMMap *mmap) { m_mmap = mmap; }
    ZSyncSettingsMMap *mmap() const { return m_mmap; }
    ZSyncSettingsSection &section() { return m_section; }

    void attach();
    // False when a dirty section could not be written into the mapping.
    bool sync();
    // An empty section writes nothing unless \a writeEmpty.
    bool updateMMap(bool writeEmpty = false);
    void deleteSettingMMap();

public slots:
    void onAppAboutToQuit();

private:
    bool isMapped() const;

    ZSyncSettingsSection m_section;
    QPointer<ZSyncSettingsMMap> m_mmap;
};
