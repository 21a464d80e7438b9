#pragma once

#include "zdrovexport.h"
#include "zflowmindworkerbase.h"

/// Starts the flowchart and mind-map service and waits until it says that it runs.
class ZDROV_EXPORT ZFlowMindWorker : public ZFlowMindWorkerBase
{
    Q_OBJECT

public:
    explicit ZFlowMindWorker(QObject *parent);

    /// The suite's own Java runtime, else the one on the search path.
    static QString javaProgram();
    static QStringList CommandArgs();
};
