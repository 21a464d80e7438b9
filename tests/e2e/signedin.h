#pragma once

#include <QString>

namespace test {

/// Whether \a accessibleName is what the header avatar is named while an account is signed in: "Signed in as" and
/// the account's name, which a screen reader says.
inline bool namesASignedInAccount(const QString &accessibleName)
{
    return accessibleName.startsWith(QLatin1String("Signed in as "));
}

} // namespace test
