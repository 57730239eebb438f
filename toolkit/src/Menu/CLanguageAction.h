#ifndef KIVUI_CLANGUAGEACTION_H
#define KIVUI_CLANGUAGEACTION_H

#include "Core/LumoraGlobal.h"

#include <QAction>
#include <QPixmap>

namespace kivui {

// An entry of kivui::LanguageMenu that shows a picture (a language's name
// written in that language) instead of a text.
class LUMORA_EXPORT CLanguageAction : public QAction
{
    Q_OBJECT

public:
    explicit CLanguageAction(QObject* parent = nullptr);
    ~CLanguageAction() override;

    void SetBackgroundPixmap(const QPixmap& pixmap);
    QPixmap GetBackgroundPixmap() const;

private:
    QPixmap m_backgroundPixmap;
};

} // namespace kivui

#endif // KIVUI_CLANGUAGEACTION_H
