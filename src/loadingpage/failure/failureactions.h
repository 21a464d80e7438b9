#pragma once

#include "zdrovexport.h"

#include <QString>

class QObject;
class ZDrovArdoPage;

// What the failure pages do when the user asks for help. A page may be null, and none of these shows a message.

/// Opens a web address, logged in when the user is.
ZDROV_EXPORT void openUrlWithAutoLogin(const QString &url);
/// An empty \a appName stands for the page's.
ZDROV_EXPORT void openFailureFeedback(QObject *owner, ZDrovArdoPage *page, const QString &appName = {},
                                      const QString &productId = {}, const QString &productName = {});
ZDROV_EXPORT void openCrashServiceFeedback(QObject *owner, ZDrovArdoPage *page);
/// True when the error-report tool was started.
ZDROV_EXPORT bool sendErrorReport(ZDrovArdoPage *page);
/// Whether the error-report tool is installed, so that offering to send a report leads somewhere.
ZDROV_EXPORT bool canSendErrorReport();
/// The current one at once, the others when they are next activated.
ZDROV_EXPORT void reloadCrashedDocuments(ZDrovArdoPage *page);
/// Starts the application that looks for lost files.
ZDROV_EXPORT void startDataRecovery();
