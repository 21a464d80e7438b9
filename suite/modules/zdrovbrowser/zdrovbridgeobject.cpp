/*
 * Relays the text that a page posts, unchanged, as a signal.
 */
#include "zdrovbridgeobject.h"

void ZDrovBridgeObject::post(const QString &text)
{
    emit posted(text);
}
