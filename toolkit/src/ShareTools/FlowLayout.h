#ifndef KIVUI_FLOWLAYOUT_H
#define KIVUI_FLOWLAYOUT_H

#include "Core/LumoraGlobal.h"

#include <QLayout>
#include <QList>
#include <QStyle>

namespace kivui {

// Lays its items out left to right at their size hints and wraps to a new row
// when the next item would pass the right edge. A spacing of -1 takes the
// parent's spacing (or the style's). The layout owns its items.
class LUMORA_EXPORT FlowLayout : public QLayout
{
    Q_OBJECT

public:
    explicit FlowLayout(QWidget* parent, int margin = -1, int hSpacing = -1, int vSpacing = -1);
    explicit FlowLayout(int margin = -1, int hSpacing = -1, int vSpacing = -1);
    ~FlowLayout() override;

    int horizontalSpacing() const;
    int verticalSpacing() const;
    int smartSpacing(QStyle::PixelMetric metric) const;
    // Places the items in `rect` (or only measures when testOnly); returns the height used.
    int doLayout(const QRect& rect, bool testOnly) const;

    void addItem(QLayoutItem* item) override;
    Qt::Orientations expandingDirections() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

private:
    QList<QLayoutItem*> m_itemList;
    int m_hSpace;
    int m_vSpace;
};

} // namespace kivui

#endif // KIVUI_FLOWLAYOUT_H
