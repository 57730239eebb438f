#ifndef KIVUI_FANCYLINEEDIT_H
#define KIVUI_FANCYLINEEDIT_H

#include "LineEdit/LineEdit.h"

#include <QPixmap>

class QMenu;

namespace kivui {

class FancyLineEditPrivate;

// A line edit with an optional icon button at each end: a picture, a menu that
// a click (or, optionally, tabbing onto the button) opens, a tool tip, and an
// auto-hide mode in which the button fades in while there is text and out
// when the text is empty. Both buttons start hidden.
class LUMORA_EXPORT FancyLineEdit : public LineEdit
{
    Q_OBJECT

public:
    enum Side { Left = 0, Right = 1 };
    Q_ENUM(Side)

    explicit FancyLineEdit(QWidget* parent = nullptr);
    ~FancyLineEdit() override;

    void SetButtonVisible(Side side, bool visible);
    bool IsButtonVisible(Side side) const;

    void SetButtonPixmap(Side side, const QPixmap& pixmap);
    QPixmap ButtonPixmap(Side side) const;

    // The menu is not owned; a deleted menu counts as none.
    void SetButtonMenu(Side side, QMenu* menu);
    QMenu* ButtonMenu(Side side) const;

    // When on, a button with a menu that gets the keyboard focus hands the
    // focus back to the edit and opens its menu.
    void SetMenuTabFocusTrigger(Side side, bool trigger);
    bool HasMenuTabFocusTrigger(Side side) const;

    void SetAutoHideButton(Side side, bool autoHide);
    bool HasAutoHideButton(Side side) const;

    // One tool tip is kept for both sides; auto-hiding buttons show it only
    // while there is text.
    void SetButtonToolTip(Side side, const QString& tip);
    void SetButtonFocusPolicy(Side side, Qt::FocusPolicy policy);

    void UpdateMargins();
    void UpdateButtonPositions();

signals:
    void SignalButtonClicked(kivui::FancyLineEdit::Side side);
    void SignalLeftButtonClicked();
    void SignalRightButtonClicked();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private slots:
    void OnCheckButtons(const QString& text);
    void OnIconClicked();

private:
    friend class FancyLineEditPrivate;

    FancyLineEditPrivate* d;
    QString m_strOldText;
    QString m_strButtonToolTip;
};

} // namespace kivui

#endif // KIVUI_FANCYLINEEDIT_H
