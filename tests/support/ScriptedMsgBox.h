#pragma once

#include "common/modMessages.h"

#include <QList>
#include <QQueue>
#include <QString>

// Test stand-in for the message service. While it lives it is the installed
// service: every MsgBox and InputBox call is recorded and answered from the
// planned answers, in order. When no answer is planned, a box answers with
// its default button and an input box with OK and its default text.
//
//   ScriptedMsgBox boxes;
//   boxes.plan({vbRetry, vbCancel});
//   ... code under test ...
//   EXPECT_EQ(boxes.calls().size(), 2);
//   EXPECT_EQ(boxes.last().title, "Error");
class ScriptedMsgBox : public IMessageService
{
public:
    struct Call
    {
        QString prompt;
        QString title;
        int style = 0;
        int buttons = 0;       // 0..5, vbOKOnly..vbRetryCancel
        int icon = 0;          // 0, vbCritical, vbQuestion, vbExclamation, vbInformation
        int defaultAnswer = 0; // answer of the default button
        int helpTopic = 0;
        int answer = 0;        // what the script answered
    };
    struct InputCall
    {
        QString prompt;
        QString title;
        QString defaultText;
        bool cancelled = false;
        QString answer;
    };

    ScriptedMsgBox();
    ~ScriptedMsgBox() override;
    ScriptedMsgBox(const ScriptedMsgBox &) = delete;
    ScriptedMsgBox &operator=(const ScriptedMsgBox &) = delete;

    // Message-box answers, used in order.
    void plan(std::initializer_list<int> answers);
    void plan(int answer);
    // Input-box answers, used in order.
    void planInput(const QString &text);
    void planInputCancel();

    const QList<Call> &calls() const { return m_calls; }
    const QList<InputCall> &inputCalls() const { return m_inputCalls; }
    const Call &last() const { return m_calls.last(); }
    int count() const { return int(m_calls.size()); }
    int pendingAnswers() const { return int(m_answers.size()); }
    void clear();

    int msgBox(const QString &prompt, int style, const QString &title, int helpTopic) override;
    QString inputBox(const QString &prompt, const QString &title, const QString &defaultText,
                     bool *cancelled) override;

private:
    struct PlannedInput { bool cancel; QString text; };
    IMessageService *m_previous = nullptr;
    QQueue<int> m_answers;
    QQueue<PlannedInput> m_inputs;
    QList<Call> m_calls;
    QList<InputCall> m_inputCalls;
};
