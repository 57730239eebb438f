/*
 * Dialog for naming a new user-defined layout. The constructor sets up the form, caps the name's
 * bytes with the validator and routes the confirm button to OnSaveName. OnSaveName either stores
 * the trimmed name in m_strName and accepts, or shows a tip below the edit and leaves the dialog
 * open.
 */
#include "WidgetLayout/LayoutNameEdit.h"

#include "Core/FitSize_p.h"
#include "ToolTip/ToolTip.h"
#include "Validator/RegExpValidator.h"
#include "ui_LayoutNameEdit.h"

namespace kivui {
namespace {

// Bytes of the toolkit's GUI text codec a layout name may take.
constexpr int kMaxNameBytes = 16;

} // namespace

LayoutNameEdit::LayoutNameEdit(QStringList names, EditType type, QWidget* parent)
    : BaseDialog(parent)
    , ui(new Ui::LayoutNameEdit)
    , m_names(names)
    , m_type(type)
{
    ui->setupUi(getSetupUiWidget());
    SetFixedSize(300, 170);
    setCloseButtonVisible(true);
    ui->m_pLabelName->setText(tr("LayoutName") + QLatin1Char(':'));
    // The form's 90 pixels, and with them the dialog, grow to the text.
    FitFixedSize(ui->m_pLabelName, 90, -1);
    ui->m_pNameEdit->setValidator(new RegExpValidator(kMaxNameBytes, this));
    ui->m_pNameEdit->clear();
    ui->m_pNameEdit->setFocus(Qt::OtherFocusReason);
    if (m_type == EditAdd)
        setTitle(tr("Add Custom Layout"));
    setConfirmButtonBehavior(false);
    connect(this, &BaseDialog::signalConfirmButtonClicked, this, &LayoutNameEdit::OnSaveName);
}

LayoutNameEdit::~LayoutNameEdit() = default;

void LayoutNameEdit::showTip(const QString& text)
{
    ToolTip::ShowTextBelow(ui->m_pNameEdit, text, ui->m_pNameEdit);
}

void LayoutNameEdit::OnSaveName()
{
    // Surrounding blanks do not count: "  " becomes empty, and " A " is compared as "A".
    const QString name = ui->m_pNameEdit->text().trimmed();
    if (name.isEmpty()) {
        ui->m_pNameEdit->setFocus(Qt::OtherFocusReason);
        showTip(tr("Name cannot be empty."));
        return;
    }
    // Only EditAdd checks for duplicates, and the comparison is case-sensitive: with "A" taken,
    // "a" is still accepted.
    if (m_type != EditAdd || !m_names.contains(name)) {
        m_strName = name;
        accept();
        return;
    }
    // The dialog stays open and m_strName keeps its earlier value.
    showTip(tr("Layout name is exist."));
}

} // namespace kivui
