#pragma once

#include "pages/close/zdrovclosehandler.h"
#include "zdrovexport.h"

/// Closes a main window while work areas are switched off, together with the objects that have asked to be closed
/// with it.
class ZDROV_EXPORT ZDrovMainWinCloseHandlerInProxy : public ZDrovCloseHandler
{
    Q_OBJECT

public:
    explicit ZDrovMainWinCloseHandlerInProxy(ZDrovMainWindow *window);
};
