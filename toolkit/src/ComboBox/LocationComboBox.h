#ifndef KIVUI_LOCATIONCOMBOBOX_H
#define KIVUI_LOCATIONCOMBOBOX_H

#include "ComboBox/ComboBox.h"

#include <QModelIndex>
#include <QPointer>

class QAbstractItemModel;
class QAbstractItemView;

namespace kivui {

class FilterViewContainer;

// An editable combo box whose pop-up is a tree view in a search frame
// (`FilterViewContainer`), placed by the box itself under it (or above it
// when there is no room below). In own-list mode the tree shows the box's own
// model and a click in it chooses that row; otherwise the tree shows a model
// of the client's and the box only shows it.
class LUMORA_EXPORT LocationComboBox : public ComboBox
{
    Q_OBJECT

public:
    explicit LocationComboBox(QWidget* parent = nullptr, bool ownList = true);
    ~LocationComboBox() override;

    // Takes ownership of `container` and deletes the one it replaces. Null,
    // or the container already installed, changes nothing.
    void SetViewContainer(FilterViewContainer* container);
    FilterViewContainer* ViewContainer() const;
    // The caller keeps `model`. In own-list mode it is the box's model too.
    void SetLocationModel(QAbstractItemModel* model);
    QAbstractItemView* LocationView() const;
    QAbstractItemModel* LocationModel() const;
    // Takes ownership of `view`.
    void SetLocationView(QAbstractItemView* view);
    // The pop-up's size; -1 keeps the box's width, or the height of the rows.
    void SetViewSize(int width, int height);

    void showPopup() override;
    void hidePopup() override;
    void ShowCompletionList();

    // The first index under `parent` (column 0, depth first, each node
    // before its children, collapsed nodes too) whose display text contains
    // `text`, letter case counting; invalid when none does.
    static QModelIndex ParseModel(QAbstractItemModel* model, const QModelIndex& parent, const QString& text);

    // Whether the mouse is over the box or its pop-up.
    bool IsAtValidRect() const;

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    // The pop-up's width when the caller set none: the box's own, or as wide
    // as the view's rows need where they are wider, within the screen.
    virtual int PopupWidth() const;

private slots:
    void OnLocationViewItem();
    void OnSetCurrentIndex(const QModelIndex& index);

private:
    bool m_bOwnList;
    QPointer<FilterViewContainer> m_pContainer;
    int m_iViewWidth = -1;
    int m_iViewHeight = -1;
};

} // namespace kivui

#endif // KIVUI_LOCATIONCOMBOBOX_H
