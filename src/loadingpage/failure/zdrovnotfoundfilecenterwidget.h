/*
 * Declares the panel of the file-not-found page, which keeps the full path and shortens it only
 * for display.
 */
#pragma once

#include <QWidget>

#include <memory>

class IZFakeGaussianBlurSupport;
class QLabel;
class ZDrovSubPage;
class ZLiteClickableLabel;
class ZTabFocusChain;

/// The content of the file-not-found page: the missing path and the ways to get the file back.
class ZDrovNotFoundFileCenterWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ZDrovNotFoundFileCenterWidget(QWidget *parent);
    ~ZDrovNotFoundFileCenterWidget() override;

    ZTabFocusChain *focusChain() const { return m_focusChain; }
    // Refreshes label, tooltip and folder link; a path already stored is kept.
    void updateFilePath();

public slots:
    // Ignores subpages that are not documents.
    void onSubPageActivated(ZDrovSubPage *subPage);

protected:
    void paintEvent(QPaintEvent *event) override;

private slots:
    void onLbOpenPathClicked();
    void onLbRecoverLinkClicked();
    void onLbViewBackupClicked();
    void onSkinChanged();

private:
    void initUi();
    QLayout *createLinkRow();

    // Made in the constructor, so it can be asked for at any time in the panel's life.
    ZTabFocusChain *const m_focusChain;
    const std::unique_ptr<IZFakeGaussianBlurSupport> m_blurPainter;
    QLabel *m_titleLabel = nullptr;
    QLabel *m_textLabel = nullptr;
    QLabel *m_pathLabel = nullptr;
    ZLiteClickableLabel *m_openPathLink = nullptr;
    // Null where recovery is not supported.
    ZLiteClickableLabel *m_recoverLink = nullptr;
    ZLiteClickableLabel *m_viewBackupLink = nullptr;
    // Empty until a document has given its path.
    QString m_filePath;
};
