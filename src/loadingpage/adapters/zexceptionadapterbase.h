#pragma once

#include "loadingpage/exception/zexceptionconfig.h"

#include <QWidget>

class ZDrovArdoPage;

/// The base of the widgets through which a document page shows one kind of exception page.
class ZExceptionAdapterBase : public QWidget
{
    Q_OBJECT

public:
    void focusExceptionWidget(int direction);

protected:
    /// \a page may be null, and is the parent unless another is given.
    ZExceptionAdapterBase(ZExceptionKind kind, const char *themeClass, ZDrovArdoPage *page, QWidget *parent);

    ZDrovArdoPage *page() const { return m_page; }
    /// 0 without a page.
    int pageType() const;
    QString componentName() const;
    /// The page shows the suite's service product and not documents.
    bool isServicePage() const;

    bool isFilled() const { return m_exceptionWidget != nullptr; }
    void fill(const QVariantMap &properties, const ZExceptionActions &actions = {});
    /// \a title is replaced for the service product.
    void reportIssue(const QString &appName, const QString &productId, const QString &title);

    void paintEvent(QPaintEvent *event) override;

private:
    const ZExceptionKind m_kind;
    const char *const m_themeClass;
    ZDrovArdoPage *const m_page;
    QWidget *m_exceptionWidget = nullptr;
};
