/*
 * Repeats one proxy's signals on another by walking their shared meta-object.
 */
#include "zrecentfileproxy.h"

#include <QMetaMethod>

void ZRecentFileProxy::relaySignalsOf(const ZRecentFileProxy *source)
{
    // The range holds this class's own meta-methods, all of them signals, and leaves out
    // QObject's.
    for (int i = staticMetaObject.methodOffset(); i < staticMetaObject.methodCount(); ++i)
        connect(source, staticMetaObject.method(i), this, staticMetaObject.method(i));
}
