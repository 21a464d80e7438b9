#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

// Named switches and values that an edition or a deployment sets.
//
// They come from the shipped config/switches.json, overridden by the user's switches.json (see
// docs/configuration.md). Names are matched without case and an unset switch is off. The files are
// read once per process; every function here may be called from any thread.
namespace zrt::zcmc {

bool support(const QString &name);
bool enable(const QString &name);

// An attribute of a switch. *found tells whether it is set (for intValue: set to a number).
bool boolValue(const QString &group, const QString &key, bool *found = nullptr);
int intValue(const QString &group, const QString &key, bool *found = nullptr);
QString value(const QString &group, const QString &key, bool *found = nullptr);
// The texts of every attribute of a switch, in no order.
QStringList values(const QString &group);

// Whether the shipped file (productValid) and the deployment's overrides (oemValid) could be read.
// No backup of the overrides is kept, so *backupUsed is false. details receives a zero-terminated
// JSON object about the overrides. Every pointer may be null.
void getConfigValid(bool *productValid, bool *oemValid, bool *backupUsed, char *details, int detailsSize);

// A user's file that does not parse is set aside whole by the first process that reads it (see os::setAsideDamaged).
// What this process did with one, in words that name it; empty when it found none.
QString damagedUserFileNotice();

QString shippedFilePath();
QString userFilePath();

// Reads both files again. Answers that callers have cached stay as they are.
void reload();
// Reads both files again if the user's file has changed since they were read.
void follow();

} // namespace zrt::zcmc

namespace zrt::configs {

// The switches by path: "Support/<name>" is a switch's own state or plain value, "<group>/<key>" an
// attribute. Null when unset. There is one source, so the flags that choose among sources do not matter.
QVariant getValue(const QString &path, int flags = 0);

} // namespace zrt::configs
