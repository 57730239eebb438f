#ifndef KIVUI_FILEDRAGFILTER_H
#define KIVUI_FILEDRAGFILTER_H

#include "Core/LumoraGlobal.h"

#include <QObject>
#include <QStringList>

namespace kivui {

// Installed with installEventFilter() on a widget that accepts drops: accepts
// drags that carry local files and reports the files of a drop. Any local file
// or folder is accepted; drags without local files pass on untouched.
class LUMORA_EXPORT FileDragFilter : public QObject
{
    Q_OBJECT

public:
    explicit FileDragFilter(QObject* parent = nullptr);
    ~FileDragFilter() override;

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // The local files of a drop, in the order of the drag data (may be empty).
    void SignalDragFileList(const QStringList& strFileList);
};

} // namespace kivui

#endif // KIVUI_FILEDRAGFILTER_H
