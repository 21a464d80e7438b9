#pragma once

#include "dozovov/core/zfileformatsniffer.h"
#include "filerequest.h"

class ZDrovMainWindow;

// Routes a file by what it really holds, asking the user where its contents and its name disagree.

struct DispatchOutcome
{
    enum Action { OpenWithComponent = 0, ImageViewerStarted, ArchiveToolStarted, Cancelled, Unsupported, Undecided };

    Action action = Undecided;
    ZFileFilter::FileFilterType component = ZFileFilter::Unknown;
};

/// \a candidates are the components that take the file's suffix. With \a force the user is asked even when only one
/// component fits. \a window may be null, and may be destroyed meanwhile.
DispatchOutcome smartDispatchFileKind(ZDrovMainWindow *window, const QString &path, ZFileFormatSniffer::Format format,
                                      const QList<ZFileFilter::FileFilterType> &candidates, bool force);
/// The same for a local file of the \a detected format. \a refusedBy is the page type that failed to open it, if any.
DispatchOutcome smartDispatchLocalFile(ZDrovMainWindow *window, const QString &path,
                                       ZFileFormatSniffer::Format detected, ZDrovPluginWidget::WidgetType refusedBy);
ZDrovPluginWidget::WidgetType fileKindToPageType(ZFileFilter::FileFilterType kind);
void reportSmartDispatchFileFormat(const QString &path, ZFileFormatSniffer::Format format, const QString &fileId,
                                   const QString &cloudFileId);
