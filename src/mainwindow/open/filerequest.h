#pragma once

#include "pages/model/zdrovpage.h"
#include "startup/core/zdrovstartup.h"

#include <QPointer>
#include <QVariant>

#include <functional>

/// One file to open, with the kind of page that is to show it.
struct TypedFileItem
{
    ZDrovPluginWidget::WidgetType type = ZDrovPluginWidget::invalidWidgetType;
    /// A path or, for a plug-in page, its argument.
    QString file;
    /// Laid over the options of the request.
    QVariantMap params;
};
using TypedFileItems = QList<TypedFileItem>;

/// Files whose applications are still to be found.
struct FileRequest
{
    QStringList files;
    ZDrovPage::ProxyStrategy strategy = ZDrovPage::ActivateLast;
    bool showFront = true;
    QVariantMap options;
    ZDrovStartup::OpenMode mode = ZDrovStartup::OpenMode::None;
};

/// What is to be done with files other than opening them.
using FileOperation = std::function<void(const QStringList &files)>;

/// A request that needs a dialog and came before any window had been shown.
struct DeferredOpenRequest : FileRequest
{
    /// Empty for a plain open.
    FileOperation operation;
};

/// How the tabs of a request come up.
struct OpenPlacement
{
    ZDrovPage::ProxyStrategy strategy = ZDrovPage::ActivateLast;
    /// The sub page that the new tabs relate to.
    QPointer<ZDrovSubPage> subPage;
    QVariantMap options;
    bool showFront = true;
};

/// Keys of a request's options.
namespace OpenOption {
inline constexpr char Entrance[] = "fileOpenEntrance";
inline constexpr char ExtendedCommand[] = "extcmd";
/// "true" once the application is settled, so that the document process does not judge the file again.
inline constexpr char DispatchFinal[] = "smartdispatch_final";
inline constexpr char DispatchRealFormat[] = "smartdispatch_real_format";
inline constexpr char DispatchTarget[] = "smartdispatch_target_wt";
inline constexpr char DispatchRequest[] = "smartdispatch_request";
inline constexpr char DispatchSource[] = "smartdispatch_source_wt";
} // namespace OpenOption

/// Values of OpenOption::Entrance.
namespace OpenEntrance {
constexpr uint Default = 1;
constexpr uint Dragged = 4;
/// Handed over by a launch of the program.
constexpr uint Launch = 771;
} // namespace OpenEntrance
