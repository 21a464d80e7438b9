#pragma once

// Whether files are routed by their contents instead of their names, and to which components. The switch
// "SmartDispatch" turns that on; an attribute of it such as "pdf": false takes one component out.
class ZSmartDispatchConfig
{
public:
    enum Component { Writer = 0, Spreadsheet, Presentation, Pdf, Ofd, ImageViewer, ArchiveTool };

    static ZSmartDispatchConfig *instance();

    bool isSmartDispatchEnabled() const;
    bool isComponentEnabled(Component component) const;
};
