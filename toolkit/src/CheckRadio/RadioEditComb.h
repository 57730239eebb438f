#ifndef KIVUI_RADIOEDITCOMB_H
#define KIVUI_RADIOEDITCOMB_H

#include "Core/LumoraGlobal.h"

#include <QFrame>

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
    // as the frame less 10 pixels. ShowAll, or the option already set, does
    // nothing; all three parts show until the first other option.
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

signals:
    void SignalSelected(int id);

protected:
    // Return, Enter or Select in the line commits its text and goes no further.
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void OnSetSelected();
    void OnSetText(const QString& strText);

private:
    void construct();

    ShowOption m_eShowOption = ShowAll;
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
