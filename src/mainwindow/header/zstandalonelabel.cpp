/*
 * Answers a ZNcHitTestEvent with Caption and consumes it; other events go to ZLiteLabel.
 */
#include "zstandalonelabel.h"

#include "dozovov/app/zapplicationevents.h"

bool ZStandaloneLabel::event(QEvent *event)
{
    if (event->type() != ZNcHitTestEvent::EventType)
        return ZLiteLabel::event(event);
    static_cast<ZNcHitTestEvent *>(event)->result = ZNcHitTestEvent::Caption;
    return true;
}
