#ifndef KIVUI_SCHEDULEWIDGET_H
#define KIVUI_SCHEDULEWIDGET_H

#include "Core/LumoraGlobal.h"
#include "Dialogs/BaseDialog.h"
#include "Schedule/ScheduleData.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <memory>

class QPushButton;
namespace Ui {
class ScheduleWidgetClass;
}

namespace kivui {

class RadioEditComb;
class ScheduleDaySelect;

// The modal "Templates Management" dialog: twelve template slots (a few
// read-only ones first, the custom slot last and hidden), the record-type and
// day editing buttons, and the week frame showing the chosen template. The
// client hands templates and names in, picks the template to show, runs
// exec() and, after OK, reads templates, names and modified flags back.
// Template id = slot index 0..10; the custom slot has id 1000 and is the last
// position. Showing id 1000 (custom mode) edits one free-standing week that
// can be stored as a template.
class LUMORA_EXPORT ScheduleWidget : public BaseDialog
{
    Q_OBJECT

public:
    // Any other value is taken as RecordSchedule for texts and slots and
    // makes no template editable.
    enum Options : int {
        RecordSchedule = 0,
        CaptureSchedule = 1,
        EventOnlySchedule = 2,
    };

    // Option 0, no Holiday row.
    explicit ScheduleWidget(QWidget* parent = nullptr);
    explicit ScheduleWidget(Options options, QWidget* parent = nullptr);
    ScheduleWidget(Options options, bool holiday, QWidget* parent = nullptr);
    ~ScheduleWidget() override;

    // Copies up to 12 templates (days 0..6, or 0..7 with holiday) and makes
    // them the state CancleTemplateEdit returns to. The frame is not redrawn.
    void AddScheduleTemplate(const QList<ScheduleTemplateData>& list);
    // Non-empty names become the slots' stored names and texts.
    void SetTemplateName(const QList<QString>& names);
    void SetMaxItemNum(int n);
    void SetCommandTypeShown(bool shown);
    // Shows template `id` (0..10), or for 1000 the custom week `week`. The
    // unsaved edits of the template shown so far are kept first.
    void SetRecordParameters(int id, const ScheduleTemplateData& week);
    void SetCurrentTemplate(int id);
    // The week as now drawn.
    ScheduleTemplateData GetRecordParameters() const;
    // All 12 templates (custom last) and their modified flags; nothing unless
    // both pointers are given.
    void GetModifiedTempData(QList<ScheduleTemplateData>* templates, QList<bool>* modified);
    void GetModifiedTempName(QList<QString>* names, QList<bool>* modified);
    // The chosen slot's text, or empty.
    QString GetTempText();
    // The text of the slot with `id`, else the custom slot's.
    QString GetTempTextByIndex(int id) const;
    // Back to the templates last handed in and the stored names; the modified
    // flags and the week shown stay.
    void CancleTemplateEdit();
    void ReturnToSelectionMode();

    void InitSchedule();
    void InitTempByType(int id);
    void ResetStyleSheet();
    // Checks and takes the names typed into the slots; false (with a tool tip
    // at the slot) on an empty or duplicate name.
    bool SaveTemplateName();
    void SaveCurrentTemplate();
    bool TemplateNameModified();
    // The first editable template that is empty, else the first editable one.
    int GetEmptyTemplate() const;

signals:
    void SignalTypeChange(ScheduleData::ScheduleItemType type);
    void SignalDeleteSelectItem();
    void SignalSaveTemplateModified();
    void SignalSaveTempNameModified();

protected:
    // Keys reaching the dialog do nothing: Escape does not close it, Enter
    // does not confirm it.
    void keyPressEvent(QKeyEvent* event) override;

private slots:
    void OnBtnContinue();
    void OnBtnEvent();
    void OnBtnCommand();
    void OnBtnIntellRecord();
    void OnBtnDelete();
    void OnBtnEmpty();
    void OnBtnCopy();
    void OnTempChanged(int iType);
    void OnScenceSelected(bool bSel);
    void OnEditTemplate();
    void OnConfirm();
    void OnCancleClicked();
    void OnCloseClicked();
    void OnCustomizedTemplateSaveAs();

private:
    int DayCount() const;
    ScheduleTemplateData EmptyWeek() const;
    // Position in the template lists of an id; -1 for no template.
    int PositionOf(int id) const;
    int FindTemplate(const ScheduleTemplateData& week) const;
    bool IsEditableId(int id) const;
    void ChooseType(ScheduleData::ScheduleItemType type);
    QList<QPushButton*> TypeButtons() const;
    QList<QPushButton*> EditButtons() const;
    // Keeps the week frame's unsaved edits in the current template.
    void StoreFrameEdits();

    const std::unique_ptr<Ui::ScheduleWidgetClass> m_pUi;
    int m_iCurTempId = -1;
    QPointer<ScheduleDaySelect> m_pDaySelect;
    Options m_options;
    bool m_bHoliday;
    bool m_bEditable = false;
    ScheduleData::ScheduleItemType m_curItemType = ScheduleData::Continuous;
    bool m_bTempModified = false;
    bool m_bTempNameModified = false;
    int m_iReadOnlyCount = 0;
    QList<ScheduleTemplateData> m_listTemplate;
    QList<ScheduleTemplateData> m_listTemplateBaseline;
    QList<bool> m_listTempModified;
    QList<bool> m_listNameModified;
    QList<QString> m_listTempName;
    QList<RadioEditComb*> m_listSlots;
};

} // namespace kivui

#endif // KIVUI_SCHEDULEWIDGET_H
