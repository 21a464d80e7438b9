#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QListWidget>
#include <QTest>
#include <QTimer>

#include <functional>

namespace test {

/// Stands in for the user at modal dialogs: each gets the next answer, and is rejected when there is none.
class DialogAnswers
{
public:
    using Answer = std::function<void(QDialog *)>;

    explicit DialogAnswers(const QList<Answer> &answers = {})
        : m_answers(answers)
    {
        m_timer.callOnTimeout([this] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            m_seen << dialog->metaObject()->className();
            if (m_answers.isEmpty())
                dialog->reject();
            else
                m_answers.takeFirst()(dialog);
        });
        m_timer.start(10);
    }

    /// The classes of the dialogs so far.
    QStringList seen() const { return m_seen; }

    static Answer press(const QString &text)
    {
        return [text](QDialog *dialog) {
            for (auto *button : dialog->findChildren<QAbstractButton *>()) {
                if (button->text() == text && button->isVisible())
                    return button->click();
            }
            QFAIL(qPrintable("No button " + text));
        };
    }

    /// Clicks a row of the dialog's list, and then "Open".
    static Answer openWithRow(int row)
    {
        return [row](QDialog *dialog) {
            auto *list = dialog->findChild<QListWidget *>();
            QVERIFY(list && list->item(row));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
            press("Open")(dialog);
        };
    }

private:
    QList<Answer> m_answers;
    QStringList m_seen;
    QTimer m_timer;
};

} // namespace test
