/*
 * Puts a tool button and a LineEdit in a horizontal layout inside the frame and forwards the
 * button's clicks and the edit's text changes. On each resize both children are sized from the
 * frame's height. The frame's own fixed height is fitted again whenever the edit changes.
 */
#include "LineEdit/SearchEdit.h"

#include "Button/ToolButton.h"
#include "Core/FitSize_p.h"
#include "LineEdit/LineEdit.h"
#include "ShareTools/ShareTools.h"

#include <QHBoxLayout>
#include <QResizeEvent>

namespace kivui {

namespace {

const int kHeight = 28;

} // namespace

SearchEdit::SearchEdit(QWidget* parent)
    : QFrame(parent)
    , m_pLayout(new QHBoxLayout(this))
    , m_pSearchButton(new ToolButton(this))
    , m_pLineEdit(new LineEdit(this))
{
    // Known by name, so that queued connections and spies can carry it.
    qRegisterMetaType<Qt::LayoutDirection>("Qt::LayoutDirection");
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("SearchEdit"));
    m_pLayout->setObjectName(QStringLiteral("horizontalLayout_kivuiNM"));
    m_pLayout->setSpacing(0);
    // Leaves 4 pixels at each end and no space between the button and the edit.
    m_pLayout->setContentsMargins(4, 0, 4, 0);
    m_pSearchButton->setObjectName(QStringLiteral("m_btnSerach_kivuiNM"));
    m_pLineEdit->setObjectName(QStringLiteral("m_lineEditSearchText_kivuiNM"));

    connect(m_pSearchButton, &QToolButton::clicked, this, &SearchEdit::signalButtonSearch);
    connect(m_pLineEdit, &QLineEdit::textChanged, this, &SearchEdit::textChanged);
    // 28 pixels hold a small font's line; a larger one would lose its
    // descenders: the frame grows to what the line needs inside its border.
    RefitOnChanges(
        m_pLineEdit,
        [this] {
            // The 2 extra pixels hold the frame's border and match the 2 subtracted in
            // resizeEvent; for example, a line needing 30 pixels gives a 32-pixel frame.
            const int height = qMax(kHeight, NeededSize(m_pLineEdit).height() + 2);
            if (minimumHeight() != height || maximumHeight() != height)
                setFixedHeight(height);
        },
        false);
    // Fills the layout for the first time, with the button first.
    setLayoutDirection(m_direction);
}

SearchEdit::~SearchEdit() = default;

Qt::LayoutDirection SearchEdit::layoutDirection() const
{
    return m_direction;
}

void SearchEdit::setLayoutDirection(Qt::LayoutDirection direction)
{
    m_direction = direction;
    // Cleared before both children are added again in the new order.
    ShareTools::clearLayout(m_pLayout);
    if (direction == Qt::RightToLeft) {
        m_pLayout->addWidget(m_pLineEdit);
        m_pLayout->addWidget(m_pSearchButton);
    } else {
        m_pLayout->addWidget(m_pSearchButton);
        m_pLayout->addWidget(m_pLineEdit);
    }
    emit layoutDirectionChanged(direction);
}

QString SearchEdit::text() const
{
    return m_pLineEdit->text();
}

void SearchEdit::setText(QString text)
{
    m_pLineEdit->setText(text);
}

LineEdit* SearchEdit::lineEdit() const
{
    return m_pLineEdit;
}

ToolButton* SearchEdit::searchButton() const
{
    return m_pSearchButton;
}

void SearchEdit::resizeEvent(QResizeEvent* event)
{
    // Both children take the frame's height less 2; for example, a 28-pixel frame gives a 26-by-26
    // button and an edit 26 pixels high.
    const int side = event->size().height() - 2;
    m_pSearchButton->setFixedSize(side, side);
    m_pLineEdit->setFixedHeight(side);
    QFrame::resizeEvent(event);
}

} // namespace kivui
