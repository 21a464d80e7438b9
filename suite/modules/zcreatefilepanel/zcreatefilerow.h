#pragma once

#include <QAbstractButton>

/// A row of the create-file panel: a kind's icon and name on a plate that marks the row under the pointer and rings
/// the one that the keys have reached. Enter or Space chooses it.
class ZCreateFileRow : public QAbstractButton
{
    Q_OBJECT

public:
    ZCreateFileRow(const QIcon &icon, const QString &text, QWidget *parent);

    QSize sizeHint() const override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};
