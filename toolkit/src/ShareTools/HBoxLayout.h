#ifndef KIVUI_HBOXLAYOUT_H
#define KIVUI_HBOXLAYOUT_H

#include "Core/LumoraGlobal.h"
#include "ShareTools/LayoutFunction.h"

#include <QBoxLayout>

class QSpacerItem;

namespace kivui {

// A left-to-right box layout that can insert in front of a widget it already
// holds (the reference). A reference that is not in the layout means "at the end".
class LUMORA_EXPORT HBoxLayout : public QBoxLayout, public LayoutFunction
{
    Q_OBJECT

public:
    explicit HBoxLayout(QWidget* parent = nullptr);
    ~HBoxLayout() override;

    void AddWidget(QWidget* widget);
    void InsertWidget(int index, QWidget* widget, int stretch = 0, Qt::Alignment alignment = Qt::Alignment());
    void InsertWidget(QWidget* reference, QWidget* widget, int stretch = 0, Qt::Alignment alignment = Qt::Alignment());

    // The layout takes ownership of the items it is given.
    void AddItem(QLayoutItem* item, int stretch = 0);
    int IndexOfItem(QLayoutItem* item) const;
    void InsertItem(QWidget* reference, QLayoutItem* item, int stretch = 0);
    void InsertItem(int index, QLayoutItem* item);
    void InsertSpacerItem(QWidget* reference, QSpacerItem* spacer);
    void AddLayout(QLayout* layout);

    void SetLayoutContentsMargins(int left, int top, int right, int bottom);
    void SetLayoutSpacing(int spacing);
};

} // namespace kivui

#endif // KIVUI_HBOXLAYOUT_H
