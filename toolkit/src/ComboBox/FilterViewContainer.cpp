/*
 * Builds a pop-up frame that stacks a search box above an item view in a zero-margin vertical
 * layout, and passes on the view's pressed and clicked signals as its own. The search box is
 * created on first need and later found again as a direct child, so calls reuse the same one; the
 * view is always inserted at layout position 1 under it. A mouse press that reaches the frame
 * itself closes it, and when that press falls on the owning combo box's opener area it is kept
 * from being replayed.
 */
#include "ComboBox/FilterViewContainer.h"

#include "Core/LumoraLogging_p.h"
#include "LineEdit/LocationViewWidget.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QVBoxLayout>

namespace kivui {

FilterViewContainer::FilterViewContainer(
    QAbstractItemView* view, bool showSearchBox, QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags)
    , m_bShowSearchBox(showSearchBox)
    , m_pLayout(new QVBoxLayout(this))
{
    // No spacing or margins, so the search box and view fill the frame;
    // LocationComboBox::PopupWidth counts whatever the frame is wider than the view as extra
    // width.
    m_pLayout->setSpacing(0);
    m_pLayout->setContentsMargins(0, 0, 0, 0);
    SetView(view);
}

FilterViewContainer::~FilterViewContainer() = default;

LocationViewWidget* FilterViewContainer::searchBox()
{
    // Only direct children are searched, so a LocationViewWidget nested inside the view is not
    // taken for the search box; a new one goes to layout index 0 to stay above the view.
    auto* box = findChild<LocationViewWidget*>(QString(), Qt::FindDirectChildrenOnly);
    if (!box) {
        box = new LocationViewWidget(this);
        m_pLayout->insertWidget(0, box);
    }
    return box;
}

void FilterViewContainer::SetView(QAbstractItemView* view)
{
    if (!view) {
        qCDebug(lcViews) << "FilterViewContainer: a null view is ignored";
        return;
    }
    if (view == m_pView)
        return;
    // The search box is made and bound to the new view even when hidden, and it exists before the
    // view is inserted at index 1 below.
    LocationViewWidget* box = searchBox();
    box->SetView(view);
    box->setVisible(m_bShowSearchBox);

    // m_pView is a QPointer: a view deleted elsewhere reads as null here and is skipped; otherwise
    // the old view is unhooked and deleted, as the container owns it.
    if (m_pView) {
        disconnect(m_pView, &QAbstractItemView::pressed, this, &FilterViewContainer::SignalPressed);
        disconnect(m_pView, &QAbstractItemView::clicked, this, &FilterViewContainer::SignalClicked);
        delete m_pView;
    }
    m_pView = view;
    view->setParent(this);
    view->setAttribute(Qt::WA_MacShowFocusRect, false);
    m_pLayout->insertWidget(1, view);
    // With an ignored size policy the view takes whatever size the frame's geometry gives it
    // rather than its own size hint.
    view->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(view, &QAbstractItemView::pressed, this, &FilterViewContainer::SignalPressed);
    connect(view, &QAbstractItemView::clicked, this, &FilterViewContainer::SignalClicked);
}

QAbstractItemView* FilterViewContainer::View() const
{
    return m_pView;
}

void FilterViewContainer::ClearFilterText()
{
    if (auto* box = findChild<LocationViewWidget*>(QString(), Qt::FindDirectChildrenOnly))
        box->ClearFilterText();
}

void FilterViewContainer::mousePressEvent(QMouseEvent* event)
{
    // Without a combo box as parent the press is ignored and the frame stays open.
    auto* box = qobject_cast<QComboBox*>(parentWidget());
    if (!box)
        return;
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = box->isEditable();
    option.frame = box->hasFrame();
    option.subControls = QStyle::SC_All;
    option.activeSubControls = QStyle::SC_ComboBoxArrow;
    // The global press point is mapped into the box's coordinates so the style can tell which
    // sub-control it landed on, e.g. SC_ComboBoxArrow for the arrow of an editable box.
    const QPoint pos = box->mapFromGlobal(event->globalPos());
    const QStyle::SubControl hit = box->style()->hitTestComplexControl(QStyle::CC_ComboBox, &option, pos, box);
    // The press that closes the pop-up over its box must not open it again.
    if ((box->isEditable() && hit == QStyle::SC_ComboBoxArrow) || (!box->isEditable() && hit != QStyle::SC_None))
        setAttribute(Qt::WA_NoMouseReplay);
    // Every press that gets here closes the frame, whether or not it was on the box.
    hide();
}

} // namespace kivui
