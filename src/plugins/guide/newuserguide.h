#pragma once

/// Greets a user who starts the shell for the first time. Returns when the guide has closed.
void showNewGuideAfterSplash();
