#pragma once

#include "izaljscore.h"

#include <QMap>

/// The events of one script-core object: listeners by event name and browser id.
class ZJSApiEventRegistry : public IZJSApiEvent
{
public:
    ZScriptResult addListener(const QString &event, qint32 browserId, const ZJSVariant &callback,
                              ZJSVariant &error) override;
    ZScriptResult removeListener(const QString &event, qint32 browserId, const ZJSVariant &callback,
                                 ZJSVariant &error) override;
    ZScriptResult dispatchEvent(const QString &event, const JSContextEnv &target,
                                const std::vector<ZJSVariant> &arguments) override;
    QJsonObject allEventInfo() const override;

    /// Forgets the listeners of a page.
    void removeBrowser(qint32 browserId);

private:
    struct Listener
    {
        qint32 browserId;
        ZJSVariant callback;
    };

    QMap<QString, std::vector<Listener>> m_listeners;
};
