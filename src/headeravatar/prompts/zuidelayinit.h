#pragma once

#include <QWidget>

/// A widget that builds its contents only when it is first shown.
template <typename Base>
class ZUiDelayInit : public Base
{
public:
    using Base::Base;

    void setVisible(bool visible) override
    {
        if (visible && !m_initialised) {
            m_initialised = true;
            init();
        }
        Base::setVisible(visible);
    }

protected:
    virtual void init() = 0;

private:
    bool m_initialised = false;
};
