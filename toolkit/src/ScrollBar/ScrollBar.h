#ifndef KIVUI_SCROLLBAR_H
#define KIVUI_SCROLLBAR_H

#include "Core/LumoraGlobal.h"

#include <QPointer>
#include <QScrollBar>

namespace kivui {

// Qt's scroll bar under the toolkit's class name, for style sheets.
class LUMORA_EXPORT ScrollBar : public QScrollBar
{
    Q_OBJECT

public:
    // Vertical, as Qt's default.
    explicit ScrollBar(QWidget* parent = nullptr);
    explicit ScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);
    ~ScrollBar() override;

protected:
    // Keeps two page buttons (children of the bar) side by side at the far end
    // of the bar (right or bottom), the back button first: whenever the bar is
    // resized and whenever a button is resized or shown, since a button shown
    // later takes its size only then.
    void keepPageButtonsAtEnd(QWidget* back, QWidget* forward);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placePageButtons();

    // Children of the bar, guarded: a caller reaches them by object name and
    // may delete one. Null on a bar without page buttons.
    QPointer<QWidget> m_backButton;
    QPointer<QWidget> m_forwardButton;
};

} // namespace kivui

#endif // KIVUI_SCROLLBAR_H
