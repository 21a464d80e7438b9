#pragma once

#include <QPlainTextEdit>

class Document;
class QMimeData;

/// The editor: a column of text on a sheet, which lies in the middle of a desk. It leaves dropped files, and keys that
/// may be shortcuts, to its parents.
class PageEdit : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit PageEdit(Document &document, QWidget *parent = nullptr);

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;

private:
    void applyTheme();
    void layOutSheet();
    void paintSheet();

    const bool m_fixedPitch;
    QRect m_sheet;
};

QStringList localFilesOf(const QMimeData *data);
