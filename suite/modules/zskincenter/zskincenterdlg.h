#pragma once

#include "dozovov/widgets/zlitecontentdlg.h"

class QButtonGroup;
class ZDrovSkin;

/// Offers the light skin, the dark one and the system's theme. A choice applies at once and is stored.
class ZSkinCenterDlg : public ZLiteContentDlg
{
    Q_OBJECT

public:
    ZSkinCenterDlg(ZDrovSkin *skin, QWidget *parent);

    void markCurrentChoice();

private:
    enum Choice { Light, Dark, System };

    QWidget *createCards();
    void choose(int choice);

    ZDrovSkin *const m_skin;
    QButtonGroup *const m_cards;
};
