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
    ZDROV_EXPORT static QAccessibleInterface *create(const QString &className, QObject *object);
};
