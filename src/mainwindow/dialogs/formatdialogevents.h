#pragma once

#include <QString>

// The statistics of the dialogs about a file's format.

void postFormatDlgShowEvent(const QString &eventName, const QString &filePath, const QString &realFormat);
/// An empty \a selectOption is left out.
void postFormatDlgClickEvent(const QString &eventName, const QString &filePath, const QString &realFormat,
                             const QString &selectOption, const QString &buttonName);
