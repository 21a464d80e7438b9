/*
 * Numbers the buttons, links and solutions of three failure kinds and declares the builders that
 * ZExceptionUIManager registers. A caller uses an enumerator as a key in ZExceptionActions, and
 * the manager gives that action to the item at the same index. An enumerator must therefore move
 * together with its item in the builder's list.
 */
#pragma once

#include "zexceptionconfig.h"

// The built-in configurations, and the positions at which their callers bind actions.

namespace CrashItem {
// Reload is 0 and Upgrade is 2, so an action stored under Upgrade goes to the third button.
enum Button { Reload, Resolve, Upgrade };
enum Solution { AutoBackup };
enum Link { ViewBackups, Diagnose, Feedback };
} // namespace CrashItem

namespace LaunchFailItem {
enum Button { MoreSolutions, Reinstall, Reload };
enum Solution { OnlineDocs };
enum Link { Diagnose, Feedback };
} // namespace LaunchFailItem

namespace CannotCloseItem {
enum Button { ForceClose, MoreSolutions };
enum Link { Question, Feedback };
} // namespace CannotCloseItem

ZExceptionConfig buildCrashConfig(const QVariantMap &properties, QWidget *parent);
ZExceptionConfig buildNotFoundConfig(const QVariantMap &properties, QWidget *parent);
ZExceptionConfig buildLaunchFailConfig(const QVariantMap &properties, QWidget *parent);
ZExceptionConfig buildCannotCloseConfig(const QVariantMap &properties, QWidget *parent);
ZExceptionConfig buildCorruptedConfig(const QVariantMap &properties, QWidget *parent);
ZExceptionConfig buildCannotStartConfig(const QVariantMap &properties, QWidget *parent);

bool isSevrineMode(const QVariantMap &properties);

inline constexpr char ServiceUnavailableText[] =
    "The current service is temporarily unavailable. You can try reloading to resume.";
