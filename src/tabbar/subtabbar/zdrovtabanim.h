#pragma once

#include "tabs/tab/zdrovmorphsupport.h"

#include <QObject>
#include <QRect>

class QLayoutItem;

/// Slides one layout item or one widget to a new place.
class ZDrovTabAnim : public QObject, public ZDrovMorphSupport
{
    Q_OBJECT

public:
    explicit ZDrovTabAnim(QObject *parent = nullptr);

    void start(QLayoutItem *item, const QRect &to);
    void start(QWidget *widget, const QRect &to);
    /// Leaves the target where it is, and emits nothing.
    void stop();
    void setAutoDelete(bool autoDelete) { m_autoDelete = autoDelete; }
    QRect destination() const { return m_to; }

signals:
    void finished();

protected:
    void updateForMorphing(const QStringList &names) override;
    void morphEndEvent(const QString &name, bool forward) override;

private:
    void slide(QWidget *widget, QLayoutItem *item, const QRect &from, const QRect &to);
    void place(const QRect &rect);

    QPointer<QWidget> m_widget;
    QLayoutItem *m_item = nullptr;
    QRect m_from;
    QRect m_to;
    bool m_autoDelete = false;
};
