#pragma once

#include <functional>

class QObject;

/// What the start tab's title and logo depend on.
namespace startpagebrand {

enum class Account {
    /// Nobody is logged in, or a private account that the start tab does not show.
    Plain,
    Company,
    /// A private account of the document centre.
    DocumentCentre,
};

Account currentAccount();
bool isEducationEdition();
/// Whether the tab may show the logo of the subscription edition at all.
bool followsAccount();
bool uses365Theme();
/// Runs \a update whenever the signed-in account or its details change, while \a context lives, if the tab follows
/// the account at all.
void followAccount(QObject *context, const std::function<void()> &update);

} // namespace startpagebrand
