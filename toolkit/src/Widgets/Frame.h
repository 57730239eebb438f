#ifndef KIVUI_FRAME_H
#define KIVUI_FRAME_H

#include "Core/LumoraGlobal.h"

#include <QFrame>

namespace kivui {

// A plain frame for client programs; the toolkit's style sheet draws the
// horizontal-line shape as an engraved separator.
class LUMORA_EXPORT Frame : public QFrame
{
    Q_OBJECT

public:
    explicit Frame(QWidget* parent = nullptr);
    ~Frame() override;
};

} // namespace kivui

#endif // KIVUI_FRAME_H
