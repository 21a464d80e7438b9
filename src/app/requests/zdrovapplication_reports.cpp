#include "app/zdrovapplication_p.h"

#include "util/unimplemented.h"

void ZDrovApplicationPrivate::on_processHost_setAppEditting(int, bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovApplicationPrivate::on_processHost_setIsAIPreview(int, bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovApplicationPrivate::on_processHost_setIsOmbrelRunning(int, bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovApplicationPrivate::on_processHost_setIsCoworkRunning(int, bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovApplicationPrivate::on_processHost_setAICopilotState(int, int, bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovApplicationPrivate::on_processHost_setIsOpenPreview(int, bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovApplicationPrivate::on_processHost_applicationDestroyed(int, bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovApplicationPrivate::on_processHost_setModal(int, bool, bool, qint64)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovApplicationPrivate::on_processHost_heartbeatSlot(const QString &, const QString &, int, qint64, qint64,
                                                           const QMap<QString, QString> &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovApplicationPrivate::on_processHost_notifyDrovAction(const QString &, int, int, const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovApplicationPrivate::on_processHost_notifyDrovSingleDocument(qint64, bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovApplicationPrivate::on_processHost_drovMessageBox(qint64, const QString &, int)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovApplicationPrivate::on_processHost_requestHelpInfo(const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovApplicationPrivate::on_processHost_notifyApplicationQuit()
{
    DROV_UNIMPLEMENTED();
}
