#ifndef KIVUI_TOOLBOX_H
#define KIVUI_TOOLBOX_H

#include "Core/LumoraGlobal.h"

#include <QToolBox>

namespace kivui {

// A QToolBox that announces every inserted page.
class LUMORA_EXPORT ToolBox : public QToolBox
{
    Q_OBJECT

public:
    explicit ToolBox(QWidget* parent = nullptr);
    ~ToolBox() override;

signals:
    void SingnalItemInserted(int iIndex);

protected:
    void itemInserted(int index) override;
};

} // namespace kivui

#endif // KIVUI_TOOLBOX_H
