/*
 * Ties the status label class to its own TipKind, whose factory builds labels of this class.
 */
#include "ToolTip/CToolLabelForStatus.h"

#include "ToolTip/TipKind_p.h"

namespace kivui {

namespace {

TipLabel* createStatusLabel(const QString& text, QWidget* parent)
{
    return new CToolLabelForStatus(text, parent);
}

} // namespace

CToolLabelForStatus::CToolLabelForStatus(const QString& text, QWidget* parent)
    : TipLabel(parent, tipKind())
{
    setUp(text);
}

CToolLabelForStatus::~CToolLabelForStatus() = default;

CToolLabelForStatus* CToolLabelForStatus::instance()
{
    return static_cast<CToolLabelForStatus*>(tipKind().instance);
}

TipKind& CToolLabelForStatus::tipKind()
{
    // Created on the first call; 300 is the hide delay in ms. A 150-character text stays 31536000
    // + 40 × 50 = 31538000 ms.
    static TipKind kind { "CToolLabelForStatus", "CToolLabelForStatus", false, createStatusLabel, 31536000, 40, 300 };
    return kind;
}

} // namespace kivui
