#pragma once

#include <QLabel>

// Breaks `text` into lines of at most `width` pixels, at any character. A text that has already
// been elided is left as it is.
QString wrapTextToWidth(const QString &text, int width, const QFontMetrics &metrics, const QString &separator);

// A label that wraps its source text at its own width whenever it is shown.
class ZAutoWrapLabel : public QLabel
{
    Q_OBJECT

public:
    explicit ZAutoWrapLabel(QWidget *parent = nullptr);

    // Only stores the text; the label shows it from its next show on.
    void setSourceText(const QString &text);
    QString sourceText() const { return m_sourceText; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QString m_sourceText;
};
