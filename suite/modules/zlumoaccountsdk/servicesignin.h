#pragma once

#include <QString>

#include <functional>

class QObject;

// How the module signs in: through the cloud service that the shell is connected to.
enum class SignInResult { SignedIn = 0, WrongPassword = 1, Unavailable = 2 };

/// \a done runs from the event loop, unless \a context has gone by then or the sign-in was abandoned. The sign-in's id
/// for abandonSignIn, or 0 when there is no service to ask.
quint64 signInThroughService(const QString &account, const QString &password, bool lasting, const QString &source,
                             QObject *context, std::function<void(SignInResult)> done);
/// Ends a sign-in that has not been answered, so that an answer that comes after all changes nothing.
void abandonSignIn(quint64 id);
