/*
 * Accepts drag enters only when GetDragFiles finds files in the drag data; every drop is accepted,
 * consumed and reported through SignalDragFileList.
 */
#include "Data/FileDragFilter.h"

#include "Core/ToolkitGlobals.h"

#include <QDragEnterEvent>
#include <QDropEvent>

namespace kivui {

FileDragFilter::FileDragFilter(QObject* parent)
    : QObject(parent)
{
}

FileDragFilter::~FileDragFilter() = default;

bool FileDragFilter::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const QStringList files = GetDragFiles(drop->mimeData());
        // A drop with no files is still accepted and reports an empty list.
        drop->acceptProposedAction();
        emit SignalDragFileList(files);
        return true;
    }
    case QEvent::DragEnter: {
        auto* enter = static_cast<QDragEnterEvent*>(event);
        if (!GetDragFiles(enter->mimeData()).isEmpty()) {
            enter->acceptProposedAction();
            return true;
        }
        break;
    }
    default:
        break;
    }
    // Other events fall through to QObject's filter, which lets them reach the widget.
    return QObject::eventFilter(watched, event);
}

} // namespace kivui
