#pragma once

#include "mainwindow/commands/zdrovshortcut.h"

#include <memory>

class ZDrovSkinImpl;

/// Loads the skin editor, once, and then leaves its window.
class ZDrovShortcut_SkinEditorLoader : public ZDrovShortcut
{
    Q_OBJECT

public:
    ZDrovShortcut_SkinEditorLoader(std::weak_ptr<ZDrovSkinImpl> skin, QWidget *window);

protected:
    bool event(QEvent *event) override;

protected slots:
    void execute() override;
    void removeSelfIner();

private:
    const std::weak_ptr<ZDrovSkinImpl> m_skin;
    bool m_loaded = false;
};
