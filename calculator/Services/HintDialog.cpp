#include "Services/HintDialog.h"

#include "Core/ScreenGeometry.h"
#include "Dialogs/BaseDialog.h"

namespace kiv {

std::unique_ptr<kivui::BaseDialog> CreateHintDialog(
    HintKind kind, const QString& title, const QString& message, const QSize& size)
{
    const bool question = kind == HintKind::Question;
    // Title buttons: application, option, minimise, maximise, close; then
    // the bottom bar's Confirm and Cancel.
    auto dialog = std::make_unique<kivui::BaseDialog>(false, false, false, false, true, question, question, nullptr);
    dialog->setFixedSize(size);
    dialog->setTitle(title);
    dialog->setBottomVisible(question);
    dialog->setObjectName(QStringLiteral("APP_WARNINGDLG"));
    dialog->setDefaultText(message);
    return dialog;
}

void CentreOverWindow(QWidget* dialog, const QWidget* window)
{
    Q_ASSERT_X(dialog != nullptr && window != nullptr, "services/HintDialog", "widget != NULL");
    dialog->move(kivui::ScreenCenterPosition(window->frameGeometry(), dialog->size()));
}

} // namespace kiv
