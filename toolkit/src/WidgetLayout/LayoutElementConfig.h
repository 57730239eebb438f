#ifndef KIVUI_LAYOUTELEMENTCONFIG_H
#define KIVUI_LAYOUTELEMENTCONFIG_H

#include "Core/LumoraGlobal.h"
#include "Core/struSplitTypeData.h"

#include <QString>
#include <QVector>

namespace kivui {

// One element of a video-window layout: a window ("QWidget", `iId` is its
// index in the arrangement manager's window table) or an empty filler
// ("QSpacerItem") at a top-left grid cell with its spans. Values are kept as
// read from a file; whoever places an element checks it first
// (IsPlaceableElement).
struct LUMORA_EXPORT struLayoutElementData
{
    QString strType;
    int iId = 0;
    int iRow = 0;
    int iColumn = 0;
    int iRowSpan = 0;
    int iColumnSpan = 0;

    bool operator==(const struLayoutElementData& other) const;
    bool operator!=(const struLayoutElementData& other) const { return !(*this == other); }
};

// The largest grid a layout may span: rows and columns of an element must end
// within it. The toolkit shows at most 64 windows, 8 by 8.
constexpr int MaxLayoutGridSpan = 64;
// The largest stretch factor taken from a layout file.
constexpr int MaxLayoutStretch = 1000;

// One video-window layout: its name, split type, window count, row and
// column stretches and elements in file order. A plain record: readers use
// the members directly.
class LUMORA_EXPORT LayoutElementConfig
{
public:
    LayoutElementConfig() = default;
    LayoutElementConfig(const LayoutElementConfig&) = default;
    LayoutElementConfig& operator=(const LayoutElementConfig&) = default;
    virtual ~LayoutElementConfig();

    // Drops the elements; name, type, window count and stretches stay.
    void Clear();

    void SetLayoutName(const QString& name);
    void SetLayoutSplitType(struSplitTypeData::SplitType type);
    void SetLayoutWndCount(int count);
    void SetLayoutRowstretch(const QString& stretch);
    void SetLayoutColumnstretch(const QString& stretch);

    void AddElementItem(struLayoutElementData element);
    // Null when `index` is not below the element count.
    struLayoutElementData* GetElementItem(unsigned int index);
    void RemoveElementItem(unsigned int index);
    QVector<struLayoutElementData>* GetElementItems();

    // The grid cells the elements cover, fillers included (the sum of row span
    // times column span), bounded to the int range.
    int GetLayoutVirtualWndCount() const;

    QString m_strLayoutName;
    struSplitTypeData::SplitType m_eLayoutSplitType = struSplitTypeData::SplitNone;
    int m_iLayoutWndCount = 0;
    QString m_strLayoutRowstretch;
    QString m_strLayoutColumnstretch;
    QVector<struLayoutElementData> m_vecElementItems;
};

} // namespace kivui

#endif // KIVUI_LAYOUTELEMENTCONFIG_H
