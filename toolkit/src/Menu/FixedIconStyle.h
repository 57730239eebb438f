#ifndef KIVUI_FIXEDICONSTYLE_H
#define KIVUI_FIXEDICONSTYLE_H

#include "Core/LumoraGlobal.h"

#include <QProxyStyle>

namespace kivui {

// A proxy over the application style that reports a fixed small icon size
// (the icons of menus and item views).
class LUMORA_EXPORT FixedIconStyle : public QProxyStyle
{
    Q_OBJECT

public:
    explicit FixedIconStyle(int iconSize);
    ~FixedIconStyle() override;

    int pixelMetric(
        PixelMetric metric, const QStyleOption* option = nullptr, const QWidget* widget = nullptr) const override;

private:
    int m_iconSize;
};

} // namespace kivui

#endif // KIVUI_FIXEDICONSTYLE_H
