#pragma once

#include <QPoint>

class QWidget;

// A second base for a widget that decides what a touch on it does to an open pop-up.
class IZPopupTouchHandler
{
public:
    struct PopupTouchInfo
    {
        QPoint globalPos;
        QWidget *popup = nullptr;
    };

    struct PopupTouchResult
    {
        bool handled = false;
        bool passOn = true;
        bool closePopup = false;
    };

    virtual ~IZPopupTouchHandler();

    // Null for a widget that is no handler.
    static IZPopupTouchHandler *get(QWidget *widget);

    virtual PopupTouchResult handleTouchForPopup(const PopupTouchInfo &info) = 0;
};
