#include "zdrovshortcut_skineditorloader.h"

#include "app/zdrovapplication.h"
#include "mainwindow/commands/zdrovshortcuts.h"
#include "mainwindow/zdrovmainwindow.h"
#include "zdrovskin.h"
#include "zdrovskineditorexportprovider.h"
#include "zrt/zlibrary.h"

ZDrovShortcut_SkinEditorLoader::ZDrovShortcut_SkinEditorLoader(std::weak_ptr<ZDrovSkinImpl> skin, QWidget *window)
    : ZDrovShortcut("Alt+Shift+S", window)
    , m_skin(std::move(skin))
{
}

bool ZDrovShortcut_SkinEditorLoader::event(QEvent *event)
{
    // QShortcut would swallow the queued removal.
    return event->type() == QEvent::MetaCall ? QObject::event(event) : QShortcut::event(event);
}

void ZDrovShortcut_SkinEditorLoader::execute()
{
    if (std::exchange(m_loaded, true))
        return;
    new ZDrovSkinEditorExportProvider(m_skin, drovApp->drovSkin());
    // The editor is a designer's tool that most installations lack.
    zrt::zsafe::ZLibrary("zdrovskineditor").loadFramework();
    QMetaObject::invokeMethod(this, &ZDrovShortcut_SkinEditorLoader::removeSelfIner, Qt::QueuedConnection);
}

void ZDrovShortcut_SkinEditorLoader::removeSelfIner()
{
    const ZDrovMainWindow *window = mainWindow();
    if (window && window->shortcuts())
        window->shortcuts()->removeShortcut(this);
}
