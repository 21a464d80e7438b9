#include "app/zdrovapplication.h"
#include "mainwindow/zdrovmainwindow.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

// The welcome that a new user sees once, before the first window.
extern "C" void showNewGuide(int)
{
    QDialog welcome(drovApp ? drovApp->currentDrovMainWindow() : nullptr);
    welcome.setObjectName("zlumoaccountsdk_newguide");
    welcome.setWindowTitle(QDialog::tr("Welcome"));
    auto *layout = new QVBoxLayout(&welcome);
    layout->addWidget(new QLabel(QDialog::tr("Welcome. Sign in to keep your documents in the cloud."), &welcome));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &welcome);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &welcome, &QDialog::accept);
    layout->addWidget(buttons);
    welcome.exec();
}
