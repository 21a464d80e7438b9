/*
 * Runs initUi() once, ahead of the first show or at an earlier call of ensureUi().
 */
#pragma once

#include <QVariant>

#include <utility>

// A widget that builds its content only when it is first shown.
template <typename Base>
class ZLiteUiDelayInit : public Base
{
public:
    using Base::Base;

    bool isUiInitialized() const { return m_bInited; }

    void setVisible(bool visible) override
    {
        if (visible)
            ensureUi();
        Base::setVisible(visible);
    }

protected:
    virtual void initUi() {}

    void ensureUi()
    {
        // The flag is set before initUi() runs, so a show or ensureUi() from within it does not
        // build the content twice.
        if (std::exchange(m_bInited, true))
            return;
        this->setProperty("_initializing_", true);
        initUi();
        this->setProperty("_initializing_", false);
    }

private:
    bool m_bInited = false;
};
