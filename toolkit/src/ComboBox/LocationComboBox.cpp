/*
 * Drives an editable combo box whose pop-up is an item view inside a FilterViewContainer that the
 * box places and sizes itself. showPopup computes a rectangle from the screen area, the rows'
 * heights and the entries' width, fixes the view's width to it and shows the container; hidePopup
 * clears the filter text and hides it. In own-list mode the box's model is also the view's model,
 * and a click in the view chooses that node through OnSetCurrentIndex. Escape, Return and Enter
 * close the pop-up, and a press on the arrow while it is open only closes it.
 */
#include "ComboBox/LocationComboBox.h"

#include "ComboBox/ComboBoxTreeView.h"
#include "ComboBox/ComboPopupGeometry_p.h"
#include "ComboBox/FilterViewContainer.h"
#include "Core/LumoraLogging_p.h"
#include "Core/ScreenGeometry_p.h"

#include <QCursor>
#include <QKeyEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace kivui {

LocationComboBox::LocationComboBox(QWidget* parent, bool ownList)
    : ComboBox(parent)
    , m_bOwnList(ownList)
{
    setEditable(true);
    // The default container is a parentless tool-tip window with its search box hidden, so the box
    // must delete it itself.
    SetViewContainer(new FilterViewContainer(new ComboBoxTreeView(), false, nullptr, Qt::ToolTip));
}

LocationComboBox::~LocationComboBox()
{
    // m_pContainer is a QPointer: if the container was already deleted it reads null and this
    // delete does nothing.
    delete m_pContainer;
}

void LocationComboBox::SetViewContainer(FilterViewContainer* container)
{
    if (!container) {
        qCDebug(lcViews) << "LocationComboBox: a null pop-up container is ignored";
        return;
    }
    if (container == m_pContainer)
        return;
    if (m_pContainer) {
        m_pContainer->removeEventFilter(this);
        disconnect(m_pContainer, &FilterViewContainer::SignalClicked, this, &LocationComboBox::OnSetCurrentIndex);
        delete m_pContainer;
    }
    m_pContainer = container;
    // A new container starts hidden and appears only through ShowCompletionList.
    container->hide();
    // Only own-list mode lets a click choose a row: otherwise the view's model is not the box's
    // and its row numbers would mean nothing to setCurrentIndex.
    if (m_bOwnList)
        connect(container, &FilterViewContainer::SignalClicked, this, &LocationComboBox::OnSetCurrentIndex);
}

FilterViewContainer* LocationComboBox::ViewContainer() const
{
    return m_pContainer;
}

void LocationComboBox::SetLocationModel(QAbstractItemModel* model)
{
    // A null model leaves the box's own model as it was, while the view below still gets the null
    // model.
    if (m_bOwnList && model)
        QComboBox::setModel(model);
    if (!m_pContainer)
        return;
    // The old filter text is cleared before the model changes so it does not carry over to the new
    // rows.
    m_pContainer->ClearFilterText();
    if (QAbstractItemView* view = m_pContainer->View())
        view->setModel(model);
}

QAbstractItemView* LocationComboBox::LocationView() const
{
    return m_pContainer ? m_pContainer->View() : nullptr;
}

QAbstractItemModel* LocationComboBox::LocationModel() const
{
    QAbstractItemView* view = LocationView();
    return view ? view->model() : nullptr;
}

void LocationComboBox::SetLocationView(QAbstractItemView* view)
{
    if (m_pContainer)
        m_pContainer->SetView(view);
}

void LocationComboBox::SetViewSize(int width, int height)
{
    m_iViewWidth = width;
    m_iViewHeight = height;
}

void LocationComboBox::showPopup()
{
    ShowCompletionList();
}

void LocationComboBox::ShowCompletionList()
{
    QAbstractItemView* view = LocationView();
    QAbstractItemModel* model = view ? view->model() : nullptr;
    if (!model)
        return;
    // Only rows under the view's root count; with none, the call changes nothing, so a shown
    // pop-up stays where it is.
    const int rows = model->rowCount(view->rootIndex());
    if (rows == 0)
        return;

    ComboPopupRequest request;
    request.screen = ScreenAvailableArea(this);
    // A height from SetViewSize wins; otherwise it comes from the first row's height, the row
    // count, maxVisibleItems and the height of a visible horizontal scroll bar.
    if (m_iViewHeight != -1) {
        request.height = m_iViewHeight;
    } else {
        const QScrollBar* bar = view->horizontalScrollBar();
        const int barHeight = bar && bar->isVisible() ? bar->sizeHint().height() : 0;
        request.height = ComboPopupRowsHeight(view->sizeHintForRow(0), rows, maxVisibleItems(), barHeight);
    }
    request.anchorHeight = height();
    request.anchor = mapToGlobal(QPoint(0, height() - 2));
    request.width = m_iViewWidth != -1 ? m_iViewWidth : PopupWidth();
    request.minimumHeight = view->minimumHeight();
    const QRect geometry = ComboPopupGeometry(request);

    // The container's layout bounds the window by the view's fixed width:
    // let it take the new width before the geometry is set, or a pop-up
    // wider than before would never shrink again.
    view->setFixedWidth(geometry.width());
    if (QLayout* layout = m_pContainer->layout())
        layout->activate();
    m_pContainer->setGeometry(geometry);
    // A shown pop-up is only moved and resized, so this can be called again while open, as
    // MultilevelComboBox does when a node expands.
    if (!m_pContainer->isVisible()) {
        m_pContainer->show();
        m_pContainer->update();
    }
}

int LocationComboBox::PopupWidth() const
{
    QAbstractItemView* view = LocationView();
    if (!view || !view->model())
        return width();
    // The container keeps its margins and search box beside the view.
    const int around = m_pContainer->isVisible() ? m_pContainer->width() - view->width() : 0;
    const int entries = ComboPopupEntriesWidth(view, true) + qMax(0, around);
    return ComboPopupWidth(width(), entries, ScreenAvailableArea(this).width());
}

void LocationComboBox::hidePopup()
{
    if (!m_pContainer)
        return;
    m_pContainer->ClearFilterText();
    m_pContainer->hide();
}

QModelIndex LocationComboBox::ParseModel(QAbstractItemModel* model, const QModelIndex& parent, const QString& text)
{
    if (!model)
        return QModelIndex();
    // Depth first, each node before its children: with top rows "Site A" (child "Cam 2") and "Cam
    // 1", text "Cam" finds "Cam 2" first.
    const int rows = model->rowCount(parent);
    for (int row = 0; row < rows; ++row) {
        const QModelIndex index = model->index(row, 0, parent);
        if (index.data(Qt::DisplayRole).toString().contains(text, Qt::CaseSensitive))
            return index;
        const QModelIndex found = ParseModel(model, index, text);
        if (found.isValid())
            return found;
    }
    return QModelIndex();
}

void LocationComboBox::OnLocationViewItem()
{
    QAbstractItemView* view = LocationView();
    if (!view)
        return;
    const QString text = currentText();
    // Empty text clears the current index, since an empty string is contained in every item's text
    // and would pick the first row.
    view->setCurrentIndex(text.isEmpty() ? QModelIndex() : ParseModel(view->model(), QModelIndex(), text));
}

void LocationComboBox::OnSetCurrentIndex(const QModelIndex& index)
{
    // A child node's row number counts under its parent: choose it there,
    // not the top-level row of the same number.
    if (index.model() == model())
        setRootModelIndex(index.parent());
    setCurrentIndex(index.row());
    if (m_pContainer)
        m_pContainer->hide();
}

bool LocationComboBox::IsAtValidRect() const
{
    const QPoint cursor = QCursor::pos();
    if (QRect(mapToGlobal(QPoint(0, 0)), size()).contains(cursor))
        return true;
    return m_pContainer && QRect(m_pContainer->mapToGlobal(QPoint(0, 0)), m_pContainer->size()).contains(cursor);
}

bool LocationComboBox::event(QEvent* event)
{
    // These keys are consumed here whether or not the pop-up is shown, so QComboBox never handles
    // them.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (m_pContainer)
                m_pContainer->hide();
            return true;
        }
    }
    return QComboBox::event(event);
}

void LocationComboBox::mousePressEvent(QMouseEvent* event)
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QStyle::SubControl hit = style()->hitTestComplexControl(QStyle::CC_ComboBox, &option, event->pos(), this);
    // Off the arrow, or with the pop-up hidden, the base class handles the press as usual.
    if (hit == QStyle::SC_ComboBoxArrow && m_pContainer && m_pContainer->isVisible()) {
        m_pContainer->hide();
        return;
    }
    ComboBox::mousePressEvent(event);
}

} // namespace kivui
