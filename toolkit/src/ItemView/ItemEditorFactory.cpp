/*
 * Defaulted constructor and destructor; nothing is added to QItemEditorFactory.
 */
#include "ItemView/ItemEditorFactory.h"

namespace kivui {

ItemEditorFactory::ItemEditorFactory() = default;

ItemEditorFactory::~ItemEditorFactory() = default;

} // namespace kivui
