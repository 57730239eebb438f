#ifndef KIVUI_TIPKIND_P_H
#define KIVUI_TIPKIND_P_H

#include <QFont>
#include <QPalette>
#include <QPoint>
#include <QRect>
#include <QString>

#include <optional>

class QWidget;

namespace kivui {

class TipLabel;

// What tells one kind of toolkit tip from the other. Each label class owns
// one kind; kinds share nothing, so a tip of each kind can be up at once.
struct TipKind
{
    // Prefix of setTipRect's warning, and the class name fonts are registered under.
    const char* warningName;
    const char* fontClassName;
    bool redPen;
    TipLabel* (*create)(const QString& text, QWidget* parent);

    // Timing in milliseconds; setters let tests run fast.
    int displayTime;
    int msPerExtraChar;
    int hideDelay;

    TipLabel* instance = nullptr;
    // True while a new label is being shown: showing delivers events (enter,
    // expose) whose handlers may ask for a tip again.
    bool showing = false;
    // Taken from the application palette on first use, not at library load.
    std::optional<QPalette> palette = std::nullopt;

    QPalette& tipPalette();
    int displayTimeFor(const QString& text) const;

    // The operations behind ToolTip and ToolTipForStatus. A `field` is the
    // input field the tip explains: the tip goes beside it, not at `pos`.
    // The tip stays while the window of the field, else of `widget`, is active.
    void showText(
        const QPoint& pos, const QString& text, QWidget* widget, const QRect& rect, const QWidget* field = nullptr);
    void hideTipImmediately();
    // Hides at once a tip that explains `field`.
    void hideFieldTip(const QWidget* field);
    bool isVisible() const;
    QString text() const;
    void setPalette(const QPalette& newPalette);
    QFont font() const;
    void setFont(const QFont& newFont) const;
};

} // namespace kivui

#endif // KIVUI_TIPKIND_P_H
