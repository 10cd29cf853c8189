#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class ImageList;
class QAction;
class QStatusBar;
class QToolBar;

// The button layout of the main window's tool bar: every button it can show,
// the order the user chose (kept as "Toolbar"\"Buttons"), the default order,
// the chooser dialog and the captions. Clicks are the main window's: each
// button's action carries its key in the property "Key", and a drop-down
// item its text.
class CToolBarManager : public QObject
{
    Q_OBJECT
public:
    explicit CToolBarManager(QObject *parent = nullptr);

    QStringList colToolBarButtons_Current;
    QStringList colToolBarButtons_All;
    QStringList colToolBarButtons_Default;

    void Initialize(QToolBar *toolbar, ImageList *images, QStatusBar *statusBar);
    void LoadButtons();
    void SaveButtons();
    // Without an argument "Toolbar"\"Show Toolbar Submenus" (default True)
    // decides whether the five list buttons get their drop-down items.
    void BuildButtons();
    void BuildButtons(bool enableSubMenus);
    void TurnOnCaptions();
    void TurnOffCaptions();
    void CustomizeButtons();
    void ResetButtons();
    // Flat buttons that raise under the mouse, or standard raised ones; kept
    // for the buttons of every later build.
    void ButtonStyle_Set(bool flat);
    bool CaptionsOn() const;

    // The action of the button with the key; nullptr when there is none.
    QAction *button(const QString &key) const;

    // The button table.
    struct Button {
        const char *name;
        const char *key;
        const char *image;
        QStringList dropDown;
    };
    static const QList<Button> &Buttons();
    static QString ToolTip(const QString &key);

signals:
    // A button (its key) or a drop-down item (its text) was chosen.
    void buttonClicked(const QString &key);
    void dropDownClicked(const QString &text);

private:
    // The list is usable: not empty; each name found among all buttons
    // (trimmed, any case), every name but "separator" once.
    bool ValidateButtons() const;
    void setCaptions(bool on);
    void applyButtonStyle();

    QPointer<QToolBar> toolbarToManage;
    QPointer<ImageList> imagelistToolbar;
    QPointer<QStatusBar> stsbarForm;
    bool m_flatButtons = true;
};
