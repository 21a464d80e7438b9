#include "zphoto2pdfapp.h"

#include "dozovov/plugin/zappcontext.h"
#include "dozovov/window/foreignwindow.h"
#include "zphoto2pdfdialog.h"

bool ZPhoto2PdfApp::run(const ZAppContext &context)
{
    auto *dialog = new ZPhoto2PdfDialog(context.mainWindow);
    const QString file = context.switches.value("file").toString();
    if (!file.isEmpty())
        dialog->addPicture(file);
    // The toolkit centres a dialog by the frames that it guesses from other windows, which puts this one high over a
    // window that fills a small screen; the window system knows where the window is.
    if (context.mainWindow)
        dozovov::centreOverForeignWindow(dialog, context.mainWindow->window()->winId());
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
    return true;
}

extern "C" Q_DECL_EXPORT QObject *createAppInstance()
{
    return new ZPhoto2PdfApp;
}
