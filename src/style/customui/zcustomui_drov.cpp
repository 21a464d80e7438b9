/*
 * Ties plug-in interface descriptions to this shell: its own class loads them, and its current
 * main window hosts them.
 */
#include "zcustomui_drov.h"

#include "app/zdrovapplication.h"
#include "mainwindow/zdrovmainwindow.h"
#include "zdrovcustomui_customui.h"

ZCustomUi_CustomUIBase *ZCustomUi_Drov::createCustomUi(QObject *parent, IJSApiBrowsersGroup *browsers)
{
    return new ZDrovCustomUi_CustomUI(parent, browsers);
}

QWidget *ZCustomUi_Drov::hostWindow() const
{
    return drovApp->currentDrovMainWindow();
}
