#ifndef KIVUI_PROGRESSBAR_H
#define KIVUI_PROGRESSBAR_H

#include "Core/LumoraGlobal.h"

#include <QProgressBar>

namespace kivui {

// Qt's progress bar under the toolkit's class name, for style sheets.
class LUMORA_EXPORT ProgressBar : public QProgressBar
{
    Q_OBJECT

public:
    explicit ProgressBar(QWidget* parent = nullptr);
    ~ProgressBar() override;
};

} // namespace kivui

#endif // KIVUI_PROGRESSBAR_H
