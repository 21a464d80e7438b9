#pragma once

#include <QString>

// How the records and dialogs of failures name the application of a page type. Any type but those of the writer,
// spreadsheet, presentation and PDF pages stands for the shell.

/// As in "Calq".
QString appKeyOfPageType(int type);
/// As in "calq".
QString appSourceOfPageType(int type);
/// For the user, with a blank at its end; empty for the shell.
QString componentNameOfPageType(int type);
