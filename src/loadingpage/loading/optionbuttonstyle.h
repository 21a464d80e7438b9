#pragma once

#include <QString>

// The style sheets of the loading page's one button, in the colours of the current theme.
QString retryButtonStyleSheet();
QString cancelButtonStyleSheet();
