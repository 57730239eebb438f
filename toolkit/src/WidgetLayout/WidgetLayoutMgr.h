#ifndef KIVUI_WIDGETLAYOUTMGR_H
#define KIVUI_WIDGETLAYOUTMGR_H

#include "Core/LumoraGlobal.h"
#include "Core/struSplitTypeData.h"
#include "WidgetLayout/LayoutElementConfig.h"

#include <QGridLayout>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QStringList>
#include <QVector>
#include <QWidget>

#include <memory>

namespace kivui {

class LayoutElementMgr;

// Arranges a client's video windows in a grid on one container widget after
// the layout definitions read from layout files. A plain class: nothing
// happens but in its calls, on the GUI thread.
//
// The manager owns its registry of definitions. It owns neither the container
// nor the windows; both are watched, so a window destroyed by the client is
// skipped. Each grid layout it builds belongs to the container.
class LUMORA_EXPORT WidgetLayoutMgr
{
public:
    enum Direction { Left = 0, Up = 1, Right = 2, Down = 3 };

    WidgetLayoutMgr();
    WidgetLayoutMgr(const WidgetLayoutMgr&) = delete;
    WidgetLayoutMgr& operator=(const WidgetLayoutMgr&) = delete;
    virtual ~WidgetLayoutMgr();

    // Empties registry, table and list; type 0; no container. The maximised
    // flag stays.
    void Clear();
    // Reads every file (all must open), takes the container and the windows
    // and arranges `type`. A null container changes nothing; a file that
    // fails leaves the manager empty and without container.
    bool Init(const QStringList& paths, QWidget* container, QList<QWidget*> widgets, struSplitTypeData::SplitType type);
    bool Init(const QString& path, QWidget* container, QList<QWidget*> widgets, struSplitTypeData::SplitType type);
    // Adds the file's layouts to the registry; false when it does not open.
    bool Load(const QString& path);
    // Takes the windows afresh and arranges `type`: false without a container
    // or a definition of the type (the windows are taken all the same).
    bool ResetWidgets(QList<QWidget*> widgets, struSplitTypeData::SplitType type);
    // Appends the window to the list and to the table, under the next index.
    void AddWidget(QWidget* widget);

    // Makes `type` current and arranges it; false without its definition
    // (the type stays set) or without a container.
    bool ReLayout(struSplitTypeData::SplitType type);
    // As ReLayout, except that a standard or wide-screen type already shown,
    // with no window maximised, is left as it is (true).
    bool ReDisplay(struSplitTypeData::SplitType type);
    // Shows `config` as the temporary layout 400 (its type and name become
    // 400). The registry takes ownership of `config`; a definition the
    // registry already holds under another type is copied instead, so it
    // keeps one owner.
    bool ReDisplay(LayoutElementConfig* config);
    // Arranges the definition on the container; false without a container or
    // a definition.
    bool ReLayout(LayoutElementConfig* config);
    // Shows the windows whose index is below `count` (and that have a
    // parent), hides the others.
    void SetHideByWndCount(int count);
    // The window count is the number after the last "-" of `name`.
    void SetHideByName(const QString& name);

    // Shows one window alone on the container.
    void ShowMaximized(QWidget* widget);
    void ShowMaximized(int index);
    // Hides every window of the table but `widget`, which is shown.
    void SetHideExWidget(QWidget* widget);
    bool Maximized(QWidget* widget) const;
    // Restores the grid of the current type (not with type 1).
    void ShowNormal();

    // Exchanges the two windows' places and arranges again. False unless both
    // are in the table, or when the current type has no definition.
    bool SwitchDisplay(int first, int second);
    bool SwitchDisplay(QWidget* first, QWidget* second);
    // Puts every window back in the client's order and arranges again.
    bool ResetSwitch();

    struSplitTypeData::SplitType GetSplitType() const;
    LayoutElementConfig* GetLayoutElementConfig(struSplitTypeData::SplitType type) const;
    QWidget* GetWidget(int index) const;
    // The first table index holding the widget; 0 when it is in none.
    int IndexOf(QWidget* widget) const;
    bool CheckWidgetValid(QWidget* widget) const;
    void GetAllWidgets(QList<QWidget*>& widgets);
    // The first window-count windows of the client's order.
    void GetLayoutWidgets(QList<QWidget*>& widgets);
    // The window next to `widget` in a direction; null when it has no element.
    QWidget* GetWidget(QWidget* widget, WidgetLayoutMgr::Direction direction) const;
    void GetWidgetSpan(QWidget* widget, int& rowSpan, int& columnSpan);
    void GetWidgetSpanByIndex(struSplitTypeData::SplitType type, int index, int& rowSpan, int& columnSpan);
    int GetWndCountByType(struSplitTypeData::SplitType type);
    QString GetLayoutNameByType(struSplitTypeData::SplitType type);
    int GetVirtualWndCountByType(struSplitTypeData::SplitType type);
    // The held type whose window count is at least `min` and closest to it,
    // at most `max`; the first of equals; 0 when none.
    struSplitTypeData::SplitType GetSuitableLayoutType(int min, int max);
    struSplitTypeData::SplitType GetSuitableLayoutType(int min, int max, QVector<struSplitTypeData::SplitType> types);
    // The held user-defined types, in the order of adding.
    void GetCustomLayoutType(QVector<struSplitTypeData::SplitType>& types) const;

    // Drops the user-defined layouts and reads them again from `path`.
    bool ReLoadCustomLayout(const QString& path);
    // Writes a copy of the definition of `source` into the file at `path`
    // under `target`; the registry is not changed.
    bool CustomLayoutConfigSaveAs(
        struSplitTypeData::SplitType source, struSplitTypeData::SplitType target, const QString& path);

private:
    // What the grid on the container was last built from: a swap under the
    // same, unchanged definition moves just the two windows.
    struct Arranged
    {
        QPointer<QGridLayout> grid;
        int windowCount = 0;
        QVector<struLayoutElementData> elements;
        bool everyWindowPlaced = false;
    };

    void clearWidgets();
    void dropContainerLayout();
    int tableIndexOf(QWidget* widget) const;
    bool canMoveInPlace(const LayoutElementConfig* config) const;
    bool moveInPlace(int first, int second);

    QMap<int, QPointer<QWidget>> m_mapWidgets;
    QList<QPointer<QWidget>> m_listWidgets;
    struSplitTypeData::SplitType m_eSplitType = struSplitTypeData::SplitNone;
    QPointer<QWidget> m_pContainer;
    const std::unique_ptr<LayoutElementMgr> m_pLayoutElementMgr;
    bool m_bMaximized = false;
    QList<struSplitTypeData::SplitType> m_listCustomSplitTypes;
    Arranged m_arranged;
};

} // namespace kivui

#endif // KIVUI_WIDGETLAYOUTMGR_H
