#pragma once

#include "dozovov/app/zcommonevent.h"

/// Tells the document application that hosts the shell what the user asked for while it shows a document's preview.
class ZOpenPreviewEvent : public ZCommonEvent
{
public:
    static constexpr auto EventType = Type(33399);
    enum Request { Activate = 0, CloseWindow = 1, CloseTab = 2, OpenFile = 3, OpenFiles = 4 };

    explicit ZOpenPreviewEvent(Request request)
        : ZCommonEvent(EventType)
        , m_request(request)
    {
    }

    Request request() const { return m_request; }

private:
    Request m_request;
};
