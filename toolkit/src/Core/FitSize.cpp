/*
 * Works out how much room a widget needs in its current font and style, and keeps fixed sizes at
 * least that large. Push buttons and line edits add their text, and a button's icon, to the chrome
 * the style reserves, measured by probing a large rectangle; other widgets use their minimum size
 * hint. Refitter, an event filter owned by the widget, reruns a fit function whenever those needs
 * can change. RefitOnChanges reuses a widget's existing Refitter, so repeated calls never stack
 * filters.
 */
#include "Core/FitSize.h"
#include "Core/FitSize_p.h"

#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>

namespace kivui {
namespace {

// Qt's push button draws an icon 4 pixels before its text.
constexpr int kIconTextSpacing = 4;

} // namespace

QSize PushButtonChrome(const QPushButton* button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    if (button->isFlat())
        option.features |= QStyleOptionButton::Flat;
    // A large probe rectangle, so subtracting the contents rectangle leaves only the style's
    // margins whatever the real size.
    option.rect = QRect(0, 0, 1000, 1000);
    const QRect label = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    return option.rect.size() - label.size();
}

namespace {

// Qt's line edit keeps 2 pixels between its contents edge and the text on
// either side, and a pixel for the cursor.
constexpr int kLineEditMargins = 2 * 2 + 1;

QSize lineEditNeed(const QLineEdit* edit)
{
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = QRect(0, 0, 1000, 1000);
    option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    const QMargins text = edit->textMargins();
    const int chrome = option.rect.width() - contents.width() + text.left() + text.right() + kLineEditMargins;
    // Width is the text's advance plus frame, text margins and cursor room; height is the edit's
    // own hint, since text does not change it.
    return QSize(edit->fontMetrics().horizontalAdvance(edit->text()) + chrome, edit->minimumSizeHint().height());
}

QSize pushButtonNeed(const QPushButton* button)
{
    // TextShowMnemonic measures the text as shown, with its '&' markers taken out.
    QSize label = button->fontMetrics().size(Qt::TextShowMnemonic, button->text());
    if (!button->icon().isNull()) {
        const QSize icon = button->iconSize();
        // The icon widens the label, with the gap only when text sits beside it; height is the
        // larger of text and icon.
        label.rwidth() += icon.width() + (button->text().isEmpty() ? 0 : kIconTextSpacing);
        label.setHeight(qMax(label.height(), icon.height()));
    }
    return label + PushButtonChrome(button);
}

// Runs a widget's fit at the moments its needs can change.
class Refitter : public QObject
{
public:
    Refitter(QWidget* widget, std::function<void()> fit, bool onLayoutRequests)
        : QObject(widget)
    {
        widget->installEventFilter(this);
        replace(std::move(fit), onLayoutRequests);
    }

    void replace(std::function<void()> fit, bool onLayoutRequests)
    {
        m_fit = std::move(fit);
        m_onLayoutRequests = onLayoutRequests;
        // The fit runs at once, so a new or replaced function takes effect before any event
        // arrives.
        m_fit();
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Polish:
        case QEvent::Show:
        case QEvent::StyleChange:
        case QEvent::FontChange:
            m_fit();
            break;
        case QEvent::LayoutRequest:
            if (m_onLayoutRequests)
                m_fit();
            break;
        default:
            break;
        }
        // Returning false lets every event reach the widget as usual.
        return false;
    }

private:
    std::function<void()> m_fit;
    bool m_onLayoutRequests = false;
};

void fitFixedSize(QWidget* widget, int width, int height)
{
    const QSize need = NeededSize(widget);
    if (width >= 0) {
        width = qMax(width, need.width());
        // Only a size that differs is set, so a refit that finds nothing changed leaves the widget
        // alone.
        if (widget->minimumWidth() != width || widget->maximumWidth() != width)
            widget->setFixedWidth(width);
    }
    if (height >= 0) {
        height = qMax(height, need.height());
        if (widget->minimumHeight() != height || widget->maximumHeight() != height)
            widget->setFixedHeight(height);
    }
}

} // namespace

QSize NeededSize(const QWidget* widget)
{
    if (const auto* button = qobject_cast<const QPushButton*>(widget))
        return pushButtonNeed(button);
    if (const auto* edit = qobject_cast<const QLineEdit*>(widget))
        return lineEditNeed(edit);
    // An invalid hint of -1 by -1 becomes zero.
    return widget->minimumSizeHint().expandedTo(QSize(0, 0));
}

void RefitOnChanges(QWidget* widget, std::function<void()> fit, bool onLayoutRequests)
{
    for (QObject* child : widget->children()) {
        // Found among the children, since each Refitter is created with the widget as its parent.
        if (auto* refitter = dynamic_cast<Refitter*>(child)) {
            refitter->replace(std::move(fit), onLayoutRequests);
            return;
        }
    }
    new Refitter(widget, std::move(fit), onLayoutRequests);
}

void FitFixedSize(QWidget* widget, int width, int height)
{
    // Capturing the raw widget pointer holds, since the lambda lives in a Refitter that the widget
    // owns and deletes.
    RefitOnChanges(
        widget, [widget, width, height] { fitFixedSize(widget, width, height); }, true);
}

} // namespace kivui
