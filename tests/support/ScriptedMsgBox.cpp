/*
 * Answers message and input boxes from two separate queues, so the planned order counts within
 * each kind but not between them. Each call takes at most one planned entry, and is logged with
 * the answer it got.
 */
#include "ScriptedMsgBox.h"

ScriptedMsgBox::ScriptedMsgBox()
{
    m_previous = MessageService_Install(this);
}

ScriptedMsgBox::~ScriptedMsgBox()
{
    MessageService_Install(m_previous);
}

void ScriptedMsgBox::plan(std::initializer_list<int> answers)
{
    for (int answer : answers)
        m_answers.enqueue(answer);
}

void ScriptedMsgBox::plan(int answer)
{
    m_answers.enqueue(answer);
}

void ScriptedMsgBox::planInput(const QString &text)
{
    m_inputs.enqueue({false, text});
}

void ScriptedMsgBox::planInputCancel()
{
    m_inputs.enqueue({true, QString()});
}

void ScriptedMsgBox::clear()
{
    // Drops plans and records alike, but the object stays installed.
    m_answers.clear();
    m_inputs.clear();
    m_calls.clear();
    m_inputCalls.clear();
}

int ScriptedMsgBox::msgBox(const QString &prompt, int style, const QString &title, int helpTopic)
{
    Call call;
    call.prompt = prompt;
    call.title = title;
    call.style = style;
    call.buttons = MsgBoxStyle_Buttons(style);
    call.icon = MsgBoxStyle_Icon(style);
    call.defaultAnswer = MsgBoxStyle_DefaultAnswer(style);
    call.helpTopic = helpTopic;
    // After plan({vbRetry, vbCancel}), three boxes get vbRetry, vbCancel and then the third box's
    // own default. A planned answer is not compared with the buttons the box offers.
    call.answer = m_answers.isEmpty() ? call.defaultAnswer : m_answers.dequeue();
    m_calls.append(call);
    return call.answer;
}

QString ScriptedMsgBox::inputBox(const QString &prompt, const QString &title, const QString &defaultText,
                                 bool *cancelled)
{
    InputCall call;
    call.prompt = prompt;
    call.title = title;
    call.defaultText = defaultText;
    if (m_inputs.isEmpty()) {
        call.answer = defaultText;
    } else {
        // A planned cancel gives an empty text with the flag set; a planned empty text gives the
        // same text with the flag clear.
        const PlannedInput planned = m_inputs.dequeue();
        call.cancelled = planned.cancel;
        call.answer = planned.text;
    }
    // The caller may pass null when it does not care about cancelling.
    if (cancelled)
        *cancelled = call.cancelled;
    m_inputCalls.append(call);
    return call.answer;
}
