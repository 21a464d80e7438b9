#pragma once

#include <QHash>
#include <QList>
#include <QVariantMap>

#include <functional>

class QWidget;

/// Other numbers may be given a builder too.
enum class ZExceptionKind : int {
    None = 0,
    Crash = 1,
    NotFound = 2,
    LaunchFail = 3,
    CannotClose = 4,
    Corrupted = 5,
    CannotStart = 7
};

enum class ZExceptionPresentation : int { Immersive = 0, Dialog = 1 };

/// The facts about a failure, which its caller gathers. One in braces in a title or text is replaced by its value.
namespace ExceptionKey {
constexpr char IsSevrine[] = "is_sevrine";
constexpr char ComponentName[] = "component_name";
constexpr char Description[] = "description";
constexpr char FileName[] = "file_name";
constexpr char FilePath[] = "file_path";
constexpr char HasRecovery[] = "has_recovery";
constexpr char IsNoLand[] = "is_no_land";
constexpr char IsBadSector[] = "is_bad_sector";
constexpr char IsSupportX64[] = "is_support_x64";
constexpr char IsOpenReinstall[] = "is_ardo_open_reinstall";
constexpr char ResolveType[] = "crash_resolve_type";
constexpr char ResolveName[] = "crash_resolve_name";
constexpr char CrashHelpUrl[] = "crash_help_url";
constexpr char ErrorCode[] = "error_code";
constexpr char AutoBackupEnabled[] = "auto_backup_enabled";
constexpr char FeedbackMail[] = "feedback_mail";
constexpr char ShowFeedback[] = "show_feedback";
constexpr char ShowReinstall[] = "show_reinstall";
constexpr char ShowSolutionLink[] = "show_solution_link";
constexpr char ShowOnlineDocs[] = "show_Ardo_Docs";
constexpr char HelpUrl[] = "help_url";
constexpr char IsRepeated[] = "is_repeated";
} // namespace ExceptionKey

/// Whether an element is shown; an empty one means that it is.
using ZExceptionPredicate = std::function<bool(const QVariantMap &)>;

/// What buttons and links have in common.
struct ZExceptionClickableItem
{
    QString text;
    std::function<void()> action;
    /// Wins over `action`.
    std::function<void(const QVariantMap &)> actionWithProps;
    ZExceptionPredicate visible;
    /// Its automation name in a dialog.
    QString spyName;
};

struct ZExceptionButtonItem : ZExceptionClickableItem
{
    bool primary = false;
    bool closeDialog = true;
};

struct ZExceptionLinkItem : ZExceptionClickableItem
{
    /// Opened when there is no action.
    QString url;
    bool plainText = false;
};

/// A piece of advice in a bar, with an optional button.
struct ZExceptionSolutionItem
{
    QString text;
    /// Empty for "Enable Auto Backup".
    QString buttonText;
    bool hasButton = false;
    /// Without it, a click turns the bar into the note that backups are on.
    bool keepRow = false;
    std::function<void(bool)> action;
    ZExceptionPredicate visible;
};

/// Describes one page or dialog that tells the user of a failure.
struct ZExceptionConfig
{
    QString iconPath;
    QString title;
    QString text;
    /// Rich text, whose links open in the shell.
    QString hintText;
    QList<ZExceptionButtonItem> buttons;
    QList<ZExceptionSolutionItem> solutions;
    ZExceptionPredicate hintVisible;
    QList<ZExceptionLinkItem> links;
    /// None marks a failed look-up.
    ZExceptionKind kind = ZExceptionKind::None;
    ZExceptionPresentation presentation = ZExceptionPresentation::Dialog;
};

/// What the items of a configuration do, by their position before any is hidden.
struct ZExceptionActions
{
    QHash<int, std::function<void()>> buttonActions;
    QHash<int, std::function<void()>> linkActions;
    QHash<int, std::function<void(bool)>> solutionActions;
};

using ZExceptionConfigBuilder = std::function<ZExceptionConfig(const QVariantMap &, QWidget *)>;
