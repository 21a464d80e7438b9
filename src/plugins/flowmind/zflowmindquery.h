#pragma once

#include "zdrovexport.h"
#include "zflowmindworkerbase.h"

/// Looks for a running flowchart and mind-map service among the user's own processes.
class ZDROV_EXPORT ZFlowMindQuery : public ZFlowMindWorkerBase
{
    Q_OBJECT

public:
    explicit ZFlowMindQuery(QObject *parent);

    static QStringList CommandArgs();
};
