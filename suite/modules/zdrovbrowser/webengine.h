#pragma once

#include <QString>

class QWebEngineProfile;

// The engine's set-up for the suite, done once, as the module loads and before its first profile.
namespace zdrovbrowser {

/// Registers the custom schemes and chooses the sandbox; before the engine's first class is made.
void prepareEngine();
/// The suite's profile "ardooffice", or that of a plug-in whose name is letters, digits, "_" and "-"; the others get
/// the suite's.
QWebEngineProfile *profile(const QString &pluginName = {});

} // namespace zdrovbrowser
