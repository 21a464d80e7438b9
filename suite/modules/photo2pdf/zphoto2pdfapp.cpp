#include "zphoto2pdfapp.h"

#include "dozovov/plugin/zappcontext.h"
#include "zphoto2pdfdialog.h"

bool ZPhoto2PdfApp::run(const ZAppContext &context)
{
    auto *dialog = new ZPhoto2PdfDialog(context.mainWindow);
    const QString file = context.switches.value("file").toString();
    if (!file.isEmpty())
        dialog->addPicture(file);
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
    return true;
}

extern "C" Q_DECL_EXPORT QObject *createAppInstance()
{
    return new ZPhoto2PdfApp;
}
