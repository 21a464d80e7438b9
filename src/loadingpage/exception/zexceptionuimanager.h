#pragma once

#include "zexceptionconfig.h"

#include <QObject>
#include <QPointer>

class ZExceptionImmersiveContainer;

/// Builds, by kind, the newer pages and dialogs that tell the user of a failure. It owns none of them.
class ZExceptionUIManager : public QObject
{
    Q_OBJECT

public:
    static constexpr int NothingShown = -1;

    static ZExceptionUIManager *instance();

    void registerConfigBuilder(ZExceptionKind kind, const ZExceptionConfigBuilder &builder);
    /// Of the kind None when there is no builder.
    ZExceptionConfig config(ZExceptionKind kind, const QVariantMap &properties, QWidget *parent) const;

    /// A new page or dialog that is not shown yet; null for an unknown kind.
    QWidget *createWidget(ZExceptionKind kind, const QVariantMap &properties, QWidget *parent);
    QWidget *createWidget(ZExceptionKind kind, const QVariantMap &properties, const ZExceptionActions &actions,
                          QWidget *parent);
    /// Runs a dialog and returns its result, or shows a page and returns 0. A page of this kind that \a parent has
    /// already is filled anew.
    int showException(ZExceptionKind kind, const QVariantMap &properties, const ZExceptionActions &actions,
                      QWidget *parent);

private:
    ZExceptionUIManager();

    void registerBuiltinKinds();
    ZExceptionImmersiveContainer *findPage(ZExceptionKind kind, const QWidget *parent) const;
    ZExceptionImmersiveContainer *addPage(ZExceptionKind kind, QWidget *parent);

    QMap<ZExceptionKind, ZExceptionConfigBuilder> m_configBuilders;
    /// Newest first. A page is found by its kind and its parent: when two tabs fail alike, each refills its own page,
    /// where one page per kind would show one tab's facts and bind its actions in the other tab.
    QMap<ZExceptionKind, QList<QPointer<ZExceptionImmersiveContainer>>> m_immersiveContainers;
};
