#ifndef KIVUI_CWIDGETGROUP_H
#define KIVUI_CWIDGETGROUP_H

#include "Core/LumoraGlobal.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class QHBoxLayout;

namespace kivui {

// A row of client widgets of which at most five show at a time: a window
// sliding over the row one widget at a time. Each widget gets its number in
// the row (1 for the first added) in the property "__marlo_widgetIndex__".
// A widget that SetWidgetVisible hid ("__control_by_outside__" false) is out
// of the count and the window until SetWidgetVisible shows it again; the
// window's positions count only the widgets that take part. A deleted widget
// is dropped and the ones after it are numbered anew.
class LUMORA_EXPORT CWidgetGroup : public QWidget
{
    Q_OBJECT

public:
    explicit CWidgetGroup(QWidget* parent = nullptr);
    ~CWidgetGroup() override;

    // Appends `widget` (the group's layout takes it); null or a widget
    // already in the group changes nothing.
    void AddWidget(QWidget* widget);
    // Shows or hides a widget of the group on the outside's behalf.
    void SetWidgetVisible(QWidget* widget, bool visible);
    // Takes every widget out of the group without hiding, deleting or
    // reparenting it; the group index stays and nothing is emitted.
    void Clear();

    // Move the window by one widget, without bounds (the chooser's arrows
    // keep it between 1 and the last position).
    void PreviousGroup();
    void NextGroup();
    // Lays the window out starting at position `index` and emits
    // SignalUpdateGroupIndex(positions, index) where positions is the number
    // of widgets taking part minus 4.
    void GroupControl(int index);

    int groupIndex() const;

signals:
    void SignalUpdateGroupIndex(int iGroupCnt, int iGroupIndex);

private slots:
    void dropDeleted(QObject* object);

private:
    bool takesPart(const QWidget* widget) const;

    QList<QPointer<QWidget>> m_widgets;
    QHBoxLayout* m_layout;
    int m_groupIndex = 1;
};

} // namespace kivui

#endif // KIVUI_CWIDGETGROUP_H
