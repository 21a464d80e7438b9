#pragma once

#include "jsinterfaces.h"

#include <memory>

/// A function that a page passed: its shim keeps it under a handle, and a call sends the handle back to that page.
class ZJSPageFunction : public IJSFunction, public std::enable_shared_from_this<ZJSPageFunction>
{
public:
    ZJSPageFunction(qint32 browserId, qint64 handle)
        : m_browserId(browserId)
        , m_handle(handle)
    {
    }

    qint32 browserId() const { return m_browserId; }
    qint64 handle() const { return m_handle; }
    ZScriptResult invoke(const std::vector<ZSharedVariant> &arguments, IJSONValue *thisObject,
                         ZSharedVariant &result) override;

private:
    qint32 m_browserId;
    qint64 m_handle;
};
