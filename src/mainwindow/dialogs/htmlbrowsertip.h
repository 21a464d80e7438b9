#pragma once

#include "dozovov/stats/zdcinfoc.h"

class QWidget;

// Files of the HTML family are offered to the system's browser instead of the suite's editors.

/// With \a ignoreExtList, the deployment's choice among the suffixes does not count.
bool isHtmlBrowserTipFile(const QString &suffix, bool ignoreExtList);
/// Whether the account's user has asked not to be asked.
bool isSkipHtmlBrowserDialogPrompt();
void setSkipHtmlBrowserDialogPrompt();

// These ask first. The window may be destroyed meanwhile.
void openLocalFileInBrowser(QWidget *window, const QString &path, const QString &fileName, uint entrance);
void openCloudFileInBrowser(QWidget *window, const QString &fileId, const QString &fileName);

void postHtmlBrowserEvent(const QString &operation, const QString &fileName, bool isCloud, const QString &fileId,
                          ZDcFields fields);
