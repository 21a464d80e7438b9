/*
 * Answers the script core's requests with Qt's own means: message boxes for dialogs, the
 * application icon, and a fixed list of event names. Nothing is kept between calls.
 */
#include "zdrovlocalhandler.h"

#include "app/zdrovapplication.h"
#include "dozovov/widgets/plainautotext.h"
#include "mainwindow/zdrovmainwindow.h"

#include <QMessageBox>

namespace {

constexpr int SmallIconSide = 16;
constexpr const char *DeclaredEvents[] = {"RegisterJSApiDevToolShowEvent", "WindowTabChanged"};

} // namespace

// The message boxes block until the user answers, so the return value is the answer itself. An
// alert returns true however it is closed, and a type not listed returns true with nothing shown.
bool ZDrovLocalHandler::onJsDialog(const JSContextEnv &, const QString &message, int type, const QString &)
{
    QWidget *parent = drovApp ? drovApp->currentDrovMainWindow() : nullptr;
    const QString text = dozovov::plainAutoText(message);
    switch (type) {
    case Alert:
        QMessageBox::warning(parent, "alert", text, QMessageBox::Ok, QMessageBox::Ok);
        return true;
    case Confirm:
        return QMessageBox::information(parent, "alert", text, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok)
               == QMessageBox::Ok;
    case Question:
        return QMessageBox::question(parent, parent ? parent->windowTitle() : QString(), text,
                                     QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
               == QMessageBox::Yes;
    default:
        return true;
    }
}

QIcon ZDrovLocalHandler::windowIcon()
{
    const QSize size(SmallIconSide, SmallIconSide);
    const QIcon icon = QApplication::windowIcon();
    // An icon may have nothing as large as 16 x 16; actualSize then gives the smaller size.
    const QSize actual = icon.actualSize(size, QIcon::Normal, QIcon::Off);
    return QIcon(icon.pixmap(actual, QIcon::Normal, QIcon::Off));
}

int ZDrovLocalHandler::registerEvents(IZJSEventNameRegistry *registry)
{
    if (registry) {
        for (const char *event : DeclaredEvents)
            registry->registerEvent(event);
    }
    // The result is 0 with or without a registry.
    return 0;
}
