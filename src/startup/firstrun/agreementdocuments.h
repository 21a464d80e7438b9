#pragma once

#include <QString>

/// The licence agreement and the privacy policy, as they are read outside the dialogs.
namespace AgreementDocuments {

/// Whether the server answers a request for the address with success within 5 s. It blocks meanwhile, and is false
/// without a network.
bool isUrlReachable(const QString &url);

QString licenceUrl();
QString privacyUrl();

/// Each opens the online page, or the installed copy when there is one and the page cannot be reached.
void openLicence();
void openPrivacyPolicy();

/// Opens the address in the system's browser unless it is unsafe; false when it is.
bool openChecked(const QString &url);

} // namespace AgreementDocuments
