#include "ToolTip/TipKind_p.h"

#include "ToolTip/TipLabel.h"

#include <QApplication>
#include <QScopedValueRollback>

namespace kivui {

namespace {
// Texts longer than this stay longer, by msPerExtraChar for each character.
const int kPlainLength = 100;
} // namespace

QPalette& TipKind::tipPalette()
{
    if (!palette)
        palette = QPalette();
    return *palette;
}

int TipKind::displayTimeFor(const QString& text) const
{
    return displayTime + msPerExtraChar * qMax(0, text.length() - kPlainLength);
}

void TipKind::showText(
    const QPoint& pos, const QString& text, QWidget* widget, const QRect& rect, const QWidget* fieldWidget)
{
    // Beside the part of the field in sight; the whole field where none is
    // (the message is still worth showing).
    QRect field = fieldWidget ? TipLabel::VisibleFieldArea(fieldWidget) : QRect();
    if (fieldWidget && field.isEmpty())
        field = QRect(fieldWidget->mapToGlobal(QPoint(0, 0)), fieldWidget->size());
    QWidget* owner = fieldWidget ? fieldWidget->window() : widget ? widget->window() : nullptr;
    // A request made while the label is being shown updates that label; a new
    // one would delete it in the middle of its own show().
    if (showing) {
        if (instance && !text.isEmpty()) {
            instance->ReuseTip(text);
            instance->setTipRect(widget, rect);
            instance->setOwner(owner, fieldWidget);
            instance->placeTip(pos, widget, field);
        }
        return;
    }
    if (instance && instance->isVisible()) {
        if (text.isEmpty()) {
            instance->hideTip();
            return;
        }
        const QPoint local = widget ? widget->mapFromGlobal(pos) : pos;
        if (instance->tipChanged(local, text, widget)) {
            instance->ReuseTip(text);
            instance->setTipRect(widget, rect);
            instance->setOwner(owner, fieldWidget);
            instance->placeTip(pos, widget, field);
        }
        return;
    }
    if (text.isEmpty())
        return;

    TipLabel* label = create(text, widget);
    label->setTipRect(widget, rect);
    label->setOwner(owner, fieldWidget);
    label->placeTip(pos, widget, field);
    label->setObjectName(QStringLiteral("ctooltip_label"));
    const QScopedValueRollback<bool> guard(showing, true);
    label->show();
}

void TipKind::hideTipImmediately()
{
    if (instance && instance->isVisible())
        instance->hide();
}

void TipKind::hideFieldTip(const QWidget* field)
{
    if (instance && instance->isVisible() && instance->explains(field))
        instance->hideTipImmediately();
}

bool TipKind::isVisible() const
{
    return instance && instance->isVisible();
}

QString TipKind::text() const
{
    return instance ? instance->tipText() : QString();
}

void TipKind::setPalette(const QPalette& newPalette)
{
    palette = newPalette;
    if (instance)
        instance->setPalette(newPalette);
}

QFont TipKind::font() const
{
    return QApplication::font(fontClassName);
}

void TipKind::setFont(const QFont& newFont) const
{
    QApplication::setFont(newFont, fontClassName);
}

} // namespace kivui
