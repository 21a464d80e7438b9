#pragma once

#include <QString>

// Passwords are kept only as scrypt hashes, in the form "scrypt$<cost>$<block size>$<parallelism>$<salt>$<hash>" with
// the salt and the hash in Base64, so that a hash made with other parameters can still be checked.
namespace passwordhash {

// Empty when the cipher library cannot be loaded.
QString make(const QString &password);
// False also for a hash that cannot be read.
bool matches(const QString &password, const QString &hash);

} // namespace passwordhash
