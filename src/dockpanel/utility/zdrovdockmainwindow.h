#pragma once

#include <QMainWindow>

#include <memory>

class IZFakeGaussianBlurSupport;

/// The window within a main window that gives its pages a dock area. It wears the background of its central widget.
class ZDrovDockMainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit ZDrovDockMainWindow(QWidget *parent);
    ~ZDrovDockMainWindow() override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::unique_ptr<IZFakeGaussianBlurSupport> m_blurSupport;
};
