#pragma once

#include "exceptioncontent.h"

#include <QDialog>

/// Shows an exception as a dialog. Its content is fixed for its life.
class ZExceptionDialogContainer : public QDialog
{
    Q_OBJECT

public:
    ZExceptionDialogContainer(const ZExceptionConfig &config, QWidget *parent, const QVariantMap &properties);

private:
    void initUi();
    void applyConfig(const ZExceptionConfig &config);
    void nameForceCloseButton();

    const QVariantMap m_properties;
    const ExceptionContent m_content{this, m_properties};
    ExceptionContent::Heading m_heading;
    QBoxLayout *m_contentColumn = nullptr;
    QBoxLayout *m_bottomColumn = nullptr;
};
