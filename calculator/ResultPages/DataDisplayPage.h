#ifndef DATADISPLAYPAGE_H
#define DATADISPLAYPAGE_H

#include <QString>
#include <QWidget>

#include <memory>

namespace Ui {
class DataDisplayPage;
}

// Shows the recording time that a disk space gives, by day, week and month. Passive:
// the calculator page sends the numbers as texts (decimal, "0" or scientific
// notation) and they are shown as they come, over fixed unit labels.
class DataDisplayPage : public QWidget
{
    Q_OBJECT

public:
    explicit DataDisplayPage(QWidget* parent = nullptr);
    ~DataDisplayPage() override;

public slots:
    void displayTime(const QString& day, const QString& week, const QString& month);

private:
    const std::unique_ptr<Ui::DataDisplayPage> ui;
    QString m_strDayHtml;
    QString m_strWeekMonthHtml;
};

#endif // DATADISPLAYPAGE_H
