#pragma once

#include "zdrovexport.h"

#include <QString>

// How the records and dialogs of failures name the application of a page type. Any type but those of the writer,
// spreadsheet, presentation and PDF pages stands for the shell.

/// As in "Calq".
ZDROV_EXPORT QString appKeyOfPageType(int type);
/// As in "calq".
ZDROV_EXPORT QString appSourceOfPageType(int type);
/// For the user, with a blank at its end; empty for the shell.
QString componentNameOfPageType(int type);
