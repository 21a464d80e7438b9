#pragma once

#include "izaljscore.h"
#include "zjsapieventregistry.h"

#include <QMap>
#include <QPointer>

#include <map>

/// The process's script core. Calls, events and function calls reach a view only at a trusted origin.
class ZALJSCore : public IZALJSCore, public IZJSFunctionInvoker
{
public:
    int addBrowser(ZxWebViewContainer *view) override;
    void removeBrowser(int browserId) override;
    ZxWebViewContainer *browserById(int browserId) const override;

    void registerObject(const ZJSObjectDescription &object) override;
    bool hasObject(const QString &name) const override;
    QJsonObject objectsForPage() const override;
    IZJSApiEvent *apiEvent(const QString &objectName) override;
    IZJSFunctionInvoker *functionInvoker() override;

    QJsonObject dispatch(ZxWebViewContainer *view, const QString &object, const QString &method,
                         const std::vector<ZJSVariant> &arguments) override;

    bool invokeFunction(const JSContextEnv &context, const ZJSVariant &function,
                        const std::vector<ZJSVariant> &arguments, int flags, int reserved1, int reserved2) override;

private:
    int m_nextBrowserId = 1;
    QMap<int, QPointer<ZxWebViewContainer>> m_browsers;
    QMap<QString, ZJSObjectDescription> m_objects;
    std::map<QString, ZJSApiEventRegistry> m_events;
};
