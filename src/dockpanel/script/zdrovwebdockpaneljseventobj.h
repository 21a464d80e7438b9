#pragma once

#include "dozovov/script/izaljscore.h"

/// The script object "WebDockPanelBase" of pages in web dock panels: four event methods over the script core's
/// registry for the object, and the dock methods, which the dock panels' script handle serves. One per process.
class ZDrovWebDockPanelJsEventObj
{
public:
    /// The text that a dock method answers while there is no handle.
    static constexpr char NoHandleText[] = "ZDrovWebDockPanelJsHandle obj is nullptr";

    /// Registers the object with the script core once, and hands the handle the object's event registry.
    static bool registerObject();
    /// The object's description: the dock methods, then the event methods.
    static ZJSObjectDescription describe();
    /// The script core's registry of the object's events; null without a script core.
    static IZJSApiEvent *eventRegistry();
    /// Gives the dock panels' script handle the registry, which it keeps the first time.
    static void connectRegistry();
};
