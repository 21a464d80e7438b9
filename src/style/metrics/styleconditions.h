#pragma once

// The states of the shell that the style's metrics and drawing depend on. Each is asked anew at every call.

/// The shell's own record of the login holds a user id.
bool hasLoggedInUserId();
/// The account interface has a current account that is logged in.
bool isAccountLogined();
/// The process shows one component in windows of its own.
bool isShellIndependentMode();
/// The account logged in is one whose start tab shows the brand logo in place of its icon and title: a company's, or
/// the document centre's. Any other keeps the plain icon and the title.
bool hasStartTabLogoAccount();
/// A logged-in user's start tab has the new brand look, which an independent component never has.
bool hasBrandedStartTab();
