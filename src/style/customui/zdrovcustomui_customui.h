#pragma once

#include "dozovov/customui/zcustomui_context.h"
#include "dozovov/customui/zcustomui_customuibase.h"

class ZAppUI;

/// One loaded description. Its model is its child; loading again makes a new one and leaves the old one alive.
class ZDrovCustomUi_CustomUI : public ZCustomUi_CustomUIBase, public ZCustomUi_Context
{
    Q_OBJECT

public:
    using ZCustomUi_CustomUIBase::ZCustomUi_CustomUIBase;

    void invalidate(IJSONValue *change) override;
    bool load(const QJsonDocument &description) override;
    bool load(IJSONValue *description) override;

    /// Null while no description has had an "appui".
    ZAppUI *getAppUI() const { return m_appUI; }

private:
    ZAppUI *m_appUI = nullptr;
};
