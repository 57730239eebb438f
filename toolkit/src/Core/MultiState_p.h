#ifndef KIVUI_MULTISTATE_P_H
#define KIVUI_MULTISTATE_P_H

#include <QString>

// The named states the multi-state controls publish to their style sheets,
// by number: 1 "Error", 2 "Tip", 3 "Normal". Internal to the library.
namespace kivui {
namespace MultiState {

// A state name or number in any letter case ("tip", "2"); anything else is
// the error state, 1.
int fromName(const QString& name);
// The published name of `state`; "Error" for a number outside 2 and 3.
QString name(int state);

} // namespace MultiState
} // namespace kivui

#endif // KIVUI_MULTISTATE_P_H
