#include "LineEdit/SearchLineEdit.h"

#include "Core/FitSize_p.h"
#include "Validator/RegExpValidator.h"

#include "ui_SearchLineEdit.h"

namespace kivui {
namespace {

// The form's row height, kept while the field's font needs no more.
constexpr int kRowHeight = 23;

} // namespace

SearchLineEdit::SearchLineEdit(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::SearchLineEditUi)
{
    ui->setupUi(this);
    ui->m_pFilterLineEdit->setPlaceholderText(tr("Search..."));
    connect(ui->m_pFilterLineEdit, &FilterLineEdit::SignalFilterChanged, this, &SearchLineEdit::SignalFilterChanged);
    connect(ui->m_pFilterLineEdit, &QLineEdit::returnPressed, this, &SearchLineEdit::SignalSearch);
    connect(ui->m_pSearchBtn, &QPushButton::clicked, this, &SearchLineEdit::SignalSearch);
    // 23 pixels hold a small font's line; a larger one (the client's 12 pt,
    // a sheet's padding) would lose its descenders. The row grows to what the
    // field needs, the button stays square beside it.
    RefitOnChanges(
        ui->m_pFilterLineEdit,
        [this] {
            const int height = qMax(kRowHeight, NeededSize(ui->m_pFilterLineEdit).height());
            if (minimumHeight() != height || maximumHeight() != height)
                setFixedHeight(height);
            if (ui->m_pSearchBtn->minimumWidth() != height || ui->m_pSearchBtn->maximumWidth() != height)
                ui->m_pSearchBtn->setFixedWidth(height);
        },
        false);
}

SearchLineEdit::~SearchLineEdit() = default;

void SearchLineEdit::SetPlaceholderText(const QString& text)
{
    ui->m_pFilterLineEdit->setPlaceholderText(text);
}

QString SearchLineEdit::GetCurrentFilterText() const
{
    return ui->m_pFilterLineEdit->text();
}

void SearchLineEdit::ClearFilterText()
{
    ui->m_pFilterLineEdit->clear();
}

void SearchLineEdit::SetFocusToLineEdit()
{
    ui->m_pFilterLineEdit->setFocus(Qt::OtherFocusReason);
}

void SearchLineEdit::SetFocusToButton()
{
    ui->m_pSearchBtn->setFocus(Qt::OtherFocusReason);
}

bool SearchLineEdit::LineEditHasFocus() const
{
    return ui->m_pFilterLineEdit->hasFocus();
}

void SearchLineEdit::SetSelectContent(int start, int length)
{
    ui->m_pFilterLineEdit->setSelection(start, length);
}

void SearchLineEdit::SetTooltipToLineEdit(const QString& tip)
{
    ui->m_pFilterLineEdit->setToolTip(tip);
}

void SearchLineEdit::SetMaxLineEditLength(int maxBytes, QObject* parent)
{
    // Without a parent the field keeps the validator, so it is not lost.
    ui->m_pFilterLineEdit->setValidator(new RegExpValidator(maxBytes, parent ? parent : ui->m_pFilterLineEdit));
}

} // namespace kivui
