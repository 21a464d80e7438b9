#pragma once

#include <QStringList>

// Starts through the runtime's safe process service. A failure is logged and leaves the pid as it is. An argument text
// is split at every single blank.
void runProcess(const QString &program, const QString &argumentText, qint64 *pid = nullptr);
void runProcessDetached(const QString &program, const QStringList &arguments, qint64 *pid = nullptr);

// An elevated start is announced to the started program, but gives it no added rights. Returns whether the launcher
// started.
bool runElevatedViaLauncher(const QString &program, const QString &argumentText);
bool startProcessElevated(const QString &program, const QStringList &arguments, const QString &workingFolder = {},
                          qint64 *pid = nullptr);

// The trust check for a program that the updater is about to run. Logs its result.
bool verifyFileCertSign(const QString &path);
bool isSignedByMaker(const QString &path);
