#ifndef KIVUI_TOOLLABEL_H
#define KIVUI_TOOLLABEL_H

#include "ToolTip/TipLabel.h"

namespace kivui {

// The one label window of ToolTip; style sheets select it as kivui--ToolLabel.
// Its frame is drawn with a red pen; it stays 8000 ms (plus 40 ms for every
// character beyond 100).
class LUMORA_EXPORT ToolLabel : public TipLabel
{
    Q_OBJECT

public:
    // Replaces (deletes) the current label.
    ToolLabel(const QString& text, QWidget* parent);
    ~ToolLabel() override;

    // The current label, or null.
    static ToolLabel* instance();
    static TipKind& tipKind();
};

} // namespace kivui

#endif // KIVUI_TOOLLABEL_H
