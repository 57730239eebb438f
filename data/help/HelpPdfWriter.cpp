// Turns the user guide's HTML into help.pdf at build time: the same rich-text
// engine the program prints its reports with, run on the offscreen platform.
// Usage: HelpPdfWriter <guide.html> <help.pdf>

#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>
#include <QtDebug>

namespace {

bool writePdf(const QString& htmlPath, const QString& pdfPath)
{
    QFile source(htmlPath);
    if (!source.open(QIODevice::ReadOnly)) {
        qWarning() << "HelpPdfWriter: cannot read" << htmlPath << source.errorString();
        return false;
    }
    const QString html = QString::fromUtf8(source.readAll());

    QTextDocument document;
    QFont font(QStringLiteral("Liberation Sans"), 10);
    font.setStyleHint(QFont::SansSerif);
    document.setDefaultFont(font);
    document.setHtml(html);

    // Written whole or not at all: a failed run leaves no half file that a
    // later build would take as up to date.
    QSaveFile target(pdfPath);
    if (!target.open(QIODevice::WriteOnly)) {
        qWarning() << "HelpPdfWriter: cannot write" << pdfPath << target.errorString();
        return false;
    }
    {
        QPdfWriter writer(&target);
        writer.setTitle(document.metaInformation(QTextDocument::DocumentTitle));
        writer.setCreator(QStringLiteral("Stovix"));
        writer.setResolution(300);
        writer.setPageLayout(QPageLayout(
            QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(18, 16, 18, 16), QPageLayout::Millimeter));
        document.print(&writer);
    }
    if (target.size() == 0 || !target.commit()) {
        qWarning() << "HelpPdfWriter: writing" << pdfPath << "failed" << target.errorString();
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3) {
        qWarning("usage: HelpPdfWriter <guide.html> <help.pdf>");
        return 2;
    }
    return writePdf(args.at(1), args.at(2)) ? 0 : 1;
}
