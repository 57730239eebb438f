#include "Print/PrintManager.h"

#include "Core/LumoraLogging_p.h"
#include "Data/WholeFile_p.h"
#include "Notice/InformationDlg.h"

#include <QDir>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTemporaryFile>
#include <QTextEdit>

#include <cerrno>

namespace kivui {

namespace {

// Whether `pdf` holds all that Qt's PDF engine wrote. The engine does not
// check its writes: it counts the bytes it hands over and writes the count
// at which the cross-reference table starts into the trailer ("startxref").
// A write the disk refused moves the table away from that offset, cuts the
// table short or loses the end.
bool isWholePdf(const QByteArray& pdf)
{
    static const QByteArray marker("startxref\n");
    static const QByteArray end("%%EOF\n");
    if (!pdf.startsWith("%PDF-") || !pdf.endsWith(end))
        return false;
    const int at = pdf.lastIndexOf(marker);
    bool ok = at > 0;
    const int table = ok ? pdf.mid(at + marker.size(), pdf.size() - end.size() - at - marker.size()).toInt(&ok) : 0;
    if (!ok || table <= 0 || table >= at || pdf.mid(table, 5) != "xref\n")
        return false;
    // "xref", "0 <entries>", then one line of 20 bytes per entry, "trailer".
    const int rangeEnd = pdf.indexOf('\n', table + 5);
    const int entries = pdf.mid(table + 5, rangeEnd - table - 5).split(' ').value(1).toInt(&ok);
    constexpr int entryLength = 20;
    return ok && rangeEnd > 0 && entries >= 0 && entries <= (pdf.size() - rangeEnd) / entryLength
        && pdf.mid(rangeEnd + 1 + entryLength * entries, 8) == "trailer\n";
}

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

bool PrintManager::Print(QTextEdit* edit)
{
    if (!edit)
        return false;
    InitPrinter();
    const PrintDialogFunction& ask = printDialogFunction();
    const bool accepted = ask ? ask(m_pPrinter.get(), edit) : runPrintDialog(m_pPrinter.get(), edit);
    if (!accepted) {
        qCDebug(lcPictures) << "print cancelled";
        return false;
    }
    if (!m_pPrinter->outputFileName().isEmpty())
        return printToFile(edit);
    edit->print(m_pPrinter.get());
    return true;
}

// The printer writes its file itself and checks none of its writes: a full
// disk leaves a PDF cut short, a FIFO blocks it for ever. So it prints into a
// scratch file beside the target, where the whole-file writer also writes
// (the system's temporary folder may be full or read-only when the chosen
// folder has room), and what it wrote goes, checked whole, through the
// whole-file writer to the file the user chose.
bool PrintManager::printToFile(QTextEdit* edit)
{
    QPrinter& printer = *m_pPrinter;
    const QString target = printer.outputFileName();
    const QFileInfo targetInfo(target);
    // Hidden, and with the same suffix, so that the printer keeps its output format.
    const QString suffix = targetInfo.suffix();
    const QString scratchName = QLatin1Char('.') + targetInfo.fileName() + QStringLiteral(".print-XXXXXX")
        + (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix);
    QTemporaryFile scratch(targetInfo.absoluteDir().filePath(scratchName));
    QString problem;
    const auto print = [&](QIODevice* device) {
        if (!scratch.open()) {
            problem = QStringLiteral("no scratch file to print into: %1").arg(scratch.errorString());
            return false;
        }
        // The scratch file is made unnamed and named when asked; a folder may
        // refuse the name. The printer takes an empty name for the default
        // printer, and a name it cannot take while busy for no change: a print
        // to a file goes into the named scratch file or nowhere.
        const QString scratchPath = scratch.fileName();
        const int nameError = errno;
        if (scratchPath.isEmpty() || !QFileInfo(scratchPath).isFile()) {
            problem = QStringLiteral("the folder gives the scratch file no name (%1)").arg(qt_error_string(nameError));
            return false;
        }
        printer.setOutputFileName(scratchPath);
        const bool intoScratch = printer.outputFileName() == scratchPath;
        if (intoScratch)
            edit->print(&printer);
        printer.setOutputFileName(target);
        if (!intoScratch) {
            problem = QStringLiteral("the printer did not take the scratch file");
            return false;
        }
        const QByteArray pdf = scratch.readAll();
        if (printer.printerState() == QPrinter::Error || !isWholePdf(pdf)) {
            problem = QStringLiteral("the printer's output is incomplete (%1 bytes)").arg(pdf.size());
            return false;
        }
        return device->write(pdf) == pdf.size();
    };
    QString error;
    if (WholeFile::write(target, print, &error) != WholeFile::Written) {
        qCWarning(lcPictures).noquote() << "cannot print to" << target << "-" << (problem.isEmpty() ? error : problem);
        // The failure is the page on display, also over an earlier message.
        InformationDlg::ShowInformationAtScreenRightBottom(tr("The file could not be saved."), edit, false, false, true);
        return false;
    }
    return true;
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
