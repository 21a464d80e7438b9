#pragma once

#include <QString>

// The updater's daily log, below the office folder: update/log/ardoupdate_yyyy_MM_dd.log, a line each of date, time,
// process id, level and message, separated by tabs.
namespace updater::log {

QString path();
void info(const QString &message);
void error(const QString &message);

} // namespace updater::log
