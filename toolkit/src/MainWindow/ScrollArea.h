#ifndef KIVUI_SCROLLAREA_H
#define KIVUI_SCROLLAREA_H

#include "Core/LumoraGlobal.h"

#include <QScrollArea>

namespace kivui {

// A scroll area with the toolkit's scroll bars.
class LUMORA_EXPORT ScrollArea : public QScrollArea
{
    Q_OBJECT

public:
    explicit ScrollArea(QWidget* parent = nullptr);
    ~ScrollArea() override;
};

} // namespace kivui

#endif // KIVUI_SCROLLAREA_H
