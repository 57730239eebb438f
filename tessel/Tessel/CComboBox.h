#ifndef TESSEL_CCOMBOBOX_H
#define TESSEL_CCOMBOBOX_H

#include <QComboBox>

namespace Tessel {

// The older toolkit's combo box: a QComboBox under a class name of its own,
// which the style sheets select as Tessel--CComboBox.
//
// It sits in scrolling forms, so it keeps out of the way of the pointer: a
// click opens it without taking the keyboard focus (the keyboard reaches it by
// Tab), a closed box without the focus leaves the wheel to the page around it,
// and its hover look goes when its list closes away from the pointer.
class CComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit CComboBox(QWidget* parent = nullptr);
    ~CComboBox() override;

    void hidePopup() override;

protected:
    void wheelEvent(QWheelEvent* event) override;
};

} // namespace Tessel

#endif // TESSEL_CCOMBOBOX_H
