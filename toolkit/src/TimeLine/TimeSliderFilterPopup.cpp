/*
 * Shows a pop-up with one check box per record level and a three-state "All" box above them, and
 * keeps the list of levels the user last accepted. AddFilter adds a checked box and puts its level
 * on the accepted list. OK rebuilds that list from the checked boxes and emits it. Cancel, or a
 * press outside the pop-up, sets every box back from the list. The box-to-level map and the
 * accepted list are the shared state. The "All" box and the level boxes update each other with
 * signals blocked, so neither side triggers the other in a loop.
 */
#include "TimeLine/TimeSliderFilterPopup.h"

#include "Button/PushButton.h"
#include "CheckRadio/CheckBox.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QMouseEvent>
#include <QPointer>
#include <QSignalBlocker>
#include <QSpacerItem>

namespace kivui {

// Qt::Popup sends presses made outside the frame to this widget as well, which is why
// mousePressEvent checks the press position.
TimeSliderFilterPopup::TimeSliderFilterPopup(QWidget* parent)
    : QFrame(parent, Qt::Popup)
    , m_pFormLayout(new QFormLayout)
    , m_pAllBox(new CheckBox(tr("All"), this))
{
    auto* outer = new QGridLayout(this);
    auto* holder = new QWidget(this);
    holder->setObjectName(QStringLiteral("widget"));
    auto* holderLayout = new QGridLayout(holder);
    holderLayout->addLayout(m_pFormLayout, 0, 0);
    m_pFormLayout->setContentsMargins(9, 9, 9, 9);
    m_pFormLayout->setSpacing(6);
    outer->addWidget(holder, 0, 0);

    // The "All" box takes row 0 of the label column; AddFilter places the level boxes in the cells
    // after it.
    m_pFormLayout->setWidget(0, QFormLayout::LabelRole, m_pAllBox);
    connect(m_pAllBox, &CheckBox::stateChanged, this, &TimeSliderFilterPopup::OnStateChanged);

    auto* ok = new PushButton(tr("OK"), this);
    auto* cancel = new PushButton(tr("Cancel"), this);
    ok->setMinimumWidth(80);
    cancel->setMinimumWidth(80);
    auto* buttons = new QHBoxLayout;
    buttons->setObjectName(QStringLiteral("horizontalLayout"));
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    outer->addLayout(buttons, 1, 0);
    connect(ok, &PushButton::clicked, this, &TimeSliderFilterPopup::OnClickOkBtn);
    connect(cancel, &PushButton::clicked, this, &TimeSliderFilterPopup::OnClickCancelBtn);
}

TimeSliderFilterPopup::~TimeSliderFilterPopup() = default;

void TimeSliderFilterPopup::AddFilter(const QIcon& icon, const QString& name, int level)
{
    // A level narrowed away by OK is out of the accepted list but still has
    // its box: look at both.
    if (m_listAccepted.contains(level) || m_mapBoxLevels.key(level, nullptr))
        return;
    // Only the first '&' is doubled so the button does not take it as a mnemonic: "A&B" becomes
    // "A&&B" and shows as "A&B".
    QString text = name;
    const int ampersand = text.indexOf(QLatin1Char('&'));
    if (ampersand >= 0)
        text.insert(ampersand, QLatin1Char('&'));
    auto* box = new CheckBox(text, this);
    // Connected before setChecked, so the check below already calls OnFilterStateChanged; the box
    // is not in the map yet, and the call on the last line recomputes the state.
    connect(box, &CheckBox::stateChanged, this, &TimeSliderFilterPopup::OnFilterStateChanged);
    box->setIcon(icon);
    box->setChecked(true);

    // count() includes the "All" box. With only "All" present, count is 1 and the box goes to row
    // 1, label column; count 2 gives row 1, field column; count 3 gives row 2, label column. This
    // fills two columns.
    const int placed = m_pFormLayout->count();
    m_pFormLayout->setWidget((placed + 1) / 2, placed % 2 == 0 ? QFormLayout::FieldRole : QFormLayout::LabelRole, box);
    m_mapBoxLevels.insert(box, level);
    m_listAccepted.append(level);
    // A new checked box can turn "All" from unchecked to partially checked.
    OnFilterStateChanged();
}

void TimeSliderFilterPopup::ClearFilter()
{
    // Only the level boxes are removed and deleted; the "All" box stays in row 0.
    for (auto it = m_mapBoxLevels.cbegin(); it != m_mapBoxLevels.cend(); ++it) {
        m_pFormLayout->removeWidget(it.key());
        delete it.key();
    }
    m_mapBoxLevels.clear();
    m_listAccepted.clear();
}

bool TimeSliderFilterPopup::IsEmpty() const
{
    // Below 2 means the layout holds nothing but the "All" box.
    return m_pFormLayout->count() < 2;
}

void TimeSliderFilterPopup::OnClickOkBtn()
{
    // The list is rebuilt in map order, which is the order of the box pointers and not the order
    // the levels were added.
    m_listAccepted.clear();
    for (auto it = m_mapBoxLevels.cbegin(); it != m_mapBoxLevels.cend(); ++it) {
        if (it.key()->isChecked())
            m_listAccepted.append(it.value());
    }
    // A client's slot may delete the pop-up.
    const QPointer<TimeSliderFilterPopup> alive(this);
    emit SignalFilter(m_listAccepted);
    if (alive)
        hide();
}

void TimeSliderFilterPopup::OnClickCancelBtn()
{
    for (auto it = m_mapBoxLevels.cbegin(); it != m_mapBoxLevels.cend(); ++it)
        it.key()->setChecked(m_listAccepted.contains(it.value()));
    hide();
}

void TimeSliderFilterPopup::OnStateChanged(int state)
{
    // A user click on an unchecked three-state box goes to partial first. Here it is pushed on to
    // Checked, and that signal re-enters this slot and checks every box.
    if (state == Qt::PartiallyChecked) {
        m_pAllBox->setCheckState(Qt::Checked);
        return;
    }
    for (auto it = m_mapBoxLevels.cbegin(); it != m_mapBoxLevels.cend(); ++it) {
        // Blocked so that each box does not run OnFilterStateChanged and rewrite "All" halfway
        // through the loop.
        const QSignalBlocker blocker(it.key());
        it.key()->setChecked(state == Qt::Checked);
    }
}

void TimeSliderFilterPopup::OnFilterStateChanged()
{
    // With no level boxes the loop does not run, so "All" ends up checked.
    bool all = true;
    bool any = false;
    for (auto it = m_mapBoxLevels.cbegin(); it != m_mapBoxLevels.cend(); ++it) {
        all = all && it.key()->isChecked();
        any = any || it.key()->isChecked();
    }
    // Blocked so that the derived state is not sent back to the boxes through OnStateChanged.
    const QSignalBlocker blocker(m_pAllBox);
    m_pAllBox->setCheckState(all ? Qt::Checked : (any ? Qt::PartiallyChecked : Qt::Unchecked));
}

void TimeSliderFilterPopup::mousePressEvent(QMouseEvent* event)
{
    // A popup frame's geometry is in screen coordinates, so it can be compared with the global
    // press position.
    if (geometry().contains(event->globalPos()))
        return;
    // Keeps Qt from replaying the closing press to the widget under the cursor.
    setAttribute(Qt::WA_NoMouseReplay);
    OnClickCancelBtn();
}

} // namespace kivui
