#pragma once

#include "login/loginsession.h"

#include <optional>

namespace ardo::lumo {
class LoginState;
}

// The login as the channel's records carry it.
namespace loginrecords {

ardo::lumo::LoginState state(const std::optional<ActiveLogin> &login, const std::optional<StoredAccount> &lastUser);

} // namespace loginrecords
