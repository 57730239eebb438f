/*
 * Holds the picture that LanguageMenu paints over this entry; setting replaces it, and the getter
 * returns it as a value.
 */
#include "Menu/CLanguageAction.h"

namespace kivui {

CLanguageAction::CLanguageAction(QObject* parent)
    : QAction(parent)
{
}

CLanguageAction::~CLanguageAction() = default;

void CLanguageAction::SetBackgroundPixmap(const QPixmap& pixmap)
{
    m_backgroundPixmap = pixmap;
}

QPixmap CLanguageAction::GetBackgroundPixmap() const
{
    return m_backgroundPixmap;
}

} // namespace kivui
