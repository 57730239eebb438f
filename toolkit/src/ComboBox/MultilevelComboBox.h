#ifndef KIVUI_MULTILEVELCOMBOBOX_H
#define KIVUI_MULTILEVELCOMBOBOX_H

#include "ComboBox/LocationComboBox.h"

namespace kivui {

class TreeView;

// A combo box for choosing one node of a tree model: the pop-up is the
// tree under a search box, and the box shows the chosen node's text as its
// only item.
class LUMORA_EXPORT MultilevelComboBox : public LocationComboBox
{
    Q_OBJECT

public:
    explicit MultilevelComboBox(QWidget* parent = nullptr);
    ~MultilevelComboBox() override;

    // The caller keeps `model`.
    void SetModel(QAbstractItemModel* model);
    QModelIndex GetCurrentIndex() const;
    void SetCurrentIndex(const QModelIndex& index);

signals:
    void SignalPressed(const QModelIndex& index);
    void SignalCurrentIndexChanged(const QModelIndex& index);
    void SignalCurrentChanged(const QModelIndex& current, const QModelIndex& previous);

protected slots:
    void OnPressed(const QModelIndex& index);
    // For clients to connect to their model's dataChanged: a renamed current
    // node renames the box's item.
    void OnDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight);
    void OnCurrentSelChanged(const QModelIndex& current, const QModelIndex& previous);

private:
    TreeView* tree() const;
    // Shows `text` as the only item unless it is shown already.
    void showText(const QString& text);
};

} // namespace kivui

#endif // KIVUI_MULTILEVELCOMBOBOX_H
