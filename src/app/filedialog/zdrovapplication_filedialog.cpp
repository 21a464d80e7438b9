/*
 * Defines file dialog entry points whose bodies only reach DROV_UNIMPLEMENTED; the two that return
 * paths then give an empty list, the same answer as a cancelled dialog, so a caller cannot tell
 * the two cases apart.
 */
#include "app/zdrovapplication_p.h"

#include "util/unimplemented.h"

void ZDrovApplication::showOpenFileDialog(QWidget *, const QVariantMap &)
{
    DROV_UNIMPLEMENTED();
}

QStringList ZDrovApplication::showSelectFileDialog(QWidget *, const QVariantMap &, const QStringList &, QString *)
{
    DROV_UNIMPLEMENTED();
    return {};
}

QStringList ZDrovApplication::showSaveAsFileDialog(QWidget *, const QString &, const QString &, const QVariantMap &)
{
    DROV_UNIMPLEMENTED();
    return {};
}

void ZDrovApplication::on_processHost_showSaveAsDialog(qint64, qint64, bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovApplicationPrivate::on_processHost_showOpenFileDialog(qint64)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovApplicationPrivate::_clearFusionLastSaveFolder()
{
    DROV_UNIMPLEMENTED();
}
