/*
 * An editable combo box that filters its entries as the user types and shows the matches in a
 * separate pop-up list under the box. Each edit sets the pattern of a WildcardFilterModel whose
 * source is the box's model, and that source follows the box's model whenever the drop-down view
 * reports a new one. The box filters the list's events: moves stay in the list, while other keys
 * go to the box and place the list again. Picking a match maps it back to its source row and emits
 * SignalActivated.
 */
#include "ComboBox/FilterComboBox.h"

#include "ComboBox/ComboPopupGeometry_p.h"
#include "ComboBox/WildcardFilterModel_p.h"
#include "Core/ScreenGeometry_p.h"
#include "ItemView/ListView.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>

namespace kivui {

FilterComboBox::FilterComboBox(QWidget* parent)
    : ComboBox(parent)
    , m_pCompletionList(new ListView())
    , m_pFilterModel(new WildcardFilterModel(this))
{
    setInsertPolicy(QComboBox::NoInsert);
    setEditable(true);
    // Qt 5 completes through a completer that the line edit gets with it.
    setCompleter(nullptr);
    auto* popupList = new ListView();
    setView(popupList);

    // The list is a pop-up window with no parent, which is why the destructor deletes it.
    m_pCompletionList->setParent(nullptr, Qt::Popup);
    m_pCompletionList->setFocusPolicy(Qt::NoFocus);
    m_pCompletionList->setAttribute(Qt::WA_SetStyle);
    // The list takes no focus itself, and focus given to it goes to the box.
    m_pCompletionList->setFocusProxy(this);
    // Combo rows are one line each; without this the list measures every
    // match before it shows (tens of thousands while the first letters are typed).
    m_pCompletionList->setUniformItemSizes(true);
    m_pCompletionList->installEventFilter(this);

    m_pFilterModel->setFilterKeyColumn(0);
    m_pFilterModel->setFilterCaseSensitivity(Qt::CaseInsensitive);
    m_pCompletionList->setModel(m_pFilterModel);

    // These are connected in this order so that the filter takes the new text before
    // OnShowFilterCompletion counts and measures its matches.
    connect(lineEdit(), &QLineEdit::textEdited, m_pFilterModel, &WildcardFilterModel::SetFilterPattern);
    connect(lineEdit(), &QLineEdit::textEdited, this, &FilterComboBox::OnShowFilterCompletion);
    connect(m_pCompletionList, &QAbstractItemView::clicked, this, &FilterComboBox::OnComplete);
    connect(this, &FilterComboBox::SignalActivated, m_pCompletionList, &QWidget::hide);
    connect(popupList, &ListView::SignalModelChanged, this, &FilterComboBox::OnModelChanged);
    m_pFilterModel->setSourceModel(model());
}

FilterComboBox::~FilterComboBox()
{
    delete m_pCompletionList;
}

void FilterComboBox::OnModelChanged()
{
    m_pFilterModel->setSourceModel(model());
}

void FilterComboBox::OnShowFilterCompletion()
{
    ShowGeometry(QRect());
}

void FilterComboBox::ShowGeometry(const QRect& rect)
{
    // With no matches, nothing is placed or shown.
    const int rows = m_pFilterModel->rowCount();
    if (rows == 0)
        return;

    const QScrollBar* bar = m_pCompletionList->horizontalScrollBar();
    const int barHeight = bar && bar->isVisible() ? bar->sizeHint().height() : 0;
    ComboPopupRequest request;
    request.screen = ScreenAvailableArea(this);
    // Every row is taken to be as high as the first: 24-pixel rows, 50 matches and 10 visible give
    // 246 with no scroll bar.
    request.height = ComboPopupRowsHeight(m_pCompletionList->sizeHintForRow(0), rows, maxVisibleItems(), barHeight);
    const int entries = ComboPopupEntriesWidth(m_pCompletionList, rows > maxVisibleItems());
    // A given rectangle anchors the list at its bottom-left corner (bottom-right right to left)
    // and sets the list's least width. Otherwise the box does both, and the list overlaps the
    // box's bottom edge by 2 pixels.
    if (rect.isValid()) {
        request.anchorHeight = rect.height();
        request.width = ComboPopupWidth(rect.width(), entries, request.screen.width());
        request.anchor = mapToGlobal(layoutDirection() == Qt::RightToLeft ? rect.bottomRight() : rect.bottomLeft());
    } else {
        request.anchorHeight = height();
        request.width = ComboPopupWidth(width(), entries, request.screen.width());
        request.anchor = mapToGlobal(QPoint(0, height() - 2));
    }
    request.minimumHeight = m_pCompletionList->minimumHeight();
    m_pCompletionList->setGeometry(ComboPopupGeometry(request));
    if (!m_pCompletionList->isVisible())
        m_pCompletionList->show();
}

void FilterComboBox::OnComplete(const QModelIndex& index)
{
    if (index.isValid())
        chooseCompletion(index);
}

void FilterComboBox::chooseCompletion(const QModelIndex& filterIndex)
{
    // The filter row maps to a source row, which becomes current before SignalActivated, whose
    // connection hides the list.
    const QModelIndex source = m_pFilterModel->mapToSource(filterIndex);
    setCurrentIndex(source.row());
    emit SignalActivated(source);
}

bool FilterComboBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_pCompletionList)
        return ComboBox::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // A press on the list goes on to the list; a press anywhere else hides it and is eaten.
        if (m_pCompletionList->testAttribute(Qt::WA_UnderMouse))
            return false;
        m_pCompletionList->hide();
        return true;
    case QEvent::KeyPress:
        return filterKeyPress(static_cast<QKeyEvent*>(event));
    default:
        return false;
    }
}

// Keys while the completion list is up: the list keeps the moves it can
// make, the box gets what it types, and the list follows the new text.
bool FilterComboBox::filterKeyPress(QKeyEvent* event)
{
    const QModelIndex current = m_pCompletionList->currentIndex();
    const int rows = m_pFilterModel->rowCount();
    switch (event->key()) {
    // These keys hide the list and choose its current match, if there is one; all of them are
    // eaten.
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Select:
        m_pCompletionList->hide();
        if (current.isValid())
            chooseCompletion(current);
        return true;
    // Only Alt+F4 closes the list the way Escape does; plain F4 goes to the box at the end.
    case Qt::Key_F4:
        if (!(event->modifiers() & Qt::AltModifier))
            break;
        Q_FALLTHROUGH();
    case Qt::Key_Escape:
    case Qt::Key_Backtab:
        m_pCompletionList->hide();
        QComboBox::event(event);
        return true;
    case Qt::Key_Home:
    case Qt::Key_End:
        if (event->modifiers() & Qt::ControlModifier)
            return false;
        break;
    // With no current match, Up picks the last match (row 4 of 5) and Down the first. At the first
    // or last row the key is eaten and goes no further; otherwise the list moves.
    case Qt::Key_Up:
        if (!current.isValid()) {
            m_pCompletionList->setCurrentIndex(m_pFilterModel->index(rows - 1, 0));
            return true;
        }
        return current.row() == 0;
    case Qt::Key_Down:
        if (!current.isValid()) {
            m_pCompletionList->setCurrentIndex(m_pFilterModel->index(0, 0));
            return true;
        }
        return current.row() == rows - 1;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return false;
    default:
        break;
    }
    // Every other key goes to the box, typing included; the list is placed again if the box took
    // the key or if the list had closed.
    QComboBox::event(event);
    if (event->isAccepted() || !m_pCompletionList->isVisible())
        ShowGeometry(QRect());
    return true;
}

} // namespace kivui
