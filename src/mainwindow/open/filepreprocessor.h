#pragma once

#include "filerequest.h"
#include "opencandidate.h"

#include <QSet>

class ZDrovMainWindow;

/// Finds the page type for each path of one request, and itself deals with the files that no page opens. It may show
/// dialogs, during which the window can be destroyed.
class FilePreProcessor
{
public:
    enum class Result { Finished, NeedsShownWindow, WindowGone };

    FilePreProcessor(ZDrovMainWindow *window, const FileRequest &request);

    Result run();
    const TypedFileItems &items() const { return m_items; }
    /// The request without the paths that have been dealt with for good, to be run again later.
    const FileRequest &remainder() const { return m_request; }

private:
    /// What a step did with the current file.
    enum class Step { Passed, Recorded, Finished, NeedsShownWindow };

    Step process(const QString &path);
    Step takePluginLink(const TypedFileItem &link);
    Step takeForcedPageType();
    Step refuseFormatWithoutComponent();
    Step takeMarkdown();
    Step takeHtml();
    Step takeDispatchRequest();
    Step takeSecureLinkMode();
    Step takeAutomaticDispatch();
    Step takeArchive();
    Step takeMail();
    Step chooseApplication();

    Step dispatchByContents(ZDrovPluginWidget::WidgetType refusedBy);
    OpenCandidate settledCandidate(const OpenCandidates &candidates);
    Step askForApplication(const OpenCandidates &candidates);
    Step record(ZDrovPluginWidget::WidgetType type);
    bool isMailFile() const;
    uint entrance() const;
    void raiseWindow();

    const QPointer<ZDrovMainWindow> m_window;
    /// A file can change the mode, for itself and the files after it.
    FileRequest m_request;
    TypedFileItems m_items;
    QSet<QString> m_refusedSuffixes;

    QString m_path;
    QString m_suffix;
    QVariantMap m_params;
};
