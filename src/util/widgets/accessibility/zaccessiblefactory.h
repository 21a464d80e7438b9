#pragma once

#include "zdrovexport.h"

#include <QString>

class QAccessibleInterface;
class QObject;

// Gives dialogs, labels, buttons and plain widgets the shell's own accessible interfaces.
class ZAccessibleFactory
{
public:
    // Does nothing when the user's settings turn accessibility off.
    static void install();
    // The same, with the user's settings read only once an assistive client asks for a first interface: the toolkit
    // asks for none while no client listens, so a start without one costs nothing, and a screen reader that listens
    // from the start or comes later hears the shell's controls as with the suite's own aids on.
    static void installWhileListened();
    ZDROV_EXPORT static QAccessibleInterface *create(const QString &className, QObject *object);

    // Moves on at each change of the keys' place that assistive clients are told of, and at each hand-over of the
    // keys to a document process, whose own words this process does not see: where it has not moved since a
    // document was handed the keys, a screen reader heard last of that document.
    static quint64 spokenTurn();
    static quint64 nextSpokenTurn();
};
