#include "TimeLine/TagEditDialog.h"

#include "Core/FitSize_p.h"
#include "LineEdit/LineEdit.h"
#include "Title/BaseTitle.h"
#include "ToolTip/ToolTip.h"
#include "Validator/RegExpValidator.h"

#include <QGridLayout>
#include <QLabel>
#include <QPointer>

namespace kivui {

namespace {

const int TagNameMaxBytes = 40;

} // namespace

TagEditDialog::TagEditDialog(QWidget* parent)
    : BaseDialog(parent)
    , m_pTimeEdit(nullptr)
    , m_pNameEdit(nullptr)
{
    setTitle(tr("Edit Tag"));
    setCloseButtonVisible(true);
    // A small dialog of a fixed size: no menu to offer, nothing to maximise.
    titleBar()->setOptionButtonShow(false);
    titleBar()->setMaxButtonShow(false);

    QWidget* centre = getSetupUiWidget();
    auto* grid = new QGridLayout(centre);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(8);

    // The labels' 80 pixels, and with them the dialog, grow to the texts.
    auto* timeLabel = new QLabel(tr("Tag Time:"), centre);
    FitFixedSize(timeLabel, 80, 28);
    m_pTimeEdit = new LineEdit(centre);
    // The time reads whole: the field grows to it where our fonts need more.
    FitFixedSize(m_pTimeEdit, 160, 28);
    m_pTimeEdit->setReadOnly(true);
    grid->addWidget(timeLabel, 0, 0);
    grid->addWidget(m_pTimeEdit, 0, 1);

    auto* nameLabel = new QLabel(tr("Tag Name:"), centre);
    FitFixedSize(nameLabel, 80, 28);
    m_pNameEdit = new LineEdit(centre);
    m_pNameEdit->setFixedSize(160, 28);
    m_pNameEdit->setValidator(new RegExpValidator(TagNameMaxBytes, m_pNameEdit));
    grid->addWidget(nameLabel, 1, 0);
    grid->addWidget(m_pNameEdit, 1, 1);

    m_pNameEdit->setFocus();
    // Fixed once the fields are in: the size grows where they need more.
    SetFixedSize(280, 210);
}

TagEditDialog::~TagEditDialog() = default;

void TagEditDialog::SetTagTime(const QString& time)
{
    m_pTimeEdit->setText(time);
    FitFixedSize(m_pTimeEdit, 160, 28);
    SetFixedSize(280, 210);
}

void TagEditDialog::SetInputText(const QString& text)
{
    m_strInputText = text;
    m_pNameEdit->setText(text);
}

void TagEditDialog::done(int result)
{
    const QString name = m_pNameEdit->text().trimmed();
    if (result == QDialog::Accepted && name.isEmpty()) {
        m_pNameEdit->setFocus();
        ToolTip::ShowTextBelow(m_pNameEdit, tr("Tag name cannot be empty."));
        return;
    }
    // A client's slot may delete the dialog.
    const QPointer<TagEditDialog> alive(this);
    if (result == QDialog::Accepted && name != m_strInputText)
        emit SignalSaveInput(m_pTimeEdit->text(), name);
    if (!alive)
        return;
    emit SignalClosed();
    if (alive)
        BaseDialog::done(result);
}

} // namespace kivui
