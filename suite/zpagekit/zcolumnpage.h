#pragma once

#include "pages/model/zdrovpage.h"

#include <QPointer>

class QBoxLayout;

/// A page that shows one centred column on the theme's background. The page itself is no control: the focus that the
/// shell gives it goes on to the control that had it last, or with the keyboard aid on to the page's first focus.
class ZColumnPage : public ZDrovPage
{
    Q_OBJECT

public:
    explicit ZColumnPage(QWidget *parent);

    /// The keys come down from the header's controls.
    void notifyClientFocusNavigate(int kind) override;
    void notifyFocusIn() override;

protected:
    QBoxLayout *column() const { return m_column; }
    /// A label in the "text" colour and font of a theme class.
    QWidget *createLabel(const QString &text, const QString &themeClass);
    /// Where the keys go first when the page is shown.
    void setFirstFocus(QWidget *widget);

    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void markOpaque();
    void followFocus(QWidget *now);
    /// The control that the focus given to the page goes on to; null when the page keeps it.
    QWidget *focusTarget() const;

    QBoxLayout *m_column;
    QPointer<QWidget> m_firstFocus;
    QPointer<QWidget> m_lastFocus;
};
