#pragma once
// Answering message boxes in window tests: a zero-time timer waits for the
// next modal box, keeps its text and clicks the asked button.

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <QTimer>

// The wait ends unanswered when context goes, so that a box that was
// possible but never came cannot take a later test's box.
inline void AnswerNextMessage(QMessageBox::StandardButton button, QString *text = nullptr,
                              QObject *context = qApp)
{
    QTimer::singleShot(0, context, [button, text, context] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box) {
            AnswerNextMessage(button, text, context);
            return;
        }
        if (text)
            *text = box->text();
        box->button(button)->click();
    });
}

// Answers the next boxes in turn with the given buttons, collecting their
// texts. A box answered is skipped until it is gone.
inline void AnswerMessages(QList<QMessageBox::StandardButton> buttons, QStringList *texts,
                           QPointer<QMessageBox> answered = nullptr)
{
    QTimer::singleShot(0, [buttons, texts, answered] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || box == answered) {
            AnswerMessages(buttons, texts, answered);
            return;
        }
        *texts << box->text();
        box->button(buttons.first())->click();
        if (buttons.size() > 1)
            AnswerMessages(buttons.mid(1), texts, box);
    });
}

// Answers the next count boxes with OK, collecting their texts.
inline void AnswerMessagesWithOk(int count, QStringList *texts)
{
    AnswerMessages(QList<QMessageBox::StandardButton>(count, QMessageBox::Ok), texts);
}

// Keeps the registry and the settings the window writes in folder.
inline void KeepSettingsIn(const QString &folder)
{
    qputenv("VELLUMI_REGISTRY", (folder + QStringLiteral("/registry.json")).toUtf8());
    qputenv("XDG_CONFIG_HOME", (folder + QStringLiteral("/config")).toUtf8());
}

// A left-button drag from one widget point to another, through the middle.
inline void LeftDrag(QWidget *widget, QPoint from, QPoint to)
{
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(widget, (from + to) / 2);
    QTest::mouseMove(widget, to);
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, to);
}
