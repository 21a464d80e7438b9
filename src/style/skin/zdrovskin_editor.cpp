#include "zdrovskin.h"

#include "app/zdrovapplication.h"
#include "mainwindow/commands/zdrovshortcuts.h"
#include "mainwindow/zdrovmainwindow.h"
#include "zdrovshortcut_skineditorloader.h"

void ZDrovSkin::addSkinEditorLoaderShortCut()
{
    ZDrovMainWindow *window = drovApp->currentDrovMainWindow();
    if (window && window->shortcuts())
        window->shortcuts()->addShortcut(new ZDrovShortcut_SkinEditorLoader(m_impl, window));
}
