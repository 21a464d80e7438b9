#pragma once

#include "zlitethemesupports.h"

#include <QLabel>

class QTextLayout;

// A label in the text colour of its theme class, unless it is given a palette. Plain text can have
// a fixed line height, breaks inside words that are too long for a line, and can be elided.
class ZLiteLabel : public QLabel, public ZLiteThemeSupports
{
    Q_OBJECT

public:
    explicit ZLiteLabel(QWidget *parent = nullptr, Qt::WindowFlags flags = {});
    explicit ZLiteLabel(const QString &text, QWidget *parent = nullptr);

    // The theme property that holds the text colour; "text" at first.
    void setCustomTextPropName(const QString &name);
    void setPalette(const QPalette &palette);

    // In device pixels; 0 leaves the height to the font.
    void setFixedLineHeight(int height);
    void setLineSpacing(int spacing);
    // Wraps at any character, as suits a path.
    void setWrapAnywhere(bool on);
    // Lets a label of one line shrink below the width of its text.
    void setElideMode(Qt::TextElideMode mode);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int width) const override;

protected:
    void focusInEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

    // `state` is a theme state suffix such as "-hover", or empty.
    virtual QColor currentTextColor(const QString &state, const QColor &defaultColor) const;
    virtual QStyle::State textState() const;
    virtual QFont currentFont() const;

private:
    bool showsPlainText() const;
    bool hasOwnTextColor() const;
    QSize layOut(QTextLayout &layout, int width) const;
    QSize sizeForWidth(int width) const;

    QString m_textPropName;
    int m_lineHeight = 0;
    int m_lineSpacing = 0;
    bool m_wrapAnywhere = false;
    bool m_paletteFromTheme = false;
    Qt::TextElideMode m_elideMode = Qt::ElideNone;
};
