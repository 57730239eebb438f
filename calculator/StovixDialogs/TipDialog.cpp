/*
 * Builds the yes/no question's body from its designer form inside the base dialog's frame; setTip
 * only replaces the text of that form's tip label.
 */
#include "StovixDialogs/TipDialog.h"

#include "ui_TipDialog.h"

namespace NM_Stovix {

TipDialog::TipDialog(QWidget* parent)
    : kivui::BaseDialog(false, false, false, false, true, true, true, parent)
    , m_ui(std::make_unique<Ui::TipDialog>())
{
    auto* centre = new QWidget;
    m_ui->setupUi(centre);
    setCenterWidget(centre);
    setEnableDefaultConnections(true, true, true, true, true);
}

TipDialog::~TipDialog() = default;

void TipDialog::setTip(const QString& text)
{
    m_ui->m_labelTip->setText(text);
}

} // namespace NM_Stovix
