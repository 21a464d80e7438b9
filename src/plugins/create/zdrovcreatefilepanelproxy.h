#pragma once

#include "zdrovexport.h"

#include <QObject>
#include <QPointer>
#include <QVariant>

class QWidget;

/// Keeps track of the panel from which the user starts a new document: which widget it is, which source opened it
/// and in which main window, and tells it when a modal dialog covers it. The panel itself comes from the create-file
/// panel module.
class ZDROV_EXPORT ZDrovCreateFilePanelProxy : public QObject
{
    Q_OBJECT

public:
    explicit ZDrovCreateFilePanelProxy(QObject *parent = nullptr);

    QWidget *getCreateFilePanelWidget() const;
    void assignPanelWidget(QWidget *panel);
    void updateProperties(const QWidget *mainWindow, const QVariantMap &properties);
    void notifyShowModalDialog(bool showModal);

    /// Asked of the module once per process.
    static bool isUsingToolStyle();
    /// Whether \a panel was popped up by \a popupSource of \a mainWindow; always true outside the tool style.
    static bool checkPopupSourceRelation(const QWidget *panel, QWidget *popupSource, QWidget *mainWindow);

private:
    QPointer<QWidget> m_panel;
};
