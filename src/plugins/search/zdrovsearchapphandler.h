#pragma once

#include "dozovov/services/izsearchapphandler.h"
#include "zdrovexport.h"

/// Finds the apps of the app manager for the suite's search panels and runs the one that the user picks.
class ZDROV_EXPORT ZDrovSearchAppHandler : public IZSearchAppHandler
{
    Q_OBJECT

public:
    explicit ZDrovSearchAppHandler(QObject *parent = nullptr);

    bool runApp(const QString &appId, const ZAppContext &context, QVariant &result) override;
    QString searchApp(const QString &keyword, int scene, QVariant &result) override;

    /// "startpage" for the start page's scenes, else empty.
    static QString getAppScene(int scene);
    /// The context's "scene" of its extra map; 0 without one.
    static int getSearchPanelScene(const ZAppContext &context);
    /// From the start page's scenes, an app runs in the main window that holds the panel, with the search's source.
    static void initAppContext(ZAppContext &context);
};
