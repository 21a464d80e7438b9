#pragma once

#include "support/files.h"
#include "support/shell/look.h"
#include "support/shell/suiterun.h"

#include <QTest>

namespace test {

/// Starts the shell in \a look with the home folder's a.docx, which holds "words", opens the document's Save As from
/// its toolbar, and waits until the dialog's name field has the keyboard; the dialog, or nothing when a step failed.
inline Seen openSaveAs(SuiteRun &run, const Look &look)
{
    writeFile(run.path("a.docx"), "words");
    if (!run.start(look.arguments({"a.docx"})) || !run.awaitEditing("words")
        || !run.click("QAbstractButton", "Save As"))
        return {};
    const Seen dialog = run.await("QFileDialog");
    if (!dialog || !QTest::qWaitFor([&] { return run.find("fileNameEdit").is("focused"); }, Patience))
        return {};
    return dialog;
}

} // namespace test
