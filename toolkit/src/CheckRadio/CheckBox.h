#ifndef KIVUI_CHECKBOX_H
#define KIVUI_CHECKBOX_H

#include "Core/LumoraGlobal.h"

#include <QCheckBox>

namespace kivui {

// Qt's check box under the toolkit's class name, with an optional custom
// tool tip shown (in Qt's tool tip) instead of the toolTip property.
class LUMORA_EXPORT CheckBox : public QCheckBox
{
    Q_OBJECT

public:
    explicit CheckBox(QWidget* parent = nullptr);
    explicit CheckBox(const QString& text, QWidget* parent = nullptr);
    ~CheckBox() override;

    // An empty text switches the custom tool tip off.
    void setCustomToolTip(const QString& tip);

protected:
    bool event(QEvent* event) override;

private:
    QString m_customToolTip;
};

} // namespace kivui

#endif // KIVUI_CHECKBOX_H
