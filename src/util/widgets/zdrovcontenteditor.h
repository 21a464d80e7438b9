#pragma once

#include <QRegExp>
#include <QWidget>

#include <limits>

class QLineEdit;

// The line editor of ZDrovMessageContentDlg, with the limits that its text has to keep.
class ZDrovContentEditor : public QWidget
{
    Q_OBJECT

public:
    // Bytes are counted in the system's local encoding. The greatest length is the line edit's own.
    struct Restrictions
    {
        QRegExp excluded;
        int maxBytes = std::numeric_limits<int>::max();
        int minBytes = 0;
        int minLength = 0;
        bool check = false;
    };

    explicit ZDrovContentEditor(QWidget *parent);

    QLineEdit *lineEdit() const { return m_lineEdit; }
    Restrictions &restrictions() { return m_restrictions; }

    // Selects the text now and whenever the editor is shown.
    void selectAll();
    // Takes out of a just edited text what may not be in it, and returns what is left.
    QString enforceRestrictions(const QString &edited);
    bool isValid(const QString &text) const;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool isTooLong(const QString &text) const;
    void showContextMenu(const QPoint &globalPos);

    QLineEdit *m_lineEdit;
    Restrictions m_restrictions;
    bool m_selectAllOnShow = false;
};
