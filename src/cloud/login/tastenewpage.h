#pragma once

#include <QVariantMap>

// What the shell does once a login window of the account module has finished: the introduction of a new version, the
// personal settings or the novice tasks, from the library "ztastenewpage".

/// How the taste-new-page was started; the application object keeps it as its property "ztastenewpage".
enum AutoStartStatus {
    NotStarted = 0,
    OnceAutoStartByForceLogin = 1,
    OnceAutoStartByTabBar = 2,
    StartByClick = 3,
    StartByTabBarClick = 4,
    StartByJsApi = 5,
    OnceAutoStartByGuideLogin = 6,
    OnceAutoStartByLastUserGuideLogin = 7,
    OnceAutoStartByLoginPagePrepose = 8,
};

QString autoStartStatusName(int status);

/// Puts the completion that opens the page into a login window's parameters; nothing in shell-less mode.
void addShowTasteNewPageTask(QVariantMap &parameters, int status);
/// What the completion does with the login window's result; true unless it gave up.
bool runTasteNewPageTask(const QVariantMap &result, int status);

/// With \a delayed, about three seconds later.
void popupNoviceTaskPanel(int argument, bool delayed);
