/*
 * Runs the template-management dialog. Twelve week templates live in m_listTemplate, alongside a
 * baseline copy, modified flags and stored names, with one RadioEditComb slot per template and a
 * ScheduleFrame that draws and edits the template shown. Choosing a slot goes through
 * OnTempChanged: it first stores the frame's unsaved edits into the template being left, then
 * reloads the frame and, through InitTempByType, unlocks views and buttons only for editable ids.
 * The type buttons tell the frame, via SignalTypeChange, which record type new items get. OK
 * checks names, stores the shown week, emits the save signals for whatever changed and accepts;
 * Close asks before discarding.
 */
#include "Schedule/ScheduleWidget.h"

#include "ui_ScheduleWidget.h"

#include "CheckRadio/RadioEditComb.h"
#include "Core/FitSize_p.h"
#include "Core/PopupPlacement_p.h"
#include "Dialogs/WarningDlg.h"
#include "Notice/InformationDlg.h"
#include "Schedule/GraphicsView.h"
#include "Schedule/ScheduleDaySelect.h"
#include "Schedule/ScheduleFrame.h"
#include "Validator/RegExpValidator.h"

#include <QLayout>
#include <QPointer>
#include <QPushButton>
#include <QStyle>

namespace kivui {

namespace {

// Twelve slots: template ids 0..10 sit at their own list positions, and the custom slot, with id
// 1000, sits at position 11.
const int SlotCount = 12;
const int CustomId = 1000;
const int LastTemplateId = 10;
const int NameBytes = 32;
const int DialogWidth = 925;
const int DialogHeight = 555;
// The holiday layout is 15 pixels taller and leaves the frame's height free; the plain week frame
// is fixed at 400 pixels instead.
const int HolidayDialogHeight = 570;
const int CustomDialogWidth = 750;
const int WeekFrameHeight = 400;

} // namespace

ScheduleWidget::ScheduleWidget(QWidget* parent)
    : ScheduleWidget(RecordSchedule, false, parent)
{
}

ScheduleWidget::ScheduleWidget(Options options, QWidget* parent)
    : ScheduleWidget(options, false, parent)
{
}

ScheduleWidget::ScheduleWidget(Options options, bool holiday, QWidget* parent)
    : BaseDialog(parent)
    , m_pUi(new Ui::ScheduleWidgetClass)
    , m_options(options)
    , m_bHoliday(holiday)
{
    // InitSchedule reads m_options and m_bHoliday, so both are set in the initializer list before
    // it runs.
    InitSchedule();
    if (holiday) {
        SetFixedSize(DialogWidth, HolidayDialogHeight);
    } else {
        m_pUi->m_pScheduleFrame->setFixedHeight(WeekFrameHeight);
        SetFixedSize(DialogWidth, DialogHeight);
    }
}

ScheduleWidget::~ScheduleWidget() = default;

void ScheduleWidget::AddScheduleTemplate(const QList<ScheduleTemplateData>& list)
{
    // Templates past twelve and days past DayCount() are dropped; a shorter list leaves the
    // remaining slots as they were.
    const int count = qMin(list.size(), SlotCount);
    for (int i = 0; i < count; ++i) {
        const int days = qMin(list.at(i).size(), DayCount());
        for (int day = 0; day < days; ++day)
            m_listTemplate[i][day] = list.at(i).value(day);
    }
    m_listTemplateBaseline = m_listTemplate;
}

void ScheduleWidget::SetTemplateName(const QList<QString>& names)
{
    const int count = qMin(names.size(), SlotCount);
    for (int i = 0; i < count; ++i) {
        // An empty name keeps the slot's default text, for example "Template01", as both stored
        // name and display.
        if (names.at(i).isEmpty())
            continue;
        m_listTempName[i] = names.at(i);
        m_listSlots.at(i)->SetText(names.at(i));
    }
}

void ScheduleWidget::SetMaxItemNum(int n)
{
    m_pUi->m_pScheduleFrame->SetMaxItemNum(n);
}

void ScheduleWidget::SetCommandTypeShown(bool shown)
{
    m_pUi->m_pBtnCommand->setVisible(shown);
}

void ScheduleWidget::SetRecordParameters(int id, const ScheduleTemplateData& week)
{
    // Negative ids, ids 11..999 and an empty template list do nothing; only 0..10 and the custom
    // id 1000 load.
    if (id < 0 || m_listTemplate.isEmpty())
        return;
    if (id != CustomId && id > LastTemplateId)
        return;
    // Loading below resets the frame's modified flags: keep what was drawn.
    StoreFrameEdits();
    // Custom: each day the given week holds overwrites that day of the custom slot, and days it
    // lacks keep their last content, so SetCurrentTemplate(1000), which passes an empty week, just
    // reshows the custom week.
    if (id == CustomId) {
        ScheduleTemplateData& custom = m_listTemplate.last();
        const int days = qMin(week.size(), DayCount());
        for (int day = 0; day < days; ++day)
            custom[day] = week.value(day);
        m_pUi->m_pScheduleFrame->LoadScheduleTemplate(custom);
    } else {
        m_pUi->m_pScheduleFrame->LoadScheduleTemplate(m_listTemplate.at(id));
    }
    // OnTempChanged selects the slot and sets editability, but returns early when id is already
    // current, which is why the frame is loaded above first.
    OnTempChanged(id);
}

void ScheduleWidget::SetCurrentTemplate(int id)
{
    // The empty week is unused for ids 0..10 and changes nothing for 1000.
    SetRecordParameters(id, ScheduleTemplateData());
}

ScheduleTemplateData ScheduleWidget::GetRecordParameters() const
{
    return m_pUi->m_pScheduleFrame->GetCurTemplateData();
}

void ScheduleWidget::GetModifiedTempData(QList<ScheduleTemplateData>* templates, QList<bool>* modified)
{
    if (!templates || !modified)
        return;
    *templates = m_listTemplate;
    *modified = m_listTempModified;
}

void ScheduleWidget::GetModifiedTempName(QList<QString>* names, QList<bool>* modified)
{
    if (!names || !modified)
        return;
    *names = m_listTempName;
    *modified = m_listNameModified;
}

QString ScheduleWidget::GetTempText()
{
    // Slots are scanned in position order, so with several selected the lowest position wins.
    for (RadioEditComb* slot : qAsConst(m_listSlots)) {
        if (slot->IsSelected())
            return slot->GetText();
    }
    return QString();
}

QString ScheduleWidget::GetTempTextByIndex(int id) const
{
    const int position = PositionOf(id);
    // Example: id 4 gives slot 4's text; id 57 or -1 maps to position -1 and falls back to
    // position 11, the custom slot.
    return m_listSlots.at(position < 0 ? SlotCount - 1 : position)->GetText();
}

void ScheduleWidget::CancleTemplateEdit()
{
    m_listTemplate = m_listTemplateBaseline;
    m_bTempModified = false;
    // Read-only slots and the custom slot keep their text; only the editable slots, from 2 or 3 up
    // to 10, get their stored names back.
    for (int i = m_iReadOnlyCount; i < SlotCount - 1; ++i) {
        if (m_listSlots.at(i)->GetText() != m_listTempName.at(i))
            m_listSlots.at(i)->SetText(m_listTempName.at(i));
    }
}

void ScheduleWidget::ReturnToSelectionMode() { }

void ScheduleWidget::InitSchedule()
{
    setCloseButtonVisible(true);
    setTitle(tr("Templates Management"));
    setConfirmButtonText(tr("OK"));
    // The week frame's rows are fixed at 743 pixels: narrow side margins
    // leave the template names their width.
    setCenterMargins(10, 10, 10, 10);
    m_bTempModified = false;
    m_bTempNameModified = false;
    m_iCurTempId = -1;

    // The generated form is built inside BaseDialog's content widget; every m_pUi widget used
    // below exists only after this call.
    m_pUi->setupUi(getSetupUiWidget());
    m_pUi->m_pBtnReserved->hide();
    m_pUi->m_pBtnEditTemp->hide();
    // Save As is shown again only in custom mode, by InitTempByType.
    m_pUi->m_pBtnSaveAs->hide();
    // The form's least widths were chosen for other fonts: each button of the
    // row is at least as wide as its size hint in the font and sheet it is
    // shown with, "Save to Schedule Template" (180 fixed in the form) too.
    m_pUi->m_pBtnSaveAs->setMaximumWidth(QWIDGETSIZE_MAX);
    m_pUi->m_pBtnSaveAs->setSizePolicy(QSizePolicy::Fixed, m_pUi->m_pBtnSaveAs->sizePolicy().verticalPolicy());
    // Each button's form width is captured once as a floor, and every refit keeps the larger of
    // that floor and the current size hint.
    for (QPushButton* button : TypeButtons() + EditButtons() + QList<QPushButton*> { m_pUi->m_pBtnSaveAs }) {
        const int least = button->minimumWidth();
        RefitOnChanges(
            button, [button, least] { button->setMinimumWidth(qMax(least, button->sizeHint().width())); }, false);
    }
    m_pUi->m_pBtnRemove->setToolTip(tr("Remove"));
    m_pUi->m_pBtnEmpty->setToolTip(tr("Delete All"));
    m_pUi->m_pBtnCopy->setToolTip(tr("Copy to"));
    // The toolkit's sheet gives the skin's pictures; bare, the style's own.
    m_pUi->m_pBtnRemove->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    m_pUi->m_pBtnEmpty->setIcon(style()->standardIcon(QStyle::SP_DialogResetButton));
    m_pUi->m_pBtnCopy->setIcon(style()->standardIcon(QStyle::SP_ArrowForward));
    connect(m_pUi->m_pBtnSaveAs, &QPushButton::clicked, this, &ScheduleWidget::OnCustomizedTemplateSaveAs);

    // Twelve empty weeks of DayCount() days each, an equal baseline, and twelve modified flags,
    // all false.
    m_listTemplate.clear();
    for (int i = 0; i < SlotCount; ++i)
        m_listTemplate.append(EmptyWeek());
    m_listTemplateBaseline = m_listTemplate;
    m_listTempModified = QList<bool>();
    for (int i = 0; i < SlotCount; ++i)
        m_listTempModified.append(false);

    ScheduleFrame* frame = m_pUi->m_pScheduleFrame;
    if (m_bHoliday)
        frame->LoadHoliday();
    // Each day strip already ends in a 50-pixel margin of its own; the
    // frame's right margin goes to the template names, which would be cut.
    QMargins margins = frame->layout()->contentsMargins();
    margins.setRight(margins.left());
    frame->layout()->setContentsMargins(margins);

    // Connected before the emit below, so the frame receives the Event type in event-only mode.
    connect(this, &ScheduleWidget::SignalTypeChange, frame, &ScheduleFrame::SignalTypeChange);
    if (m_options == EventOnlySchedule) {
        m_curItemType = ScheduleData::Event;
        emit SignalTypeChange(ScheduleData::Event);
    } else if (m_options == CaptureSchedule) {
        // Capture mode renames the first two types and drops Command.
        m_pUi->m_pBtnContinuous->setText(tr("Schedule Capture"));
        m_pUi->m_pBtnEvent->setText(tr("Event Capture"));
        m_pUi->m_pBtnCommand->hide();
    }

    connect(m_pUi->m_pBtnContinuous, &QPushButton::clicked, this, &ScheduleWidget::OnBtnContinue);
    connect(m_pUi->m_pBtnEvent, &QPushButton::clicked, this, &ScheduleWidget::OnBtnEvent);
    connect(m_pUi->m_pBtnCommand, &QPushButton::clicked, this, &ScheduleWidget::OnBtnCommand);
    connect(m_pUi->m_pBtnReserved, &QPushButton::clicked, this, &ScheduleWidget::OnBtnIntellRecord);
    connect(m_pUi->m_pBtnRemove, &QPushButton::clicked, this, &ScheduleWidget::OnBtnDelete);
    connect(m_pUi->m_pBtnEmpty, &QPushButton::clicked, this, &ScheduleWidget::OnBtnEmpty);
    connect(m_pUi->m_pBtnCopy, &QPushButton::clicked, this, &ScheduleWidget::OnBtnCopy);
    connect(m_pUi->m_pBtnEditTemp, &QPushButton::clicked, this, &ScheduleWidget::OnEditTemplate);

    // List order is position order: Day, Business Day, Alarm, Temp01..Temp08, Custom, matching ids
    // 0..10 and then 1000.
    m_listSlots = { m_pUi->pDayFrame, m_pUi->pWorkDayFrame, m_pUi->pAlarmFrame, m_pUi->pTemp01Frame,
        m_pUi->pTemp02Frame, m_pUi->pTemp03Frame, m_pUi->pTemp04Frame, m_pUi->pTemp05Frame, m_pUi->pTemp06Frame,
        m_pUi->pTemp07Frame, m_pUi->pTemp08Frame, m_pUi->pCustomFrame };
    m_listSlots.at(0)->SetText(tr("Day Template"));
    m_listSlots.at(1)->SetText(tr("Business Day"));
    m_listSlots.at(SlotCount - 1)->SetText(tr("Custom"));
    // Event-only: two read-only slots, no type buttons, and Template01 at position 2 through
    // Template09 at position 10. Otherwise there are three read-only slots, position 2 is "Event
    // Template", and Template01 at 3 runs through Template08 at 10.
    if (m_options == EventOnlySchedule) {
        m_iReadOnlyCount = 2;
        for (QPushButton* button : TypeButtons())
            button->hide();
        for (int i = 2; i <= LastTemplateId; ++i)
            m_listSlots.at(i)->SetText(tr("Template%1").arg(i - 1, 2, 10, QLatin1Char('0')));
    } else {
        m_iReadOnlyCount = 3;
        m_listSlots.at(2)->SetText(tr("Event Template"));
        for (int i = 3; i <= LastTemplateId; ++i)
            m_listSlots.at(i)->SetText(tr("Template%1").arg(i - 2, 2, 10, QLatin1Char('0')));
    }

    m_listNameModified.clear();
    m_listTempName.clear();
    for (int i = 0; i < SlotCount; ++i) {
        RadioEditComb* slot = m_listSlots.at(i);
        // Read-only slots show only their radio, the rest an editable name; the stored names start
        // as the default texts just set.
        slot->SetShowOption(i < m_iReadOnlyCount ? RadioEditComb::ShowRadio : RadioEditComb::ShowEdit);
        slot->SetValidator(new RegExpValidator(NameBytes, this));
        // The custom slot is never offered as a choice; custom mode is entered by id 1000 through
        // SetRecordParameters.
        if (i == SlotCount - 1) {
            slot->SetId(CustomId);
            slot->hide();
        } else {
            slot->SetId(i);
        }
        m_listTempName.append(slot->GetText());
        m_listNameModified.append(false);
        connect(slot, &RadioEditComb::SignalSelected, this, &ScheduleWidget::OnTempChanged);
    }

    connect(this, &ScheduleWidget::SignalDeleteSelectItem, frame, &ScheduleFrame::SignalDeleteSelectItem);
    connect(frame, &ScheduleFrame::SignalScenceSelected, this, &ScheduleWidget::OnScenceSelected);
    // Each of the three dialog buttons goes to its own handler, which ends in accept() or
    // reject(), or leaves the dialog open after a failed check or a declined question.
    setConfirmButtonBehavior(false);
    connect(this, &BaseDialog::signalConfirmButtonClicked, this, &ScheduleWidget::OnConfirm);
    setCancelButtonBehavior(false);
    connect(this, &BaseDialog::signalCancelButtonClicked, this, &ScheduleWidget::OnCancleClicked);
    setCloseBtnBehavior(false);
    connect(this, &BaseDialog::signalCloseButtonClicked, this, &ScheduleWidget::OnCloseClicked);
    // Enter and Return confirm nothing: no button of the dialog takes them,
    // not even the one that has the focus.
    const QList<QPushButton*> buttons = findChildren<QPushButton*>();
    for (QPushButton* button : buttons) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }

    // Slot 0 shows selected and read-only, but m_iCurTempId stays -1 and the frame loads nothing
    // until a template is chosen.
    m_listSlots.at(0)->SetSelected(true, false);
    InitTempByType(0);
}

void ScheduleWidget::InitTempByType(int id)
{
    ScheduleFrame* frame = m_pUi->m_pScheduleFrame;
    // Everything is locked first and only an editable id unlocks it below, so moving from an
    // editable to a read-only template leaves no type or edit button enabled.
    for (GraphicsView* view : qAsConst(frame->m_vecDayView))
        view->m_bReadOnly = true;
    for (QPushButton* button : TypeButtons() + EditButtons())
        button->setEnabled(false);
    m_bEditable = false;

    // Custom mode hides every slot and narrows the dialog to 750 pixels at its present height.
    if (id == CustomId) {
        setTitle(tr("Customized Schedule"));
        for (RadioEditComb* slot : qAsConst(m_listSlots))
            slot->hide();
        m_pUi->m_pBtnSaveAs->show();
        const int fixedHeight = height();
        SetFixedSize(CustomDialogWidth, fixedHeight);
        // The row's buttons settle their widths as the sheet gives them their
        // pictures and fonts: the dialog widens with them where 750 pixels
        // no longer hold the row.
        RefitOnChanges(
            getSetupUiWidget(), [this, fixedHeight] { SetFixedSize(CustomDialogWidth, fixedHeight); }, true);
    } else {
        for (int i = 0; i < m_listSlots.size(); ++i)
            m_listSlots.at(i)->SetSelected(PositionOf(id) == i, i >= m_iReadOnlyCount);
    }

    // Remove and Copy stay disabled here; OnScenceSelected enables them once an item is selected.
    if (IsEditableId(id)) {
        m_bEditable = true;
        for (QPushButton* button : TypeButtons())
            button->setEnabled(true);
        m_pUi->m_pBtnEmpty->setEnabled(true);
        for (GraphicsView* view : qAsConst(frame->m_vecDayView))
            view->m_bReadOnly = false;
    }
    // Must follow the m_bEditable update, which decides whether any type button is highlighted.
    ResetStyleSheet();
    frame->SetEnableEdit(m_bEditable);
}

void ScheduleWidget::ResetStyleSheet()
{
    const QList<QPushButton*> buttons = TypeButtons();
    // Clearing every name first leaves at most one button carrying the selector name.
    for (QPushButton* button : buttons)
        button->setObjectName(QString());
    // A read-only template highlights no type and leaves the frame's cursor as it was.
    if (m_bEditable) {
        QPushButton* current = nullptr;
        switch (m_curItemType) {
        case ScheduleData::Continuous:
            current = m_pUi->m_pBtnContinuous;
            break;
        case ScheduleData::Event:
            current = m_pUi->m_pBtnEvent;
            break;
        case ScheduleData::Command:
            current = m_pUi->m_pBtnCommand;
            break;
        case ScheduleData::IntellRecord:
            current = m_pUi->m_pBtnReserved;
            break;
        }
        if (current) {
            current->setObjectName(QStringLiteral("CurSelectedBtn"));
            const QIcon icon = current->icon();
            // Drawing shows the type's icon, its centre on the pointer.
            if (!icon.isNull())
                m_pUi->m_pScheduleFrame->SetCursor(QCursor(icon.pixmap(16, 16, QIcon::Normal, QIcon::Off), -1, -1));
        }
    }
    // Style sheets match object names when a widget is polished, so the renamed buttons are
    // unpolished and polished again for the change to show.
    for (QPushButton* button : buttons) {
        style()->unpolish(button);
        style()->polish(button);
    }
    update();
}

bool ScheduleWidget::SaveTemplateName()
{
    // Starts from the stored names, so a typed name clashes with any other slot's stored name or a
    // name accepted earlier in this pass. Example: renaming the "Template01" slot to "Template02"
    // is refused while another slot still stores "Template02".
    QList<QString> accepted = m_listTempName;
    for (int i = 0; i < m_listSlots.size(); ++i) {
        RadioEditComb* slot = m_listSlots.at(i);
        m_listNameModified[i] = false;
        const QString text = slot->GetText();
        // An unchanged slot passes without checks and keeps its flag cleared.
        if (text == m_listTempName.at(i))
            continue;
        if (text.trimmed().isEmpty()) {
            slot->ShowTooltip(tr("Template name cannot be empty."));
            slot->SetFocus();
            return false;
        }
        if (accepted.contains(text)) {
            slot->ShowTooltip(tr("Template name already exist."));
            slot->SetFocus();
            return false;
        }
        accepted[i] = text;
        m_listNameModified[i] = true;
        m_bTempNameModified = true;
    }
    // The flag may still be true from an earlier pass; then every slot but the custom one takes
    // its typed text as its stored name.
    if (m_bTempNameModified) {
        for (int i = 0; i < m_listSlots.size() - 1; ++i)
            m_listTempName[i] = m_listSlots.at(i)->GetText();
    }
    return true;
}

void ScheduleWidget::SaveCurrentTemplate()
{
    // Unlike StoreFrameEdits, this copies and flags the shown week whether or not the frame
    // reports edits; with no current template it does nothing.
    const int position = PositionOf(m_iCurTempId);
    if (position < 0)
        return;
    m_listTemplate[position] = m_pUi->m_pScheduleFrame->GetCurTemplateData();
    m_listTempModified[position] = true;
}

bool ScheduleWidget::TemplateNameModified()
{
    for (int i = 0; i < m_listSlots.size() - 1; ++i) {
        if (m_listSlots.at(i)->GetText() != m_listTempName.at(i))
            return true;
    }
    return false;
}

int ScheduleWidget::GetEmptyTemplate() const
{
    // Only editable templates take a customized week: a read-only template or
    // the custom slot itself must never be overwritten by it.
    const ScheduleTemplateData empty = EmptyWeek();
    // Example in record mode: positions 3..10 are scanned; if all hold items, 3 comes back and the
    // caller must ask before overwriting it.
    for (int i = m_iReadOnlyCount; i <= LastTemplateId; ++i) {
        if (m_listTemplate.at(i) == empty)
            return i;
    }
    return m_iReadOnlyCount;
}

void ScheduleWidget::keyPressEvent(QKeyEvent* event)
{
    Q_UNUSED(event)
}

void ScheduleWidget::OnBtnContinue()
{
    ChooseType(ScheduleData::Continuous);
}

void ScheduleWidget::OnBtnEvent()
{
    ChooseType(ScheduleData::Event);
}

void ScheduleWidget::OnBtnCommand()
{
    ChooseType(ScheduleData::Command);
}

void ScheduleWidget::OnBtnIntellRecord()
{
    ChooseType(ScheduleData::IntellRecord);
}

void ScheduleWidget::OnBtnDelete()
{
    // A client may delete the dialog from its signals.
    const QPointer<ScheduleWidget> alive(this);
    // The QPointer above turns null if a receiver deletes the dialog, and update() is then
    // skipped.
    emit SignalDeleteSelectItem();
    if (alive)
        update();
}

void ScheduleWidget::OnBtnEmpty()
{
    m_pUi->m_pScheduleFrame->Clear();
    update();
}

void ScheduleWidget::OnBtnCopy()
{
    // One popup is made on first use and reused; its SignalCheckedDay goes straight to the frame.
    if (!m_pDaySelect) {
        m_pDaySelect = new ScheduleDaySelect(this, m_bHoliday);
        connect(
            m_pDaySelect, &ScheduleDaySelect::SignalCheckedDay, m_pUi->m_pScheduleFrame, &ScheduleFrame::OnCheckdDay);
    }
    // The popup numbers days one higher than the frame's m_iCurDay.
    m_pDaySelect->SetCurCheckedDay(m_pUi->m_pScheduleFrame->m_iCurDay + 1);
    m_pDaySelect->move(PopupTopLeft(m_pUi->m_pBtnCopy, m_pDaySelect));
    m_pDaySelect->show();
}

void ScheduleWidget::OnTempChanged(int iType)
{
    // Ignored: negative ids, the template already shown, and ids with no position.
    if (iType < 0 || iType == m_iCurTempId || PositionOf(iType) < 0)
        return;
    m_pUi->m_pScheduleFrame->SetNoSelected();
    // When called from a slot's SignalSelected, the clicked slot becomes the only selected one;
    // otherwise InitTempByType selects by id.
    auto* chosen = qobject_cast<RadioEditComb*>(sender());
    if (chosen && m_listSlots.contains(chosen)) {
        for (int i = 0; i < m_listSlots.size(); ++i)
            m_listSlots.at(i)->SetSelected(m_listSlots.at(i) == chosen, i >= m_iReadOnlyCount);
    }
    // Must run before m_iCurTempId changes, so the edits land in the template being left, not the
    // one being chosen.
    StoreFrameEdits();
    m_iCurTempId = iType;
    InitTempByType(iType);
    if (!m_listTemplate.isEmpty())
        m_pUi->m_pScheduleFrame->LoadScheduleTemplate(m_listTemplate.at(PositionOf(iType)));
}

void ScheduleWidget::OnScenceSelected(bool bSel)
{
    // Remove and Copy work only on a selected item of an editable template.
    const bool enable = bSel && m_bEditable;
    m_pUi->m_pBtnRemove->setEnabled(enable);
    m_pUi->m_pBtnCopy->setEnabled(enable);
}

void ScheduleWidget::OnEditTemplate() { }

void ScheduleWidget::OnConfirm()
{
    // Custom mode skips the name check, since the slots are hidden there.
    if (m_iCurTempId != CustomId && !SaveTemplateName())
        return;
    ScheduleFrame* frame = m_pUi->m_pScheduleFrame;
    if (frame->CheckForSave()) {
        // The question comes only when the drawn week matches no stored week, the custom slot's
        // own included; answer 1 stores it into an editable template first.
        if (m_iCurTempId == CustomId && FindTemplate(frame->GetCurTemplateData()) < 0) {
            const int answer = WarningDlg::CheckMessageInfo(tr("Information"),
                tr("Customized template was modified, do you want to save as schedule template?"), this);
            if (answer == 1)
                OnCustomizedTemplateSaveAs();
        }
        // In custom mode this stores into position 11, whose flag the loop below skips: only
        // templates 0..10 set m_bTempModified.
        SaveCurrentTemplate();
        for (int i = 0; i < m_listTempModified.size() - 1; ++i) {
            if (m_listTempModified.at(i))
                m_bTempModified = true;
        }
    }
    // A receiver of either signal may delete the dialog; the guard stops before members are
    // touched again.
    const QPointer<ScheduleWidget> alive(this);
    if (m_bTempModified) {
        emit SignalSaveTemplateModified();
        if (!alive)
            return;
        // A flag clears only after its signal went out, so a later confirm reports only newer
        // changes.
        m_bTempModified = false;
    }
    if (m_bTempNameModified) {
        emit SignalSaveTempNameModified();
        if (!alive)
            return;
        m_bTempNameModified = false;
    }
    accept();
}

void ScheduleWidget::OnCancleClicked()
{
    reject();
}

void ScheduleWidget::OnCloseClicked()
{
    const bool namesChanged = TemplateNameModified();
    // Unsaved frame edits, stored template changes or typed names all count; answer 1 means leave
    // and discard.
    if (m_pUi->m_pScheduleFrame->CheckForSave() || m_bTempModified || namesChanged) {
        const int answer = WarningDlg::CheckMessageInfo(
            tr("Information"), tr("Template was modified, do you want to exit without saving it?"), this);
        if (answer != 1)
            return;
    }
    reject();
}

void ScheduleWidget::OnCustomizedTemplateSaveAs()
{
    // From OnConfirm the sender is not the Save As button; OnConfirm then emits
    // SignalSaveTemplateModified itself, through the modified flag set below.
    const bool fromButton = sender() == m_pUi->m_pBtnSaveAs;
    const ScheduleTemplateData week = m_pUi->m_pScheduleFrame->GetCurTemplateData();
    const int equal = FindTemplate(week);
    // A match at position 11 is the custom slot itself and is not a duplicate; a match in 0..10
    // stops here.
    if (equal >= 0 && equal != SlotCount - 1) {
        InformationDlg::ShowInformationAtScreenRightBottom(
            tr("The same template is existed."), this, false, false, false);
        return;
    }
    const int target = GetEmptyTemplate();
    // Only GetEmptyTemplate's fallback can hold items, so the question comes up only when no
    // editable template is empty.
    if (m_listTemplate.at(target) != EmptyWeek()) {
        // No empty template is left: overwriting one is the user's call. The
        // box's label takes markup, so the name goes in escaped.
        const QString question
            = tr("No empty schedule template is left, do you want to overwrite %1?").arg(m_listTempName.at(target));
        const int answer = WarningDlg::CheckMessageInfo(
            tr("Information"), QLatin1String("<qt>") + question.toHtmlEscaped() + QLatin1String("</qt>"), this);
        if (answer != 1)
            return;
    }
    // The baseline is untouched, so CancleTemplateEdit still undoes this.
    m_listTemplate[target] = week;
    m_listTempModified[target] = true;
    // The notice shows plain text: the name appears as typed.
    InformationDlg::ShowInformationAtScreenRightBottom(
        tr("The customized template has been saved as %1.").arg(m_listTempName.at(target)), this, false, false, false);
    if (fromButton)
        emit SignalSaveTemplateModified();
}

int ScheduleWidget::DayCount() const
{
    return m_bHoliday ? 8 : 7;
}

ScheduleTemplateData ScheduleWidget::EmptyWeek() const
{
    ScheduleTemplateData week;
    // One empty day for each key 0..DayCount()-1, the form that == compares against to find empty
    // templates.
    for (int day = 0; day < DayCount(); ++day)
        week.insert(day, std::vector<ScheduleData>());
    return week;
}

int ScheduleWidget::PositionOf(int id) const
{
    // Example: 1000 gives 11, 7 gives 7, and 11 or -3 give -1.
    if (id == CustomId)
        return SlotCount - 1;
    return id >= 0 && id <= LastTemplateId ? id : -1;
}

int ScheduleWidget::FindTemplate(const ScheduleTemplateData& week) const
{
    return m_listTemplate.indexOf(week);
}

bool ScheduleWidget::IsEditableId(int id) const
{
    // Unsigned range tests: ids 2 (or 3) up to the custom id 1000.
    const auto unsignedId = static_cast<unsigned>(id);
    // Example in record mode: id 1 gives 1 - 3u, which wraps to about four billion and fails; id 3
    // gives 0 and id 1000 gives 997, and both pass. Other option values give false.
    if (m_options == EventOnlySchedule)
        return unsignedId - 2u <= 998u;
    if (m_options == RecordSchedule || m_options == CaptureSchedule)
        return unsignedId - 3u <= 997u;
    return false;
}

void ScheduleWidget::ChooseType(ScheduleData::ScheduleItemType type)
{
    const QPointer<ScheduleWidget> alive(this);
    // The frame hears the type first; if a receiver deletes the dialog, the rest is skipped.
    emit SignalTypeChange(type);
    if (!alive)
        return;
    m_curItemType = type;
    ResetStyleSheet();
}

QList<QPushButton*> ScheduleWidget::TypeButtons() const
{
    return { m_pUi->m_pBtnContinuous, m_pUi->m_pBtnEvent, m_pUi->m_pBtnCommand, m_pUi->m_pBtnReserved };
}

QList<QPushButton*> ScheduleWidget::EditButtons() const
{
    return { m_pUi->m_pBtnEmpty, m_pUi->m_pBtnRemove, m_pUi->m_pBtnCopy };
}

void ScheduleWidget::StoreFrameEdits()
{
    const int position = PositionOf(m_iCurTempId);
    // Nothing happens without a current template or when the frame reports no unsaved edits.
    if (position < 0 || !m_pUi->m_pScheduleFrame->CheckForSave())
        return;
    m_bTempModified = true;
    m_listTemplate[position] = m_pUi->m_pScheduleFrame->GetCurTemplateData();
    m_listTempModified[position] = true;
}

} // namespace kivui
