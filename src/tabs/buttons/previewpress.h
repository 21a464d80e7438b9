#pragma once

#include "app/zdrovapplication.h"
#include "app/zopenpreviewevent.h"

/// While the hosting application shows a document's preview, a press on a button of the bar only asks it to open the
/// document. True when \a event was such a press and has been replaced.
inline bool replacePressInPreview(QObject *button, const QEvent *event)
{
    if (event->type() != QEvent::MouseButtonPress || !drovApp || !drovApp->isOpenPreviewInShellless())
        return false;
    ZOpenPreviewEvent request(ZOpenPreviewEvent::Activate);
    QCoreApplication::sendEvent(button, &request);
    return true;
}
