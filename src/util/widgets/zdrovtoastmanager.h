#pragma once

#include "zdrovtoast.h"

#include <QObject>
#include <QPointer>

// Shows toasts one at a time: a new one closes the one before.
class ZDrovToastManager : public QObject
{
    Q_OBJECT

public:
    static ZDrovToastManager *instance();

    // `type` is a ZDrovToast::Type. `durationMs` lasts until the toast begins to fade; a negative one, like
    // a null `anchorOffset`, keeps the toast's default.
    void showToast(int type, const QString &text, QWidget *parent, int durationMs = 2000,
                   Qt::WindowFlags flags = Qt::Tool, const QPoint &anchorOffset = {}, bool noFocus = false);

private:
    explicit ZDrovToastManager(QObject *parent);

    QPointer<ZDrovToast> m_toast;
};
