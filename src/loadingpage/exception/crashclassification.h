#pragma once

#include <QString>

// What the resolve type that a crashed document process leaves behind means. Each component ("ARDO", "SLYD") has its
// own numbers; the others have none.

enum class CrashResolveCategory {
    HardwareAcceleration = 0,
    TextInput,
    NamedInput,
    Plugin,
    OutOfMemory,
    SystemLimit,
    SecuritySoftware,
    BadSector,
    Other,
};

namespace CrashResolveType {
enum : int { None = 0, WriterOutOfMemory = 2, WriterOpeningDocument = 11, WriterBadSector = 36 };
}

inline constexpr char WriterComponent[] = "ARDO";

CrashResolveCategory crashResolveCategory(int resolveType, const QString &component);
/// The runtime that add-ins share has failed, so that no one of them can be blamed.
bool isAddInRuntimeCrash(int resolveType, const QString &component);
/// For statistics, as in "PROOM002".
QString crashErrorCodeOf(int resolveType, const QString &component);
/// The product that is blamed, translated; may be empty.
QString defaultResolveNameOf(int resolveType, const QString &component);
/// The address of the repair instructions; may be empty.
QString crashHelpUrlOf(int resolveType, const QString &component);
