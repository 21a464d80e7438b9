#pragma once

#include "support/files.h"
#include "support/shell/suiterun.h"

namespace test {

/// Starts the shell with the home folder's a.docx, which holds "first words", then opens b.docx, which holds "second
/// words", by a second launch, as a user opens one after the other; the shell, or null when either did not open.
inline QProcess *openTwoDocuments(SuiteRun &run)
{
    writeFile(run.path("a.docx"), "first words");
    writeFile(run.path("b.docx"), "second words");
    QProcess *shell = run.start({"a.docx"});
    if (!shell || !run.awaitEditing("first words") || run.awaitExit(run.launch({"b.docx"})) != 0
        || !run.awaitEditing("second words"))
        return nullptr;
    return shell;
}

} // namespace test
