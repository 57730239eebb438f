#ifndef KIVUI_SELECTCUTNUM_H
#define KIVUI_SELECTCUTNUM_H

#include "Core/LumoraGlobal.h"
#include "Core/struSplitTypeData.h"

#include <QFrame>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QVector>

class QGridLayout;
class QLabel;
class QToolButton;
class QVBoxLayout;

namespace kivui {

class WidgetLayoutMgr;

// The pop-up in which the user picks a video-window layout: a button per
// standard, wide-screen and user-defined layout with its picture and window
// count (the name for user-defined layouts), and a button that asks for the
// custom layout editor. Counts and names come from the client's arrangement
// manager, which the client keeps owning and which must outlive the pop-up.
// A click emits the layout's split type; the pop-up stays open until its
// owner hides it or the user presses outside it. The pop-up keeps to the
// screen it opens on: the user-defined buttons wrap into further rows where
// one row would pass the screen's edge, a name is never elided wider than a
// row, and a pop-up opened near an edge moves inside.
//
// Button pictures are looked up by file name in the skin's resources
// (":/Tavrin/CutWnd/Images/Public/Component/CutWnd/") and then in the folder
// of the executable, never in the current directory.
class LUMORA_EXPORT SelectCutNum : public QFrame
{
    Q_OBJECT

public:
    // The caller keeps `manager`.
    SelectCutNum(WidgetLayoutMgr* manager, QWidget* parent = nullptr);
    ~SelectCutNum() override;

    // Window counts under the standard and wide-screen buttons, names under
    // the user-defined ones.
    void SetBtnText();
    void SetCustomLayoutBtnText();
    // Hides the buttons of layouts with more windows than `maxWndNum` (the
    // user-defined ones too when `limitCustom`).
    void SetMaxWndNum(int maxWndNum, bool limitCustom);
    // The standard and wide-screen types in button order, then 201 to 205.
    void GetSupportSplitType(QVector<struSplitTypeData::SplitType>& types);
    bool IsMouseIn();
    // Reloads the user-defined layouts into the manager and refreshes their buttons.
    void UpdatetCustomLayoutBtns();

    void SetBtnIcon();
    void SetCustomLayoutBtnIcon();
    void LayoutBtn();
    void LayoutCustomLayoutBtn();

    // The picture of a button, by its plain file name: from the skin's
    // resources, else from the executable's folder; a null icon otherwise.
    static QIcon ButtonIcon(const QString& fileName);

    // For tests and styling: the button of a split type (null for none) and
    // the editor button.
    QToolButton* Button(struSplitTypeData::SplitType type) const;
    QToolButton* EditButton() const { return m_pBtnEditCustom; }

signals:
    void SignalClickedBtn(int iSplitType);
    void SignalClickedEditCustomBtn();
    void SignalHide();

public slots:
    void OnBtnClicked();

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QToolButton* makeButton();
    // Shows `name` on a user-defined button, which grows to it.
    void showLayoutName(QToolButton* button, const QString& name);
    // The width a row of user-defined buttons may take on the chooser's screen.
    int customRowWidth() const;
    // Rows the editor and user-defined buttons anew; false when the rows stay.
    bool wrapCustomRows();
    // Rows the buttons for the present screen and moves the chooser inside it.
    void keepOnScreen();

    WidgetLayoutMgr* m_pLayoutMgr;
    QLabel* m_pStanderdLabel;
    QLabel* m_pWideLabel;
    QLabel* m_pCustomLabel;
    QToolButton* m_pBtnEditCustom;
    QGridLayout* m_pGridLayout;
    // The editor button and the user-defined buttons: rows of their own, so
    // that their texts widen no column of the standard and wide-screen rows.
    QVBoxLayout* m_pCustomRows;
    // The editor button and the shown user-defined buttons, in order, and
    // how many of them each row holds.
    QList<QToolButton*> m_customButtons;
    QList<int> m_customRowSizes;
    QMap<QToolButton*, int> m_mapBtnSplitType;
    QList<QToolButton*> m_listBtns;
    QMap<struSplitTypeData::SplitType, QToolButton*> m_mapCustomBtns;
    int m_iMaxWndNum = 64;
    bool m_bLimitCustom = true;
};

} // namespace kivui

#endif // KIVUI_SELECTCUTNUM_H
