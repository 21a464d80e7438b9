#pragma once

#include <QString>

// Decides whether a program may be started. Paths are judged in their normalised form, and every failure refuses.
namespace zrtlite::trust {

// The program is trusted and lies where the suite keeps programs; in the installation it is also signed by the maker.
bool isSafeExecutableToRun(const QString &path);

// One of the suite's own programs, signed, or listed by its digest. The machine's switch "DVFES" leaves only the last.
bool isTrustedExecutable(const QString &path);

bool isKnownSuiteExecutable(const QString &path);
bool isUpdaterExecutable(const QString &path);
bool verifyEmbeddedSignature(const QString &path);
bool verifyExecutableHash(const QString &path);

} // namespace zrtlite::trust

// An existing local file whose type is not one that runs code when it is opened. Programs pass: whether one may run is
// the question of isSafeExecutableToRun().
bool isSafeLocalFileToOpen(const QString &path);
