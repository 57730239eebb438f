#include "Calendar/NavigationButton_p.h"

#include <QToolButton>

namespace kivui {
namespace {

// The skin's arrows are 12 pixels square; the button may shrink them a
// little, the month name may not be cut.
constexpr int kArrowSide = 12;
constexpr int kButtonWidth = kArrowSide - 1;

} // namespace

void MakeNavigationButtonCompact(QToolButton* button)
{
    button->setIconSize(QSize(kArrowSide, kArrowSide));
    button->setFixedWidth(kButtonWidth);
}

} // namespace kivui
