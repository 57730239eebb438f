#ifndef KIVUI_FILEPATHBUTTON_H
#define KIVUI_FILEPATHBUTTON_H

#include "Core/LumoraGlobal.h"

#include <QToolButton>

namespace kivui {

// The tool button beside a file-path field; it has no behaviour and no
// meta-object of its own (style sheets see it as a QToolButton).
class LUMORA_EXPORT FilePathButton : public QToolButton
{
public:
    explicit FilePathButton(QWidget* parent = nullptr);
    ~FilePathButton() override;
};

} // namespace kivui

#endif // KIVUI_FILEPATHBUTTON_H
