#pragma once

#include "zdrovtabstatuspane.h"

class ZDrovProcessonFilePane;
class ZDrovSubPage;

/// The status pane of a diagram's tab: its name and where it comes from, as the diagram's page tells them.
class ZDrovProcessonTabStatusPane : public ZDrovTabStatusPane
{
    Q_OBJECT

public:
    static constexpr int ContentWidth = 320;
    /// The source is cut in the middle to this.
    static constexpr int SourceWidth = 268;

    explicit ZDrovProcessonTabStatusPane(QWidget *parent);

    /// The diagram's name and source, as the pane shows them, in one text; empty where the pane would not show.
    static QString describe(ZDrovSubPage *subPage);

    ZDrovProcessonFilePane *filePane() const { return m_filePane; }

protected:
    void initUi() override;
    bool updateContent() override;

private:
    ZDrovProcessonFilePane *m_filePane = nullptr;
};
