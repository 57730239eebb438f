#ifndef KIVUI_ITEMEDITORFACTORY_H
#define KIVUI_ITEMEDITORFACTORY_H

#include "Core/LumoraGlobal.h"

#include <QItemEditorFactory>

namespace kivui {

// Qt's item editor factory under the toolkit's name, for clients; it adds nothing.
class LUMORA_EXPORT ItemEditorFactory : public QItemEditorFactory
{
public:
    ItemEditorFactory();
    ~ItemEditorFactory() override;
};

} // namespace kivui

#endif // KIVUI_ITEMEDITORFACTORY_H
