/*
 * Carries a button's theme class, font and measures to the style.
 */
#pragma once

#include <QFont>
#include <QStyleOptionButton>

// What the style needs to draw a ZLiteButton.
class ZStyleOptionLiteButton : public QStyleOptionButton
{
public:
    // qstyleoption_cast compares this value, so it must differ from that of other custom options.
    enum StyleOptionType { Type = SO_CustomBase + 5 };
    enum StyleOptionVersion { Version = 1 };

    ZStyleOptionLiteButton()
    {
        type = Type;
        version = Version;
    }

    QString themeClass;
    QFont font;
    QMargins margins;
    int spacing = 0;
    int roundFlags = 0;
};
