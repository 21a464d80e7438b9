#pragma once

#include "support/files.h"
#include "support/shell/installationcopy.h"
#include "support/shell/suiterun.h"
#include "zrt/settings.h"

namespace test {

/// A writer's document whose process the shell has suspended in the background, and the shell that shows it.
struct SuspendedWriter
{
    QProcess *shell = nullptr;
    qint64 writer = 0;
};

/// Has the shell suspend a document's process as soon as its tab goes to the background, starts it with the home
/// folder's a.docx, which holds "words", then opens b.xlsx, which holds "cells", by a second launch, and waits until
/// the writer's process is stopped: the shell and that process, or a null shell where a step failed.
inline SuspendedWriter suspendWriterBehindASheet(SuiteRun &run)
{
    zrt::ZCommonSettings settings;
    settings.beginGroup("ResourceManager");
    settings.setValues({{"enabeSuspend", 1}, {"suspendDelay", 0}});
    writeFile(run.path("a.docx"), "words");
    writeFile(run.path("b.xlsx"), "cells");
    QProcess *shell = run.start({"a.docx"});
    if (!shell || !run.awaitEditing("words"))
        return {};
    const qint64 writer = run.processes("--app=ardo").value(0);
    if (run.awaitExit(run.launch({"b.xlsx"})) != 0 || !run.awaitEditing("cells")
        || !QTest::qWaitFor([writer] { return isStopped(writer); }, Patience))
        return {};
    return {shell, writer};
}

} // namespace test
