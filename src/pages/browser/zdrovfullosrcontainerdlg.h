#pragma once

#include "zdrovexport.h"

#include <QDialog>

/// A frameless, nearly transparent dialog that holds content the module renders off screen.
class ZDROV_EXPORT ZDrovFullOsrContainerDlg : public QDialog
{
    Q_OBJECT

public:
    explicit ZDrovFullOsrContainerDlg(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
