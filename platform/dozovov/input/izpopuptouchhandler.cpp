/*
 * Finds the handler by a cross-cast, since QWidget does not derive from it.
 */
#include "izpopuptouchhandler.h"

#include <QWidget>

IZPopupTouchHandler::~IZPopupTouchHandler() = default;

IZPopupTouchHandler *IZPopupTouchHandler::get(QWidget *widget)
{
    return dynamic_cast<IZPopupTouchHandler *>(widget);
}
