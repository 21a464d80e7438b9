#pragma once

#include "exceptioncontent.h"

#include <QWidget>

/// The exception page that fills a document's tab.
class ZExceptionImmersiveContainer : public QWidget
{
    Q_OBJECT

public:
    explicit ZExceptionImmersiveContainer(QWidget *parent = nullptr);

    /// Replaces all that the page shows; the icon only by one that can be read.
    void setConfig(const ZExceptionConfig &config, const QVariantMap &properties);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void initUi();
    void applyConfig(const ZExceptionConfig &config);
    void applyTexts(const ZExceptionConfig &config);

    QVariantMap m_properties;
    const ExceptionContent m_content{this, m_properties};
    ExceptionContent::Heading m_heading;
    QBoxLayout *m_groupColumn = nullptr;
    /// The buttons and groups of the current configuration.
    QList<QWidget *> m_dynamicWidgets;
};
