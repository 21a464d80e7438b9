#pragma once

#include <QString>

// Whether Markdown files open in the shell's own page. It answers from what ZMarkdownPageSwitchHelper has mirrored
// into the configuration centre, in this run or an earlier one.
class ZMarkdownSwitch
{
public:
    // With cloudOnly the question is about cloud files, whatever the path.
    bool isMarkdownPageEnabled(const QString &path, bool cloudOnly) const;
};

const ZMarkdownSwitch &markdownSwitchInstance();
