#pragma once

#include "dozovov/script/izaljscore.h"

// The root script object "Application": the application's name, and the methods with which a page opens and
// activates browser pages, makes a document, opens an address, changes the skin centre's tidy mode, adds a page,
// makes a promotion tab and shows a cloud file's place in the start page.

namespace applicationjs {

/// The status that a method answers to the core.
enum Status : int { Done = 0, Failed = 1 };

enum Member : int {
    DrovName = 1,
    CreateDrovBrowserPage = 2,
    ActivateDrovBrowserPage = 3,
    DrovNewDocument = 4,
    OpenWebUrl = 5,
    DrovTidyModeChange = 6,
    DrovAddPage = 7,
    CreateDrovFakeTab = 8,
    OpenFileLocationInStartPage = 9,
};

} // namespace applicationjs

/// The object as the script core registers it.
ZJSObjectDescription describeApplicationRoot();
/// Reads a property for `contextObject`, which must be the application object.
int getApplicationProperty(int propertyId, const QObject *contextObject, ZJSVariant &value, ZJSVariant &error);
int invokeApplicationMethod(const JSContextEnv &context, int memberId, const std::vector<ZJSVariant> &arguments,
                            ZJSVariant &result, ZJSVariant &error);
