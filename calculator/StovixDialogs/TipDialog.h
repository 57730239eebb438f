#ifndef NM_STOVIX_TIPDIALOG_H
#define NM_STOVIX_TIPDIALOG_H

#include "Dialogs/BaseDialog.h"

#include <memory>

namespace Ui {
class TipDialog;
}

namespace NM_Stovix {

// The calculator's yes/no question: one centred text on the dialog frame with
// the title bar's close button, Confirm and Cancel. Its modal run returns 1
// after Confirm, 0 after Cancel or close. The style sheets select it as
// NM_Stovix--TipDialog.
class TipDialog : public kivui::BaseDialog
{
    Q_OBJECT

public:
    explicit TipDialog(QWidget* parent = nullptr);
    ~TipDialog() override;

    void setTip(const QString& text);

private:
    const std::unique_ptr<Ui::TipDialog> m_ui;
};

} // namespace NM_Stovix

#endif // NM_STOVIX_TIPDIALOG_H
