#pragma once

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

} // namespace startpagebrand
