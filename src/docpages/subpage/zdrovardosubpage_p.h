#pragma once

#include "openreport.h"
#include "zdrovardosubpage.h"

#include "dozovov/core/zxloggerlite.h"
#include "mainwindow/header/zdrovstandalonewindowheaderbar.h"

namespace ArdoSubPage {

constexpr char LogTag[] = "ZDrovArdoSubPage";

// Dynamic properties of the sub page
constexpr char CrashedBeforeLoadProperty[] = "isCrashBeforLoad";
constexpr char NotFoundProperty[] = "notFoundDocWhenRecover";
/// Of the page: a close has been passed to the process while it was loading.
constexpr char CloseQuerySentProperty[] = "sendQueryArdoSubpageClose";

inline void logInfo(const QString &message)
{
    ZxLoggerLite::writeInfo(LogTag, message);
}

/// Whether a request must be held back because the page has no window to open it in.
bool lacksRequiredWindow(const ZDrovArdoPage *page);
/// Tells a stand-alone window why its document is going away.
void setRemovalReason(ZDrovSubPage *subPage, ZDrovStandaloneWindowHeaderbar::RemoveSubpageFromValue reason);

} // namespace ArdoSubPage

/// What the reply to an open or a recovery needs, also when the sub page is gone by then.
struct ZDrovArdoSubPage::FileRequest
{
    enum Kind { Open, Recover };

    Kind kind;
    QPointer<ZDrovArdoSubPage> subPage;
    ZDrovPluginWidget::WidgetType pageType;
    int documentId;
    QByteArray traceparent;
    OpenReport report;
};
