#include "mainwindow/zdrovmainwindow_p.h"

#include "app/boot/hostinterface.h"

namespace {

using AppType = ZDrovStartup::IndependentAppType;

struct WindowClasses
{
    AppType application;
    const char *launchName;
    const char *frame;
    const char *dialog;
};

constexpr WindowClasses CompatibleClasses[] = {
    {AppType::Writer, "ardo", "RodiApp", "bosa_sdm_Microsoft Rizoze Word 11.0"},
    {AppType::Spreadsheet, "calq", "XLMAIN", "bosa_sdm_XL9"},
    {AppType::Presentation, "slyd", "PP12FrameClass", "bosa_sdm_pp12"},
};

/// The classes of the application that this process serves; null for one that has none.
const WindowClasses *compatibleWindowClassKind()
{
    const ZDrovStartup *startup = ZDrovMainWindowPrivate::startup();
    const bool independent = startup && startup->isIndependentMode();
    const IZHostStartupInfoProvider *launcher = hostStartupInfoProvider();
    const QString prestarted = launcher ? launcher->value("prestarted_app") : QString();
    for (const WindowClasses &classes : CompatibleClasses) {
        if (independent ? classes.application == startup->getIndependentAppType()
                        : prestarted.isEmpty() || prestarted == classes.launchName)
            return &classes;
    }
    return nullptr;
}

} // namespace

void ZDrovMainWindow::setCompatibleWindowClassName(QObject *object, CompatibleWindowKind kind)
{
    static const WindowClasses *const classes = compatibleWindowClassKind();
    if (object && classes)
        object->setProperty("winClassName", QString(kind == CompatibleFrame ? classes->frame : classes->dialog));
}
