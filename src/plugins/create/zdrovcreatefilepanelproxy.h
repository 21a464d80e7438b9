#pragma once

#include <QObject>
#include <QVariant>

/// Keeps track of the panel from which the user starts a new document.
class ZDrovCreateFilePanelProxy : public QObject
{
    Q_OBJECT

public:
    explicit ZDrovCreateFilePanelProxy(QObject *parent = nullptr);

    QWidget *getCreateFilePanelWidget() const;
    void assignPanelWidget(QWidget *panel);
    void updateProperties(const QWidget *mainWindow, const QVariantMap &properties);
    void notifyShowModalDialog(bool shown);

    static bool isUsingToolStyle();
    /// Whether \a panel was popped up by \a source of \a mainWindow; always true outside the tool style.
    static bool checkPopupSourceRelation(const QWidget *panel, QWidget *source, QWidget *mainWindow);
};
