#pragma once

// Removals that ask: the confirmation dialog and the panel and sound pickers
// replaced by scripted fakes, and small helpers for the aircraft, panels and
// sounds that other content borrows from.
#include "RemoverTestFixture.h"

#include "simconfig/IContentSelectDialog.h"
#include "ui/CFormBase.h"
#include "ui/modFormMembers.h"
#include "ui/modFormsByName.h"


// One scripted answer: the button and the check box.
struct ScriptedAnswer {
    qint16 button = 6;
    bool ticked = true;
};

// A picker that chooses the scripted file at once (empty: the user cancels).
class FakeContentPicker : public CFormBase, public IContentSelectDialog
{
public:
    FakeContentPicker(const QString &formName, QString *chosen, QStringList *captions)
        : CFormBase(formName), m_chosen(chosen), m_captions(captions)
    {
    }
    void Caption_Set(const QString &caption) override { m_captions->append(caption); }
    void ParentCurrentlySelectedItem_Set(const QString &) override {}
    void Select_DiscardUnwantedItems() override {}
    void Positioner_Set(const QString &) override {}
    void Select_Positioner() override {}
    void PerformTrueUnload_Set(bool) override {}
    void List_SetFocus() override {}
    void Show_Modal() override {}
    void Select_AddBackDiscardedItems() override {}
    bool ExitTypeCancel() const override { return m_chosen->isEmpty(); }
    ContentSelectChoice Choice_Get() const override
    {
        ContentSelectChoice choice;
        choice.configurationFile = *m_chosen;
        return choice;
    }

private:
    QString *m_chosen;
    QStringList *m_captions;
};

class RemovalSafeguardsTest : public RemoverTest
{
protected:
    QList<ScriptedAnswer> answers; // No when empty
    QList<ConfirmDialogQuestion> questions;
    QString pickerChoice; // "" cancels the picker
    QStringList pickerCaptions;
    ConfirmDialogWindow m_oldWindow;

    void SetUp() override
    {
        RemoverTest::SetUp();
        for (const QString &name : {QStringLiteral("frmPanel_Select"), QStringLiteral("frmSound_Select")})
            Forms_Factory_Register(name, [this, name] { return new FakeContentPicker(name, &pickerChoice, &pickerCaptions); });
        m_oldWindow = ConfirmDialog_Window_Install([this](const ConfirmDialogQuestion &question) {
            questions.append(question);
            const ScriptedAnswer a = answers.isEmpty() ? ScriptedAnswer{7, false} : answers.takeFirst();
            return ConfirmDialogAnswer{a.button, 0, a.ticked};
        });
    }
    void TearDown() override
    {
        ConfirmDialog_Window_Install(m_oldWindow);
        for (const char *name : {"frmPanel_Select", "frmSound_Select"})
            Forms_Factory_Register(QString::fromLatin1(name), nullptr);
        RemoverTest::TearDown();
    }

public:
    static QString Airplane(const QString &folder) { return sim(QStringLiteral("SimObjects\\Airplanes\\") + folder + QLatin1Char('\\')); }

    // A panel definition of its own.
    static QByteArray FullPanel(const QByteArray &title)
    {
        return "[Window Titles]\r\nWindow00=" + title + "\r\n\r\n[Window00]\r\nsize_mm=100,100\r\n";
    }
    static QByteArray FullSound(const QByteArray &name)
    {
        return "[fltsim]\r\nname=" + name + "\r\n\r\n[ENGINE]\r\nfilename=" + name + "_engine\r\n";
    }
    static QByteArray Alias(const QByteArray &target) { return "[fltsim]\r\nalias=" + target + "\r\n"; }

    // An aircraft outside every add-on whose panel (sound) aliases another's;
    // with a backup, the definition it had before.
    static void Borrower(const QString &folder, const QString &sub, const QByteArray &target, bool backup = true,
                         bool sound = false)
    {
        const QString base = Airplane(folder) + sub + QLatin1Char('\\');
        const QString name = sound ? QStringLiteral("sound") : QStringLiteral("panel");
        ASSERT_TRUE(WinePrefixFixture::writeFile(base + name + QStringLiteral(".cfg"), Alias(target)));
        if (backup) {
            ASSERT_TRUE(WinePrefixFixture::writeFile(base + (sound ? QStringLiteral("Sound.tvb") : QStringLiteral("Panel.tvb")),
                                                     sound ? FullSound(folder.toUtf8()) : FullPanel(folder.toUtf8())));
        }
    }
};
