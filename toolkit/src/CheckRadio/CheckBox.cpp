/*
 * Adds to QCheckBox a custom tool tip text, kept in m_customToolTip and offered to
 * ShowCustomToolTip before the base class sees each event.
 */
#include "CheckRadio/CheckBox.h"

#include "ToolTip/CustomToolTip_p.h"

namespace kivui {

CheckBox::CheckBox(QWidget* parent)
    : QCheckBox(parent)
{
}

CheckBox::CheckBox(const QString& text, QWidget* parent)
    : QCheckBox(text, parent)
{
}

CheckBox::~CheckBox() = default;

void CheckBox::setCustomToolTip(const QString& tip)
{
    m_customToolTip = tip;
}

bool CheckBox::event(QEvent* event)
{
    return ShowCustomToolTip(event, m_customToolTip, this) || QCheckBox::event(event);
}

} // namespace kivui
