#ifndef KIVUI_RADIOEDITCOMB_H
#define KIVUI_RADIOEDITCOMB_H

#include "Core/LumoraGlobal.h"

#include <QFrame>
#include <QList>

class QHBoxLayout;
class QValidator;

namespace kivui {

class Label;
class RadioButton;
class ValidateLineEdit;

// One entry of a choice list that shows itself as a radio button, as an
// editable line or as a plain label, all three carrying the same text. The
// entry is chosen by clicking its radio button or focusing its line
// (SignalSelected) and renamed by editing the line: the text follows the
// line as it is edited, and Return commits it to all three parts.
//
// Each part is at least 90 pixels wide and, where the frame has the room,
// wide enough for the text: the frame asks for that room (sizeHint) but
// needs only the parts' least widths (minimumSizeHint), so a long text never
// pushes its window past the screen. Given less, it gives way: the label,
// which repeats the text, steps aside while all three show, and a part
// squeezed still further cuts its text with "…" and keeps it whole in its
// tool tip.
class LUMORA_EXPORT RadioEditComb : public QFrame
{
    Q_OBJECT

public:
    enum ShowOption {
        ShowAll = 0,
        ShowRadio = 1,
        ShowEdit = 2,
        ShowLabel = 3,
    };

    explicit RadioEditComb(QWidget* parent = nullptr);
    explicit RadioEditComb(const QString& text, QWidget* parent = nullptr);
    ~RadioEditComb() override;

    // Shows only the radio button, the line or the label, at least as wide
    // as the frame less 10 pixels (and as its text). ShowAll, or the option
    // already set, does nothing; all three parts show until the first other
    // option.
    void SetShowOption(ShowOption option);

    // A text different from the committed one becomes the text of all three parts.
    void SetText(const QString& text);
    QString GetText() const;

    // The id SignalSelected carries (-1 at first).
    void SetId(int id);

    // Checks or unchecks the radio button and keeps the flag. With `rename`,
    // the frame is also named "SelectRadioEditComb" or "RadioEditComb" and
    // polished again, for style sheets keyed on the name.
    void SetSelected(bool selected, bool rename);
    bool IsSelected() const;

    // The toolkit tool tip at the line's top-left corner.
    void ShowTooltip(const QString& text);
    // Focus to the part shown alone; nothing while all three show.
    void SetFocus();

    // The line's validator; not owned.
    void SetValidator(const QValidator* validator);
    const QValidator* Validator() const;

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

signals:
    void SignalSelected(int id);

protected:
    // Return, Enter or Select in the line commits its text and goes no further.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void OnSetSelected();
    void OnSetText(const QString& strText);

private:
    void construct();
    QList<QWidget*> parts() const;
    // The part shown alone; null while all three show.
    QWidget* shownPart() const;
    // The width `part` needs to show the text whole.
    int partNeed(const QWidget* part) const;
    // The least width of `part`: 90, or the floor of the part shown alone.
    int partFloor(const QWidget* part) const;
    // The parts the layout lays out now (the label may have stepped aside).
    QList<QWidget*> laidOutParts() const;
    // What the layout takes beside its parts: spacers and spacing.
    int layoutChrome() const;
    void fitParts();
    // The frame's width that shows every part's text whole (the label that
    // stepped aside included).
    int allPartsWidth() const;
    void giveWay();
    // The text as `part` shows it in its present width, beside `chrome`.
    QString squeezedText(const QWidget* part, int chrome) const;
    void elideTexts();

    ShowOption m_eShowOption = ShowAll;
    // The least width of the part shown alone: the frame's less 10 pixels,
    // taken from the frame's first width when it had none yet (-1).
    int m_nShownFloor = 0;
    QHBoxLayout* m_pLayout = nullptr;
    RadioButton* m_pRadioButton = nullptr;
    ValidateLineEdit* m_pLineEdit = nullptr;
    Label* m_pLabel = nullptr;
    QString m_strText;
    int m_nId = -1;
    bool m_bSelected = false;
};

} // namespace kivui

#endif // KIVUI_RADIOEDITCOMB_H
