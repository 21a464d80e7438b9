#pragma once

#include "zplugin.h"

#include <QObject>

// Gets one plug-in, with what it depends on, into the process for a caller. The installation's copy loads at once;
// there is no source here from which a missing plug-in could be fetched, so a fetch fails, from the event loop, as a
// failed download does.
class ZPluginDependLoader : public QObject
{
    Q_OBJECT

public:
    ZPluginDependLoader(QObject *parent, const QString &name);

    QString name() const { return m_name; }
    void setCallSource(ZPlugin::CallSource source, ZPlugin::DownloadReason reason);
    // No queue of other downloads holds this one back. With Load_Normal, dependLoadSuccess() or dependLoadFailed()
    // ends the load; with Load_OnlyLocal only the result tells.
    ZPlugin::State loadByIgnoreFlowControl(ZPlugin::LoadOption option);
    bool isLoaded() const;

signals:
    void dependLoadSuccess();
    void dependLoadFailed();
    // The share done, from 0 to 1.
    void dependLoadProgress(double progress);

private:
    ZPlugin *installedPlugin() const;
    void reportFetchFailed();

    const QString m_name;
    ZPlugin::CallSource m_source = ZPlugin::CallSource_Unknown;
    ZPlugin::DownloadReason m_reason = ZPlugin::DownloadReason_Unknown;
};
