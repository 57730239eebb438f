#ifndef KIVUI_LISTWIDGET_H
#define KIVUI_LISTWIDGET_H

#include "Core/LumoraGlobal.h"

#include <QListWidget>

namespace kivui {

// A QListWidget with the toolkit's scroll bars.
class LUMORA_EXPORT ListWidget : public QListWidget
{
    Q_OBJECT
public:
    explicit ListWidget(QWidget* parent = nullptr);
    ~ListWidget() override;
};

} // namespace kivui

#endif // KIVUI_LISTWIDGET_H
