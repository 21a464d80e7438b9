#pragma once

namespace updatereminders {

/// Whether the user has silenced the update reminders, where the edition lets them.
bool areDisabled();

} // namespace updatereminders
