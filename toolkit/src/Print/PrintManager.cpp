#include "Print/PrintManager.h"

#include "Core/LumoraLogging.h"

#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTextEdit>

namespace kivui {

namespace {

bool runPrintDialog(QPrinter* printer, QWidget* parent)
{
    QPrintDialog dialog(printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange);
    dialog.setOption(QAbstractPrintDialog::PrintCollateCopies);
    return dialog.exec() == QDialog::Accepted;
}

PrintManager::PrintDialogFunction& printDialogFunction()
{
    static PrintManager::PrintDialogFunction function;
    return function;
}

} // namespace

void PrintManager::SetPrintDialogFunction(PrintDialogFunction function)
{
    printDialogFunction() = std::move(function);
}

PrintManager::PrintManager(QObject* parent)
    : QObject(parent)
{
}

PrintManager::~PrintManager() = default;

void PrintManager::InitPrinter()
{
    if (m_pPrinter)
        return;
    m_pPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    m_pPrinter->setFullPage(false);
}

void PrintManager::Print(QTextEdit* edit)
{
    if (!edit)
        return;
    InitPrinter();
    const PrintDialogFunction& ask = printDialogFunction();
    const bool accepted = ask ? ask(m_pPrinter.get(), edit) : runPrintDialog(m_pPrinter.get(), edit);
    if (!accepted) {
        qCDebug(lcPictures) << "print cancelled";
        return;
    }
    edit->print(m_pPrinter.get());
}

void PrintManager::PrintPreview(QTextEdit* edit)
{
    if (!edit)
        return;
    m_pPreviewEdit = edit;
    InitPrinter();
    QPrintPreviewDialog dialog(m_pPrinter.get());
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this, &PrintManager::OnPrintPreview);
    dialog.exec();
}

void PrintManager::OnPrintPreview(QPrinter* pPrint)
{
    if (m_pPreviewEdit && pPrint)
        m_pPreviewEdit->print(pPrint);
}

} // namespace kivui
