#pragma once

#include "ztabfocuschain.h"

// The focus chain of a whole window: the outermost chains below it, from top to bottom.
class ZTabFocusHostChain : public ZTabFocusChain
{
    Q_OBJECT

public:
    explicit ZTabFocusHostChain(QWidget *window, bool cyclic = false, bool restrictTabToRegion = false);

    // While on, navigation wraps around inside a navigation region instead of leaving it.
    void setNavRegionTabRetrictionMode(bool on);
    bool navRegionTabRetrictionMode() const;

protected:
    QList<QWidget *> entries() const override;

private:
    bool m_restrictTabToRegion;
};
