#pragma once

#include <QString>
#include <QWidget>

/// A frameless window of its own for a web page that a page asked to open. The program that hosts the library
/// fills it with its browser in `init`, which the library runs after construction.
class ZxUtilWebWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ZxUtilWebWidget(QWidget *parent = nullptr);

    /// The address that the window shows first.
    QString startupUrl() const { return m_startupUrl; }
    void setStartupUrl(const QString &url) { m_startupUrl = url; }

    virtual void init();

private:
    QString m_startupUrl;
};

/// Makes the utility windows; a program hands the library one for its own kind of window.
class ZxUtilWebWidgetFactoryBase
{
public:
    virtual ~ZxUtilWebWidgetFactoryBase() = default;
    virtual ZxUtilWebWidget *create(QWidget *parent) = 0;
};

template <typename Widget>
class ZxUtilWebWidgetFactory : public ZxUtilWebWidgetFactoryBase
{
public:
    ZxUtilWebWidget *create(QWidget *parent) override { return new Widget(parent); }
};
