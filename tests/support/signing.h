#pragma once

#include <QString>

namespace test {

/// The keys in tests/support/keys: the one that the test build trusts, and one that nothing trusts.
enum class SigningKey { Test, Unknown };

/// Appends a signature trailer made with the key to the file, with the zsign tool beside the test program. A failure
/// ends the test program.
void signFile(const QString &path, SigningKey key = SigningKey::Test);

/// A small file that the maker's key signed.
QString makerSignedFile();

} // namespace test
