#pragma once

#include <QWidget>

class QBoxLayout;

/// The suite's apps below the new-documents cards, one entry each. An entry loads its app behind a load dialog over
/// the page and runs it; the list fills in once the app catalogue has been read.
class ZNewDocsAppList : public QWidget
{
    Q_OBJECT

public:
    explicit ZNewDocsAppList(QWidget *page);

private:
    void fill();

    QWidget *const m_page;
    QBoxLayout *const m_row;
};
