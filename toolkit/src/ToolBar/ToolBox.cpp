/*
 * Calls QToolBox's handling first and then signals, so listeners find the page already inserted.
 */
#include "ToolBar/ToolBox.h"

namespace kivui {

ToolBox::ToolBox(QWidget* parent)
    : QToolBox(parent)
{
}

ToolBox::~ToolBox() = default;

void ToolBox::itemInserted(int index)
{
    QToolBox::itemInserted(index);
    emit SingnalItemInserted(index);
}

} // namespace kivui
