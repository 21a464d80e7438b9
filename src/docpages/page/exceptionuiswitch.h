#pragma once

/// Whether failures are shown by the newer exception pages and dialogs.
bool isNewExceptionUiEnabled();
