#pragma once

#include "dozovov/widgets/zlitecontentdlg.h"

class ZDrovContentEditor;

// The shell's message dialog. It can ask for a line of text, and it closes when the user logs in or out.
class ZDrovMessageContentDlg : public ZLiteContentDlg
{
    Q_OBJECT

public:
    enum EditorRestrictType {
        // A bool: whether the confirming button is enabled only for a valid text.
        RestrictCheck = 0,
        RestrictMaxLength = 1,
        RestrictMaxBytes = 2,
        RestrictMinLength = 3,
        RestrictMinBytes = 4,
        // A QRegExp: what matches is removed as it is typed.
        RestrictExcludePattern = 5,
    };

    explicit ZDrovMessageContentDlg(QWidget *parent = nullptr, IconType iconType = NoIcon);

    // The first call creates the editor. Until then, selection and restrictions are ignored.
    void setEditorText(const QString &text);
    QString editorText() const;
    void selectAllEditorText();
    void setEditorRestriction(EditorRestrictType type, const QVariant &value);
    void setEditorThemeClass(const QString &themeClass);

    void setStayWhileUserStateChangeFlag(bool stay);
    void setCheckBoxConfirmFlag(bool) {}

    QMargins shadowMargins() const override;

signals:
    // `editorRect` is in screen coordinates.
    void editorTextEdited(const QString &text, const QRect &editorRect);
    // For the dialog's users to emit.
    void okClicked();
    void cancelClicked();
    void closeClicked();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

protected slots:
    void on_cloudSvr_loginStatusChanged();
    virtual void onEditorTextEdited(const QString &text);

private:
    void createEditor();
    void attachToAero();

    ZDrovContentEditor *m_editor = nullptr;
    QString m_editorThemeClass;
    bool m_stayWhileUserStateChange = false;
    bool m_systemShadow = false;
};
