#ifndef KIVUI_TIMEEDIT_H
#define KIVUI_TIMEEDIT_H

#include "Core/LumoraGlobal.h"

#include <QTimeEdit>

namespace kivui {

// The pickers' time field: a plain time edit showing "hh:mm:ss" that says when
// its text was clicked and takes a number for the section under its cursor,
// so an owner can float the hour or minute grid over it.
class LUMORA_EXPORT TimeEdit : public QTimeEdit
{
    Q_OBJECT

public:
    explicit TimeEdit(QWidget* parent = nullptr);
    explicit TimeEdit(const QTime& time, QWidget* parent = nullptr);
    ~TimeEdit() override;

    // Emits signalClicked() on every mouse release over the line edit;
    // consumes no event, but the release a slot deleted the field on.
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void signalClicked();

public slots:
    // Writes `iTime` into the section that holds the cursor. A value that
    // does not fit the section leaves the time as it is.
    void onChangeTime(int iTime);

private:
    void SetUp();
};

} // namespace kivui

#endif // KIVUI_TIMEEDIT_H
