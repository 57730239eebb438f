#ifndef KIVUI_SEARCHEDIT_H
#define KIVUI_SEARCHEDIT_H

#include "Core/LumoraGlobal.h"

#include <QFrame>

class QHBoxLayout;

namespace kivui {

class LineEdit;
class ToolButton;

// A 28-pixel-high frame (higher where its line's font needs more) holding a
// search button and a line edit side by side;
// it forwards their signals. Its own "layoutDirection" property (not Qt's
// widget layout direction, which it leaves alone) puts the button at the left
// end (left-to-right, the default) or at the right end (right-to-left).
class LUMORA_EXPORT SearchEdit : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(
        Qt::LayoutDirection layoutDirection READ layoutDirection WRITE setLayoutDirection NOTIFY layoutDirectionChanged)

public:
    explicit SearchEdit(QWidget* parent = nullptr);
    ~SearchEdit() override;

    Qt::LayoutDirection layoutDirection() const;
    // Re-orders the two children and emits layoutDirectionChanged(), also when
    // the direction stays the same.
    void setLayoutDirection(Qt::LayoutDirection direction);

    QString text() const;
    // The two children, owned by the frame.
    LineEdit* lineEdit() const;
    ToolButton* searchButton() const;

signals:
    void textChanged(QString text);
    void signalButtonSearch();
    void layoutDirectionChanged(Qt::LayoutDirection direction);

public slots:
    void setText(QString text);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QHBoxLayout* m_pLayout;
    ToolButton* m_pSearchButton;
    LineEdit* m_pLineEdit;
    Qt::LayoutDirection m_direction = Qt::LeftToRight;
};

} // namespace kivui

#endif // KIVUI_SEARCHEDIT_H
