#pragma once

#include "app/zdrovapplication.h"
#include "dozovov/plugin/zoperationstrategyproxy.h"
#include "mainwindow/zdrovmainwindow.h"
#include "support/shell/shellapplication.h"
#include "support/switches.h"

#include <QPointer>
#include <QWidget>

namespace test {

constexpr int ShowUserPaneMessage = 2566;

/// Stands in for the operation-strategy plug-in: notes each pane request and answers as told.
class RecordingStrategy : public ZOperationStrategyProxy
{
public:
    bool Invoke(int message, QGenericReturnArgument result, QGenericArgument first, QGenericArgument second) override
    {
        if (message != ShowUserPaneMessage)
            return false;
        parents.append(*static_cast<QWidget *const *>(first.data()));
        requests.append(*static_cast<const QVariantMap *>(second.data()));
        *static_cast<bool *>(result.data()) = shows;
        return serves;
    }

    bool serves = true;
    bool shows = true;
    QList<QPointer<QWidget>> parents;
    QList<QVariantMap> requests;
};

/// The shell's application with that plug-in.
class StrategyApplication : public ShellApplication
{
public:
    using ShellApplication::ShellApplication;

    ZOperationStrategyProxy *operationStrategyProxy() const override { return strategy; }

    static inline RecordingStrategy *strategy = nullptr;
};

/// Makes \a window's first start-up pop-up finish, after which an edition that has a role pane asks for it.
inline void finishStartupPopUps(ZDrovMainWindow *window)
{
    setSwitches({{"CommercialCategory", QJsonObject{{"isOstrelVersion", true}, {"UserRolePanel", true}}}});
    window->onUpdateFeatureNoticeOver({}, {});
}

} // namespace test
