#include "DeviceList/DeviceReport.h"

#include "DeviceList/DeviceAddPage.h"
#include "DeviceList/ReportPaging.h"
#include "StovixLogging.h"

#include "Data/WholeFile_p.h"

#include <QAbstractTextDocumentLayout>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>

#include <algorithm>
#include <memory>
#include <vector>

namespace NM_Stovix {

namespace {

// Report markup. Every text is escaped: group names come from the user. The
// rich-text engine centres a cell's text only by the cell's own alignment, and
// its padding only by the table's; the rows' alignment stays for other readers.
// Cells are centred vertically too, beside a name that wraps onto two lines.
// Every column has a fixed share of the table, so that the rows of one table,
// laid out one by one, line up.
QString tableStart(const char* border, const char* color)
{
    return QStringLiteral("<div align=\"center\"><table width=\"90%\" border=\"") + QLatin1String(border)
        + QStringLiteral("\" bordercolor=\"") + QLatin1String(color)
        + QStringLiteral(
            "\" cellspacing=\"0\" cellpadding=\"4\" id=\"FileTabletoo\" style=\"border-collapse:collapse\">");
}

QString titleMarkup(const QString& title)
{
    return tableStart("0", "#FBFBFB")
        + QStringLiteral("<tr align=\"center\" style=\"background:#FBFBFB\"><td align=\"center\"><label>"
                         "<font size=\"+2\" color=\"black\">")
        + title.toHtmlEscaped() + QStringLiteral("</font></label></td></tr></table></div>");
}

QString rowMarkup(const QStringList& cells, const QVector<int>& widths, bool header)
{
    QString html = header ? QStringLiteral("<tr align=\"center\" style=\"background:#D9D9D9\">")
                          : QStringLiteral("<tr align=\"center\">");
    for (int i = 0; i < cells.size(); ++i) {
        html += QStringLiteral("<td align=\"center\" valign=\"middle\" width=\"%1%\"><label>").arg(widths.value(i));
        html += cells.at(i).toHtmlEscaped();
        html += QLatin1String("</label></td>");
    }
    return html + QLatin1String("</tr>");
}

QString dataTableMarkup(const QString& rows)
{
    return tableStart("1", "#ABBDD1") + rows + QStringLiteral("</table></div>");
}

// Hours per day as the report writes every figure: the number, a blank, the unit.
QString hoursText(int hours)
{
    return QString::number(hours) + QLatin1Char(' ') + DeviceAddPage::tr("h");
}

// One table of the report laid out on its own, at the width of the page, for
// the device it is printed on.
class Piece
{
public:
    Piece(const QString& html, QPaintDevice* device, qreal width)
    {
        m_document.documentLayout()->setPaintDevice(device);
        m_document.setDocumentMargin(0);
        m_document.setHtml(html);
        m_document.setTextWidth(width);
        // Nothing but the table takes room: the document is as high as the table.
        m_box = QRectF(QPointF(0, 0), m_document.size());
    }

    qreal height() const { return m_box.height(); }

    void draw(QPainter* painter, qreal y) const
    {
        painter->save();
        painter->translate(0, y);
        QAbstractTextDocumentLayout::PaintContext context;
        context.palette.setColor(QPalette::Text, Qt::black);
        context.clip = m_box;
        m_document.documentLayout()->draw(painter, context);
        painter->restore();
    }

private:
    QTextDocument m_document;
    QRectF m_box;
};

// The pieces of one table: its title, its header row and each data row.
struct TablePieces
{
    std::unique_ptr<Piece> title;
    std::unique_ptr<Piece> header;
    std::vector<std::unique_ptr<Piece>> rows;
};

class Printer
{
public:
    Printer(const QVector<DeviceReport::Table>& tables, QPdfWriter* writer)
        : m_writer(writer)
        , m_font(QGuiApplication::font())
        , m_lineSpacing(QFontMetricsF(m_font, writer).lineSpacing())
        , m_body(0, 0, writer->width(), writer->height() - 2 * m_lineSpacing)
    {
        for (const DeviceReport::Table& table : tables)
            m_tables.push_back(piecesOf(table));
        m_overlap = sharedBorder(tables.first());
    }

    void print()
    {
        const QVector<ReportPaging::Page> pages = ReportPaging::paginate(sections(), m_body.height());
        QPainter painter(m_writer);
        for (int i = 0; i < pages.size(); ++i) {
            if (i > 0)
                m_writer->newPage();
            printPage(&painter, pages.at(i));
            printPageNumber(&painter, i + 1);
        }
    }

private:
    TablePieces piecesOf(const DeviceReport::Table& table) const
    {
        TablePieces pieces;
        pieces.title = piece(titleMarkup(table.title));
        pieces.header = piece(dataTableMarkup(rowMarkup(table.header, table.widths, true)));
        for (const QStringList& row : table.rows)
            pieces.rows.push_back(piece(dataTableMarkup(rowMarkup(row, table.widths, false))));
        return pieces;
    }

    std::unique_ptr<Piece> piece(const QString& html) const
    {
        return std::make_unique<Piece>(html, m_writer, m_body.width());
    }

    // Rows printed one under the other share the border line between them, as
    // the rows of one table do.
    qreal sharedBorder(const DeviceReport::Table& table) const
    {
        const QString header = rowMarkup(table.header, table.widths, true);
        const qreal twice = piece(dataTableMarkup(header + header))->height();
        return std::max<qreal>(0, 2 * m_tables.front().header->height() - twice);
    }

    QVector<ReportPaging::Section> sections() const
    {
        QVector<ReportPaging::Section> sections;
        for (const TablePieces& table : m_tables) {
            ReportPaging::Section section;
            // Two blank lines between tables.
            section.gap = 2 * m_lineSpacing;
            section.title = table.title->height();
            section.header = table.header->height();
            for (const auto& row : table.rows)
                section.rows.append(row->height() - m_overlap);
            sections.append(section);
        }
        return sections;
    }

    void printPage(QPainter* painter, const ReportPaging::Page& page) const
    {
        // Whatever a piece too high for a whole page holds beyond it is cut,
        // never printed in the margin.
        painter->setClipRect(m_body);
        qreal y = 0;
        for (const ReportPaging::Slice& slice : page) {
            const TablePieces& table = m_tables.at(static_cast<size_t>(slice.section));
            if (slice.withTitle) {
                if (y > 0)
                    y += 2 * m_lineSpacing;
                table.title->draw(painter, y);
                y += table.title->height();
            }
            table.header->draw(painter, y);
            y += table.header->height();
            for (int row = slice.firstRow; row < slice.firstRow + slice.rowCount; ++row) {
                const Piece& piece = *table.rows.at(static_cast<size_t>(row));
                y -= m_overlap;
                piece.draw(painter, y);
                y += piece.height();
            }
        }
        painter->setClipping(false);
    }

    // At the right end of the tables, under them, above the bottom margin.
    void printPageNumber(QPainter* painter, int number) const
    {
        const qreal tablesRight = m_body.width() * 0.95;
        const QRectF line(0, m_body.bottom() + m_lineSpacing, tablesRight, m_lineSpacing);
        painter->setFont(m_font);
        painter->setPen(Qt::black);
        painter->drawText(line, Qt::AlignRight | Qt::AlignVCenter, QString::number(number));
    }

    QPdfWriter* m_writer;
    QFont m_font;
    qreal m_lineSpacing;
    QRectF m_body;
    std::vector<TablePieces> m_tables;
    qreal m_overlap = 0;
};

} // namespace

DeviceReport::DeviceReport(const QMap<qint64, StructDeviceItem>& records, const Result& result)
{
    Table devices { DeviceAddPage::tr("Devices"),
        { DeviceAddPage::tr("Device Name"), DeviceAddPage::tr("Device Quantity"), DeviceAddPage::tr("Resolution"),
            DeviceAddPage::tr("Frame Rate(fps)"), DeviceAddPage::tr("Encoding"),
            DeviceAddPage::tr("Recommended Bitrate(kbps)") },
        {}, { 26, 12, 15, 14, 14, 19 } };
    devices.rows.reserve(records.size());
    for (const StructDeviceItem& item : records) {
        devices.rows.append({ item.groupName, QString::number(item.channelCount), item.resolution, item.frameRate,
            item.encoding, QString::number(item.bitrate, 'g', 6) });
    }
    m_tables.append(devices);
    m_tables.append(Table { DeviceAddPage::tr("Space Given"),
        { DeviceAddPage::tr("Disk Space"), DeviceAddPage::tr("Recording Time/day"),
            DeviceAddPage::tr("Recording Time By Day"), DeviceAddPage::tr("Recording Time By Week"),
            DeviceAddPage::tr("Recording Time By Month") },
        { { result.diskSpace, hoursText(result.spaceHoursPerDay), result.timeByDay, result.timeByWeek,
            result.timeByMonth } },
        { 20, 20, 20, 20, 20 } });
    m_tables.append(Table { DeviceAddPage::tr("Time Given"),
        { DeviceAddPage::tr("Recording Time"), DeviceAddPage::tr("Recording Time/day"),
            DeviceAddPage::tr("Required Disk Space") },
        { { result.recordingTime, hoursText(result.timeHoursPerDay), result.requiredDiskSpace } }, { 34, 33, 33 } });
    m_tables.append(Table { DeviceAddPage::tr("Bandwidth"),
        { DeviceAddPage::tr("Total device number"), DeviceAddPage::tr("Total Band Width") },
        { { result.channelCount, result.bandWidth } }, { 50, 50 } });
}

bool DeviceReport::write(const QString& fileName, QString* why) const
{
    const auto print = [this](QIODevice* device) {
        {
            QPdfWriter writer(device);
            writer.setResolution(1200);
            writer.setPageSize(QPageSize(QSizeF(297, 210), QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
            writer.setPageMargins(QMarginsF(marginMillimetres, marginMillimetres, marginMillimetres, marginMillimetres),
                QPageLayout::Millimeter);
            Printer(m_tables, &writer).print();
        }
        return device->pos() > 0;
    };
    QString error;
    QString systemError;
    const kivui::WholeFile::WriteResult written
        = kivui::WholeFile::write(fileName, print, &error, kivui::WholeFile::Atomic, &systemError);
    if (written == kivui::WholeFile::Written)
        return true;
    qCWarning(lcStovixDeviceList).noquote() << "Cannot write the report" << fileName << ":" << error;
    if (why) {
        *why = written == kivui::WholeFile::NotReplaceable
            ? DeviceAddPage::tr("%1 is not an ordinary file.").arg(QFileInfo(fileName).fileName())
            : systemError;
    }
    return false;
}

} // namespace NM_Stovix
