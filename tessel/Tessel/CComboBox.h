#ifndef TESSEL_CCOMBOBOX_H
#define TESSEL_CCOMBOBOX_H

#include <QComboBox>

namespace Tessel {

// The older toolkit's combo box: a plain QComboBox under a class name of its
// own, which the style sheets select as Tessel--CComboBox.
class CComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit CComboBox(QWidget* parent = nullptr);
    ~CComboBox() override;
};

} // namespace Tessel

#endif // TESSEL_CCOMBOBOX_H
