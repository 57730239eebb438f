#include "Tessel/CComboBox.h"

namespace Tessel {

CComboBox::CComboBox(QWidget* parent)
    : QComboBox(parent)
{
}

CComboBox::~CComboBox() = default;

} // namespace Tessel
