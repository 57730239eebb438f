/*
 * Lays out the week editor as a form. Each row pairs a day button with a fixed-size view of its
 * own ScheduleDayScene. The lists m_vecDayButton, m_vecDayScene and m_vecDayView share the row
 * index: 0 Monday to 6 Sunday, and 7 Holiday once LoadHoliday has run. Templates load into the
 * scenes and are read back from their segments. One floating ScheduleTimeFrame shows the times of
 * the segment last changed and sends typed times back to the selected day. SetSelectScene and
 * OnBtnClickedDay keep the selection in step across rows, and copying takes the pop-up's 1-based
 * ids.
 */
#include "Schedule/ScheduleFrame.h"

#include "Core/ToolkitGlobals.h"
#include "Schedule/GraphicsView.h"
#include "Schedule/ScheduleDayScene.h"
#include "Schedule/ScheduleTimeFrame.h"
#include "Schedule/ScheduleTimeItem.h"

#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace kivui {

namespace {

// DayWidth is the pixel width of a whole day in every scene; DayHeight is the strip's height.
const int WeekDays = 7;
const int HolidayRow = 7;
const int DayWidth = 576;
const int DayHeight = 14;
const int MaxItemLimit = 8;
const int DayButtonWidth = 50;
// The time bar sits under the day bar, a little left of the pointer.
const int TimeBarLeftOfPointer = 68;
// The bar's top below its row widget's top: 2 pixels under the strip, which spans 26 to 40.
const int TimeBarBelowRowTop = 42;
// The day bar's top in its row (the row's top margin).
const int DayBarTop = 26;

QList<ScheduleTimeItem*> SegmentsOf(const ScheduleDayScene* scene)
{
    QList<ScheduleTimeItem*> segments;
    // With equal Z values the ascending stacking order is the order of adding, not time order;
    // items that are not segments are skipped.
    const QList<QGraphicsItem*> items = scene->items(Qt::AscendingOrder);
    for (QGraphicsItem* item : items) {
        if (auto* segment = qobject_cast<ScheduleTimeItem*>(item->toGraphicsObject()))
            segments << segment;
    }
    return segments;
}

} // namespace

ScheduleFrame::ScheduleFrame(QWidget* parent)
    : QFrame(parent)
{
    setAttribute(Qt::WA_MouseTracking);
    m_pFormLayout = new QFormLayout(this);
    m_pFormLayout->setHorizontalSpacing(0);
    m_pFormLayout->setVerticalSpacing(9);
    m_pFormLayout->setContentsMargins(8, 15, 50, 15);
    // Rows 0 to 6 are made now. The holiday row comes only from LoadHoliday, and each call appends
    // another row.
    for (int row = 0; row < WeekDays; ++row)
        InitScheduleWeek(row);

    m_pTimeFrame = new ScheduleTimeFrame(this);
    // The bar stays hidden until a segment reports a change; SetEnableEdit sets whether it takes
    // input.
    m_pTimeFrame->setEnabled(false);
    m_pTimeFrame->setVisible(false);
    // The filter re-places the bar whenever its size changes; see eventFilter.
    m_pTimeFrame->installEventFilter(this);
    connect(m_pTimeFrame, &ScheduleTimeFrame::SignalEditingFinished, this, &ScheduleFrame::OnScheduleTimeEditFinished);
}

ScheduleFrame::~ScheduleFrame()
{
    // The rows go after this class: nothing they send may reach it then.
    for (ScheduleDayScene* scene : qAsConst(m_vecDayScene))
        disconnect(scene, nullptr, this, nullptr);
}

void ScheduleFrame::LoadHoliday()
{
    InitScheduleWeek(HolidayRow);
}

void ScheduleFrame::InitScheduleWeek(int row)
{
    auto* label = new QVBoxLayout;
    label->addItem(new QSpacerItem(10, 13, QSizePolicy::Minimum, QSizePolicy::Fixed));
    auto* button = new QPushButton(this);
    button->setObjectName(QStringLiteral("DayBtn"));
    // dayName takes 1 for Monday to 7 for Sunday, hence row + 1.
    const QString text = row == HolidayRow ? tr("Holiday") : GetGuiLocale().dayName(row + 1, QLocale::ShortFormat);
    button->setText(text);
    // 50 pixels wide, or as wide as a longer day name needs.
    button->setFixedSize(qMax(DayButtonWidth, button->fontMetrics().horizontalAdvance(text) + 4), 34);
    connect(button, &QPushButton::clicked, this, &ScheduleFrame::OnBtnClickedDay);
    label->addWidget(button);

    auto* outer = new QWidget(this);
    outer->setObjectName(QStringLiteral("pScheduleOuter"));
    outer->setFixedSize(635, 44);
    auto* grid = new QGridLayout(outer);
    grid->setContentsMargins(9, DayBarTop, 50, 4);
    // The scene's parent is the row widget, so the scene lives as long as that row.
    auto* scene = new ScheduleDayScene(0, 0, DayWidth, DayHeight, outer);
    auto* view = new GraphicsView(scene);
    view->setFixedSize(DayWidth, DayHeight);
    // The day's bar is edited with the mouse only: no Tab stop that shows nothing.
    view->setFocusPolicy(Qt::NoFocus);
    grid->addWidget(view);

    // rowCount is read before adding, so each new row goes at the end and Holiday follows Sunday.
    const int formRow = m_pFormLayout->rowCount();
    m_pFormLayout->setLayout(formRow, QFormLayout::LabelRole, label);
    m_pFormLayout->setWidget(formRow, QFormLayout::FieldRole, outer);

    connect(scene, &ScheduleDayScene::SignalScenceSelect, this, &ScheduleFrame::OnSceneSelectChaned);
    connect(scene, &ScheduleDayScene::SignalTimeItemChange, this, &ScheduleFrame::OnTimeItemChange);
    // The delete and type signals reach every row; each scene decides for itself whether to act,
    // and only the selected day deletes.
    connect(this, &ScheduleFrame::SignalDeleteSelectItem, scene, &ScheduleDayScene::DeleteSelectItem);
    connect(scene, &ScheduleDayScene::SignalTimeItemDeleteSelect, this, &ScheduleFrame::OnTimeItemDeleteSelect);
    connect(this, &ScheduleFrame::SignalTypeChange, scene, &ScheduleDayScene::OnTypeChange);

    m_vecDayButton.append(button);
    m_vecDayScene.append(scene);
    m_vecDayView.append(view);
}

void ScheduleFrame::LoadScheduleTemplate(ScheduleTemplateData tmpl)
{
    m_mapTemplate = tmpl;
    for (int row = 0; row < m_vecDayScene.size(); ++row) {
        ScheduleDayScene* scene = m_vecDayScene.at(row);
        // The flag is cleared before loading, and AddTimeItem never marks a day, so a freshly
        // loaded week counts as unmodified.
        scene->SetModify(false);
        scene->clear();
        scene->SetEnableEdit(m_bEnableEdit);
        // operator[] on the stored copy adds an empty list for a missing row, which the loop then
        // skips.
        const std::vector<ScheduleData>& day = m_mapTemplate[row];
        // The limit counts records, not segments. Example: with a limit of 8 and ten records, only
        // records 0 to 7 are read, empty ones included.
        const size_t count = std::min(day.size(), static_cast<size_t>(m_iMaxItemNum));
        for (size_t i = 0; i < count; ++i) {
            const ScheduleData& record = day.at(i);
            if (record.timeStart != record.timeStop)
                scene->AddTimeItem(record.timeStart, record.timeStop, record.itemType);
        }
    }
}

ScheduleTemplateData ScheduleFrame::GetCurTemplateData() const
{
    ScheduleTemplateData week;
    for (int row = 0; row < m_vecDayScene.size(); ++row) {
        std::vector<ScheduleData> day;
        // Each row's list follows SegmentsOf's order; a row with no segments still gets an empty
        // list.
        const QList<ScheduleTimeItem*> segments = SegmentsOf(m_vecDayScene.at(row));
        for (ScheduleTimeItem* segment : segments) {
            QTime start;
            QTime stop;
            segment->GetGeometry(start, stop);
            day.emplace_back(start, stop, segment->GetItemType());
        }
        week.insert(row, day);
    }
    return week;
}

bool ScheduleFrame::CheckForSave() const
{
    return std::any_of(
        m_vecDayScene.cbegin(), m_vecDayScene.cend(), [](const ScheduleDayScene* scene) { return scene->HasModify(); });
}

void ScheduleFrame::Clear()
{
    for (ScheduleDayScene* scene : qAsConst(m_vecDayScene)) {
        // Clearing marks every day modified, so CheckForSave reports the change.
        scene->SetModify(true);
        scene->clear();
    }
    m_pTimeFrame->setVisible(false);
}

void ScheduleFrame::SetMaxItemNum(int n)
{
    // The scenes take 0 to 8 only; the frame's limit for loading follows them.
    if (n == m_iMaxItemNum || n < 0 || n > MaxItemLimit)
        return;
    // The same range check as the scenes', so the frame's loading limit and theirs stay equal.
    m_iMaxItemNum = n;
    for (ScheduleDayScene* scene : qAsConst(m_vecDayScene))
        scene->SetMaxItemNum(n);
}

void ScheduleFrame::SetEnableEdit(bool on)
{
    if (on == m_bEnableEdit)
        return;
    m_bEnableEdit = on;
    // The time bar follows the edit flag along with the segments.
    m_pTimeFrame->setEnabled(on);
    for (ScheduleDayScene* scene : qAsConst(m_vecDayScene))
        scene->SetEnableEdit(on);
}

void ScheduleFrame::SetSelectScene(ScheduleDayScene* scene)
{
    // Only rows whose state changes are touched, and a null scene deselects every row. m_iCurDay
    // keeps the last selected row even when none is selected afterwards.
    for (int row = 0; row < m_vecDayScene.size(); ++row) {
        ScheduleDayScene* day = m_vecDayScene.at(row);
        if (day == scene) {
            day->SetSelected(true);
            emit SignalScenceSelected(true);
            m_iCurDay = row;
            MarkDayButton(row, true);
        } else if (day->IsSelected()) {
            day->SetSelected(false);
            MarkDayButton(row, false);
        }
    }
}

void ScheduleFrame::SetNoSelected()
{
    SetSelectScene(nullptr);
    m_pTimeFrame->setVisible(false);
}

void ScheduleFrame::SetCursor(const QCursor& cursor)
{
    // Each view shows this cursor over empty space of an editable day.
    for (GraphicsView* view : qAsConst(m_vecDayView))
        view->m_cursor = cursor;
}

void ScheduleFrame::OnCheckdDay(int iDay)
{
    // iDay is the pop-up's 1-based id and m_iCurDay a row; OnCopy converts the id.
    OnCopy(m_iCurDay, iDay);
}

void ScheduleFrame::OnTimeItemDeleteSelect()
{
    m_pTimeFrame->setVisible(false);
}

void ScheduleFrame::OnTimeItemChange(QTime timeStart, QTime timeStop, QPoint ptMouse)
{
    // Only a day scene as sender is accepted; a direct call does nothing.
    auto* scene = qobject_cast<ScheduleDayScene*>(sender());
    if (!scene)
        return;
    SetSelectScene(scene);
    m_pTimeFrame->SetTimes(timeStart, timeStop);
    // The bar's left edge goes 68 pixels left of the pointer in frame coordinates; for example, a
    // pointer at x 300 gives 232 before timeBarPlace keeps the bar inside.
    m_pTimeFrame->move(timeBarPlace(m_vecDayScene.indexOf(scene), mapFromGlobal(ptMouse).x() - TimeBarLeftOfPointer));
    m_pTimeFrame->raise();
    m_pTimeFrame->setVisible(true);
    update();
}

bool ScheduleFrame::eventFilter(QObject* watched, QEvent* event)
{
    // Shown, the bar fits itself to its fields in the client's font and
    // style, and may grow past the frame's edge where it was placed.
    if (watched == m_pTimeFrame && event->type() == QEvent::Resize && m_pTimeFrame->isVisible())
        m_pTimeFrame->move(timeBarPlace(m_iCurDay, m_pTimeFrame->x()));
    return QFrame::eventFilter(watched, event);
}

// Example: a row widget at y 100 and a bar 30 high give top 142. If the contents end at y 150,
// then 172 > 151, gap = 42 - 26 - 14 = 2, and top = 100 + 26 - 2 - 30 = 94, which ends just above
// the strip at 126.
QPoint ScheduleFrame::timeBarPlace(int row, int left) const
{
    // The bar grows with the font and the frame's margins are the client's:
    // near the end of a day the bar would reach past the frame's right edge,
    // under the last day past its bottom, OK included. It goes above that
    // day's bar then, where it hides no segment either.
    const QRect room = contentsRect();
    const QSize bar = m_pTimeFrame->size();
    int top = 0;
    if (row >= 0 && row < m_vecDayView.size()) {
        const QWidget* outer = m_vecDayView.at(row)->parentWidget();
        top = outer->y() + TimeBarBelowRowTop;
        if (top + bar.height() > room.bottom() + 1) {
            const int gap = TimeBarBelowRowTop - DayBarTop - DayHeight;
            top = outer->y() + DayBarTop - gap - bar.height();
        }
    }
    // Horizontal clamp example: with contents from 0 to 799 and a bar 200 wide, a left of 700
    // becomes min(700, 600) = 600. A bar wider than the room is pinned to the left edge.
    return QPoint(qMax(room.left(), qMin(left, room.right() + 1 - bar.width())),
        qMax(room.top(), qMin(top, room.bottom() + 1 - bar.height())));
}

void ScheduleFrame::OnCopy(int iForm, int iTo)
{
    // iForm is a 0-based row and iTo a 1-based copy id. iTo 3 is Wednesday, row 2, so copying a
    // day onto itself is skipped.
    if (iForm == -1 || iTo - 1 == iForm)
        return;
    const int target = iTo - 1;
    if (iForm < 0 || iForm >= m_vecDayScene.size() || target < 0 || target >= m_vecDayScene.size())
        return;
    const QList<ScheduleTimeItem*> source = SegmentsOf(m_vecDayScene.at(iForm));
    ScheduleDayScene* scene = m_vecDayScene.at(target);
    // The target's segments are replaced, not merged. AddTimeItem adds them with no count or
    // overlap check.
    scene->clear();
    for (ScheduleTimeItem* segment : source) {
        QTime start;
        QTime stop;
        segment->GetGeometry(start, stop);
        scene->AddTimeItem(start, stop, segment->GetItemType());
    }
    scene->SetModify(true);
}

void ScheduleFrame::OnBtnClickedDay()
{
    // Every row is visited: the clicked row selects all its items and becomes current, and the
    // rest are deselected.
    for (int row = 0; row < m_vecDayButton.size(); ++row) {
        ScheduleDayScene* scene = m_vecDayScene.at(row);
        if (m_vecDayButton.at(row) == sender()) {
            m_iCurDay = row;
            const QList<QGraphicsItem*> items = scene->items();
            for (QGraphicsItem* item : items)
                item->setSelected(true);
            scene->SetSelected(true);
            // The signal tells whether the chosen day has any item to act on.
            emit SignalScenceSelected(!items.isEmpty());
            MarkDayButton(row, true);
        } else {
            scene->SetSelected(false);
            MarkDayButton(row, false);
        }
        // The bar is hidden on every pass, whichever row was clicked.
        m_pTimeFrame->setVisible(false);
    }
}

void ScheduleFrame::OnSceneSelectChaned(bool bSel)
{
    emit SignalScenceSelected(bSel);
    // With nothing selected, the bar showing times has nothing left to edit.
    if (!bSel)
        m_pTimeFrame->setVisible(false);
}

void ScheduleFrame::OnScheduleTimeEditFinished(QTime tmStartTime, QTime tmStopTime)
{
    // Only the first selected row gets the typed times; that row shows any notice, placed for this
    // frame.
    for (ScheduleDayScene* scene : qAsConst(m_vecDayScene)) {
        if (scene->IsSelected()) {
            scene->ModifyTimeItemLastSelect(tmStartTime, tmStopTime, this);
            return;
        }
    }
}

void ScheduleFrame::MarkDayButton(int row, bool current)
{
    // The style sheet marks the current day by the button's name; the
    // underline marks it without one.
    QPushButton* button = m_vecDayButton.at(row);
    QFont font;
    font.setUnderline(current);
    // The style sheet tells the current day by the button's object name; the underline marks it
    // even without a style sheet.
    button->setObjectName(current ? QStringLiteral("SelectedDayBtn") : QStringLiteral("DayBtn"));
    button->setFont(font);
    // unpolish and polish make the style re-read the changed name; without them the old look
    // stays.
    button->style()->unpolish(button);
    button->style()->polish(button);
}

} // namespace kivui
