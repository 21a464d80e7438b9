#pragma once

class QString;
class QWidget;

// A further base for a control of the suite's own whose description tells what only a pointer's rest would show of
// it, and changes with what it shows. The shell's accessibility layer asks for it when an assistive client does, where
// the control has no description set.
class IZAccessibleDescription
{
public:
    virtual ~IZAccessibleDescription();

    // Null for a widget that is none.
    static const IZAccessibleDescription *get(const QWidget *widget);

    virtual QString accessibleDescriptionNow() const = 0;
};
