#pragma once

#include "pages/model/zdrovpage.h"

class QBoxLayout;

/// A page that shows one centred column on the theme's background.
class ZColumnPage : public ZDrovPage
{
    Q_OBJECT

public:
    explicit ZColumnPage(QWidget *parent);

protected:
    QBoxLayout *column() const { return m_column; }
    /// A label in the "text" colour and font of a theme class.
    QWidget *createLabel(const QString &text, const QString &themeClass);

    void paintEvent(QPaintEvent *event) override;

private:
    void markOpaque();

    QBoxLayout *m_column;
};
