/*
 * Unpacks a style number into buttons, icon, default and escape answers, and sends message and
 * input requests through one replaceable service pointer. MsgBox and InputBox fill in an empty
 * title and call the current service. The window-backed service builds a Qt dialog, runs it
 * modally and translates the clicked button back into an answer code. The service pointer, default
 * title and help handler are shared by the whole process, so a change takes effect from the next
 * box.
 */
#include "common/modMessages.h"

#include "startup/modGlobals_App.h"

#include <QApplication>
#include <QGridLayout>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QInputDialog>
#include <QMessageBox>
#include <QLabel>
#include <QPushButton>

namespace {

// Built on first use, so it is ready even when the first request comes while other globals are
// still being set up.
WindowMessageService &defaultService()
{
    static WindowMessageService service;
    return service;
}

// Not owned. Null stands for the default service, so an installed service must outlive its
// installation.
IMessageService *gService = nullptr;
QString gDefaultTitle;
std::function<void(int)> gHelpHandler;

QString effectiveTitle(const QString &title)
{
    return title.isEmpty() ? MsgBox_DefaultTitle_Get() : title;
}

} // namespace

int MsgBoxStyle_Buttons(int style)
{
    // The low four bits hold the button set: 36 (32 + 4) gives 4, Yes/No. The unused values 6 to
    // 15 fall back to a lone OK button.
    const int buttons = style & 0x0F;
    return buttons <= vbRetryCancel ? buttons : vbOKOnly;
}

int MsgBoxStyle_Icon(int style)
{
    // The icons are values of one field, not separate flags: 16 + 32 reads as 48, the exclamation
    // icon. Values above 64 give no icon.
    const int icon = style & 0x70;
    return icon <= vbInformation ? icon : 0;
}

int MsgBoxStyle_DefaultIndex(int style)
{
    // Two bits give 0 to 3. Index 3 (256 + 512) lies past the largest button set, so
    // MsgBoxStyle_DefaultAnswer must check the range.
    return (style & 0x300) / 256;
}

bool MsgBoxStyle_HasHelp(int style, int helpTopic)
{
    return (style & vbMsgBoxHelpButton) != 0 || helpTopic > 0;
}

QList<int> MsgBoxStyle_Answers(int style)
{
    switch (MsgBoxStyle_Buttons(style)) {
    case vbOKCancel: return {vbOK, vbCancel};
    case vbAbortRetryIgnore: return {vbAbort, vbRetry, vbIgnore};
    case vbYesNoCancel: return {vbYes, vbNo, vbCancel};
    case vbYesNo: return {vbYes, vbNo};
    case vbRetryCancel: return {vbRetry, vbCancel};
    default: return {vbOK};
    }
}

int MsgBoxStyle_DefaultAnswer(int style)
{
    const QList<int> answers = MsgBoxStyle_Answers(style);
    const int index = MsgBoxStyle_DefaultIndex(style);
    // For style 516 (Yes/No + 512) the index is 2 with two answers, so the first one, vbYes, is
    // taken.
    return index < answers.size() ? answers.at(index) : answers.first();
}

int MsgBoxStyle_EscapeAnswer(int style)
{
    const QList<int> answers = MsgBoxStyle_Answers(style);
    if (answers.contains(vbCancel))
        return vbCancel;
    if (answers.size() == 1)
        return vbOK;
    return 0;
}

IMessageService *MessageService_Install(IMessageService *service)
{
    // This is the raw pointer, null while the default service is in use. Handing it back later
    // therefore restores the earlier state exactly, which MessageService_Get's result would not.
    IMessageService *previous = gService;
    gService = service;
    return previous;
}

IMessageService *MessageService_Get()
{
    return gService ? gService : &defaultService();
}

void MsgBox_DefaultTitle_Set(const QString &title)
{
    gDefaultTitle = title;
}

QString MsgBox_DefaultTitle_Get()
{
    if (!gDefaultTitle.isEmpty())
        return gDefaultTitle;
    // Asked anew on each call rather than stored, so a program title that changes later is picked
    // up.
    return ProgramTitle_Get(0);
}

void MsgBox_HelpHandler_Set(std::function<void(int)> handler)
{
    gHelpHandler = std::move(handler);
}

void MsgBox_Help_Invoke(int helpTopic)
{
    // Calling an empty std::function throws, hence the test.
    if (gHelpHandler)
        gHelpHandler(helpTopic);
}

int MsgBox(const QString &prompt, int style, const QString &title, int helpTopic)
{
    return MessageService_Get()->msgBox(prompt, style, effectiveTitle(title), helpTopic);
}

QString InputBox(const QString &prompt, const QString &title, const QString &defaultText, bool *cancelled)
{
    // The service gets a flag of its own, so a cancel is noticed even when the caller passes no
    // pointer.
    bool localCancelled = false;
    const QString text = MessageService_Get()->inputBox(prompt, effectiveTitle(title), defaultText, &localCancelled);
    if (cancelled)
        *cancelled = localCancelled;
    // Text that a service returns along with a cancel is dropped here.
    return localCancelled ? QString() : text;
}

// --- Window-backed service --------------------------------------------------

namespace {

// A long list in a message (the files of a folder left out, say) would make
// the box taller than the screen, its buttons out of reach: such a text
// scrolls up and down in a box of at most two thirds of the screen's height.
void messageBox_Text_FitScreen(QMessageBox &box)
{
    // Found by the object name Qt gives the text label inside QMessageBox. If that name or the
    // grid layout is absent, the box is left as Qt made it.
    auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    auto *grid = qobject_cast<QGridLayout *>(box.layout());
    const QScreen *screen = box.screen() ? box.screen() : QGuiApplication::primaryScreen();
    if (!label || !grid || !screen)
        return;
    // A usable height of 1080 leaves 720 for the text. A label that fits in this is not touched.
    const int room = screen->availableGeometry().height() * 2 / 3;
    const int at = grid->indexOf(label);
    if (at < 0 || label->sizeHint().height() <= room)
        return;
    // The cell must be read before the label leaves the grid, since the scroll area takes over the
    // same cell and spans.
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    grid->getItemPosition(at, &row, &column, &rowSpan, &columnSpan);
    grid->removeWidget(label);
    auto *scroll = new QScrollArea(&box);
    scroll->setObjectName(QStringLiteral("tarvo_msgbox_scroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    // The scroll area becomes the label's owner and is itself a child of the box, so both go when
    // the box is destroyed.
    scroll->setWidget(label);
    scroll->setFixedHeight(room);
    // As wide as its lines, up to half the screen, beside the scroll bar.
    const int bar = scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll);
    // On a screen 1920 wide, a label that wants 1200 gets 960 plus the bar's width.
    scroll->setMinimumWidth(qMin(label->sizeHint().width(), screen->availableGeometry().width() / 2) + bar);
    grid->addWidget(scroll, row, column, rowSpan, columnSpan);
}

} // namespace

int WindowMessageService::msgBox(const QString &prompt, int style, const QString &title, int helpTopic)
{
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(title);
    // Names of files, folders and add-ons come from outside: never rich text.
    box.setTextFormat(Qt::PlainText);
    box.setText(prompt);

    switch (MsgBoxStyle_Icon(style)) {
    case vbCritical: box.setIcon(QMessageBox::Critical); break;
    case vbQuestion: box.setIcon(QMessageBox::Question); break;
    case vbExclamation: box.setIcon(QMessageBox::Warning); break;
    case vbInformation: box.setIcon(QMessageBox::Information); break;
    default: box.setIcon(QMessageBox::NoIcon); break;
    }

    struct ButtonFor { int answer; QMessageBox::StandardButton standard; };
    static const ButtonFor table[] = {
        {vbOK, QMessageBox::Ok},       {vbCancel, QMessageBox::Cancel}, {vbAbort, QMessageBox::Abort},
        {vbRetry, QMessageBox::Retry}, {vbIgnore, QMessageBox::Ignore}, {vbYes, QMessageBox::Yes},
        {vbNo, QMessageBox::No},
    };
    // Pairs each created button with its answer code; the default button, the escape button and
    // the final click are all looked up here by answer or by pointer.
    QList<QPair<QAbstractButton *, int>> buttons;
    for (int answer : MsgBoxStyle_Answers(style)) {
        for (const ButtonFor &entry : table) {
            if (entry.answer == answer)
                buttons.append({box.addButton(entry.standard), answer});
        }
    }
    const int defaultAnswer = MsgBoxStyle_DefaultAnswer(style);
    for (const auto &button : buttons) {
        if (button.second == defaultAnswer)
            box.setDefaultButton(qobject_cast<QPushButton *>(button.first));
    }
    const int escapeAnswer = MsgBoxStyle_EscapeAnswer(style);
    for (const auto &button : buttons) {
        if (button.second == escapeAnswer)
            box.setEscapeButton(button.first);
    }

    if (MsgBoxStyle_HasHelp(style, helpTopic)) {
        // The Help button opens the help and leaves the box open: its click is
        // taken away from the box and handled here.
        auto *help = new QPushButton(QMessageBox::tr("Help"));
        // Adding the button connects its click to the box, so the disconnect has to come after it;
        // the other way round, Help would still close the box. The topic passed on is 0 when the
        // button comes from the style flag alone.
        box.addButton(help, QMessageBox::HelpRole);
        QObject::disconnect(help, &QAbstractButton::clicked, nullptr, nullptr);
        QObject::connect(help, &QAbstractButton::clicked, &box, [helpTopic] { MsgBox_Help_Invoke(helpTopic); });
    }

    // Last: setting the icon lays the box out anew.
    messageBox_Text_FitScreen(box);
    box.exec();
    // The clicked button is compared by pointer, so exec's own return value is not needed.
    QAbstractButton *clicked = box.clickedButton();
    for (const auto &button : buttons) {
        if (button.first == clicked)
            return button.second;
    }
    // Reached when the recorded click matches none of the listed buttons. The escape answer goes
    // first; a style without one yields its default answer.
    return escapeAnswer ? escapeAnswer : defaultAnswer;
}

QString WindowMessageService::inputBox(const QString &prompt, const QString &title, const QString &defaultText,
                                       bool *cancelled)
{
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(title);
    dialog.setLabelText(prompt);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setTextValue(defaultText);
    // The label of QInputDialog auto-detects rich text; force plain text.
    if (auto *label = dialog.findChild<QLabel *>())
        label->setTextFormat(Qt::PlainText);
    const bool ok = dialog.exec() == QDialog::Accepted;
    if (cancelled)
        *cancelled = !ok;
    // An accepted empty text and a cancel both come back empty, so the flag is what tells them
    // apart.
    return ok ? dialog.textValue() : QString();
}
