#include "zupdateofferpop.h"

#include "zdrovardoupdateproxy.h"

#include "app/zdrovapplication.h"
#include "mainwindow/zdrovmainwindow.h"

#include <QGuiApplication>
#include <QPointer>

#include <memory>

namespace updateofferpop {

void popWhenActive(QWidget *anchor)
{
    const QPointer<QWidget> target(anchor);
    const auto pop = [target] {
        // An offer that was taken back while the window waited to be active has nothing to pop.
        if (ZDrovArdoUpdateProxy *updates = ZDrovArdoUpdateProxy::instance();
            target && updates && updates->isOfferStanding())
            updates->handleAutoPop(target, UpgradePopTitleBar);
    };
    const QPointer<ZDrovMainWindow> window = ZDrovApplication::findRelativeDrovMainWindow(anchor);
    if (!window || window->isActiveWindow()) {
        pop();
        return;
    }
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(qApp, &QGuiApplication::focusWindowChanged, anchor, [window, pop, connection] {
        if (!window) {
            QObject::disconnect(*connection);
        } else if (window->isActiveWindow()) {
            QObject::disconnect(*connection);
            pop();
        }
    });
}

} // namespace updateofferpop
