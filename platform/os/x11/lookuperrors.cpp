/*
 * Drops one kind of X error before the toolkit handles it, through a native event filter on the
 * application object that returns true for that error and false for everything else.
 */
#include "lookuperrors.h"

#include "connection_p.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>

namespace os {

namespace {

class VanishedWindowFilter : public QObject, public QAbstractNativeEventFilter
{
public:
    using QObject::QObject;

    bool nativeEventFilter(const QByteArray &eventType, void *message, long *) override
    {
        // Errors come among the events, as those of type 0.
        const xcb_generic_event_t *event = x11::nativeEvent(eventType, message);
        if (!event || event->response_type != 0)
            return false;
        const auto *error = reinterpret_cast<const xcb_generic_error_t *>(event);
        // Both must match: a bad window named in another request still passes.
        return error->error_code == XCB_WINDOW && error->major_code == XCB_TRANSLATE_COORDINATES;
    }
};

} // namespace

void ignoreVanishedWindowLookups()
{
    // Installing a filter does not hand over its ownership, so the application object deletes it
    // as its parent.
    qApp->installNativeEventFilter(new VanishedWindowFilter(qApp));
}

} // namespace os
