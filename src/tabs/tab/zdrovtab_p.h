#pragma once

#include "app/zopenpreviewevent.h"
#include "style/metrics/zdrovstyle.h"
#include "style/metrics/zdrovstyleoptions.h"
#include "util/settings/zdrovutils.h"

#include <QCoreApplication>

class ZDrovTabBar2024;

/// What the source files of the tab share.
namespace tab {

inline const QString LogTag = QStringLiteral("ZDrovane");
inline const QString MinimumSizeMorph = QStringLiteral("tabMinimumSizeHintAnimation");
inline const QString CloudErrorIcon = QStringLiteral("Tab_CloudFileStateError");
inline const QString CloudErrorHoverIcon = QStringLiteral("Tab_CloudFileStateErrorHover");

// At 100 %, where the style is not asked.
constexpr int ClassicWidth = 200;
constexpr int ClassicMinimumWidth = 90;

/// Fat tabs as they are since August 2023: as high as the bar, and able to shrink to their icon.
inline bool isRevisedFatDesign()
{
    return ZDrovUtils::usingFatTabBar() && ZDrovUtils::tabBar202308PatchEnabled();
}

inline void sendOpenPreviewRequest(QObject *receiver, ZOpenPreviewEvent::Request request)
{
    ZOpenPreviewEvent event(request);
    QCoreApplication::sendEvent(receiver, &event);
}

/// The nearest ancestor of that class, or null.
ZDrovTabBar2024 *bar2024Of(const QWidget *widget);
/// Whether a document process has a dialog open in which the user picks a range of cells.
bool isSelectRangeDialogOpen();

} // namespace tab
