#ifndef KIVUI_BASEDIALOG_H
#define KIVUI_BASEDIALOG_H

#include "Core/LumoraGlobal.h"
#include "Dialogs/TextBoxFit.h"

#include <QDialog>
#include <QMargins>
#include <QPointer>

#include <memory>

class QAbstractButton;
class QAbstractScrollArea;
class QScrollArea;
class QBoxLayout;
class QLabel;
namespace Ui {
class BaseDialog;
}

namespace kivui {

class BaseTitle;

// The frameless dialog every dialog of the toolkit derives from: the dialog
// title bar (kivui::BaseTitle, which also drags the dialog), a centre area
// that shows a placeholder text until a centre widget is set, and a bottom
// bar with extra buttons, "Confirm" and "Cancel".
//
// Default wiring, each piece switchable: the title's minimise button
// minimises the dialog, its maximise button toggles Qt's maximised state, its
// close button closes (rejects) the dialog; Confirm accepts, Cancel closes
// and then emits signalCancelButtonClicked(). The title's clicks are always
// forwarded as the dialog's signals of the same names.
//
// A subclass builds its form into getSetupUiWidget() and runs exec().
//
// The dialog never exceeds the free area of its screen, whatever size it is
// fixed or resized to: its title bar and bottom bar stay in sight and the
// centre scrolls where the screen cuts it off.
class LUMORA_EXPORT BaseDialog : public QDialog
{
    Q_OBJECT

public:
    // The flags show or hide the title's application, option, minimise,
    // maximise and close buttons, then Confirm and Cancel.
    BaseDialog(bool showApp, bool showOption, bool showMin, bool showMax, bool showClose, bool showConfirm,
        bool showCancel, QWidget* parent = nullptr);
    explicit BaseDialog(QWidget* parent = nullptr);
    ~BaseDialog() override;

    // The centre widget; on first use a plain kivui::Widget owned by the
    // dialog (the placeholder text goes away).
    QWidget* getSetupUiWidget();
    // Takes ownership of `widget` and shows it in the centre. The previous
    // centre widget and the placeholder are deleted.
    void setCenterWidget(QWidget* widget);

    void setConfirmButtonVisible(bool visible); // also enables or disables
    void setCancelButtonVisible(bool visible); // also enables or disables
    void setConfirmButtonEnable(bool enable);
    void setCancelButtonEnable(bool enable);
    void setCloseButtonVisible(bool visible);

    // On (the default): Confirm accepts the dialog without a signal. Off:
    // Confirm only emits signalConfirmButtonClicked().
    void setConfirmButtonBehavior(bool enable);
    // On (the default): Cancel closes the dialog, then emits
    // signalCancelButtonClicked(). Off: only the signal.
    void setCancelButtonBehavior(bool enable);
    // Switch the default wiring of the title's minimise, maximise and close
    // buttons on or off (connected at most once).
    void setMinBtnBehavior(bool enable);
    void setMaxBtnBehavior(bool enable);
    void setCloseBtnBehavior(bool enable);

    // The title bar takes the button.
    void addTitleButton(QAbstractButton* button);
    // The bottom bar takes the button, left of Confirm.
    void addBottomBarButton(QAbstractButton* button);

    // Takes every item out of `layout` and deletes the items, not their widgets.
    void clearLayout(QBoxLayout* layout);

    QMargins toplevelContentsMargins() const;

    // Fixes the dialog to width x height, the centre area to what the visible
    // bars leave, and the centre widget to that minus the centre margins. The
    // dialog grows where its title, centre or bottom bar needs more room in
    // the font and style in use, also when the title, a button's text or the
    // placeholder's text changes afterwards; the title widens it only as far
    // as the free area of its screen (a longer title is then cut, whole in
    // its tool tip). A size larger than that area is cut to it and the centre
    // scrolls; a shown dialog is kept on that area.
    void SetFixedSize(int width, int height);
    void SetFixedSize(const QSize& size);

signals:
    void signalAppButtonClicked();
    void signalOptionButtonClicked();
    void signalMinButtonClicked();
    void signalMaxButtonClicked();
    void signalCloseButtonClicked();
    void signalConfirmButtonClicked();
    void signalCancelButtonClicked();

public slots:
    void setEnableDefaultConnections(
        bool enableMin, bool enableMax, bool enableClose, bool enableConfirm, bool enableCancel);
    // The title bar's text and the window title.
    void setTitle(const QString& title);
    // The placeholder's text as centred rich text of `fontSize` points;
    // nothing once the placeholder is gone. `text` is taken as rich text.
    void setDefaultText(const QString& text, int fontSize, bool blod = false);
    // The placeholder's plain text; nothing once the placeholder is gone.
    void setDefaultText(const QString& text);
    void setConfirmButtonText(const QString& text);
    void setCancelButtonText(const QString& text);
    void setBottomBarHeight(int height);
    void setBottomVisible(bool value);
    void setTitleVisible(bool value);
    void onConfirmButtonClicked();
    void onCancelButtonClicked();
    void setCenterMargin(int margin);
    void setCenterMargins(int leftMargin, int topMargin, int rightMargin, int bottomMargin);

protected:
    BaseTitle* titleBar() const;
    QWidget* bottomBar() const;

    // Keep the dialog on its screen (see the class comment).
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

    // Shows `text` in `label`, a word-wrapping label that `textArea` scrolls,
    // and sizes the dialog to it by FitTextBox within the free area of the
    // dialog's screen (of its parent's before it is shown); a shown dialog
    // is moved back onto that area. A plain text's words wider than that
    // area break anywhere. `room` brings what the centre widget keeps around
    // the text's area and the rules: least size, room beside the text (the
    // centre's side margins count as room), where the text wraps and a
    // picture beside it; the text's needs, the frame's margins and bars are
    // added here. The dialog is never narrower than its bars where the
    // screen has room for them. Returns the fit (the picture's size in it).
    TextBoxFit fitToText(QLabel* label, const QString& text, QAbstractScrollArea* textArea, TextBoxRoom room);

private slots:
    void restoreWindow();

private:
    // The free area of the dialog's screen, of its parent's before it is
    // shown; invalid without a screen.
    QRect availableArea() const;
    // Moves a shown dialog back inside `area`.
    void keepInside(const QRect& area);
    // Fits the dialog, at the size it has or wants, to the free area of its
    // screen: never larger, moved inside, the centre scrolling.
    void fitToScreen();
    // The dialog's frame at `size` (of the widget), fitted to `area`; the
    // centre's scroll bars taken into account.
    QRect fittedFrame(const QSize& size, const QRect& area) const;
    void dropPlaceholder(QWidget* centre);
    QSize barsNeed() const;
    // What the dialog needs when asked for `asked`; its bars widen it at
    // most to `barsWidthBound`.
    QSize neededSize(const QSize& asked, int barsWidthBound) const;
    void fixSize(const QSize& size);
    void refitPlaceholder();
    // Fixes the size SetFixedSize asked for, grown as the dialog needs.
    void refitFixedSize();
    template <typename Slot> void switchWiring(bool& wired, bool enable, void (BaseTitle::*signal)(), Slot slot);

    const std::unique_ptr<Ui::BaseDialog> ui;
    BaseTitle* m_title;
    bool m_minWired = false;
    bool m_maxWired = false;
    bool m_closeWired = false;
    bool m_confirmBehavior = true;
    bool m_cancelBehavior = true;
    bool m_titleVisible = true;
    bool m_bottomVisible = true;
    QPointer<QWidget> m_centerWidget;
    bool m_centerOwned = false;
    // What SetFixedSize was asked for; invalid before.
    QSize m_askedSize;
    // Scrolls the centre area where the screen cuts the dialog off.
    QScrollArea* m_centreScroller = nullptr;
    // While the dialog fits itself: the resizes it makes need no new fit.
    bool m_fitting = false;
};

} // namespace kivui

#endif // KIVUI_BASEDIALOG_H
