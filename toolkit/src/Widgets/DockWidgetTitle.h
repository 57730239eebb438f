#ifndef KIVUI_DOCKWIDGETTITLE_H
#define KIVUI_DOCKWIDGETTITLE_H

#include "Core/LumoraGlobal.h"

#include <QPointer>
#include <QWidget>

namespace kivui {

// A dock widget's title bar that holds one content widget in a zero-margin
// grid and takes its size from it.
class LUMORA_EXPORT DockWidgetTitle : public QWidget
{
    Q_OBJECT

public:
    // Takes `content` into its layout.
    explicit DockWidgetTitle(QWidget* content, QWidget* parent = nullptr);
    ~DockWidgetTitle() override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    QPointer<QWidget> m_content;
};

} // namespace kivui

#endif // KIVUI_DOCKWIDGETTITLE_H
