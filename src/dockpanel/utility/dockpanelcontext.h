#pragma once

#include <QString>

#include <functional>

class QObject;
class ZDrovMainWindow;

// What the dock panels ask about the account and the window that they work for. For the main thread.

/// Empty without an account; "0" for an account of no company.
QString currentAccountCompanyId();
QString currentUserIdText();
bool isAccountSwitching();
/// Whether the tab bar hides the entry of a panel type: for a user who is not logged in, and the assistant's while the
/// collaboration panel has its place.
bool isOmbrelEntryBlockedForAccount(int type);

bool isCoworkProxyConfigEnabled();
void connectCoworkConfigEnabledChanged(QObject *context, const std::function<void(bool)> &callback);

/// The main window that holds \a object, or else the current one.
ZDrovMainWindow *relativeOrCurrentMainWindow(const QObject *object);
