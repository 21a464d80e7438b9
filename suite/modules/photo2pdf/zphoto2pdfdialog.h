#pragma once

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

/// Lists pictures and writes them as one PDF beside the first, one A4 page each, which then opens in the shell.
class ZPhoto2PdfDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ZPhoto2PdfDialog(QWidget *parent = nullptr);

    Q_INVOKABLE void addPicture(const QString &path);
    Q_INVOKABLE QStringList pictures() const;

    /// Writes the PDF; empty when a picture cannot be read or the file cannot be written, which the dialog then tells.
    QString makePdf();

private:
    void addPictures();
    void onMakePdf();

    QListWidget *const m_list;
    /// Stands in the empty list and says what to do.
    QLabel *const m_emptyHint;
    QLabel *const m_message;
    QPushButton *const m_make;
};
