#ifndef KIVUI_TAGEDITDIALOG_H
#define KIVUI_TAGEDITDIALOG_H

#include "Dialogs/BaseDialog.h"

namespace kivui {

class LineEdit;

// The small dialog in which the user names a tag: the tag time read-only and
// the name (at most 40 bytes). An empty or blank name is refused with a tool
// tip and keeps the dialog open; a changed name is reported on Confirm.
class LUMORA_EXPORT TagEditDialog : public BaseDialog
{
    Q_OBJECT

public:
    explicit TagEditDialog(QWidget* parent = nullptr);
    ~TagEditDialog() override;

    void SetTagTime(const QString& time);
    // The name the dialog opens with; only a different name is reported.
    void SetInputText(const QString& text);

signals:
    void SignalSaveInput(const QString& strTime, const QString& strTagName);
    void SignalClosed();

public slots:
    void done(int result) override;

private:
    LineEdit* m_pTimeEdit;
    LineEdit* m_pNameEdit;
    QString m_strInputText;
};

} // namespace kivui

#endif // KIVUI_TAGEDITDIALOG_H
