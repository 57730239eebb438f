#ifndef KIVUI_TIMESLIDERFILTERPOPUP_H
#define KIVUI_TIMESLIDERFILTERPOPUP_H

#include "Core/LumoraGlobal.h"

#include <QFrame>
#include <QList>
#include <QMap>

class QFormLayout;
class QIcon;

namespace kivui {

class CheckBox;

// The pop-up in which the user picks the record levels a multi-row time
// slider shows: one check box per level under an "All" box, OK and Cancel.
// OK emits the checked levels; Cancel, or a click outside, puts the boxes
// back to the last accepted choice.
class LUMORA_EXPORT TimeSliderFilterPopup : public QFrame
{
    Q_OBJECT

public:
    explicit TimeSliderFilterPopup(QWidget* parent = nullptr);
    ~TimeSliderFilterPopup() override;

    // Adds a checked box for `level`, unless the level has a box already.
    void AddFilter(const QIcon& icon, const QString& name, int level);
    // Removes every level box; the "All" box stays.
    void ClearFilter();
    // True when no level box exists.
    bool IsEmpty() const;

signals:
    void SignalFilter(const QList<int>& levels);

public slots:
    void OnClickOkBtn();
    void OnClickCancelBtn();
    void OnStateChanged(int state);
    void OnFilterStateChanged();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    QFormLayout* m_pFormLayout;
    CheckBox* m_pAllBox;
    QMap<CheckBox*, int> m_mapBoxLevels;
    QList<int> m_listAccepted;
};

} // namespace kivui

#endif // KIVUI_TIMESLIDERFILTERPOPUP_H
