#ifndef KIVUI_TEXTBROWSER_H
#define KIVUI_TEXTBROWSER_H

#include "Core/LumoraGlobal.h"

#include <QTextBrowser>

namespace kivui {

// A text browser with the toolkit's scroll bars.
class LUMORA_EXPORT TextBrowser : public QTextBrowser
{
    Q_OBJECT

public:
    explicit TextBrowser(QWidget* parent = nullptr);
    ~TextBrowser() override;
};

} // namespace kivui

#endif // KIVUI_TEXTBROWSER_H
