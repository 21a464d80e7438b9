/*
 * Holds the heartbeat names that the monitor items compare with, and those from which the manager
 * learns that a document is being opened or saved. The comparison is exact and case-sensitive, so
 * a changed character silently leaves the step unrecognised.
 */
#pragma once

/// The steps that a document process names as the "mainType" of a heartbeat.
namespace HeartbeatStep {

constexpr char BeforeSave[] = "ZLocalBackupManager::OnFilterNotify::zalDocBeforeSave";
constexpr char AfterSave[] = "ZLocalBackupManager::OnFilterNotify::zalDocAfterSave";
constexpr char BeginOpenFiles[] = "ZxMainWindow::notifyOpenFiles::beginOpenFiles";
constexpr char EndOpenFiles[] = "ZxMainWindow::notifyOpenFiles::endOpenFiles";

// Each item class accepts this one, so a cancelled close can reach a main window, page or tab step
// alike.
constexpr char CloseCancelled[] = "ZDrovChildProcess::notifyDrovCancelSubWindowDestoryed";

constexpr char QueryCloseMainWindow[] = "ZDrovServicesHandler::queryCloseMainwindow";
constexpr char LaunchCloseMainWindow[] = "ZxMainWindow::launchCloseMainWindow";
constexpr char MainWindowDestroyed[] = "ZxMainWindow::mainWinDestroyNotify";

constexpr char WriterQueryClose[] = "ZxArdoApplication::_docQueryClose";
constexpr char SpreadsheetQueryClose[] = "ZxCalqApplication::docQueryCloseNotify";
constexpr char PresentationQueryClose[] = "ZxSlydApplication::docQueryCloseNotify";
constexpr char EmbeddedQueryClose[] = "ZEmbedDrovSubPage::queryCloseEvent";

} // namespace HeartbeatStep
