/*
 * Binds the TipLabel base to one shared TipKind: the constructor hands that kind to the base and
 * then finishes setup, and instance() reads the kind's current label.
 */
#include "ToolTip/ToolLabel.h"

#include "ToolTip/TipKind_p.h"

namespace kivui {

namespace {

TipLabel* createToolLabel(const QString& text, QWidget* parent)
{
    return new ToolLabel(text, parent);
}

} // namespace

ToolLabel::ToolLabel(const QString& text, QWidget* parent)
    : TipLabel(parent, tipKind())
{
    setUp(text);
}

ToolLabel::~ToolLabel() = default;

ToolLabel* ToolLabel::instance()
{
    return static_cast<ToolLabel*>(tipKind().instance);
}

TipKind& ToolLabel::tipKind()
{
    // Function-local static, built on the first call and shared by every later one.
    static TipKind kind { "CToolTip", "CToolLabel", true, createToolLabel, 8000, 40, 300 };
    return kind;
}

} // namespace kivui
