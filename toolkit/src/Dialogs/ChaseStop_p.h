#ifndef KIVUI_CHASESTOP_P_H
#define KIVUI_CHASESTOP_P_H

#include <QDialog>

namespace kivui {

// The stop requests of the busy dialogs, carried out by their poll timer so
// that a request made before exec() still ends the dialog once it runs.
enum ChaseStopMode {
    StopByReject = 0,
    StopByAccept = 1,
    NoStop = 2,
};

// The poll: carries out a pending request once.
inline void carryOutStop(QDialog* dialog, int& mode)
{
    if (mode == StopByReject)
        dialog->reject();
    else if (mode == StopByAccept)
        dialog->accept();
    mode = NoStop;
}

} // namespace kivui

#endif // KIVUI_CHASESTOP_P_H
