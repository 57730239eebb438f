#ifndef KIVUI_LINE_H
#define KIVUI_LINE_H

#include "Core/LumoraGlobal.h"

#include <QFrame>

namespace kivui {

// A plain frame that takes window flags; used as a separator line.
class LUMORA_EXPORT Line : public QFrame
{
    Q_OBJECT

public:
    explicit Line(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~Line() override;
};

} // namespace kivui

#endif // KIVUI_LINE_H
