#ifndef KIVUI_DATEEDIT_H
#define KIVUI_DATEEDIT_H

#include "Core/LumoraGlobal.h"

#include <QDateEdit>

namespace kivui {

// A plain date edit of its own class, so that style sheets can select it
// (kivui--DateEdit).
class LUMORA_EXPORT DateEdit : public QDateEdit
{
    Q_OBJECT

public:
    explicit DateEdit(QWidget* parent = nullptr);
    ~DateEdit() override;
};

} // namespace kivui

#endif // KIVUI_DATEEDIT_H
