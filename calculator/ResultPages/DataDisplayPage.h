#ifndef DATADISPLAYPAGE_H
#define DATADISPLAYPAGE_H

#include <QString>
#include <QWidget>

#include <memory>

namespace Ui {
class DataDisplayPage;
}

// Shows the recording time that a disk space gives, by day, week and month. Passive:
// the calculator page sends the numbers as texts (whole numbers or "0") and they
// are shown as they come, over fixed unit labels; a number too long for its
// panel is shown in smaller type (FigureFit).
class DataDisplayPage : public QWidget
{
    Q_OBJECT

public:
    explicit DataDisplayPage(QWidget* parent = nullptr);
    ~DataDisplayPage() override;

public slots:
    void displayTime(const QString& day, const QString& week, const QString& month);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showFigures();

    const std::unique_ptr<Ui::DataDisplayPage> ui;
    QString m_strDayHtml;
    QString m_strWeekMonthHtml;
    // The figures last shown, empty before the first; fitted again when the
    // panels change width.
    QString m_figures[3];
};

#endif // DATADISPLAYPAGE_H
