#ifndef KIVUI_CTOOLLABELFORSTATUS_H
#define KIVUI_CTOOLLABELFORSTATUS_H

#include "ToolTip/TipLabel.h"

namespace kivui {

// The one label window of ToolTipForStatus: a status message that stays up
// 31,536,000 ms (8 h 45 min 36 s) plus 40 ms for every character beyond 100,
// independent of ToolTip and its label.
class LUMORA_EXPORT CToolLabelForStatus : public TipLabel
{
    Q_OBJECT

public:
    // Replaces (deletes) the current status label.
    CToolLabelForStatus(const QString& text, QWidget* parent);
    ~CToolLabelForStatus() override;

    // The current status label, or null.
    static CToolLabelForStatus* instance();
    static TipKind& tipKind();
};

} // namespace kivui

#endif // KIVUI_CTOOLLABELFORSTATUS_H
