#pragma once

#include "util/widgets/zdrovbasedialog.h"

class QListWidgetItem;
class ZxComponentListWidget;
namespace zd {
class ZDButton;
class ZDLabel;
} // namespace zd

/// Asks which component is to open a file whose contents do not fit its name, or tell nothing.
class ZxReopenConfirmDlg : public ZDrovBaseDialog
{
    Q_OBJECT

public:
    enum ComponentType {
        MoreRow = -2,
        NoComponent = -1,
        Writer = 0,
        Spreadsheets,
        Presentation,
        Pdf,
        Ofd,
        Images,
        Unzip
    };
    Q_ENUM(ComponentType)

    explicit ZxReopenConfirmDlg(QWidget *parent = nullptr);

    /// Call it once, before the dialog shows. The \a others stay folded away until the user asks for them.
    void setFileInfo(const QString &filePath, const QString &realFormat, const QList<ComponentType> &recommended,
                     const QList<ComponentType> &others);
    /// NoComponent unless the dialog was accepted.
    ComponentType selectedComponent() const { return m_selectedType; }

public slots:
    void done(int result) override;
    void onMoreComponentClicked(bool expand);

private:
    QWidget *initTitleBar();
    QWidget *initContent();
    QWidget *initButtons();
    void updateComponentList();
    void updateTip(bool singleRecommendation);
    void addComponentItem(ComponentType type);
    void addMoreRow();
    void adjustListHeight();
    void acceptItem(const QListWidgetItem *item);

    void onCancel();
    void onOpen();
    void onItemSelectionChanged();

    ZxComponentListWidget *m_list = nullptr;
    zd::ZDLabel *m_tip = nullptr;
    zd::ZDButton *m_openButton = nullptr;
    QString m_buttonName = QStringLiteral("close");
    QString m_filePath;
    QString m_realFormat;
    ComponentType m_selectedType = NoComponent;
    QList<ComponentType> m_recommendedTypes;
    QList<ComponentType> m_otherTypes;
    QList<ComponentType> m_allowedOtherTypes{Writer, Spreadsheets, Presentation, Pdf};
};
