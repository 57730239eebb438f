#ifndef KIVUI_LISTVIEW_H
#define KIVUI_LISTVIEW_H

#include "Core/LumoraGlobal.h"

#include <QListView>

namespace kivui {

// A QListView with the toolkit's scroll bars that announces every setModel,
// also of the model it already shows.
class LUMORA_EXPORT ListView : public QListView
{
    Q_OBJECT
public:
    explicit ListView(QWidget* parent = nullptr);
    ~ListView() override;

    void setModel(QAbstractItemModel* model) override;

signals:
    void SignalModelChanged();
};

} // namespace kivui

#endif // KIVUI_LISTVIEW_H
