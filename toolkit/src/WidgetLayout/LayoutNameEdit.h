#ifndef KIVUI_LAYOUTNAMEEDIT_H
#define KIVUI_LAYOUTNAMEEDIT_H

#include "Core/LumoraGlobal.h"
#include "Dialogs/BaseDialog.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace Ui {
class LayoutNameEdit;
}

namespace kivui {

// Asks for the name of a new user-defined layout: at most 16 bytes in the
// toolkit's GUI codec, trimmed, not empty and (with EditAdd) none of the
// names given. After acceptance the name is in m_strName.
class LUMORA_EXPORT LayoutNameEdit : public BaseDialog
{
    Q_OBJECT

public:
    enum EditType { EditAdd = 0 };

    LayoutNameEdit(QStringList names, EditType type, QWidget* parent = nullptr);
    ~LayoutNameEdit() override;

    // The accepted name; null until the dialog is accepted.
    QString m_strName;

public slots:
    void OnSaveName();

private:
    void showTip(const QString& text);

    const std::unique_ptr<Ui::LayoutNameEdit> ui;
    const QStringList m_names;
    const EditType m_type;
};

} // namespace kivui

#endif // KIVUI_LAYOUTNAMEEDIT_H
