#ifndef KIVUI_PRINTMANAGER_H
#define KIVUI_PRINTMANAGER_H

#include "Core/LumoraGlobal.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class QPrinter;
class QTextEdit;
class QWidget;

namespace kivui {

// Prints the document of any QTextEdit through the platform's print dialog,
// or shows it in a print preview. One printer serves every call, so the
// next print dialog starts with the last one's choices.
class LUMORA_EXPORT PrintManager : public QObject
{
    Q_OBJECT

public:
    // Asks where and how to print: sets up `printer` and returns true to
    // print, false to print nothing. The default runs QPrintDialog modally
    // (page range and collate copies offered) with `parent`; a program or a
    // test may put its own in place.
    using PrintDialogFunction = std::function<bool(QPrinter* printer, QWidget* parent)>;
    // An empty function restores the platform's dialog.
    static void SetPrintDialogFunction(PrintDialogFunction function);

    explicit PrintManager(QObject* parent = nullptr);
    ~PrintManager() override;

    // Makes the printer (high resolution, not full page) when there is none.
    void InitPrinter();
    // The print dialog, then, when accepted, the edit's document on the
    // printer. True when it was printed; false when the dialog was cancelled
    // or printing to a file failed. A file is replaced whole or not at all,
    // as every file the toolkit writes: a failure leaves the old one as it
    // was, is logged and shown in the toolkit's notice; a FIFO or a device
    // is refused.
    bool Print(QTextEdit* edit);
    // A modal print-preview dialog of the edit's document.
    void PrintPreview(QTextEdit* edit);

private slots:
    void OnPrintPreview(QPrinter* pPrint);

private:
    bool printToFile(QTextEdit* edit);

    // Made on first need; kept for the next call.
    std::unique_ptr<QPrinter> m_pPrinter;
    // The edit of the preview being shown; not owned.
    QPointer<QTextEdit> m_pPreviewEdit;
};

} // namespace kivui

#endif // KIVUI_PRINTMANAGER_H
