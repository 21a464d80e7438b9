#pragma once

#include <QString>

#include <functional>

class QObject;

// How the module signs in: through the cloud service that the shell is connected to.
enum class SignInResult { SignedIn = 0, WrongPassword = 1, Unavailable = 2 };

/// \a done runs from the event loop, unless \a context has gone by then.
void signInThroughService(const QString &account, const QString &password, bool lasting, const QString &source,
                          QObject *context, std::function<void(SignInResult)> done);
