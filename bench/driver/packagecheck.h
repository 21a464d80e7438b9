#pragma once

#include <QString>

/// The check of a signed package as the updater makes it, against `sha512sum` of the same file; each in ms.
struct PackageCheck
{
    double checkMs = 0;
    double sha512sumMs = 0;
    /// Why it could not be measured; empty when it was.
    QString error;
};

/// Writes a signed file of 200 MiB into \a folder once, and times its check with the build's libzcipher.so from
/// \a programs, the file in the page cache.
PackageCheck measurePackageCheck(const QString &folder, const QString &programs);
