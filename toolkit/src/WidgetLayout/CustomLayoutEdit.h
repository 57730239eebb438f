#ifndef KIVUI_CUSTOMLAYOUTEDIT_H
#define KIVUI_CUSTOMLAYOUTEDIT_H

#include "Core/LumoraGlobal.h"
#include "Core/struSplitTypeData.h"
#include "Dialogs/BaseDialog.h"

#include <QString>

#include <memory>

class QCloseEvent;
class QListWidgetItem;

namespace Ui {
class CustomLayoutEdit;
}

namespace kivui {

// The name under which the layout dialog's signal carries split types.
using SplitTypeData = struSplitTypeData;

// The dialog in which the user manages the user-defined layouts (at most
// five, kept in "WidgetLayout/CustomWidgetLayout.xml" beside the executable):
// the list of layouts, the name, a preset grid of 3 x 3 to 6 x 6, "Merge" and
// "Undo Merge", and the grid editor; "Add" and "Remove" above the list; the
// Confirm button reads "Save" and never closes the dialog. Every addition,
// save and removal that reached the file is announced by SignalConfigChanged,
// so a client can reload its arrangement manager; a write that failed is
// reported to the user and announced by nothing.
class LUMORA_EXPORT CustomLayoutEdit : public BaseDialog
{
    Q_OBJECT

public:
    enum ConfigChangedType { ConfigAdded = 0, ConfigSaved = 1, ConfigRemoved = 2 };
    Q_ENUM(ConfigChangedType)

    explicit CustomLayoutEdit(QWidget* parent = nullptr);
    ~CustomLayoutEdit() override;

    // The presets: 4 is 3 x 3, 8 is 4 x 4, 15 is 5 x 5, 18 is 6 x 6; any
    // other type or pair gives 0.
    static void SplitTypeToRowColNum(int& row, int& col, SplitTypeData::SplitType type);
    static SplitTypeData::SplitType RowColNumToSplitType(int row, int col);

signals:
    void SignalConfigChanged(CustomLayoutEdit::ConfigChangedType enumChangedType, SplitTypeData::SplitType SplitType);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private slots:
    void OnAddBtnClicked();
    void OnRemoveBtnClicked();
    void OnMergeBtnClicked();
    void OnUndoMergeBtnClicked();
    void OnConfirmBtnClicked();
    void OnClickCustomLayout(int iIndex);
    void OnCboRowColTypeChanged(int iIndex);
    void OnConfiguarbleLayoutWidgetRowColChanged(int iRowSpan, int iColSpan);

private:
    enum class Answer { Saved, Dropped, Refused };

    void InitConfiguarbleLayoutWidget();
    void InitLayoutListWidget();
    bool CheckInputValid();
    void EnableConfigLayout(bool enable);
    void UpdateUIWhenLayoutListWidgetRowChanged();
    bool IsChanged();

    // Saves the current layout under the trimmed name; false (reported to the
    // user, nothing announced) when the file could not be written.
    bool saveCurrent(bool keepAsReference, bool notice);
    // Asks whether to save unsaved changes and does what the answer says.
    Answer askToSave(bool notice);
    void showNameTip(const QString& text);
    // Shows a failed save or removal in the shared notice, as its page on display.
    void showFailure(const QString& text);
    QListWidgetItem* makeEntry(const QString& name, SplitTypeData::SplitType type, int alignment) const;
    QString trimmedName() const;

    const std::unique_ptr<Ui::CustomLayoutEdit> ui;
    const QString m_strFilePath;
    SplitTypeData::SplitType m_eSplitType = SplitTypeData::SplitNone;
    QString m_strName;
    bool m_bCboChangeApplies = true;
};

} // namespace kivui

Q_DECLARE_METATYPE(kivui::struSplitTypeData::SplitType)

#endif // KIVUI_CUSTOMLAYOUTEDIT_H
