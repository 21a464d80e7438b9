#pragma once

#include "pages/model/zdrovapppage.h"
#include "zdrovbrowsercreator.h"
#include "zdrovexport.h"

/// A page that asks the browser module for its browser; a subclass may forbid that.
class ZDROV_EXPORT ZDrovBrowserPageRoot : public ZDrovAppPage
{
    Q_OBJECT

public:
    explicit ZDrovBrowserPageRoot(QWidget *parent = nullptr);

    ZDrovBrowserCreator &getCreator() { return m_creator; }
    void avoidCreatingBrowser() { m_createEnabled = false; }

protected:
    bool isCreateEnabled() const { return m_createEnabled; }

private:
    ZDrovBrowserCreator m_creator;
    bool m_createEnabled = true;
};
